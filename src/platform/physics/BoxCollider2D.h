#pragma once
// BoxCollider2D: a rectangle of `size` centred on `offset` in the object's space.
#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  public:
    void Reflect(FieldVisitor& v) override;

    Vector2 size() const { return size_; }
    void set_size(Vector2 s);
    Bounds bounds() const override;

  protected:
    void buildShapes(physics::ShapeList& out) override;

  private:
    Vector2 size_{1, 1};
};

}  // namespace engine
