/*
 * Turns an image's sprite, tint and fill settings into UI vertices, and reports the sprite's size
 * to the layout pass. Setters ignore unchanged values and otherwise mark the vertices dirty; the
 * mesh is built later in OnPopulateMesh, which picks image coordinates, fits the aspect ratio and
 * hands over to the simple, sliced or filled builder. Everything that draws or measures reads
 * overrideSprite(), so an override changes the mesh, texture and layout sizes together. While
 * linked to a RectTransform, the image is also in that transform's list of layout elements.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Compares pointers, not contents, so a sprite altered in place does not cause a redraw from here.
// The pointer is kept without taking ownership and must outlive its use by this image.
void Image::set_sprite(const Sprite* s) {
    if (s == sprite_) return;
    sprite_ = s;
    SetVerticesDirty();
}
void Image::set_sprite(const std::string& id) {
    set_sprite(id.empty() ? nullptr : Sprites::Find(id));
}
void Image::set_overrideSprite(const Sprite* s) {
    if (s == override_) return;
    override_ = s;
    SetVerticesDirty();
}
void Image::set_type(Type t) {
    if (t == type_) return;
    type_ = t;
    SetVerticesDirty();
}
void Image::set_fillMethod(FillMethod m) {
    if (m == fillMethod_) return;
    fillMethod_ = m;
    SetVerticesDirty();
}
// Stored as given. The linear fills treat 1 as the far side and any other value as the near side,
// while the radial fills wrap it into 0..3.
void Image::set_fillOrigin(int o) {
    if (o == fillOrigin_) return;
    fillOrigin_ = o;
    SetVerticesDirty();
}
void Image::set_fillAmount(float v) {
    // NaN would pass the equality test below and be stored, so non-finite values leave the old
    // amount in place. Clamping comes before the comparison, so setting 1.5 on a full image does
    // not rebuild the mesh.
    if (!std::isfinite(v)) return;
    v = Mathf::Clamp01(v);
    if (v == fillAmount_) return;
    fillAmount_ = v;
    SetVerticesDirty();
}
void Image::set_fillClockwise(bool v) {
    if (v == fillClockwise_) return;
    fillClockwise_ = v;
    SetVerticesDirty();
}
void Image::set_preserveAspect(bool v) {
    if (v == preserveAspect_) return;
    preserveAspect_ = v;
    SetVerticesDirty();
}

Vector2 Image::nativeSize() const {
    const Sprite* s = overrideSprite();
    if (!s) return {};
    // A sprite of 200 pixels at 50 pixels per unit gets k = 2 and measures 400 canvas units. A
    // density of zero or less falls back to k = 1.
    float k = s->pixelsPerUnit > 0 ? 100.0f / s->pixelsPerUnit : 1.0f;
    return {s->rect.width * k, s->rect.height * k};
}

void Image::SetNativeSize() {
    // Without a sprite nativeSize() is zero, so returning here keeps the rectangle from
    // collapsing.
    if (!overrideSprite()) return;
    RectTransform* rt = rectTransform();
    Vector2 n = nativeSize();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, n.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, n.y);
}

// The smallest width that holds the left and right borders at full size: borders of 10 and 14 at
// 100 pixels per unit with a multiplier of 2 give 12. The other types return 0, which
// LayoutUtility::GetSizes counts as an opinion, unlike a negative value.
float Image::minWidth() const {
    const Sprite* s = overrideSprite();
    if (!s || (type_ != Type::Sliced && type_ != Type::Tiled)) return 0;
    float k = s->pixelsPerUnit > 0 ? 100.0f / s->pixelsPerUnit : 1.0f;
    return (s->border.x + s->border.z) * k / std::max(pixelsPerUnitMultiplier, 0.0001f);
}
float Image::minHeight() const {
    const Sprite* s = overrideSprite();
    if (!s || (type_ != Type::Sliced && type_ != Type::Tiled)) return 0;
    float k = s->pixelsPerUnit > 0 ? 100.0f / s->pixelsPerUnit : 1.0f;
    return (s->border.y + s->border.w) * k / std::max(pixelsPerUnitMultiplier, 0.0001f);
}
// Bordered types prefer just their borders, since the middle patch can stretch from nothing; the
// rest prefer the native size.
float Image::preferredWidth() const {
    if (!overrideSprite()) return 0;
    return type_ == Type::Sliced || type_ == Type::Tiled ? minWidth() : nativeSize().x;
}
float Image::preferredHeight() const {
    if (!overrideSprite()) return 0;
    return type_ == Type::Sliced || type_ == Type::Tiled ? minHeight() : nativeSize().y;
}

std::string Image::mainTexture() const {
    const Sprite* s = overrideSprite();
    return s && !s->missing ? s->texture : std::string();
}
bool Image::placeholder() const {
    const Sprite* s = overrideSprite();
    return s && s->missing;
}
Color Image::vertexTint() const {
    const Sprite* s = overrideSprite();
    return s && s->missing ? s->placeholderColor : Color::white();
}

// Corners go bottom-left, top-left, top-right, bottom-right, and positions and image coordinates
// must keep the same order.
void Image::addSimple(VertexHelper& vh, Rect r, Vector2 uv0, Vector2 uv1) const {
    // uv0 / uv1: image coordinates of the bottom-left and top-right corners.
    UIVertex q[4] = {{{r.xMin(), r.yMin(), 0}, color_, {uv0.x, uv0.y}},
                     {{r.xMin(), r.yMax(), 0}, color_, {uv0.x, uv1.y}},
                     {{r.xMax(), r.yMax(), 0}, color_, {uv1.x, uv1.y}},
                     {{r.xMax(), r.yMin(), 0}, color_, {uv1.x, uv0.y}}};
    vh.AddUIVertexQuad(q);
}

void Image::addSliced(VertexHelper& vh, Rect r, const Sprite& s, Vector2 uv0, Vector2 uv1) const {
    const float k =
        (s.pixelsPerUnit > 0 ? 100.0f / s.pixelsPerUnit : 1.0f) / std::max(pixelsPerUnitMultiplier, 0.0001f);
    // Border components are x left, y bottom, z right, w top, scaled here from sprite pixels to
    // canvas units.
    float l = s.border.x * k, b = s.border.y * k, rr = s.border.z * k, t = s.border.w * k;
    // Borders larger than the rectangle shrink in proportion.
    if (l + rr > r.width && l + rr > 0) {
        // Borders of 30 and 30 in a width of 40 give f = 2/3, so each becomes 20 and no room is
        // left for the middle column.
        float f = r.width / (l + rr);
        l *= f, rr *= f;
    }
    if (b + t > r.height && b + t > 0) {
        float f = r.height / (b + t);
        b *= f, t *= f;
    }
    const float w = s.rect.width > 0 ? s.rect.width : 1, h = s.rect.height > 0 ? s.rect.height : 1;
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    // Image coordinates use the unscaled border as a fraction of the sprite, so shrunken borders
    // squeeze their art instead of cropping it. A border of 16 in a 64 pixel sprite takes a
    // quarter of the span. The signed difference also works for v, where uv1.y is below uv0.y.
    const float us[4] = {uv0.x, uv0.x + (uv1.x - uv0.x) * (s.border.x / w),
                         uv1.x - (uv1.x - uv0.x) * (s.border.z / w), uv1.x};
    const float vs[4] = {uv0.y, uv0.y + (uv1.y - uv0.y) * (s.border.y / h),
                         uv1.y - (uv1.y - uv0.y) * (s.border.w / h), uv1.y};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Empty columns and rows, such as those of a zero border, produce no quad.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            addSimple(vh, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j]},
                      {us[i + 1], vs[j + 1]});
        }
}

namespace {

// The point where a ray from c (inside or on the unit square) leaves the square.
Vector2 RayToSquare(Vector2 c, float angleDeg) {
    float a = angleDeg * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    // In floats cos(90°) is a tiny negative number, not zero. From a centre on the left side, that
    // would count as already leaving through x = 0 and the ray would end where it began.
    if (std::fabs(d.x) < 1e-6f) d.x = 0;
    if (std::fabs(d.y) < 1e-6f) d.y = 0;
    // t becomes the distance to the nearest side ahead: from (0.5, 0.5) at 0 degrees it is 0.5,
    // giving (1, 0.5).
    float t = 1e30f;
    if (d.x > 0) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < 0) t = std::min(t, -c.x / d.x);
    if (d.y > 0) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < 0) t = std::min(t, -c.y / d.y);
    if (t > 1e29f) t = 0;
    return {Mathf::Clamp01(c.x + d.x * t), Mathf::Clamp01(c.y + d.y * t)};
}

// Angle of p seen from c, unwrapped to lie in the sweep from `start` by `sweep` degrees when
// it can; NaN when p is c.
float AngleInSweep(Vector2 c, Vector2 p, float start, float sweep) {
    // The result is an offset in degrees from start, not an absolute angle, and may exceed the
    // sweep; the caller filters it. With start 90 and a clockwise sweep, a point at 180 degrees
    // gives -90, wrapped to 270.
    Vector2 d = p - c;
    if (d.sqrMagnitude() < 1e-10f) return std::numeric_limits<float>::quiet_NaN();
    float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    // Offset from start along the sweep direction, in [0, 360).
    float off = sweep >= 0 ? a - start : start - a;
    // fmod keeps the sign of its first argument, hence the correction after it.
    off = std::fmod(off, 360.0f);
    if (off < 0) off += 360.0f;
    return off;
}

}  // namespace

void Image::addFilled(VertexHelper& vh, Rect r, Vector2 uv0, Vector2 uv1) const {
    const float f = fillAmount_;
    if (f <= 0) return;
    // The shapes below are worked out in a unit square with y up, then mapped by the same point to
    // both position and image coordinates. The fill therefore crops the sprite rather than
    // squashing it: a right-hand fill of 0.25 covers x from 0.75 to 1 in both.
    auto toLocal = [&](Vector2 n) { return Vector2{r.x + n.x * r.width, r.y + n.y * r.height}; };
    auto toUv = [&](Vector2 n) {
        return Vector2{uv0.x + (uv1.x - uv0.x) * n.x, uv0.y + (uv1.y - uv0.y) * n.y};
    };
    auto addQuadN = [&](Vector2 n0, Vector2 n1) {
        Vector2 p0 = toLocal(n0), p1 = toLocal(n1);
        addSimple(vh, {p0.x, p0.y, p1.x - p0.x, p1.y - p0.y}, toUv(n0), toUv(n1));
    };
    switch (fillMethod_) {
        case FillMethod::Horizontal:
            if (fillOrigin_ == 1)
                addQuadN({1 - f, 0}, {1, 1});
            else
                addQuadN({0, 0}, {f, 1});
            return;
        case FillMethod::Vertical:
            if (fillOrigin_ == 1)
                addQuadN({0, 1 - f}, {1, 1});
            else
                addQuadN({0, 0}, {1, f});
            return;
        default:
            break;
    }
    // Radial fills: a fan from the centre over the part of the square inside the sweep.
    Vector2 c;
    float start = 0, range = 360;
    // The remainder of a negative int is negative in C++, so 4 is added before the second one: -1
    // becomes 3.
    const int o = ((fillOrigin_ % 4) + 4) % 4;
    if (fillMethod_ == FillMethod::Radial90) {
        static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Direction from each corner to the middle of the square. The quarter turn spans 45
        // degrees either side: bottom-left clockwise starts at 90 (up) and ends at 0 (right).
        static const float diagonal[4] = {45, -45, -135, 135};
        c = corners[o];
        range = 90;
        start = fillClockwise_ ? diagonal[o] + 45 : diagonal[o] - 45;
    } else if (fillMethod_ == FillMethod::Radial180) {
        static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        // Direction pointing inwards from each edge; the half turn starts 90 degrees to one side
        // of it, along the edge itself.
        static const float normal[4] = {90, 0, -90, 180};
        c = edges[o];
        range = 180;
        start = fillClockwise_ ? normal[o] + 90 : normal[o] - 90;
    } else {
        static const float toward[4] = {-90, 0, 90, 180};
        c = {0.5f, 0.5f};
        range = 360;
        start = toward[o];
    }
    // Angles grow counter-clockwise, so a clockwise sweep is negative.
    const float sweep = (fillClockwise_ ? -1.0f : 1.0f) * range * f;
    const float total = std::fabs(sweep);
    // Boundary points in sweep order: the start ray, the corners inside the sweep, the end ray.
    struct P {
        float off;
        Vector2 n;
    };
    std::vector<P> pts;
    pts.push_back({0, RayToSquare(c, start)});
    static const Vector2 sq[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Vector2& k : sq) {
        float off = AngleInSweep(c, k, start, sweep);
        // The centre itself gives NaN and is dropped. Corners at either end of the sweep are
        // dropped too, because the end rays already land there. The others are needed, or a
        // triangle would cut straight across the corner.
        if (std::isfinite(off) && off > 1e-4f && off < total - 1e-4f) pts.push_back({off, k});
    }
    // The start point stays first and the end point is appended after sorting. Radial360 from the
    // top, clockwise at 0.5, yields (0.5, 1), (1, 1), (1, 0), (0.5, 0): three triangles.
    std::sort(pts.begin() + 1, pts.end(), [](const P& a, const P& b) { return a.off < b.off; });
    pts.push_back({total, RayToSquare(c, start + sweep)});
    // Taken before the centre is added, so indices stay right if the helper already holds
    // vertices.
    const int base = vh.currentVertCount();
    Vector2 pc = toLocal(c);
    vh.AddVert({pc.x, pc.y, 0}, color_, toUv(c));
    for (const P& p : pts) {
        Vector2 q = toLocal(p.n);
        vh.AddVert({q.x, q.y, 0}, color_, toUv(p.n));
    }
    for (int i = 0; i + 1 < static_cast<int>(pts.size()); ++i)
        vh.AddTriangle(base, base + 1 + i, base + 2 + i);
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Rect r = rectTransform()->rect();
    const Sprite* s = overrideSprite();
    // Image coordinates: v grows downwards, so the bottom of the sprite is its rect's max v.
    Vector2 uv0{0, 1}, uv1{1, 0};
    if (s && !s->missing) {
        Vector2 a = s->uvMin(), b = s->uvMax();
        uv0 = {a.x, b.y};
        uv1 = {b.x, a.y};
    }
    // Tested before dividing, so no ratio has a zero denominator. A 2:1 sprite in a 100 by 100
    // rectangle gets height 50, and a pivot y of 0.5 moves it up by 25.
    if (s && preserveAspect_ && (type_ == Type::Simple || type_ == Type::Filled) && s->rect.width > 0 &&
        s->rect.height > 0 && r.width > 0 && r.height > 0) {
        float spriteRatio = s->rect.width / s->rect.height, rectRatio = r.width / r.height;
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            r = {r.x, r.y + (r.height - h) * rectTransform()->pivot().y, r.width, h};
        } else {
            float w = r.height * spriteRatio;
            r = {r.x + (r.width - w) * rectTransform()->pivot().x, r.y, w, r.height};
        }
    }
    switch (type_) {
        case Type::Sliced:
            // Without borders only the middle patch would remain, and clearing fillCenter would
            // then hide the image; a plain quad is drawn instead.
            if (s && (s->border.x > 0 || s->border.y > 0 || s->border.z > 0 || s->border.w > 0))
                addSliced(vh, r, *s, uv0, uv1);
            else
                addSimple(vh, r, uv0, uv1);
            break;
        case Type::Filled:
            addFilled(vh, r, uv0, uv1);
            break;
        default:
            addSimple(vh, r, uv0, uv1);
            break;
    }
}

void Image::OnLinked(RectTransform& rt) {
    Graphic::OnLinked(rt);
    rt.links().layoutElements.push_back(this);
}
void Image::OnUnlinked(RectTransform& rt) {
    Graphic::OnUnlinked(rt);
    // The cast yields the base pointer that push_back stored through implicit conversion. Without
    // this removal GetSizes would go on reading the element after it was unlinked.
    std::erase(rt.links().layoutElements, static_cast<ILayoutElement*>(this));
}

void Image::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    // The sprite is read into a local and applied by the setter, while the other fields are
    // written straight into the members. That is why the fill amount is checked again below, where
    // a non-finite value becomes 1.
    const Sprite* s = sprite_;
    v.field("sprite", s);
    if (v.reading()) set_sprite(s);
    v.field("imageType", type_)
        .field("fillMethod", fillMethod_)
        .field("fillOrigin", fillOrigin_)
        .field("fillAmount", fillAmount_)
        .field("fillClockwise", fillClockwise_)
        .field("fillCenter", fillCenter)
        .field("preserveAspect", preserveAspect_)
        .field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
    if (v.reading()) {
        fillAmount_ = std::isfinite(fillAmount_) ? Mathf::Clamp01(fillAmount_) : 1.0f;
        SetVerticesDirty();
    }
}

REGISTER_COMPONENT(Image) {
    t.method("set_fillAmount", &Image::set_fillAmount);
    t.method("set_enabled", MethodInvoker([](Object* o, const CallArg& a) {
                 auto* img = dynamic_cast<Image*>(o);
                 bool on = true;
                 if (!img || !detail::ConvertArg(a, on)) return false;
                 img->set_enabled(on);
                 return true;
             }));
    // set_sprite is overloaded, so a lambda picks the version taking an id. A wrong object type or
    // an unconvertible argument returns false and changes nothing.
    t.method("set_sprite", MethodInvoker([](Object* o, const CallArg& a) {
                 auto* img = dynamic_cast<Image*>(o);
                 std::string id;
                 if (!img || !detail::ConvertArg(a, id)) return false;
                 img->set_sprite(id);
                 return true;
             }));
}

}  // namespace engine
