#pragma once
// Meshes built by code (water surfaces, terrain): vertices with colours and uvs, triangles.
// MeshFilter holds a mesh, MeshRenderer draws it at the transform; PolygonShape fills a
// polygon outline (designer points or points set by code) with a colour.
#include <memory>
#include <vector>

#include "platform/render/BaseRenderer.h"
#include "platform/render/Polygon2D.h"

namespace engine {

class Mesh {
  public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;     // optional, one per vertex
    std::vector<Color> colors;   // optional, one per vertex
    std::vector<int> triangles;  // three indices per triangle

    void Clear() {
        vertices.clear();
        uv.clear();
        colors.clear();
        triangles.clear();
    }
    void SetVertices(const std::vector<Vector3>& v) { vertices = v; }
    void SetUVs(const std::vector<Vector2>& u) { uv = u; }
    void SetColors(const std::vector<Color>& c) { colors = c; }
    void SetTriangles(const std::vector<int>& t) { triangles = t; }
    int vertexCount() const { return static_cast<int>(vertices.size()); }
    // Local bounds of the vertices.
    Rect bounds() const;
};

class MeshFilter : public Component {
  public:
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    std::shared_ptr<Mesh> sharedMesh() const { return mesh; }
};

class MeshRenderer : public BaseRenderer {
  public:
    Color color = Color::white();  // multiplies the vertex colours
    std::string texture;           // sprite id ("" = the material's texture, else none)
    void Reflect(FieldVisitor& v) override;
    void Submit(DrawList& list) override;
};

// Appends a mesh to an item, transformed by pose, with indices checked against the vertex
// count (bad triangles are skipped).
void AppendMesh(const Mesh& mesh, const Pose2D& pose, Color tint, Vector2 uvMin, Vector2 uvMax,
                DrawItem& item);

// Ear-clipping triangulation of a simple polygon (either winding); indices into `points`.
std::vector<int> TriangulatePolygon(const std::vector<Vector2>& points);

class PolygonShape : public BaseRenderer, public IPolygon2D {
  public:
    Color color = Color::white();
    std::string texture;  // sprite id spread over the polygon's bounds ("" = untextured)

    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(const std::vector<Vector2>& p) {
        points_ = p;
        dirty_ = true;
    }

    const std::vector<Vector2>& polygonPoints() const override { return points_; }
    Transform* polygonTransform() const override { return transform(); }

    void Reflect(FieldVisitor& v) override;
    void Submit(DrawList& list) override;

  private:
    std::vector<Vector2> points_;
    mutable std::vector<int> triangles_;
    mutable bool dirty_ = true;
};

}  // namespace engine
