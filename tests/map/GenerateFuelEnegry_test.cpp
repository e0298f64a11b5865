// The port's generation runs and the daily refill of their starts, on a moved wall clock:
// one unit per run once its first step has passed, a run that ended while the game was
// closed, the port level's amount, a clock set back, the voyage scene, and the refill on a
// new calendar day (also the same day of a later month), never on a clock set back.
#include "map/GenerateFuelEnegry.h"

#include <gtest/gtest.h>

#include "core/Scene_manager.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "support/PortRig.h"

namespace maptest {
namespace {

using namespace rivertow;

class Generation : public rigs::RigTest<rigs::PortRig> {
  protected:
    void SetUp() override {
        StartEngine();
        MakePort();
    }
    void TearDown() override {
        DataManager::instance = nullptr;
        RigTest::TearDown();
    }
};

TEST_F(Generation, ARunPaysOneUnitOnceItsFirstStepHasPassedAndEndsAfterItsLength) {
    DM_player& p = Player();
    const float fuel = p.Fuel;
    const int starts = p.CountStartFuel;
    gen->StartFuelTimer();
    EXPECT_EQ(p.MaxRewardFuel, 6);
    EXPECT_EQ(p.CountStartFuel, starts - 1);
    EXPECT_TRUE(p.StartTimerFuel.IsSet());
    EXPECT_EQ(gen->spanAllFuel, TimeSpan::FromMinutes(60));

    Minutes(9);
    Tick();
    EXPECT_EQ(p.Fuel, fuel) << "nine minutes are not a step yet";
    Minutes(0.5);
    Tick();
    EXPECT_EQ(p.Fuel, fuel + 100);
    EXPECT_NEAR(gen->getProgressFuel(), 9.5 / 60, 1e-4);
    Minutes(45);
    Tick();
    EXPECT_EQ(p.Fuel, fuel + 100) << "a run pays at most one unit";
    EXPECT_TRUE(p.StartTimerFuel.IsSet());
    Minutes(6);
    Tick();
    EXPECT_FALSE(p.StartTimerFuel.IsSet()) << "over after an hour";
    EXPECT_EQ(p.Fuel, fuel + 100);
    EXPECT_EQ(gen->getProgressFuel(), 0);
}

TEST_F(Generation, ARunThatEndedWhileTheGameWasClosedPaysAndEndsInOneTick) {
    DM_player& p = Player();
    const int energy = p.Energy;
    gen->StartEnergyTimer();
    Minutes(120);
    TimeSpan heard;
    gen->onEnergy.Add([&heard](TimeSpan left) { heard = left; });
    Tick();
    EXPECT_EQ(p.Energy, energy + 20);
    EXPECT_FALSE(p.StartTimerEnergy.IsSet());
    EXPECT_EQ(heard, TimeSpan::FromMinutes(-60)) << "the listeners hear the run is over";
    Tick();
    EXPECT_EQ(p.Energy, energy + 20);
}

TEST_F(Generation, TheUnitIsThePortLevelsAmountClampedToTheTable) {
    const std::pair<int, int> cases[] = {{0, 100}, {1, 150}, {2, 200}, {7, 200}};
    for (const auto& [level, paid] : cases) {
        Port()->currentLevel = level;
        const float before = Player().Fuel;
        Player().CountStartFuel = 1;
        gen->StartFuelTimer();
        Minutes(61);
        Tick();
        EXPECT_EQ(Player().Fuel - before, paid) << "level " << level;
    }
    EXPECT_EQ(gen->getRewardFuel(1), 150);
    EXPECT_EQ(gen->getRewardEnergy(2), 40);
    EXPECT_EQ(gen->getRewardFuel(3), 0) << "a level the table lacks pays nothing";
}

TEST_F(Generation, AClockSetBackStopsNothingAndPaysNothingUntilItCatchesUp) {
    DM_player& p = Player();
    const float fuel = p.Fuel;
    gen->StartFuelTimer();
    const DateTime start = p.StartTimerFuel;
    Minutes(-120);
    Tick();
    EXPECT_EQ(p.StartTimerFuel, start) << "the run is kept";
    EXPECT_EQ(p.Fuel, fuel);
    EXPECT_EQ(gen->spanAllFuel, TimeSpan::FromMinutes(60));
    Minutes(125);  // five minutes past the start
    Tick();
    EXPECT_EQ(p.Fuel, fuel);
    Minutes(5);
    Tick();
    EXPECT_EQ(p.Fuel, fuel + 100);
}

TEST_F(Generation, TheTickWaitsInTheVoyageAndRunsOnTheFirstFrameOutsideIt) {
    DM_player& p = Player();
    gen->StartFuelTimer();
    Minutes(61);
    eng->CreateScene("Gameplay", 2);
    eng->CreateScene("Map", 1);
    ASSERT_TRUE(engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName("Gameplay")));
    Tick();
    Step(10);
    EXPECT_TRUE(p.StartTimerFuel.IsSet());
    ASSERT_TRUE(engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName("Map")));
    Step();
    EXPECT_FALSE(p.StartTimerFuel.IsSet());
}

