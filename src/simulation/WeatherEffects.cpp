/*
 * Runs a region's rain by switching particle emission and fading an overlay and a looped sound.
 * Init must come first, since FillRefs gathers the particle systems that setEmissions copies into
 * the list SmoothStart and SmoothStop work on. A new fade kills the one before it on the same
 * target, so the two do not compete. isRunning and the player's volume decide whether
 * onVolumeChange may bring the sound back.
 */
#include "simulation/WeatherEffects.h"

#include <algorithm>
#include <cmath>

#include "core/DataManager.h"
#include "core/Utils.h"
#include "platform/Random.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"

namespace rivertow {

using namespace engine;

void RainVFXPreset::Reflect(FieldVisitor& v) {
    v.field("useCameraSpeed", useCameraSpeed)
        .field("dropsCountGlobal", dropsCountGlobal)
        .field("dropsSpeedGlobal", dropsSpeedGlobal)
        .field("dropsAngleGlobal", dropsAngleGlobal)
        .field("dropsAngleCamera", dropsAngleCamera)
        .field("dropsSpeedCamera", dropsSpeedCamera)
        .field("perlinNoiseSeed", perlinNoiseSeed)
        .field("noiseCurve", noiseCurve)
        .field("timeScale", timeScale)
        .field("valueScale", valueScale);
}

// The same seed gives the same curve. The seed is truncated to hundredths, so 1.231 and 1.239 both
// become 123. InitState restarts the shared random source, so later draws elsewhere are affected.
void RainVFXPreset::GeneratePerlinNoise() {
    Random::InitState(static_cast<std::uint64_t>(static_cast<std::int64_t>(perlinNoiseSeed * 100)));
    constexpr int kSamples = 10;
    float samples[kSamples];
    for (float& s : samples) {
        const float x = Random::value();
        const float y = Random::value();
        s = Random::PerlinNoise(x, y);
    }
    const auto [lo, hi] = std::minmax_element(std::begin(samples), std::end(samples));
    // Samples spanning 0.2 to 0.6 map to 0 to 1, so 0.3 becomes 0.25.
    const float mn = *lo, span = *hi - *lo;
    // A flat set of samples has no spread to normalise: it reads as the middle value.
    for (float& s : samples) s = span > 0 ? (s - mn) / span : 0.5f;
    samples[0] = samples[kSamples - 1] = 0.5f;
    noiseCurve.set_keys({});
    // Keys sit at 0, 0.1 and so on up to 0.9, not 1.
    for (int i = 0; i < kSamples; ++i) noiseCurve.AddKey(static_cast<float>(i) / kSamples, samples[i]);
}

void WeatherEffects::Reflect(FieldVisitor& v) {
    v.field("audioSource", audioSource)
        .field("Volume", Volume)
        .field("DurationFadeVolume", DurationFadeVolume)
        .field("rotatableParticleSystems", rotatableParticleSystems)
        .field("ColorCamera", ColorCamera)
        .field("ActiveAlpha", ActiveAlpha)
        .field("FogEnd", FogEnd)
        .field("TimeFade", TimeFade)
        .field("noisedValues", noisedValues);
}

void WeatherEffects::Init() {
    Ref<WeatherEffects> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (!self || !d) return;
        self->_data = d;
        // listening_ keeps a second Init from subscribing twice, and tells OnDestroy there is
        // something to remove.
        if (self->audioSource && !self->listening_) {
            d->player.OnVolumeChange.Add(self.get(), &WeatherEffects::onVolumeChange);
            self->listening_ = true;
        }
    });
    Utils::DebugLog("Init effect");
    FillRefs();
    setEmissions();
}

