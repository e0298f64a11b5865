#include "simulation/WavesController.h"

#include <cmath>

#include "support/BodilessTugRig.h"
#include "support/WaterRig.h"

using namespace rivertow;
using simtest::SimFixture;

namespace {

struct WaveLifeTest : SimFixture {
    simtest::WaterRig rig;
    simtest::BodilessTug tug;
    engine::Transform* cam = nullptr;
    DataManager* data = nullptr;

    void build(float tugX, float route = 5000) {
        data = MakeStore(route);
        rig = MakeWater(true);
        cam = MakeCamera(tugX);
        tug = simtest::MakeBodilessTug(tugX);
        rig.waves->Init(data, rig.weather, tug.ship, rig.hub);
    }
    static Waves set(float range = 30, float speed = 10, float height = 1, float frequency = 0.1f) {
        return Waves(height, frequency, speed, range);
    }
    const std::vector<Waves::WaveParam>& live() const { return rig.waves->wave.WaveParams(); }
};

TEST_F(WaveLifeTest, ASetHandedOverBeforeX25IsRetriedEachRealSecond) {
    build(10);
    rig.waves->SetWave(set());
    EXPECT_FALSE(rig.waves->IsWavesStart);
    eng->set_timeScale(0);  // the retry runs on real time
    Seconds(3.1f);
    EXPECT_FALSE(rig.waves->IsWavesStart);
    eng->set_timeScale(1);
    tug.moveTo(26);
    Seconds(1.05f);
    EXPECT_TRUE(rig.waves->IsWavesStart);
    EXPECT_EQ(rig.hub->WavesSet(), &rig.waves->wave);
}

TEST_F(WaveLifeTest, WavesAreBornAheadOfTheCameraMoveAndDieBehindIt) {
    build(100);
    rig.waves->SetWave(set(30, 10));
    ASSERT_TRUE(rig.waves->IsWavesStart);
    // The routine ran its first pass at once: one wave at the birth line.
    ASSERT_EQ(live().size(), 1u);
    EXPECT_FLOAT_EQ(live()[0].wavePosition, 100 + 100 + 0.1f);
    // A new wave once the newest is more than `range` behind the birth line: every 3 s at 10 u/s.
    Seconds(3.2f);
    EXPECT_EQ(live().size(), 2u);
    EXPECT_NEAR(live()[0].wavePosition, 200.1f - 10 * 3.2f, 0.3f);
    // Waves travel 250 units before the removal line (camera - 150 - frequency).
    Seconds(30);
    ASSERT_FALSE(live().empty());
    for (const auto& w : live()) EXPECT_GE(w.wavePosition, 100 - 150 - 0.1f - 10 * kFrame);
    EXPECT_LE(live().size(), 10u);
    EXPECT_GE(live().size(), 8u);
    // The camera moves on: the oldest wave falls behind and goes (one removal per frame).
    cam->set_position({400, 0, -10});
    const std::size_t before = live().size();
    Frames(1);
    EXPECT_EQ(live().size(), before - 1 + 1) << "one removal and, ahead of the new camera, one birth";
}

TEST_F(WaveLifeTest, WaterOffFlattensOverTenSecondsThenASwitchWaits) {
    build(100);
    rig.waves->SetWave(set(20, 2, 1.5f));
    Seconds(21);  // a birth every 10 s at 2 units per second
    ASSERT_GE(live().size(), 2u);
    int stopped = 0;
    rig.waves->onWaveStopped.Add(engine::Delegate<>([&] { ++stopped; }));
    rig.hub->set_WaterOff(true);
    EXPECT_TRUE(rig.waves->isWaterOff);
    const std::size_t count = live().size();
    Seconds(5);
    EXPECT_LE(live().size(), count) << "no births while the water is off";
    for (const auto& w : live()) {
        EXPECT_GT(w.waveHeight, 0);
        EXPECT_LT(w.waveHeight, 1.5f);
    }
    // A new set handed over now waits for the old waves.
    rig.waves->SetWave(set(25, 3, 0.7f));
    EXPECT_TRUE(rig.waves->isChangeWave);
    Seconds(5.5f);
    // Flattened waves are removed one per frame; then the empty set raises onWaveStopped,
    // whose listener (the waiting switch) swaps the set.
    Frames(static_cast<int>(count) + 2);
    EXPECT_FALSE(rig.waves->isChangeWave);
    EXPECT_FLOAT_EQ(rig.waves->wave.range, 25);
    EXPECT_TRUE(live().empty()) << "the water is still off: no births";
    stopped = 0;
    Frames(3);
    EXPECT_EQ(stopped, 0) << "the old listener went with the switch";
    rig.waves->onWaveStopped.Add(engine::Delegate<>([&] { ++stopped; }));
    Frames(3);
    EXPECT_EQ(stopped, 3) << "raised every frame while the set is empty and births are stopped";
    rig.hub->set_WaterOff(false);
    Frames(1);
    EXPECT_EQ(live().size(), 1u);
}

TEST_F(WaveLifeTest, NearTheEndOfTheTrackTheWaterGoesOff) {
    build(100, 1000);
    rig.waves->SetWave(set());
    Frames(2);
    EXPECT_FALSE(rig.hub->WaterOff());
    tug.moveTo(851);
    Frames(1);
    EXPECT_TRUE(rig.hub->WaterOff());
    // A set handed over there switches the water off instead of going live.
    rig.hub->set_WaterOff(false);
    rig.waves->SetWave(set(99));
    EXPECT_TRUE(rig.hub->WaterOff());
    EXPECT_NE(rig.waves->wave.range, 99);
}

}  // namespace