TEST_F(Generation, TheStartsAreRefilledOnANewCalendarDayOnly) {
    DM_player& p = Player();
    // The first tick of a new player refilled them.
    EXPECT_EQ(p.CountStartFuel, 3);
    EXPECT_EQ(p.CountStartEnergy, 3);
    EXPECT_EQ(p.LastTimeOfReset, DateTime::Now().AddDays(1));
    struct Case {
        const char* what;
        double hours;  // the clock moves by this much from the last refill
        bool refilled;
    };
    // The clock stands at 15:30 on 14 March 2026.
    const Case cases[] = {
        {"later the same day", 8, false}, {"the next morning", 15, true},
        {"back a day", -24, false},       {"a month later, the same day of the month", 31 * 24, true},
        {"a year later", 365 * 24, true},
    };
    for (const Case& c : cases) {
        const DateTime refill = p.LastTimeOfReset.AddDays(-1);
        p.CountStartFuel = 0;
        p.CountStartEnergy = 1;
        AdvanceClock(c.hours * 3600);
        bool heard = false;
        gen->onCountReset.Add([&heard] { heard = true; });
        Tick();
        gen->onCountReset.Clear();
        EXPECT_EQ(heard, c.refilled) << c.what;
        EXPECT_EQ(p.CountStartFuel, c.refilled ? 3 : 0) << c.what;
        EXPECT_EQ(p.CountStartEnergy, c.refilled ? 3 : 1) << c.what;
        if (!c.refilled) {
            EXPECT_EQ(p.LastTimeOfReset.AddDays(-1), refill) << c.what;
        }
        // Back to the instant of the last refill for the next case (a clock set back).
        AdvanceClock((p.LastTimeOfReset.AddDays(-1) - DateTime::Now()).TotalSeconds());
    }
}

TEST_F(Generation, ASaveFromBeforeTheRefillTimeComparesTheDayOfTheMonth) {
    DM_player& p = Player();
    p.LastTimeOfReset = DateTime();
    p.LastDayForReset = DateTime::Now().Day();
    p.CountStartFuel = 0;
    Tick();
    EXPECT_EQ(p.CountStartFuel, 0);
    Minutes(24 * 60);
    Tick();
    EXPECT_EQ(p.CountStartFuel, 3);
    EXPECT_TRUE(p.LastTimeOfReset.IsSet());
}

TEST_F(Generation, ASecondGeneratorRemovesItself) {
    auto* second = engine::GameObject::Create("Generator2")->AddComponent<GenerateFuelEnegry>();
    engine::Ref<engine::GameObject> go(second->gameObject());
    Step();
    EXPECT_EQ(GenerateFuelEnegry::instance(), gen);
    EXPECT_FALSE(go) << "its object is gone";
}

}  // namespace
}  // namespace maptest
