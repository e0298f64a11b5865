#pragma once
// CollisionTransmitter: turns the collisions of its object into an event (the barge hears the
// knocks on its hull through it).
#include "platform/Platform.h"
#include "platform/physics/PhysicsTypes.h"

namespace rivertow {

class CollisionTransmitter : public engine::Component {
  public:
    engine::Event<const engine::Collision2D&> onCollisionEnter;
    void OnCollisionEnter2D(const engine::Collision2D& c) override { onCollisionEnter.Invoke(c); }
};

}  // namespace rivertow