void WeatherEffects::FillRefs() {
    globalTransform = transform();
    particleSystems.clear();
    // The background may still be hidden at set-up: "active" here means switched on below
    // the effect's own object, whatever the state above it.
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true)) {
        bool on = ps->enabled();
        // Climbs from the system's object to just below the effect's own; one switched-off object
        // on the way excludes the system.
        for (const Transform* t = ps->transform(); on && t && t != transform(); t = t->parent())
            on = t->gameObject()->activeSelf();
        if (on) particleSystems.emplace_back(ps);
    }
    if (rotatableParticleSystems.empty()) rotatableParticleSystems = particleSystems;
    // fmod keeps the sign, so -90 is shifted to 270.
    float deg = std::fmod(transform()->eulerAngles().z, 360.0f);
    weatherStartRotation = deg < 0 ? deg + 360 : deg;
    defaultEmissionRate.clear();
    for (const auto& ps : particleSystems)
        if (ps) defaultEmissionRate.push_back(ps->emission.rateOverTime.constant());
    defaultSpeed.clear();
    for (const auto& ps : rotatableParticleSystems)
        if (ps) defaultSpeed.push_back(ps->main.startSpeed);
}

void WeatherEffects::setEmissions() {
    emissionModules = particleSystems;
}

// Zero until the data store has answered, which keeps SmoothStart silent until then.
float WeatherEffects::soundVolume() const {
    return _data ? _data->player.SoundVolume : 0.0f;
}

void WeatherEffects::SmoothStart() {
    for (const auto& ps : emissionModules) {
        if (!ps) continue;
        ps->emission.enabled = true;
        // SmoothStop turns off emission without stopping the systems, so one may still be playing
        // here.
        if (!ps->isPlaying()) ps->Play();
    }
    // Ends a fade-out still under way, whose completion could disable the overlay being enabled
    // here.
    overlayFade_.Kill();
    if (ColorCamera) {
        ColorCamera->set_enabled(true);
        overlayFade_ = DOFade(ColorCamera.get(), ActiveAlpha, TimeFade);
    }
    // Set even when the sound is muted, so raising the volume later lets onVolumeChange start it.
    isRunning = true;
    AudioSource* a = audioSource.get();
    if (a && a->isActiveAndEnabled() && soundVolume() > 0) {
        a->loop = true;
        a->Play();
        volumeFade_.Kill();
        volumeFade_ = DOFade(a, Volume, DurationFadeVolume);
    }
}

void WeatherEffects::SmoothStop() {
    // Only emission stops, so drops already in the air live out their time.
    for (const auto& ps : emissionModules)
        if (ps) ps->emission.enabled = false;
    StopAllCoroutines();
    isRunning = false;
    if (_data && ColorCamera) {
        overlayFade_.Kill();
        // A clear overlay still covers the whole view: it is not drawn once it has faded out.
        Ref<SpriteRenderer> overlay = ColorCamera;
        overlayFade_ = DOFade(ColorCamera.get(), 0.0f, TimeFade)->OnComplete([overlay] {
            if (overlay && overlay->color().a <= 0) overlay->set_enabled(false);
        });
    }
    AudioSource* a = audioSource.get();
    // The second test catches a source that still has volume after the player's setting went to 0.
    if (a && (soundVolume() > 0 || a->volume() > 0)) {
        volumeFade_.Kill();
        Ref<AudioSource> src(a);
        volumeFade_ = DOFade(a, 0.0f, DurationFadeVolume)->OnComplete([src] {
            if (src) src->Stop();
        });
    }
}

void WeatherEffects::onVolumeChange(float v) {
    AudioSource* a = audioSource.get();
    if (!a) return;
    if (v <= 0) {
        volumeFade_.Kill();
        a->Stop();
    } else if (isRunning && !a->isPlaying()) {
        a->Play();
    }
}

void WeatherEffects::OnDestroy() {
    overlayFade_.Kill();
    volumeFade_.Kill();
    // Without this a later volume change would call into a destroyed effect.
    if (_data && listening_) _data->player.OnVolumeChange.Remove(this, &WeatherEffects::onVolumeChange);
}

REGISTER_COMPONENT(WeatherEffects) {
    t.method("SmoothStart", &WeatherEffects::SmoothStart).method("SmoothStop", &WeatherEffects::SmoothStop);
}

}  // namespace rivertow
