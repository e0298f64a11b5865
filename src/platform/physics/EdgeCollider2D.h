#pragma once
// EdgeCollider2D: an open line of segments through `points`, solid from both sides.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
  public:
    void Reflect(FieldVisitor& v) override;

    const std::vector<Vector2>& points() const { return points_; }
    // A list with a non-finite point is refused with an error log.
    void set_points(const std::vector<Vector2>& pts);
    int pointCount() const { return static_cast<int>(points_.size()); }
    int edgeCount() const { return points_.size() > 1 ? static_cast<int>(points_.size()) - 1 : 0; }
    Bounds bounds() const override;

  protected:
    void buildShapes(physics::ShapeList& out) override;

  private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
