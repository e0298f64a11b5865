/*
 * Turns a list of n points into n - 1 separate edge shapes and takes the bounds from the same
 * points, both shifted by the collider's offset. Loading and the setter both keep non-finite
 * values out, but loading empties the list where the setter keeps the old one.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace engine {

void EdgeCollider2D::Reflect(FieldVisitor& v) {
    Collider2D::Reflect(v);
    v.field("points", points_);
    if (v.reading())
        for (Vector2 p : points_)
            if (!IsFinite(p)) {
                points_.clear();
                break;
            }
}

void EdgeCollider2D::set_points(const std::vector<Vector2>& pts) {
    for (Vector2 p : pts)
        if (!IsFinite(p)) {
            Log::Errorf("EdgeCollider2D: refused points with a non-finite value on {}",
                        gameObject() ? gameObject()->path() : "?");
            return;
        }
    if (pts == points_) return;
    points_ = pts;
    shapeChanged();
}

Bounds EdgeCollider2D::bounds() const {
    const float z = transform()->position().z;
    if (points_.empty()) return Bounds(transform()->position(), {});
    // Starting the box at the first point, not at the object's position, keeps it from covering
    // ground the line never reaches.
    Vector2 w0 = toWorld(points_[0] + offset());
    Bounds b({w0.x, w0.y, z}, {});
    for (Vector2 p : points_) {
        Vector2 w = toWorld(p + offset());
        b.Encapsulate({w.x, w.y, z});
    }
    return b;
}

void EdgeCollider2D::buildShapes(physics::ShapeList& out) {
    const Vector2 o = offset();
    // Counting from 1 means that an empty list or a single point adds no edge.
    for (std::size_t i = 1; i < points_.size(); ++i) out.AddEdge(points_[i - 1] + o, points_[i] + o);
}

REGISTER_COMPONENT(EdgeCollider2D) {}

}  // namespace engine
