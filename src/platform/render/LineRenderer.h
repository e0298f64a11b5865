#pragma once
// Line drawings: a strip through points with a width and a colour that run from the start to
// the end, optionally textured (stretched once, tiled along the length, or once per segment),
// and trails: a strip through the recent positions of the object, fading over `time`.
#include <deque>
#include <vector>

#include "platform/render/BaseRenderer.h"

namespace engine {

enum class LineTextureMode { Stretch = 0, Tile = 1, DistributePerSegment = 2, RepeatPerSegment = 3 };

// Builds the triangles of a strip; shared by lines and trails.
struct StripStyle {
    float startWidth = 1, endWidth = 1;
    Color startColor = Color::white(), endColor = Color::white();
    LineTextureMode textureMode = LineTextureMode::Stretch;
    float tileLength = 1;  // world units per texture repeat when tiling
    Vector2 uvMin{0, 0}, uvMax{1, 1};
};
void BuildStrip(const std::vector<Vector2>& points, const StripStyle& style, DrawItem& out);

class LineRenderer : public BaseRenderer {
  public:
    bool useWorldSpace = true;  // false: positions are local to the transform
    bool loop = false;          // joins the last point back to the first
    float startWidth = 1, endWidth = 1, widthMultiplier = 1;
    Color startColor = Color::white(), endColor = Color::white();
    LineTextureMode textureMode = LineTextureMode::Stretch;
    std::string texture;     // sprite id of the line's image ("" = the material's texture)
    float textureScale = 1;  // tiling: repeats per world unit

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void set_positionCount(int n) { positions_.resize(n > 0 ? static_cast<std::size_t>(n) : 0); }
    void SetPosition(int i, Vector3 p);
    Vector3 GetPosition(int i) const;
    void SetPositions(const std::vector<Vector3>& ps) { positions_ = ps; }
    const std::vector<Vector3>& positions() const { return positions_; }

    void Reflect(FieldVisitor& v) override;
    void Submit(DrawList& list) override;

  private:
    std::vector<Vector3> positions_;
};

class TrailRenderer : public BaseRenderer {
  public:
    TrailRenderer();
    ~TrailRenderer() override;

    float time = 5;  // seconds a point lives
    float startWidth = 1, endWidth = 0, widthMultiplier = 1;
    Color startColor = Color::white(), endColor = Color(1, 1, 1, 0);
    float minVertexDistance = 0.1f;
    bool emitting = true;
    bool autodestruct = false;  // destroys the object once it stops and the trail is empty
    LineTextureMode textureMode = LineTextureMode::Stretch;
    std::string texture;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int i) const;
    // Adds a point now (as if the object had passed there).
    void AddPosition(Vector3 p);

    void Reflect(FieldVisitor& v) override;
    void Submit(DrawList& list) override;
    // Late-frame step (the renderer calls it): records the position, drops old points.
    void Tick(double now);
    void OnEnable() override;

  private:
    struct Point {
        Vector3 pos;
        double time;
    };
    std::deque<Point> points_;  // oldest first
    double now_ = 0;
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
