#pragma once
// AccelerationScript: the wave-boost timing game on the tug's turbo gauge. When a wave comes
// close ahead, three bands show on the gauge (green between two yellows, at a random height).
// The player holds the turbo, which drains the gauge, and lets go: inside green is a perfect
// boost, inside a yellow a weak one, elsewhere nothing. A boost multiplies the propeller's
// thrust for a while, doubles the speed limit, keeps the rope from breaking on overload and
// plays trails, wind and a sound; afterwards the barge is braked so that it does not run into
// the tug.
//
// The barge brake runs in the fixed step for a fixed stretch of game time, so its strength is
// the same at any frame rate and time scale, and it waits while the game is paused.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Platform.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"

namespace rivertow {

class DataManager;
class ShipController;
class ShipUI;
class IPlatform;
class IShipControllerUIPanel;

class AccelerationScript : public engine::Component {
  public:
    enum class Zone { Green = 0, Yelloy = 1, none = 2 };

    // Scene
    engine::Ref<engine::GameObject> m_FlagEffect;
    engine::Ref<engine::GameObject> FlagE, FlagS, FlagC;
    std::vector<engine::Ref<engine::TrailRenderer>> m_WindTrail;
    engine::Ref<engine::ParticleSystem> m_EffectStart, m_EffectStartWind;
    engine::Ref<engine::AudioSource> m_AudioStart;
    std::vector<engine::Ref<engine::ParticleSystem>> m_EffectWind;
    engine::Ref<engine::GameObject> m_TextCanvas;
    engine::Ref<engine::Component> m_Text;  // the boost word (AnimateText)
    float m_DistanceToWaveActivate = 80;

    // Run-time
    engine::Ref<ShipController> m_Ship;
    engine::Ref<ShipUI> m_ShipUI;
    bool m_IsCheckWave = false;
    bool m_IsShipDamage = false, m_IsCargoDamage = false;
    IPlatform* m_Platform = nullptr;  // valid while platformObject_ lives
    float m_MaxSpeed = 0;
    std::vector<engine::Ref<engine::TrailRenderer>> m_Trails;
    engine::Sequence m_Sequence;
    engine::Ref<engine::Component> ShipController_UI;  // the instruments
    float m_TimeEffectStart = 0;
    DataManager* _data = nullptr;
    bool isTutorial = false;
    bool isNeededSlide = false;
    std::array<engine::Vector2, 3> m_CurrentZones{};
    // Game seconds of barge brake still to run; 0 when idle.
    float m_PlatformBrakeLeft = 0;
    static constexpr float kPlatformBrakeTime = 1.5f;

    void SetNeededSlide() { isNeededSlide = true; }
    void Init();
    void TurboChangeStatus(bool isActive);
    void TutorialAcceleration(bool isActive);
    void ShipDamaged();
    void CargoDamaged();
    void SetZones(bool isHide);
    Zone GetZone(float x) const;
    void Acceleration(bool IsPerfect);
    void SetEffectState(bool isActivate);
    void SetFlagsEffects();
    engine::TrailRenderer* GetFlagTrail(engine::GameObject* effectObj, engine::GameObject* shipFlag);
    // Restarts the barge brake.
    void PlatformBraking();
    // One fixed step of the barge brake.
    void PlatformBrakeStep(float step);
    // The centre of the shown green band; -1 when hidden.
    float ZoneCenter() const { return zoneCenter_; }
    bool IsBoosting() const { return m_Sequence.IsActive(); }

    static std::string_view ZoneName(Zone z);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    float waveDistance() const;
    IShipControllerUIPanel* panel() const;
    void subscribeTurbo();
    void unsubscribeTurbo();
    engine::Ref<engine::Object> platformObject_;
    float zoneCenter_ = -1;
    bool turboNormal_ = false, turboTutorial_ = false;
    // The instruments as an interface, worked out once for the object ShipController_UI holds
    // (the object's life token tells when that is another object).
    mutable std::shared_ptr<engine::ObjectLife> panelLife_;
    mutable IShipControllerUIPanel* panel_ = nullptr;
};

}  // namespace rivertow
