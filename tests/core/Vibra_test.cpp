/*
 * Plays vibrations against a recorder and reads back the length and amplitude of each pulse. The
 * player's switch, held in the store that the fixture builds, and the ticking state decide whether
 * a pulse is played at all. The recorder is static, so it is cleared before each test and between
 * the cases of a table.
 */
#include "core/Vibra.h"

#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "platform/Vibration.h"
#include "support/GameBootRig.h"

namespace {

using namespace rivertow;

class VibraTest : public rigs::RigTest<rigs::StoreRig> {
  protected:
    void SetUp() override {
        rt_test::ResetGameStatics();
        engine::Vibration::ClearRecorded();
        engine::Vibration::FailWith("");
        rigs::EngineSetup s;
        s.fixedClock = s.prefsInMemory = s.quiet = s.capture = false;
        StartEngine(s);
        MakeAwakeStore("DataManager", false);
    }
    void TearDown() override {
        StopEngine();
        // The last test leaves the service failing; this lifts the failure before other tests run.
        engine::Vibration::FailWith("");
        rt_test::ResetGameStatics();
    }
};

TEST_F(VibraTest, HitLengthAndAmplitudeFollowTheForce) {
    struct Case {
        float force;
        int ms, amplitude;
    };
    // A harder hit is shorter and stronger: 0.5 gives 13 ms at 36. The results level off at both
    // ends, so 0 equals 0.03 and 5 equals 0.7.
    const Case cases[] = {{0.0f, 49, 20}, {0.03f, 49, 20}, {0.5f, 13, 36},
                          {0.7f, 10, 50}, {1.0f, 10, 50},  {5.0f, 10, 50}};
    for (const auto& c : cases) {
        engine::Vibration::ClearRecorded();
        Vibra::OneShot(Vibra::Type::Hit, c.force);
        auto rec = engine::Vibration::Recorded();
        ASSERT_EQ(rec.size(), 1u) << c.force;
        EXPECT_EQ(rec[0].ms, c.ms) << c.force;
        EXPECT_EQ(rec[0].amplitude, c.amplitude) << c.force;
    }
}

TEST_F(VibraTest, SelectIsAlwaysTheShortTick) {
    for (float f : {0.0f, 0.5f, 3.0f}) {
        engine::Vibration::ClearRecorded();
        Vibra::OneShot(Vibra::Type::Select, f);
        auto rec = engine::Vibration::Recorded();
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].ms, 10);
        EXPECT_EQ(rec[0].amplitude, 30);
    }
}

TEST_F(VibraTest, NothingPlaysWithTheSwitchOffOrWhileTicking) {
    store->player.isVibra = false;
    Vibra::OneShot(Vibra::Type::Hit, 1);
    EXPECT_TRUE(engine::Vibration::Recorded().empty());
    store->player.isVibra = true;
    Vibra::StartTikTik();
    // Drops whatever StartTikTik itself recorded, so the check sees the hit alone.
    engine::Vibration::ClearRecorded();
    Vibra::OneShot(Vibra::Type::Hit, 1);
    EXPECT_TRUE(engine::Vibration::Recorded().empty());
    // Ends the ticking without touching the player's switch, so the next hit plays.
    Vibra::AllVibraOff();
    Vibra::OneShot(Vibra::Type::Hit, 1);
    EXPECT_EQ(engine::Vibration::Recorded().size(), 1u);
}

TEST_F(VibraTest, FailingServiceIsSwallowed) {
    engine::Vibration::FailWith("motor gone");
    EXPECT_NO_THROW(Vibra::OneShot(Vibra::Type::Hit, 1));
    EXPECT_NO_THROW(Vibra::OneShot(Vibra::Type::Select, 1));
}

}  // namespace
