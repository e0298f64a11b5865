/*
 * Checks how weather presets blend and how a wave set draws its waves. One test runs the asset
 * type's Lerp and its plain twin's through the same expectations, so the two cannot drift apart.
 * The other adds many waves with random spreads, checks the bounds of each, then copies the set.
 */
#include "simulation/WaterRecords.h"

#include "simulation/WeatherController.h"
#include "support/WaterRig.h"

using namespace rivertow;
using simtest::SimFixture;

namespace {

struct WaterRecordsTest : SimFixture {};

TEST_F(WaterRecordsTest, LerpBlendsWaveValuesAndZeroesTheStaticFlow) {
    auto p = simtest::DefaultPresets();
    // Equal non-zero values on both sides would survive an ordinary blend, so the zeros expected
    // below show that Lerp clears them itself.
    p[0].Weather.frequency = p[1].Weather.frequency = 0.3f;
    p[0].Weather.speed = p[1].Weather.speed = 2.0f;
    p[0].Waves.randomSpeed = {1, 2};
    p[1].Waves.randomSpeed = {3, 6};
    for (int which = 0; which < 2; ++which) {
        // The asset's blend and its plain twin's blend agree.
        WeatherSetting a;
        WeatherController::WeatherSettingClass b;
        if (which == 0) {
            // The asset's result is copied field by field into the twin type, leaving the level
            // limits at their defaults.
            a = WeatherSetting::Lerp(p[0], p[1], 1.4f);
            b.Deficulty = a.Deficulty;
            b.Weather = a.Weather;
            b.Waves = a.Waves;
        } else {
            b = WeatherController::WeatherSettingClass::Lerp(WeatherController::WeatherSettingClass(p[0]),
                                                             WeatherController::WeatherSettingClass(p[1]),
                                                             1.4f);
        }
        // Deficulty keeps the raw 1.4 while the wave values stop at the second preset:
        // randomSpeed.y stays 6, where extrapolation would give 7.6.
        EXPECT_FLOAT_EQ(b.Deficulty, 1.4f);
        EXPECT_FLOAT_EQ(b.Waves.height, p[1].Waves.height);
        EXPECT_FLOAT_EQ(b.Waves.range, p[1].Waves.range);
        EXPECT_FLOAT_EQ(b.Waves.speed, p[1].Waves.speed);
        EXPECT_FLOAT_EQ(b.Waves.randomSpeed.y, 6);
        EXPECT_FLOAT_EQ(b.Weather.height, p[1].Weather.height);
        EXPECT_EQ(b.Weather.frequency, 0);
        EXPECT_EQ(b.Weather.speed, 0);
        EXPECT_EQ(b.Weather.waterOffSet, 0);
        EXPECT_EQ(b.minLevel, 0);
        EXPECT_EQ(b.maxLevel, 0);
    }
    const auto half = WeatherController::WeatherSettingClass::Lerp(
        WeatherController::WeatherSettingClass(p[0]), WeatherController::WeatherSettingClass(p[1]), 0.5f);
    EXPECT_FLOAT_EQ(half.Waves.height, (p[0].Waves.height + p[1].Waves.height) / 2);
    EXPECT_FLOAT_EQ(half.Waves.randomSpeed.x, 2);
}

TEST_F(WaterRecordsTest, WaveBirthDrawsSpreadsAndCopiesCarryNoLiveWaves) {
    // The spreads follow the order of the base values: height 1 ± 0.2, frequency 0.1 to 0.15,
    // speed 5 ± 1, range 30 ± 3.
    Waves set(1.0f, 0.1f, 5.0f, 30.0f, {-0.2f, 0.2f}, {0, 0.05f}, {-1, 1}, {-3, 3});
    set.set_StartPosition(120);
    for (int i = 0; i < 50; ++i) set.AddWave();
    for (const auto& w : set.WaveParams()) {
        EXPECT_EQ(w.wavePosition, 120);
        EXPECT_GE(w.waveHeight, 0.8f);
        EXPECT_LE(w.waveHeight, 1.2f);
        EXPECT_GE(w.waveFrequency, 0.1f);
        EXPECT_LE(w.waveFrequency, 0.15f + 1e-6f);
        EXPECT_GE(w.waveRange, 27);
        EXPECT_LE(w.waveRange, 33);
        EXPECT_GE(w.waveSpeed, 4);
        EXPECT_LE(w.waveSpeed, 6);
    }
    const Waves copy(set);
    EXPECT_TRUE(copy.WaveParams().empty());
    EXPECT_EQ(copy.range, 30);
    EXPECT_EQ(copy.heightRandom.y, 0.2f);
}

}  // namespace
