/*
 * Drives the older water row, a line of wave nodes that trails a target, through the frame loop.
 * The fixture configures the component on an inactive object and then activates it. The tests
 * follow the row's movement, the timed blend between two weathers and its takeover by the caller,
 * and the life of manually added waves.
 */
#include "simulation/WaveGeneratorOld.h"

#include "support/WaterRig.h"

using namespace rivertow;
using simtest::SimFixture;

namespace {

struct OldWaterTest : SimFixture {
    WaveGeneratorOld* water = nullptr;
    engine::Transform* target = nullptr;
    void SetUp() override {
        SimFixture::SetUp();
        target = engine::GameObject::Create("Target")->transform();
        auto* go = engine::GameObject::Create("OldWater");
        // Keeping the object inactive while the fields are filled lets activation happen with the
        // target and both weathers already in place.
        go->SetActive(false);
        water = go->AddComponent<WaveGeneratorOld>();
        water->target = target;
        water->CurrentWeather = {1, 0, 4, 2};
        water->NextWeather = {3, 0, 8, 6};
        water->TimeToSwitch = 1;
        go->SetActive(true);
        Frames(1);
    }
    // Instance is static and outlives the fixture, so it is cleared here to keep a later test from
    // seeing this test's component.
    ~OldWaterTest() override { WaveGeneratorOld::Instance = nullptr; }
};

TEST_F(OldWaterTest, TheRowFollowsItsTargetOneSpacingPerFrame) {
    EXPECT_EQ(water->countWaves, 15) << "30 wide at spacing 2";
    EXPECT_EQ(water->Waves.size(), 15u);
    EXPECT_FLOAT_EQ(water->minWavePos, -15);
    // Fifteen nodes have fourteen gaps, so the last one sits at -15 + 14 x 2 = 13.
    EXPECT_FLOAT_EQ(water->MaxWavePos, 13);
    EXPECT_EQ(WaveGeneratorOld::Instance, water);
    target->set_position({30, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(water->minWavePos, -13) << "one spacing, not all the way";
    Frames(30);
    // Steps of 2 from -15 land on odd positions: 9 is still 21 behind the target, 11 is 19 behind,
    // so the row stops there.
    EXPECT_FLOAT_EQ(water->minWavePos, 30 - 20 + 1) << "caught up: the first node within 30 / 1.5 behind";
}

TEST_F(OldWaterTest, WeatherBlendsOverItsTimeAndTheCallerCanTakeOver) {
    Seconds(0.5f);
    EXPECT_TRUE(water->isRunSwitch);
    EXPECT_NEAR(water->TempWeather.HeightWave, 4, 0.2f) << "half way from 2 to 6";
    // Together with the first half second this passes the one-second TimeToSwitch.
    Seconds(0.6f);
    EXPECT_FALSE(water->isRunSwitch);
    EXPECT_EQ(water->CurrentWeather, water->NextWeather);

    const auto before = water->TempWeather;
    water->SwitchWeatherTemp({0, 0, 1, 0}, 0.5f);
    EXPECT_EQ(water->TempWeather, before) << "refused before startSwitchWeatherTemp";
    EXPECT_NE(Complaints().find("startSwitchWeatherTemp"), std::string::npos);
    water->startSwitchWeatherTemp();
    water->SwitchWeatherTemp({0, 0, 1, 0}, 0.5f);
    EXPECT_FLOAT_EQ(water->TempWeather.HeightWave, before.HeightWave / 2);
    // Unclamped, a share of 3 would overshoot the target height of 0 and change its sign.
    water->SwitchWeatherTemp({0, 0, 1, 0}, 3);
    EXPECT_FLOAT_EQ(water->TempWeather.HeightWave, 0) << "the share is clamped to 1";
    water->endSwitchWeatherTemp();
    EXPECT_FALSE(water->pauseSwitch);
}

TEST_F(OldWaterTest, ManualWavesTravelAndFarOnesAreDropped) {
    water->AddManualWave();
    ASSERT_EQ(water->manualWaves.size(), 1u);
    const auto w = water->manualWaves.front();
    EXPECT_GE(w.HeightWave, -6);
    EXPECT_LE(w.HeightWave, -3);
    EXPECT_GE(w.Speed, -14);
    EXPECT_LE(w.Speed, -5);
    EXPECT_FLOAT_EQ(w.Xpos, water->MaxWavePos + 50);
    water->manualWaves.push_back({-4, 10, 0, water->MaxWavePos + 600});
    Seconds(2.1f);  // found on one check, dropped on the next
    ASSERT_EQ(water->manualWaves.size(), 1u);
    EXPECT_LT(water->manualWaves.front().Xpos, w.Xpos) << "a negative speed carries it left";
    // Height is stored negative for a raised wave, matching the -6 to -3 drawn above; a positive
    // height yields no bump at the same offset.
    EXPECT_EQ((WaveGeneratorOld::WaveManual{-4, 2, 0, 0}.getY(1)), 3.75f) << "a parabolic bump";
    EXPECT_EQ((WaveGeneratorOld::WaveManual{3, 2, 0, 0}.getY(1)), 0);
}

}  // namespace
