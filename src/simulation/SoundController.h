#pragma once
// SoundController: the tug's sounds during a voyage. The engine's pitch glides with the
// throttle; the cooling system clicks its switch and hisses; the winch rattles while it reels
// in or pays out; the rope's overload warning sounds; the turbo whooshes in and out. Loudness
// follows the player's sound setting, the game time scale (a paused game is silent) and the
// camera's zoom (closer is louder).
//
// Volume glides run on elapsed time and end after their time at any frame rate.
#include "platform/Platform.h"
#include "platform/audio/AudioSource.h"
#include "simulation/CableComponent.h"

namespace rivertow {

class DataManager;
class ShipController;
class IGameplayCamera;

class SoundController : public engine::Component {
  public:
    // Scene
    engine::Vector2 Pitch{0.8f, 1.4f};
    float TimeChangePitch = 1;
    float minKVolume = 0.1f, maxKVolume = 0.4f;

    // Run-time
    DataManager* _data = nullptr;
    engine::Ref<ShipController> _ship;
    float VolumeDistK = 1;
    float Volume = 1;
    engine::Vector2 StartOrtoLimits;
    bool isInit = false;
    bool isPause = false;

    // Scene sources
    engine::Ref<engine::AudioSource> EngineSource;
    engine::Ref<engine::AudioSource> CoollingSource;
    engine::Ref<engine::AudioSource> EngineBangSource;
    engine::Ref<engine::AudioSource> ToggleSwitchSource;
    engine::Ref<engine::AudioSource> WinchOver;
    engine::Ref<engine::AudioSource> WinchLong;
    engine::Ref<engine::AudioSource> WinchShort;
    engine::Ref<engine::AudioSource> TurboSource;
    engine::Coroutine TurboSmoothVolumeCor, TurboSmoothPitchCor, SmoothCor;

    // Seconds after Init before the volume is refreshed each frame and the switch clicks.
    static constexpr float kInitDelay = 1;

    void Init(DataManager* d, ShipController* s);
    void SetVolume(float unused = 0);
    void SetPowerEngine(float p);
    void ShipCoolingSystem(bool act);
    void ShipEngineBang(bool act);
    void winchStatusChange(CableComponent::Status status);
    void winchOverPower(bool active);
    void Turbo(bool isEnable);
    void setKvolume(float k);
    void ToogleSwitchPlay();
    engine::Routine SmoothChange(engine::Ref<engine::AudioSource> Source, float t, float target,
                                 engine::Coroutine* handle);
    engine::Routine SmoothVolume(engine::Ref<engine::AudioSource> audioSource, float endValue, float time);
    // The volume of the engine, engine-bang and overload sources for the current settings.
    float EngineVolume() const;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool soundOn() const { return Volume > 0; }
    void unbind();
    engine::Routine initLater();
    void onThrottle(bool down) { SetPowerEngine(down ? 1.0f : 0.0f); }
    engine::Ref<engine::Component> panel_, camera_, rope_;
    bool volumeBound_ = false;
};

}  // namespace rivertow
