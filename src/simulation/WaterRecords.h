#pragma once
// Plain records of the water: the surface weather (`Weather`), one set of travelling waves
// (`Waves` with its live `Waves::WaveParam`s), the designer structures of a weather preset
// (`WaterSetting`, `WaveSetting`) and the preset asset itself (`WeatherSetting`).
//
// Voyage coordinates: x grows towards the finish; waves travel towards smaller x.
#include <vector>

#include "platform/Platform.h"

namespace rivertow {

// Designer data of the static surface part.
struct WaterSetting {
    float waterOffSet = 0;  // always 0 in designer data
    float frequency = 0;
    float height = 0;
    float speed = 0;

    void Reflect(engine::FieldVisitor& v);
};

// Designer data of travelling waves.
struct WaveSetting {
    float height = 0;
    float frequency = 0;           // inverse of the wave width
    float speed = 0;               // from the right of the screen to the left
    float range = 0;               // distance from the last wave at which a new one is born
    engine::Vector2 randomHeight;  // x minimum, y maximum of the spread
    engine::Vector2 randomFrequency;
    engine::Vector2 randomSpeed;
    engine::Vector2 randomRange;

    void Reflect(engine::FieldVisitor& v);
};

// Empty base of designer assets.
struct Settings {
    virtual ~Settings() = default;
};

// A weather preset: the weather levels it applies to and its surface and wave values.
struct WeatherSetting : Settings {
    float Deficulty = 0;  // 0..1
    int minLevel = 1;     // 1..20
    int maxLevel = 1;
    WaterSetting Weather;
    WaveSetting Waves;

    // Blend of two presets: see LerpPreset.
    static WeatherSetting Lerp(const WeatherSetting& preset1, const WeatherSetting& preset2, float l);

    void Reflect(engine::FieldVisitor& v);
};

// The blend of two weather presets, for any record with a preset's `Deficulty`, levels,
// `Weather` and `Waves`: t = l clamped to 0..1; the static height and every wave value blend,
// `Deficulty` is l itself, and the static offset, frequency and speed and both levels are 0.
template <class Preset>
Preset LerpPreset(const Preset& p1, const Preset& p2, float l) {
    using engine::Mathf::LerpUnclamped;
    const float t = engine::Mathf::Clamp01(l);
    Preset r;
    r.Deficulty = l;
    r.minLevel = 0;
    r.maxLevel = 0;
    r.Weather = WaterSetting{};
    r.Weather.height = LerpUnclamped(p1.Weather.height, p2.Weather.height, t);
    r.Waves.height = LerpUnclamped(p1.Waves.height, p2.Waves.height, t);
    r.Waves.frequency = LerpUnclamped(p1.Waves.frequency, p2.Waves.frequency, t);
    r.Waves.speed = LerpUnclamped(p1.Waves.speed, p2.Waves.speed, t);
    r.Waves.range = LerpUnclamped(p1.Waves.range, p2.Waves.range, t);
    r.Waves.randomHeight = LerpUnclamped(p1.Waves.randomHeight, p2.Waves.randomHeight, t);
    r.Waves.randomFrequency = LerpUnclamped(p1.Waves.randomFrequency, p2.Waves.randomFrequency, t);
    r.Waves.randomSpeed = LerpUnclamped(p1.Waves.randomSpeed, p2.Waves.randomSpeed, t);
    r.Waves.randomRange = LerpUnclamped(p1.Waves.randomRange, p2.Waves.randomRange, t);
    return r;
}

// Current state of the static surface part.
struct Weather {
    float waterOffSet = 0;   // vertical offset added to the static part
    float frequency = 0.1f;  // spatial frequency of the static sines
    float height = 0.1f;     // amplitude of the static sines
    float speed = 5;         // advance per second of both offsets of the static part

    Weather() = default;
    Weather(const Weather&) = default;
    Weather& operator=(const Weather&) = default;
    explicit Weather(const WaterSetting& s)
        : waterOffSet(s.waterOffSet), frequency(s.frequency), height(s.height), speed(s.speed) {}
    explicit Weather(const WeatherSetting& s) : Weather(s.Weather) {}
};

// One set of travelling waves and its live waves.
class Waves {
  public:
    struct WaveParam {
        float wavePosition = 0;   // x of the crest
        float waveRange = 0;      // spacing drawn at birth (the birth rule uses the set's range)
        float waveHeight = 0;     // crest height
        float waveFrequency = 0;  // inverse width
        float waveSpeed = 0;      // speed drawn at birth (reported, not used to move the wave)

        WaveParam() = default;
        WaveParam(float waveRange_, float waveHeight_, float waveFrequency_, float waveSpeed_,
                  float wavePosition_)
            : wavePosition(wavePosition_),
              waveRange(waveRange_),
              waveHeight(waveHeight_),
              waveFrequency(waveFrequency_),
              waveSpeed(waveSpeed_) {}
    };

    float range = 0;
    float height = 0;
    float frequency = 0.01f;
    float speed = 0;
    engine::Vector2 rangeRandom;
    engine::Vector2 heightRandom;
    engine::Vector2 frequencyRandom;
    engine::Vector2 speedRandom;

    Waves() = default;
    // Copies the set's values and spreads, not its live waves.
    Waves(const Waves& o);
    Waves& operator=(const Waves& o);
    Waves(float height_, float frequency_, float speed_, float range_);
    Waves(float height_, float frequency_, float speed_, float range_, engine::Vector2 heightRandom_,
          engine::Vector2 frequencyRandom_, engine::Vector2 speedRandom_, engine::Vector2 rangeRandom_);

    float FinishPosition() const { return _finishPosition; }
    void set_FinishPosition(float v) { _finishPosition = v; }
    float StartPosition() const { return _startPosition; }
    void set_StartPosition(float v) { _startPosition = v; }

    // The live waves, oldest first.
    const std::vector<WaveParam>& WaveParams() const { return _waveParams; }
    std::vector<WaveParam>& WaveParamsMutable() { return _waveParams; }

    // Appends a wave at StartPosition with the set's values plus random spreads.
    void AddWave();

    void Reflect(engine::FieldVisitor& v);

  private:
    float _finishPosition = 0;
    float _startPosition = 0;
    std::vector<WaveParam> _waveParams;
};

}  // namespace rivertow
