#pragma once
// ShipJetController: the propeller wash fades in and out with the throttle. Each step closes
// a growing part of the gap to the target alpha, so the fade starts gently and reaches the
// target after 1 / (updateTime * SpeedChange) steps.
#include "platform/Platform.h"
#include "platform/render/ParticleSystem.h"
#include "simulation/SimulationInterfaces.h"

namespace rivertow {

class ShipJetController : public engine::Component, public IShipJet {
  public:
    // Scene
    float SpeedChange = 1;
    engine::Ref<engine::ParticleSystem> Jet, Swerl1, Swerl2, Swerl3, Bubbles;

    // Run-time
    engine::MaterialPtr JetMaterial, Swerl1Material, Swerl2Material, Swerl3Material, BubblesMaterial;
    float Force = 0;
    float timer = 0;
    float updateTime = 0.01f;

    void setForce(float f);
    void set_timer(float t) override { timer = t; }
    void set_Force(float f) override { Force = f; }
    engine::Routine Lerper();
    // The wash's alpha now (the jet's material; 0 without one).
    float Alpha() const;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
};

}  // namespace rivertow
