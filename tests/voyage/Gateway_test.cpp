// The river lock in the real voyage scene: the route is written with a region switch, the
// tug is driven with the throttle held, and the lock is worked with the panel's buttons as a
// player taps them. Both directions: a lock up into a higher region (the background switches
// on leaving the entrance) and a lock down (it switches when the water has gone down).
#include "voyage/Gateway.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Scene.h"
#include "simulation/ShipController.h"
#include "simulation/WaveGenerator.h"
#include "support/GameplayRig.h"
#include "voyage/CameraCollider.h"
#include "voyage/GatewayAnimation.h"
#include "voyage/Parallax.h"
#include "voyage/ParallaxController.h"
#include "voyage/ShipController_UI.h"

using namespace rivertow;
using engine::GameObject;

namespace {

constexpr const char* kButtons = "Hud/HudCanvas/ControlPanel/LockButtons/";

class LockVoyageTest : public rigs::RigTest<voyagescene::GameplayRig> {
  protected:
    // A route of `length` with the region switch `at` in its first leg, Forest into Taiga.
    void StartVoyage(float length, float at, bool toUp) {
        voyagescene::VoyagePlan plan;
        plan.fuel = 400;
        StartGameplay(77, plan);
        data->player.MaxFuel = 400;
        auto& parts = data->player.Track.Parts;
        ASSERT_EQ(parts.size(), 2u);
        parts[0].Distance = length;
        parts[0].ToChangeDistance = at;
        parts[0].isGatewayToUp = toUp;
        parts[0].RegionType = region_type::Forest;
        parts[1].RegionType = region_type::Taiga;
        ASSERT_TRUE(engine::SceneManager::LoadScene("Gameplay"));
        ASSERT_GE(
            StepUntil([&] { return (tug = engine::FindObjectOfType<ShipController>()) && tug->isInit; }, 600),
            0);
        gate = engine::SceneRegistry::Of(nullptr).Find<Gateway>();
        ASSERT_NE(gate, nullptr);
        ASSERT_GE(StepUntil([&] { return gate->isPlaced; }, 120), 0) << Complaints();
        anim = gate->_gatewayAnimation.get();
        bg = engine::FindObjectOfType<ParallaxController>();
        water = engine::SceneRegistry::Of(nullptr).Find<WaveGenerator>();
        ASSERT_NE(anim, nullptr);
        ASSERT_NE(bg, nullptr);
        ASSERT_NE(water, nullptr);
        gate->onStopLeftGate.Add([this] { ++stops[0]; });
        gate->onStopWaterLevel.Add([this] { ++stops[1]; });
        gate->onStopRightGate.Add([this] { ++stops[2]; });
    }
    // Frames with the throttle held while the tug is the player's, until pred holds.
    int Drive(const std::function<bool()>& pred, int maxFrames = 60 * 150) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return i;
            if (tug->ManualControll()) {
                tug->set_UIPower(1);
                tug->SetCoolingSystem(1);
            }
            eng->Frame(frame);
        }
        return pred() ? maxFrames : -1;
    }
    void Tap(const std::string& button) {
        Step(60);  // the lock buttons slide in first
        ClickPath(std::string(kButtons) + button);
    }
    float bowX() const { return tug->Bodys.back()->body->transform()->position().x; }
    region_type shown() const {
        Parallax* p = bg->Current();
        return p ? p->type : region_type::Mountain;
    }

    ShipController* tug = nullptr;
    Gateway* gate = nullptr;
    GatewayAnimation* anim = nullptr;
    ParallaxController* bg = nullptr;
    WaveGenerator* water = nullptr;
    int stops[3] = {0, 0, 0};
};

