#include "simulation/WaterPhysic.h"

#include <cmath>

#include "support/WaterRig.h"

using namespace rivertow;
using simtest::SimFixture;

namespace {

struct SurfaceTest : SimFixture {};

TEST_F(SurfaceTest, TravellingWaveProfileAtItsSamplePoints) {
    // Crest at 50, frequency 0.1: the steep face runs from 44 to 50, the back from 50 to 63.
    const Waves::WaveParam w(40, 2.0f, 0.1f, 5, 50);
    struct Case {
        float x, expected;
    } cases[] = {
        {43.9f, 0},                               // before the leading edge
        {44, 0},                                  // leading edge p - 0.6 / f
        {47, 2.0f * (1 - std::cos(0.7853982f))},  // half-way up the face: 1 - cos(pi/4)
        {50, 2.0f},                               // the crest itself
        {56.5f, 1.0f},                            // half-way down the back: sin(pi) x 0.5 + 0.5
        {63, 0},                                  // trailing edge p + 1.3 / f
        {63.1f, 0},                               // behind it
    };
    for (const auto& c : cases)
        EXPECT_NEAR(WaterPhysic::DynamicWaves(c.x, w), c.expected, 1e-4f) << "x=" << c.x;
    // The crest height exactly.
    EXPECT_EQ(WaterPhysic::DynamicWaves(50, w), 2.0f);
}

TEST_F(SurfaceTest, AFlatWaveNeverGivesNaN) {
    const Waves::WaveParam zero(40, 2.0f, 0.0f, 5, 50);
    const Waves::WaveParam negative(40, 2.0f, -0.1f, 5, 50);
    for (float x : {-1e6f, 0.0f, 50.0f, 1e6f}) {
        EXPECT_EQ(WaterPhysic::DynamicWaves(x, zero), 0.0f);
        EXPECT_EQ(WaterPhysic::DynamicWaves(x, negative), 0.0f);
    }
}

TEST_F(SurfaceTest, VoyageWeatherGivesAConstantStaticPartBetweenMinusHalfAndZero) {
    auto rig = MakeWater(false);
    // The voyage's weather is a blend, whose static frequency and speed are 0.
    const auto presets = simtest::DefaultPresets();
    rig.weather->CurSetting = WeatherController::WeatherSettingClass::Lerp(
        WeatherController::WeatherSettingClass(presets[0]),
        WeatherController::WeatherSettingClass(presets[1]), 0.7f);
    rig.physic->Init();
    ASSERT_TRUE(rig.physic->isInit);
    EXPECT_EQ(rig.physic->_pointsNumber, 90);
    EXPECT_EQ(rig.hub->PointsCount(), 90);
    EXPECT_EQ(rig.hub->Points.size(), 90u);  // the surface points are laid out with it
    ASSERT_EQ(rig.physic->_randomSet[0].size(), 5u);
    const float s0 = rig.physic->StaticWaves(0);
    EXPECT_GE(s0, -0.5f);
    EXPECT_LE(s0, 0.0f);
    for (float x : {-300.0f, 17.5f, 4000.0f}) EXPECT_FLOAT_EQ(rig.physic->StaticWaves(x), s0);
    // The hub's list repeats the first component's four factors, once per component.
    ASSERT_EQ(rig.hub->randomSet.size(), 20u);
    for (std::size_t i = 0; i < 20; i += 4) {
        EXPECT_EQ(rig.hub->randomSet[i], rig.physic->_randomSet[0][0]);
        EXPECT_EQ(rig.hub->randomSet[i + 3], rig.physic->_randomSet[3][0]);
    }
    for (float r : rig.physic->_randomSet[0]) {
        EXPECT_GE(r, -0.1f - 1e-6f);
        EXPECT_LE(r, 0.0f + 1e-6f);
    }
}

TEST_F(SurfaceTest, StaticSinesFollowTheCapturedWeather) {
    auto rig = MakeWater(false);
    rig.weather->CurSetting.Weather = {0.25f, 0.2f, 1.0f, 3.0f};
    rig.physic->_sinSumm = 1;
    rig.physic->Init();
    const float r0 = rig.physic->_randomSet[0][0], r1 = rig.physic->_randomSet[1][0],
                r3 = rig.physic->_randomSet[3][0];
    for (float x : {0.0f, 3.0f, 11.0f})
        EXPECT_NEAR(rig.physic->StaticWaves(x), 0.25f + r0 + 1.0f * r1 * std::sin(r3 * x * 0.2f), 1e-5f);
    rig.physic->_sinSumm = 0;
    rig.physic->Init();
    EXPECT_FLOAT_EQ(rig.physic->StaticWaves(5), 0.25f);
}

TEST_F(SurfaceTest, TravellingPartSumsTheWavesAndPublishesTheFirstThree) {
    auto rig = MakeWater(false);
    rig.physic->Init();
    EXPECT_EQ(rig.physic->YPosDynWave(10), 0.0f);  // no set yet
    Waves set(1, 0.1f, 5, 30);
    set.set_StartPosition(50);
    set.AddWave();
    set.set_StartPosition(55);
    set.AddWave();
    rig.hub->set_WavesSet(&set);
    const float expect = WaterPhysic::DynamicWaves(52, set.WaveParams()[0]) +
                         WaterPhysic::DynamicWaves(52, set.WaveParams()[1]);
    EXPECT_FLOAT_EQ(rig.physic->YPosDynWave(52), expect);
    EXPECT_EQ(rig.hub->DynoWavesCount, 2);
    EXPECT_EQ(rig.hub->DynoWaves[0].x, 50);
    EXPECT_EQ(rig.hub->DynoWaves[1].x, 55);
    EXPECT_EQ(rig.hub->DynoWaves[1].y, 1);
    EXPECT_FLOAT_EQ(rig.hub->DynoWaves[1].z, 0.1f);
    EXPECT_EQ(rig.hub->DynoWaves[2].x, -9999);
}

}  // namespace
