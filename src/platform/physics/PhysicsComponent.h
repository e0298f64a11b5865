#pragma once
// PhysicsComponent: what the physics components (bodies, colliders, joints) share. Each joins
// the engine's physics world when enabled and leaves it when disabled; each refuses a
// non-finite input (NaN or infinity never reaches the solver) with an error naming the kind of
// component, what was refused and the object.
#include "platform/Component.h"

namespace engine {

class PhysicsWorld;

class PhysicsComponent : public Component {
  protected:
    explicit PhysicsComponent(const char* kind) : kind_(kind) {}

    // The engine's physics world, remembered in world_ (the first step of OnEnable).
    PhysicsWorld& joinWorld();
    // True (and an error logged) when !ok: the caller then keeps its old value.
    bool refuse(bool ok, const char* what) const;

    PhysicsWorld* world_ = nullptr;

  private:
    const char* kind_;
};

}  // namespace engine
