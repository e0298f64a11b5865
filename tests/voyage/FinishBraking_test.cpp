// The finish's brake in the real "Gameplay" scene: the tug is spawned at run time, so the finish
// joins its brake joint to the tug's main body from code when the tug reaches the stop zones.
// With the throttle held the tug must slow in the zones, come to rest at the finish, take the
// braking knock without sinking, and the finish must report arrival exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/Scene_manager.h"
#include "platform/Scene.h"
#include "simulation/ShipController.h"
#include "support/GameplayRig.h"
#include "support/VoyageWorldRig.h"
#include "voyage/FinishController.h"
#include "voyage/FinishStopper.h"
#include "voyage/Finish_item.h"

using namespace rivertow;

namespace {

class FinishBrakingTest : public rigs::RigTest<voyagescene::GameplayRig> {
  protected:
    void SetUp() override {
        StartGameplay(2024);
        ASSERT_TRUE(data->_isLoad);
    }

    struct Run {
        ShipController* tug = nullptr;
        FinishController* fc = nullptr;
        FinishStopper* stopper = nullptr;
        std::vector<int> codes;   // every code the finish reported
        float speedAtBrake = -1;  // the tug's speed when the brake took it
        float healthAtBrake = -1;
        float lowestZoneSpeed = 1e9f;  // the lowest speed seen in the zones while the throttle was held
        float zone0Start = 0, zone2End = 0;
        int frames = 0;
    };

    // Plays the voyage with the throttle held until the result panel opens, then 10 s more.
    // `knock` (when > 0) is the braking reaction per unit of tug mass recorded as the brake
    // takes the tug, as a hard stop would measure it.
    Run play(float knock = 0) {
        Run r;
        EXPECT_TRUE(engine::SceneManager::LoadScene("Gameplay"));
        const float dt = 1.0f / 60;
        int after = -1;
        for (; r.frames < 60 * 240 && after != 0; ++r.frames) {
            eng->Frame(dt);
            if (after > 0) --after;
            if (!r.tug) r.tug = engine::FindObjectOfType<ShipController>();
            if (r.tug && r.tug->isInit && !(r.fc && r.fc->isOpen)) {
                r.tug->set_UIPower(1);  // throttle held, cooling lever open
                r.tug->SetCoolingSystem(1);
            }
            if (!r.fc && FinishController::instance && FinishController::instance->CurrentFinish) {
                r.fc = FinishController::instance.get();
                Finish_item* item = r.fc->CurrentFinish.get();
                r.stopper = item->Stopper.get();
                auto report = item->Callback;
                item->Callback = [&r, report](int code) {
                    r.codes.push_back(code);
                    if (report) report(code);
                };
            }
            if (!r.stopper) continue;
            if (r.stopper->isBraking && r.speedAtBrake < 0) {
                r.speedAtBrake = r.tug->currentSpeed;
                if (knock > 0) r.stopper->MaxForce = knock;
                r.healthAtBrake = r.tug->Heals();
                r.zone0Start = r.stopper->zoneStartX(0);
                r.zone2End = r.stopper->zoneEndX(2);
            }
            if (r.stopper->isBraking && !r.fc->isOpen)
                r.lowestZoneSpeed = std::min(r.lowestZoneSpeed, r.tug->currentSpeed);
            if (after < 0 && r.fc->isOpen) after = 600;
        }
        return r;
    }
};

TEST_F(FinishBrakingTest, TheBrakeStopsTheTugAtTheFinishAndArrivalIsReportedOnce) {
    Run r = play();
    ASSERT_NE(r.tug, nullptr) << "no tug spawned";
    ASSERT_NE(r.fc, nullptr) << "no finish placed";
    ASSERT_NE(r.stopper, nullptr);
    ASSERT_TRUE(r.stopper->isBraking) << "the brake never took the tug; tug at " << r.tug->GeneralX();
    ASSERT_NE(r.stopper->Slide, nullptr);
    EXPECT_TRUE(r.stopper->Slide->isBuilt());

    // Slowed in the zones from a real cruising speed, and came to rest at the finish.
    EXPECT_GT(r.speedAtBrake, 1.0f);
    EXPECT_LT(r.lowestZoneSpeed, 0.25f * r.speedAtBrake);
    ASSERT_TRUE(r.fc->isOpen);
    const float x = r.tug->GeneralX();
    EXPECT_GT(x, r.zone0Start) << "stopped before the zones";
    EXPECT_LT(x, r.zone2End + 5) << "ran through the finish";

    // The braking knock hurt the hull once, without sinking it.
    EXPECT_GT(r.stopper->MaxForce, 0);
    EXPECT_LT(r.tug->Heals(), r.healthAtBrake);
    EXPECT_GE(r.tug->Heals(), 1);

    // Exactly one report, and it is the arrival.
    EXPECT_EQ(r.codes, std::vector<int>{0});
    EXPECT_EQ(r.fc->lastResultCode, 0);
    EXPECT_EQ(r.fc->finish_type, FinishController::FinishType::win);
    for (const auto& line : engine::Log::Captured())
        EXPECT_LT(line.level, engine::LogLevel::Error) << "the voyage logged an error: " << line.text;
}

TEST_F(FinishBrakingTest, AHardKnockKeepsOneHealthPointAndStillArrives) {
    Run r = play(5000);  // a knock of -500 health
    ASSERT_NE(r.stopper, nullptr);
    ASSERT_TRUE(r.stopper->isBraking);
    ASSERT_TRUE(r.fc->isOpen);
    EXPECT_FLOAT_EQ(r.tug->Heals(), 1.0f);
    EXPECT_EQ(r.codes, std::vector<int>{0});
    EXPECT_EQ(r.fc->finish_type, FinishController::FinishType::win);
}

// A heavy barge slows the tug in the zones below the plan: the brake must leave it free to pull
// on (a motor held at the tug's own speed froze it there, short of the arrival zone for good).
TEST_F(FinishBrakingTest, AHeavyBargeSlowedBelowThePlanStillArrives) {
    voyagescene::VoyagePlan heavy;
    heavy.ship = 1;  // the pioneer, the first tug
    heavy.pieces = 10;
    heavy.perRow = 5;
    heavy.spacing = 1.7f;
    voyagescene::WriteVoyage(*data, heavy);
    Run r = play();
    ASSERT_NE(r.stopper, nullptr);
    ASSERT_TRUE(r.stopper->isBraking) << "the brake never took the tug";
    ASSERT_TRUE(r.fc && r.fc->isOpen)
        << "no result; tug at " << r.tug->GeneralX() << " speed " << r.tug->currentSpeed
        << ", arrival zone from " << r.stopper->zoneStartX(1);
    EXPECT_EQ(r.codes, std::vector<int>{0});
}

}  // namespace
