#pragma once
// The yard effect tests: the water rig and an inactive particle effect model.
#include "platform/render/ParticleSystem.h"
#include "support/WaterRig.h"

namespace effectstest {

class EffectsFixture : public simtest::SimFixture {
  protected:
    // An inactive effect model: 0.5 s long, particles living 0.3..0.7 s.
    engine::ParticleSystem* Model(const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->main.duration = 0.5f;
        ps->main.loop = false;
        ps->main.startLifetime = engine::MinMaxCurve(0.3f, 0.7f);
        ps->main.playOnAwake = false;
        return ps;
    }
};

}  // namespace effectstest
