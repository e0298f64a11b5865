#pragma once
// ShipSmokeController2: the tug's funnel smoke, exhaust fire and overheat sparks. Smoke grows
// with speed and darkens with heat; cooling turns it to white steam; sparks and fire show
// while the engine runs hot uncooled or the turbo is on. Off while the tug is broken.
#include "platform/Platform.h"
#include "platform/render/ParticleSystem.h"

namespace rivertow {

class ShipController;

// An 8-bit colour blend, channel by channel, truncated (how the smoke colours are mixed).
engine::Color Blend8(engine::Color a, engine::Color b, float t);

class ShipSmokeController2 : public engine::Component {
  public:
    float max_speed = 60;
    bool active = true;
    engine::Color whiteSmokeColor{1, 1, 1, 0.8f}, blackSmokeColor{0.1f, 0.1f, 0.1f, 0.9f};
    engine::Color whiteSmallSmokeColor{1, 1, 1, 0.6f}, blackSmallSmokeColor{0.15f, 0.15f, 0.15f, 0.7f};
    bool overheat = true;
    float overheatTemp = 110;
    bool engineFlood = false;
    engine::Vector2 MIN_SizeParticle{0.2f, 0.4f}, MAX_SizeParticle{0.4f, 0.8f};
    engine::Vector2 MIN_LifeTimeParticle{1, 1.5f}, MAX_LifeTimeParticle{1.5f, 2.5f};
    engine::Vector2 EmissionCountParticle{4, 12};
    engine::Vector2 RaduisParticle{0.05f, 0.15f};
    engine::Vector2 EmissionCountParticleFire{10, 30};
    engine::Vector2 EmissionCountParticleOverheat{10, 30};
    engine::Vector2 minMaxTempForColorFire;
    engine::Color MinTempColorFire{1, 0.8f, 0.2f, 1}, MaxTempColorFire{1, 0.2f, 0.05f, 1};
    engine::Ref<ShipController> ship;
    engine::Ref<engine::ParticleSystem> smokeBig, smokeSmall, smokeSmall2, overheatSparks, Fire;
    float tempNormalized = 0;
    bool isInit = false;
    bool isEnable = true;

    void Init(ShipController* t, bool smokeOff);
    void SmokeOff();
    void SmokeOn();
    // One physics step of the effect.
    void Step();
    bool OverheatShown() const { return overheatOn_; }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    void onBroken(bool broken);
    float fromSpeed(engine::Vector2 range, float v) const;
    bool overheatOn_ = false;
};

}  // namespace rivertow
