#pragma once
// DustCargoItem: puffs of dust where a solid cargo piece strikes this object (a yard floor,
// the barge deck, another piece): one copy of the dust effect at the first and one at the last
// contact point of the collision, each removed once its particles have died out.
#include "platform/Platform.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/ParticleSystem.h"

namespace rivertow {

class DustCargoItem : public engine::Component {
  public:
    // The dust effect to copy (an inactive model object).
    engine::Ref<engine::ParticleSystem> Dust;

    void Reflect(engine::FieldVisitor& v) override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

    // Seconds a played copy of an effect lives: its main duration plus its longest start
    // lifetime.
    static float EffectLifetime(const engine::ParticleSystem& ps);
    // A played copy of `model` under `parent` at a world point; destroyed after its lifetime.
    static engine::ParticleSystem* SpawnEffect(const engine::ParticleSystem* model, engine::Transform* parent,
                                               engine::Vector3 worldPos);
};

}  // namespace rivertow