TEST_F(LockVoyageTest, UpIntoAHigherRegion) {
    StartVoyage(900, 300, true);
    EXPECT_FALSE(gate->waterUp);
    EXPECT_EQ(gate->regionToSwitch, region_type::Taiga);
    EXPECT_NEAR(anim->transform()->position().x, 300, 1e-3);
    EXPECT_TRUE(anim->IsUp()) << "a lock that lifts starts with its walls up and lowers them";
    EXPECT_EQ(shown(), region_type::Forest);

    // Entrance: the tug is stopped in front of the gate, the water is calm, the buttons come.
    ASSERT_GE(Drive([&] { return stops[0] > 0; }), 0) << "tug at " << tug->GeneralX();
    EXPECT_FALSE(tug->ManualControll());
    EXPECT_FLOAT_EQ(tug->PointToMove(), gate->zoneX(gate->_colliderEnterBox));
    EXPECT_TRUE(water->WaterOff());
    Seconds(6);
    EXPECT_NEAR(bowX(), gate->zoneX(gate->_colliderEnterBox), 3) << "the bow waits at the entrance";
    EXPECT_FALSE(tug->ManualControll()) << "held until the gate opens";
    EXPECT_EQ(stops[1], 0);

    // Open the entrance gate: the player drives again after 0.65 of the gate time, real time.
    Tap("GateOpen");
    Seconds(0.65f * anim->_OpenTime - 0.3f);
    EXPECT_FALSE(tug->ManualControll());
    Seconds(0.6f);
    EXPECT_TRUE(tug->ManualControll());
    Seconds(anim->_OpenTime * 0.35f);
    EXPECT_TRUE(anim->OpenGateLeft());

    // Leaving the entrance switches the background; the chamber stops the tug again.
    ASSERT_GE(Drive([&] { return stops[1] > 0; }), 0) << "tug at " << tug->GeneralX();
    EXPECT_EQ(shown(), region_type::Taiga);
    EXPECT_NEAR(bg->Current()->transform()->position().x, bg->Target->position().x, 30);
    EXPECT_FALSE(tug->ManualControll());
    Seconds(4);

    // Raise the water: the walls go down over the structure's travel time.
    Tap("WaterUp");
    Seconds(anim->_gatewayMoveTime - 0.5f);
    EXPECT_EQ(stops[2], 0);
    ASSERT_GE(StepUntil([&] { return stops[2] > 0; }, 120), 0) << "the exit zone comes on around the tug";
    EXPECT_TRUE(
        GatewayAnimation::SamePosition(anim->transform()->localPosition(), anim->_gatewayPositionDown));
    EXPECT_TRUE(gate->_CamCollider->isHandingBack()) << "the camera is handed back when the water has risen";

    // Open the exit gate: control back after 0.1 of the gate time; leaving restores the water.
    Tap("GateOpen");
    Seconds(0.1f * anim->_OpenTime + 0.3f);
    EXPECT_TRUE(tug->ManualControll());
    ASSERT_GE(Drive([&] { return !water->WaterOff(); }), 0) << "tug at " << tug->GeneralX();
    EXPECT_GT(tug->GeneralX(), anim->transform()->position().x);
    EXPECT_TRUE(anim->OpenGateRight());
    EXPECT_EQ(stops[0], 1);
    EXPECT_EQ(stops[1], 1);
    EXPECT_EQ(stops[2], 1);
    EXPECT_FALSE(gate->_CamCollider->isHandingBack());
    for (const auto& line : engine::Log::Captured())
        EXPECT_LT(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(LockVoyageTest, DownIntoALowerRegionSwitchesWhenTheWaterHasFallen) {
    StartVoyage(900, 300, false);
    EXPECT_TRUE(gate->waterUp);
    EXPECT_FALSE(anim->IsUp());
    ASSERT_GE(Drive([&] { return stops[0] > 0; }), 0);
    Seconds(6);
    Tap("GateOpen");
    // Going down, the entrance hands control back after 0.1 of the gate time.
    Seconds(0.1f * anim->_OpenTime + 0.3f);
    EXPECT_TRUE(tug->ManualControll());
    ASSERT_GE(Drive([&] { return stops[1] > 0; }), 0);
    EXPECT_EQ(shown(), region_type::Forest) << "no switch before the water has gone down";
    Seconds(4);
    Tap("WaterDown");
    Seconds(anim->_gatewayMoveTime + 1);
    EXPECT_EQ(shown(), region_type::Taiga);
    EXPECT_EQ(stops[2], 1);
    Tap("GateOpen");
    Seconds(0.65f * anim->_OpenTime - 0.3f);
    EXPECT_FALSE(tug->ManualControll());
    Seconds(0.6f);
    EXPECT_TRUE(tug->ManualControll());
    ASSERT_GE(Drive([&] { return !water->WaterOff(); }), 0);
}

TEST_F(LockVoyageTest, NearSwitchStandsAt250AndAPlainRouteHasNoLock) {
    StartVoyage(900, 100, true);
    EXPECT_NEAR(anim->transform()->position().x, 250, 1e-3);
    StopEngine();

    // The shipped test route has no switch: the lock goes off.
    StartGameplay(5);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Gameplay"));
    Step(120);
    auto* lock = engine::FindObjectOfType<Gateway>(true);
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->isPlaced);
    EXPECT_FALSE(lock->gameObject()->activeSelf());
}

TEST(GatewayLeg, FirstEligibleLeg) {
    struct Case {
        std::vector<float> dist, change;
        float x0;
        int leg;
    } cases[] = {
        {{500, 300}, {200, -1}, -20, 0},          // first leg, lock below -10
        {{500, 300}, {200, -1}, -10, -1},         // first leg, lock at -10: none
        {{500, 300, 0}, {200, 100, -1}, 0, 1},    // the next leg then
        {{500, 300}, {-1, 100}, -20, -1},         // the last leg never counts
        {{500, 300, 0}, {-500, -1, -1}, -20, -1}  // no switch
    };
    for (const auto& c : cases) EXPECT_EQ(Gateway::EligibleLeg(c.dist, c.change, c.x0), c.leg) << c.x0;
}

class LockPlacementTest : public rigs::RigTest<voyagescene::GameplayRig> {};

TEST_F(LockPlacementTest, FirstLegSwitchOutOfReachIsReported) {
    StartGameplay(3);
    auto& parts = data->player.Track.Parts;
    parts[0].ToChangeDistance = 150;
    GameObject* go = GameObject::Create("Lock");
    auto* g = go->AddComponent<Gateway>();
    g->_data = data;
    g->calculateGatewayPoint();
    EXPECT_FALSE(go->activeSelf());
    bool named = false;
    for (const auto& line : engine::Log::Captured())
        named |= line.level == engine::LogLevel::Warning &&
                 line.text.find("stations 1 and 4") != std::string::npos;
    EXPECT_TRUE(named) << Complaints();
}

}  // namespace
