/*
 * Keeps a circle's radius, refuses negative or non-finite values, and supplies its world bounds
 * and solver shape.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace engine {

void CircleCollider2D::Reflect(FieldVisitor& v) {
    Collider2D::Reflect(v);
    v.field("radius", radius_);
    if (v.reading() && (!std::isfinite(radius_) || radius_ < 0)) radius_ = 0.5f;
}

void CircleCollider2D::set_radius(float r) {
    if (!std::isfinite(r) || r < 0) {
        Log::Errorf("CircleCollider2D: refused the radius {} on {}", r,
                    gameObject() ? gameObject()->path() : "?");
        return;
    }
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

Bounds CircleCollider2D::bounds() const {
    const Vector2 c = toWorld(offset());
    const Vector3 s = transform()->lossyScale();
    // Radius 0.5 at scale (2, -3) gives 0.5 * 3 = 1.5, so the bounds are 3 by 3.
    const float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
    return Bounds({c.x, c.y, transform()->position().z}, {2 * r, 2 * r, 0});
}

void CircleCollider2D::buildShapes(physics::ShapeList& out) {
    // Offset and radius go out in local units; rebuildFixtures() has already put the placement in
    // out.xf.
    out.AddCircle(offset(), radius_);
}

REGISTER_COMPONENT(CircleCollider2D) {}

}  // namespace engine
