/*
 * Names the water records' fields for the engine's visitor, blends weather presets and implements
 * the set of travelling waves. Copying, assigning and reflecting a set touch its tuning values
 * alone, not its positions or live waves. AddWave turns the current tuning values into one live
 * wave, so the start position must be set first.
 */
#include "simulation/WaterRecords.h"

#include "core/records/DM_types.h"
#include "platform/Random.h"

namespace rivertow {

void WaterSetting::Reflect(engine::FieldVisitor& v) {
    v.field("waterOffSet", waterOffSet)
        .field("frequency", frequency)
        .field("height", height)
        .field("speed", speed);
}

void WaveSetting::Reflect(engine::FieldVisitor& v) {
    v.field("height", height)
        .field("frequency", frequency)
        .field("speed", speed)
        .field("range", range)
        .field("randomHeight", randomHeight)
        .field("randomFrequency", randomFrequency)
        .field("randomSpeed", randomSpeed)
        .field("randomRange", randomRange);
}

void WeatherSetting::Reflect(engine::FieldVisitor& v) {
    v.field("Deficulty", Deficulty)
        .field("minLevel", minLevel)
        .field("maxLevel", maxLevel)
        .field("Weather", Weather)
        .field("Waves", Waves);
}

// With l = 1.5 the blended values are those of p2, yet Deficulty is 1.5, as the clamp applies to
// the blend factor alone.
WeatherSetting WeatherSetting::Lerp(const WeatherSetting& p1, const WeatherSetting& p2, float l) {
    return LerpPreset(p1, p2, l);
}

Waves::Waves(const Waves& o)
    : range(o.range),
      height(o.height),
      frequency(o.frequency),
      speed(o.speed),
      rangeRandom(o.rangeRandom),
      heightRandom(o.heightRandom),
      frequencyRandom(o.frequencyRandom),
      speedRandom(o.speedRandom) {}

// The target keeps its live waves with the values they drew at birth; AddWave uses the new values
// from then on.
Waves& Waves::operator=(const Waves& o) {
    if (this == &o) return *this;
    range = o.range;
    height = o.height;
    frequency = o.frequency;
    speed = o.speed;
    rangeRandom = o.rangeRandom;
    heightRandom = o.heightRandom;
    frequencyRandom = o.frequencyRandom;
    speedRandom = o.speedRandom;
    return *this;
}

// The arguments begin with height and end with range, while the members begin with range; all are
// floats, so a swapped call still compiles.
Waves::Waves(float height_, float frequency_, float speed_, float range_)
    : range(range_), height(height_), frequency(frequency_), speed(speed_) {}

Waves::Waves(float height_, float frequency_, float speed_, float range_, engine::Vector2 heightRandom_,
             engine::Vector2 frequencyRandom_, engine::Vector2 speedRandom_, engine::Vector2 rangeRandom_)
    : range(range_),
      height(height_),
      frequency(frequency_),
      speed(speed_),
      rangeRandom(rangeRandom_),
      heightRandom(heightRandom_),
      frequencyRandom(frequencyRandom_),
      speedRandom(speedRandom_) {}

void Waves::AddWave() {
    DebugLog("WaveGenerator: wave spawn");
    // Separate statements fix the order of the four draws, which function arguments would leave
    // unspecified. Each draw is added to its base: height 1 with heightRandom (-0.2, 0.3) gives a
    // crest from 0.8 to 1.3.
    const float r = engine::Random::Range(rangeRandom.x, rangeRandom.y);
    const float h = engine::Random::Range(heightRandom.x, heightRandom.y);
    const float f = engine::Random::Range(frequencyRandom.x, frequencyRandom.y);
    const float s = engine::Random::Range(speedRandom.x, speedRandom.y);
    // Appending may reallocate the list, so references into WaveParams() do not survive this call.
    _waveParams.emplace_back(range + r, height + h, frequency + f, speed + s, _startPosition);
}

void Waves::Reflect(engine::FieldVisitor& v) {
    v.field("range", range)
        .field("height", height)
        .field("frequency", frequency)
        .field("speed", speed)
        .field("rangeRandom", rangeRandom)
        .field("heightRandom", heightRandom)
        .field("frequencyRandom", frequencyRandom)
        .field("speedRandom", speedRandom);
}

}  // namespace rivertow
