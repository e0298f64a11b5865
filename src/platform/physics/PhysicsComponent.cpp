/*
 * Finds the physics world for the components that join it and turns a failed finiteness check into
 * a logged refusal.
 */
#include "platform/physics/PhysicsComponent.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld& PhysicsComponent::joinWorld() {
    world_ = Engine::Get().GetModule<PhysicsWorld>();
    return *world_;
}

bool PhysicsComponent::refuse(bool ok, const char* what) const {
    if (!ok)
        Log::Errorf("{}: refused a non-finite {} on {}", kind_, what,
                    gameObject() ? gameObject()->path() : "?");
    // Inverted, so that a caller can write "if refused, return".
    return !ok;
}

}  // namespace engine
