/*
 * Keeps a box's size and turns it into world bounds and a solver polygon. A changed size goes
 * through shapeChanged(), which leads back to buildShapes() while the collider is attached.
 */
#include "platform/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace engine {

void BoxCollider2D::Reflect(FieldVisitor& v) {
    Collider2D::Reflect(v);
    v.field("size", size_);
    if (v.reading() && !IsFinite(size_)) size_ = {1, 1};
}

void BoxCollider2D::set_size(Vector2 s) {
    if (!IsFinite(s)) {
        Log::Errorf("BoxCollider2D: refused a non-finite size on {}",
                    gameObject() ? gameObject()->path() : "?");
        return;
    }
    if (s == size_) return;
    size_ = s;
    shapeChanged();
}

Bounds BoxCollider2D::bounds() const {
    const Vector2 h{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    const Vector2 o = offset();
    Bounds b;
    // The bounds start at one real corner and grow over the other three, so the world origin is
    // not pulled in. A unit square turned by 45 degrees gets bounds about 1.41 wide.
    b.center = transform()->TransformPoint({o.x - h.x, o.y - h.y, 0});
    b.center.z = transform()->position().z;
    for (Vector2 c :
         {Vector2{o.x + h.x, o.y - h.y}, Vector2{o.x + h.x, o.y + h.y}, Vector2{o.x - h.x, o.y + h.y}}) {
        Vector2 w = toWorld(c);
        b.Encapsulate({w.x, w.y, b.center.z});
    }
    return b;
}

void BoxCollider2D::buildShapes(physics::ShapeList& out) {
    // Keep at least the solver's resolution across each side, so a flat box still collides.
    const float sx = std::max(out.xf.c0.magnitude(), 1e-6f), sy = std::max(out.xf.c1.magnitude(), 1e-6f);
    // The slop is divided by the scale because hx is in local units: width 0 at scale 2 gives slop
    // / 2, which scales back to slop.
    const float hx = std::max(std::fabs(size_.x) * 0.5f, physics::kLinearSlop / sx);
    const float hy = std::max(std::fabs(size_.y) * 0.5f, physics::kLinearSlop / sy);
    const Vector2 o = offset();
    const Vector2 pts[4] = {
        {o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}};
    out.AddPolygon(pts, 4);
}

REGISTER_COMPONENT(BoxCollider2D) {}

}  // namespace engine
