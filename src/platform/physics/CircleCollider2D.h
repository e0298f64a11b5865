#pragma once
// CircleCollider2D: a circle of `radius` around `offset`; the larger axis of the object's scale
// scales the radius.
#include "platform/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  public:
    void Reflect(FieldVisitor& v) override;

    float radius() const { return radius_; }
    void set_radius(float r);
    Bounds bounds() const override;

  protected:
    void buildShapes(physics::ShapeList& out) override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
