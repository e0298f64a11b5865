#pragma once
// WeatherEffects: the rain and fog of one region background. A group of particle systems
// (rain, spray), a tinted overlay in front of the camera and a looped weather sound, started
// and stopped smoothly by the region backgrounds when a stormy stretch of the route begins or
// ends (and around the river lock). The background fades its own fog towards FogEnd while
// the effect runs.
#include <vector>

#include "platform/Platform.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"

namespace rivertow {

class DataManager;

// Rain drops and a noise curve for a designer to tune; the effect keeps a slot for one.
struct RainVFXPreset {
    bool useCameraSpeed = false;
    engine::Vector2 dropsCountGlobal{0.5f, 2}, dropsSpeedGlobal{0.5f, 2}, dropsAngleGlobal{0, 90};
    engine::Vector2 dropsAngleCamera{0, 90}, dropsSpeedCamera{0.5f, 2};
    float perlinNoiseSeed = 0;
    engine::AnimationCurve noiseCurve;
    float timeScale = 0, valueScale = 0;

    // Rebuilds noiseCurve from ten noise samples normalised to 0..1, both ends at 0.5.
    void GeneratePerlinNoise();
    void Reflect(engine::FieldVisitor& v);
};

class WeatherEffects : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> audioSource;                               // scene, optional
    float Volume = 1;                                                           // scene
    float DurationFadeVolume = 1;                                               // scene
    std::vector<engine::Ref<engine::ParticleSystem>> rotatableParticleSystems;  // scene, optional
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    // One per system: the emission switch, reached through its system.
    std::vector<engine::Ref<engine::ParticleSystem>> emissionModules;
    engine::Ref<engine::SpriteRenderer> ColorCamera;  // scene
    float ActiveAlpha = 0.5f;
    float FogEnd = 280;
    float TimeFade = 3;
    std::vector<float> defaultEmissionRate;
    std::vector<engine::MinMaxCurve> defaultSpeed;
    engine::Ref<engine::Transform> globalTransform;
    float weatherStartRotation = 0;
    RainVFXPreset noisedValues;
    engine::Ref<DataManager> _data;
    bool isRunning = false;

    void Init();
    void FillRefs();
    void setEmissions();
    void SmoothStart();
    void SmoothStop();

    // The overlay alpha and the sound fade now running (tests and benchmarks look at them).
    bool isOverlayFading() const { return overlayFade_.IsActive(); }
    bool isVolumeFading() const { return volumeFade_.IsActive(); }

    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override;

  private:
    void onVolumeChange(float v);
    float soundVolume() const;
    engine::Tween overlayFade_, volumeFade_;
    bool listening_ = false;
};

}  // namespace rivertow
