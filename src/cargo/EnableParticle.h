#pragma once
// EnableParticle: restarts a particle effect every time its object is switched on, a moment
// later on real time (so a paused game still shows it).
#include "platform/Platform.h"
#include "platform/render/ParticleSystem.h"

namespace rivertow {

class EnableParticle : public engine::Component {
  public:
    // The effect to restart; when unset, the particle system on this object.
    engine::Ref<engine::ParticleSystem> PS;
    // Real seconds between the switch-on and the restart.
    static constexpr float kDelay = 0.01f;

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    engine::Routine Delay();
};

}  // namespace rivertow
