/*
 * Turns a cached local mesh into one screen-space draw item per frame. Submit needs the pass state
 * that the linked RectTransform holds for the current frame, so the interface pass has to run
 * first; queries such as depth and canvas accept a state one frame older. Colour fades are worked
 * out from their start time whenever tint is read, so they need neither an update step nor a mesh
 * rebuild.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"

namespace engine {

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    // Indices are relative to the vertices already present: a second quad starts at base 4 and
    // gets triangles 4-5-6 and 6-7-4.
    const int base = currentVertCount();
    for (const UIVertex& v : quad) AddVert(v);
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base + 2, base + 3, base);
}

void Graphic::set_color(Color c) {
    if (c == color_) return;
    color_ = c;
    verticesDirty_ = true;
}

void Graphic::set_sharedMaterial(MaterialPtr m) {
    material_ = std::move(m);
    // Clearing the flag makes the next material() call copy this one, so edits made through that
    // copy leave the shared material alone.
    ownsMaterial_ = false;
}

MaterialPtr Graphic::material() {
    if (!ownsMaterial_) {
        if (material_) {
            auto copy = Material::Copy(*material_);
            copy->name = material_->name + " (Instance)";
            material_ = std::move(copy);
        } else {
            material_ = Material::Create("UI-Default (Instance)", "UI/Default");
        }
        ownsMaterial_ = true;
    }
    return material_;
}

void Graphic::set_material(MaterialPtr m) {
    material_ = std::move(m);
    // A material given here counts as the graphic's own, and material() returns it uncopied. Null
    // clears the flag, so material() then creates a default one.
    ownsMaterial_ = material_ != nullptr;
}

Canvas* Graphic::canvas() const {
    if (const auto* s = lastState()) return s->canvas;
    return rectTransform() ? rectTransform()->canvas() : nullptr;
}

int Graphic::depth() const {
    const auto* s = lastState();
    return s ? s->rank : -1;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    // Read before the fade fields are overwritten: a fade started during another continues from
    // the tint shown at that moment instead of jumping.
    Color now = tint();
    Color to = target;
    if (!useRGB) to = {now.r, now.g, now.b, to.a};
    if (!useAlpha) to.a = now.a;
    tintFrom_ = now;
    tintTo_ = to;
    // A negative or non-finite duration becomes 0, which makes tint() return the target at once.
    tintDuration_ = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    tintRealtime_ = ignoreTimeScale;
    Engine* e = Engine::TryGet();
    tintStart_ = e ? (ignoreTimeScale ? e->unscaledTime() : e->time()) : 0;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color{1, 1, 1, alpha}, duration, ignoreTimeScale, true, false);
}

Color Graphic::tint() const {
    if (tintDuration_ <= 0) return tintTo_;
    Engine* e = Engine::TryGet();
    if (!e) return tintTo_;
    double now = tintRealtime_ ? e->unscaledTime() : e->time();
    // For example, 0.125 s into a 0.5 s fade t is 0.25, so an alpha going from 1 to 0 stands at
    // 0.75.
    float t = static_cast<float>((now - tintStart_) / tintDuration_);
    return t >= 1 ? tintTo_ : Color::Lerp(tintFrom_, tintTo_, t);
}

Color Graphic::DrawnColor(Color c) const {
    Color out = c * tint();
    if (const auto* s = lastState()) out.a *= s->alpha;
    return out;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Rect r = rectTransform()->rect();
    // The corners go around the rectangle, as AddUIVertexQuad expects; the second texture
    // coordinate is 1 at yMin and 0 at yMax.
    UIVertex q[4] = {{{r.xMin(), r.yMin(), 0}, color_, {0, 1}},
                     {{r.xMin(), r.yMax(), 0}, color_, {0, 0}},
                     {{r.xMax(), r.yMax(), 0}, color_, {1, 0}},
                     {{r.xMax(), r.yMin(), 0}, color_, {1, 1}}};
    vh.AddUIVertexQuad(q);
}

const VertexHelper& Graphic::mesh() {
    Rect r = rectTransform()->rect();
    if (verticesDirty_ || r.x != builtRect_.x || r.y != builtRect_.y || r.width != builtRect_.width ||
        r.height != builtRect_.height) {
        // Both are updated before the build, so an OnPopulateMesh that marks the graphic dirty
        // again gets another build at the next call.
        builtRect_ = r;
        verticesDirty_ = false;
        OnPopulateMesh(vh_);
    }
    return vh_;
}

bool Graphic::Raycast(Vector2 local) const {
    return rectTransform()->rect().Contains(local);
}

const RectTransform::PassState* Graphic::drawState() const {
    RectTransform* rt = linkedRt_;
    Engine* e = Engine::TryGet();
    if (!rt || !e || rt->pass.frame != e->frameCount()) return nullptr;
    return &rt->pass;
}

const RectTransform::PassState* Graphic::lastState() const {
    RectTransform* rt = linkedRt_;
    Engine* e = Engine::TryGet();
    if (!rt || !e || rt->pass.frame < e->frameCount() - 1) return nullptr;
    return &rt->pass;
}

void Graphic::Finish(DrawItem& item, const RectTransform::PassState& s) const {
    item.screenSpace = true;
    item.sortingLayer = 0;
    item.order = s.rank;
    // A clip without width or height is replaced by a tiny rectangle, so a clipped item does not
    // carry an empty one.
    if (s.clipped) item.clip = s.clip.width > 0 && s.clip.height > 0 ? s.clip : Rect{0, 0, 0.0001f, 0.0001f};
    const GameObject* go = gameObject();
    // The path is cached and built again when the object's parent or name differs from the last
    // one seen.
    if (go && (go->parentObject() != sourceParent_ || go->name() != sourceName_ || source_.empty())) {
        sourceParent_ = go->parentObject();
        sourceName_ = go->name();
        source_ = go->path();
    }
    item.source = source_;
    if (material_) {
        Shaders::Apply(item, *material_);
        item.material = material_->Snapshot();
    }
}

void Graphic::Submit(DrawList& list) {
    const RectTransform::PassState* s = drawState();
    if (!s || s->hideGraphic) return;
    const VertexHelper& vh = mesh();
    if (vh.vertices().empty() || vh.indices().empty()) return;
    const Color t = tint() * vertexTint();
    // Alphas multiply: a group alpha of 0.5 and a tint alpha of 0.5 give 0.25, and a vertex of
    // alpha 0.8 is drawn at 0.2.
    const float alpha = s->alpha * t.a;
    if (alpha <= 0) return;

    DrawItem item;
    item.texture = mainTexture();
    item.placeholder = placeholder();
    item.vertices.reserve(vh.vertices().size());
    // The bounds start inverted so that the first vertex sets all four.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    bool anyVisible = false;
    for (const UIVertex& v : vh.vertices()) {
        Vector2 p = s->toScreen.Apply({v.position.x, v.position.y});
        Color c{v.color.r * t.r, v.color.g * t.g, v.color.b * t.b, v.color.a * alpha};
        anyVisible |= c.a > 0;
        item.vertices.push_back({p, v.uv0, c});
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    if (!anyVisible) return;
    if (s->clipped &&
        (x1 <= s->clip.xMin() || x0 >= s->clip.xMax() || y1 <= s->clip.yMin() || y0 >= s->clip.yMax()))
        return;  // wholly outside its mask
    const std::uint32_t n = static_cast<std::uint32_t>(item.vertices.size());
    item.indices.reserve(vh.indices().size());
    // An incomplete last triple is skipped. A negative index passed to AddTriangle has become a
    // huge unsigned value and fails the range test.
    for (std::size_t i = 0; i + 2 < vh.indices().size(); i += 3) {
        std::uint32_t a = vh.indices()[i], b = vh.indices()[i + 1], c = vh.indices()[i + 2];
        if (a < n && b < n && c < n) item.indices.insert(item.indices.end(), {a, b, c});
    }
    if (item.indices.empty()) return;
    Finish(item, *s);
    list.Add(std::move(item));
}

void Graphic::Reflect(FieldVisitor& v) {
    // Reading goes through a copy and set_color, so a changed colour also marks the mesh dirty.
    Color c = color_;
    v.field("color", c).field("raycastTarget", raycastTarget);
    if (v.reading()) set_color(c);
    MaterialPtr m = material_;
    v.field("material", m);
    // Setting an unchanged material would clear ownsMaterial_ and cause a needless copy later.
    if (v.reading() && m != material_) set_sharedMaterial(m);
}

void Graphic::OnEnable() {
    UIBehaviourT<Drawable>::OnEnable();
    verticesDirty_ = true;
}

void Graphic::OnLinked(RectTransform& rt) {
    rt.links().graphic = this;
}
void Graphic::OnUnlinked(RectTransform& rt) {
    // Another graphic may have taken the link since, and its pointer must stay.
    if (rt.links().graphic == this) rt.links().graphic = nullptr;
}

}  // namespace engine
