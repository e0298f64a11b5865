#pragma once
// Graphic: the base of everything drawn on a canvas (images, texts and graphics that build
// their own mesh). A graphic builds its mesh in local space (relative to its rectangle's
// pivot) through a VertexHelper when it is marked dirty or its rectangle changes, and submits
// it each frame in screen pixels through the transform and canvas the interface pass found.
//
// The drawn colour is color x the tint (set by button transitions through CrossFadeColor and
// CrossFadeAlpha, like a canvas renderer's colour) x the alpha of the canvas groups above.
// Items with a drawn alpha of 0 and items wholly outside a clipping mask are left out.
//
// Own graphics override OnPopulateMesh:
//     class Polyline : public MaskableGraphic {
//         void OnPopulateMesh(VertexHelper& vh) override { vh.Clear(); vh.AddVert(...); ... }
//     };
// and call SetVerticesDirty() when their inputs change.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Canvas;

struct UIVertex {
    Vector3 position;
    Color color = Color::white();
    Vector2 uv0;
};

class VertexHelper {
  public:
    void Clear() {
        verts_.clear();
        indices_.clear();
    }
    int currentVertCount() const { return static_cast<int>(verts_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    void AddVert(Vector3 position, Color color, Vector2 uv0) { verts_.push_back({position, color, uv0}); }
    void AddVert(const UIVertex& v) { verts_.push_back(v); }
    // Indices of vertices already added; out-of-range triangles are dropped when drawn.
    void AddTriangle(int a, int b, int c) {
        indices_.push_back(static_cast<std::uint32_t>(a));
        indices_.push_back(static_cast<std::uint32_t>(b));
        indices_.push_back(static_cast<std::uint32_t>(c));
    }
    // Four corners in order around the quad (two triangles 0-1-2, 2-3-0).
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    void PopulateUIVertex(UIVertex& v, int i) const {
        if (i >= 0 && i < currentVertCount()) v = verts_[static_cast<std::size_t>(i)];
    }
    void SetUIVertex(const UIVertex& v, int i) {
        if (i >= 0 && i < currentVertCount()) verts_[static_cast<std::size_t>(i)] = v;
    }
    const std::vector<UIVertex>& vertices() const { return verts_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

  private:
    std::vector<UIVertex> verts_;
    std::vector<std::uint32_t> indices_;
};

class Graphic : public UIBehaviourT<Drawable> {
  public:
    Color color() const { return color_; }
    void set_color(Color c);
    bool raycastTarget = true;

    // The material drawn with (null: the default). material() makes a copy for this graphic on
    // first use and returns it from then on; sharedMaterial() never copies.
    const MaterialPtr& sharedMaterial() const { return material_; }
    void set_sharedMaterial(MaterialPtr m);
    MaterialPtr material();
    void set_material(MaterialPtr m);

    // The canvas the graphic is drawn on (null when it is not under an enabled canvas).
    Canvas* canvas() const;
    // Draw order among all interface graphics of the last frame (higher is on top).
    int depth() const;

    // Tint toward a colour over `duration` seconds (real time when ignoreTimeScale).
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color tint() const;
    // The colour of a vertex of colour `c` as drawn (tint and canvas-group alpha applied).
    Color DrawnColor(Color c) const;

    void SetVerticesDirty() { verticesDirty_ = true; }
    void SetMaterialDirty() {}
    void SetLayoutDirty() {}
    void SetAllDirty() { verticesDirty_ = true; }

    // Builds the local mesh; the default is the rectangle in `color`.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // The mesh as last built (rebuilt first when dirty or when the rectangle changed).
    const VertexHelper& mesh();
    // Whether a point in local space hits the graphic (default: inside the rectangle).
    virtual bool Raycast(Vector2 localPoint) const;
    // The texture key drawn with ("" untextured) and whether it is a missing image.
    virtual std::string mainTexture() const { return {}; }

    void Submit(DrawList& list) override;
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    // Brings the mesh up to date before drawing (the interface pass calls it).
    virtual void PrepareDraw() { mesh(); }

  protected:
    void OnLinked(RectTransform& rt) override;
    void OnUnlinked(RectTransform& rt) override;
    // The pass state of this frame, or null when the graphic is not to be drawn this frame.
    const RectTransform::PassState* drawState() const;
    // The latest pass state, of this frame or the one before (queries between frames).
    const RectTransform::PassState* lastState() const;
    // Fills sorting, clip, source and material of an item.
    void Finish(DrawItem& item, const RectTransform::PassState& s) const;
    // Extra colour of every vertex (placeholder images); white by default.
    virtual Color vertexTint() const { return Color::white(); }
    virtual bool placeholder() const { return false; }

    Color color_ = Color::white();
    bool verticesDirty_ = true;

  private:
    VertexHelper vh_;
    Rect builtRect_{};
    MaterialPtr material_;
    bool ownsMaterial_ = false;
    Color tintFrom_ = Color::white(), tintTo_ = Color::white();
    double tintStart_ = 0;
    float tintDuration_ = 0;
    bool tintRealtime_ = true;
    mutable std::string source_;
    mutable const GameObject* sourceParent_ = nullptr;
    mutable std::string sourceName_;
};

// The name game graphics derive from.
class MaskableGraphic : public Graphic {};

}  // namespace engine
