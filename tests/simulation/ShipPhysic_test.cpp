#include "simulation/ShipPhysic.h"

#include <cmath>

#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "simulation/ShipController.h"
#include "support/WaterRig.h"

using namespace rivertow;
using simtest::SimFixture;

namespace {

// A tug of loose bodies (no welds, no gravity, no drag), so one step's force reads straight
// off a body's velocity change.
struct LooseTug {
    engine::GameObject* go = nullptr;
    ShipController* ship = nullptr;
    ShipPhysic* phys = nullptr;
    std::vector<engine::Rigidbody2D*> rb;
};

LooseTug MakeLooseTug(float x, bool weld = false, float bodyMass = 5) {
    LooseTug t;
    t.go = engine::GameObject::Create("Tug");
    t.ship = t.go->AddComponent<ShipController>();
    t.phys = t.go->AddComponent<ShipPhysic>();
    t.ship->shipPhysic = engine::Ref<ShipPhysic>(t.phys);
    for (int i = 0; i < 5; ++i) {
        auto* b = engine::GameObject::Create("B" + std::to_string(i));
        b->transform()->set_position({x + static_cast<float>(i) * 3 - 6, 0, 0});
        auto* rb = b->AddComponent<engine::Rigidbody2D>();
        rb->set_gravityScale(0);
        rb->set_drag(0);
        rb->set_angularDrag(0);
        rb->set_mass(bodyMass);
        auto p = std::make_shared<PhysicsPoint>(rb, 0, 0);
        p->Depth = 0;
        t.ship->Bodys.push_back(p);
        t.rb.push_back(rb);
    }
    if (weld)
        for (int i = 0; i < 5; ++i)
            if (i != 2)
                t.rb[i]->gameObject()->AddComponent<engine::FixedJoint2D>()->set_connectedBody(t.rb[2]);
    return t;
}

struct TugPhysicsTest : SimFixture {
    simtest::WaterRig rig;
    LooseTug tug;
    void build(float x = 5, bool weld = false) {
        rig = MakeWater(false);
        tug = MakeLooseTug(x, weld);
        tug.phys->Init(tug.ship, nullptr);
        tug.phys->WaterGetted(rig.hub);
        Frames(1);
    }
    // The x velocity change of body i over one fixed step.
    float dvAfterStep(int i) {
        const float before = tug.rb[i]->velocity().x;
        eng->Frame(0.02f);
        return tug.rb[i]->velocity().x - before;
    }
    void wave(float ahead, float height = 1) {
        rig.hub->distanceToWaveAbsolute = ahead;
        rig.hub->distanceToWave = std::fabs(ahead);
        rig.hub->heightCurrentWave = height;
        rig.hub->SpeedCurrentWave = 10;
    }
};

TEST_F(TugPhysicsTest, AnApproachingWavePushesBackAPassedWavePushesOn) {
    build();
    EXPECT_FLOAT_EQ(tug.phys->WaveForce, 3 * 25);
    // 15 ahead, height 1, at the furthest point, stern on the surface: -1.75 x 75 x 0.8 = -105.
    wave(15);
    EXPECT_NEAR(dvAfterStep(2), -105.0f / 5 * 0.02f, 1e-4f);
    // 10 behind: +0.75 x 75 x 0.8 = +45.
    wave(-10);
    EXPECT_NEAR(dvAfterStep(2), 45.0f / 5 * 0.02f, 1e-4f);
    // Beyond 30: nothing; with the turbo running: nothing.
    wave(31);
    EXPECT_NEAR(dvAfterStep(2), 0, 1e-6f);
    tug.ship->isTurbo = true;
    wave(15);
    EXPECT_NEAR(dvAfterStep(2), 0, 1e-6f);
    tug.ship->isTurbo = false;
    // Pushed back 5 behind its furthest point (minDelta 10): half the push.
    tug.phys->MaxDistance = tug.rb[2]->position().x + 5;
    tug.rb[2]->set_velocity({0, 0});
    EXPECT_NEAR(dvAfterStep(2), -105.0f * 0.5f / 5 * 0.02f, 1e-3f);
}

TEST_F(TugPhysicsTest, ThrustNeedsThePropellerInTheWater) {
    build();
    tug.ship->power = 1;
    tug.ship->PhysUpdate.Invoke();
    tug.ship->Bodys[0]->Depth = 0.3f;  // above 0.2: the propeller is out
    EXPECT_NEAR(dvAfterStep(0), 0, 1e-6f);
    tug.ship->Bodys[0]->Depth = 0.1f;
    // At rest the thrust is half of maxPowerForce (|0 + 0.5|): 10 x 0.5 on a body of 5.
    EXPECT_NEAR(dvAfterStep(0), 10 * 0.5f / 5 * 0.02f, 1e-4f);
    // A broken tug gets none.
    tug.ship->_isBroken = true;
    EXPECT_NEAR(dvAfterStep(0), 0, 1e-6f);
}

TEST_F(TugPhysicsTest, ShipStopIsRaisedOnceUntilThrustReArmsIt) {
    build();
    // The first step at rest raised it already (inside build).
    EXPECT_TRUE(tug.phys->isStopInvoked);
    int stops = 0;
    tug.phys->onShipStop.Add(engine::Delegate<>([&] { ++stops; }));
    Frames(5, 0.02f);
    EXPECT_EQ(stops, 0) << "once per stop";
    tug.ship->power = 1;
    tug.ship->PhysUpdate.Invoke();
    Frames(2, 0.02f);
    tug.ship->power = 0;
    tug.ship->PhysUpdate.Invoke();
    Frames(5, 0.02f);
    EXPECT_EQ(stops, 1) << "thrust re-armed it";
}

TEST_F(TugPhysicsTest, AutomaticStopBrakesAtOnceCloseAndPullsFromFar) {
    build();
    tug.ship->set_ManualControll(false);
    const float bow = tug.rb[4]->position().x;
    tug.ship->set_PointToMove(bow + 60);
    EXPECT_NEAR(dvAfterStep(4), 5 * tug.phys->maxForce / 5 * 0.02f, 1e-4f) << "far: pull with 5 x maxForce";
    EXPECT_EQ(tug.phys->addVelocity.x, 0);
    // Disarming forgets the stop.
    tug.ship->set_PointToMove(-1);
    eng->Frame(0.02f);
    EXPECT_FALSE(tug.phys->DeselerateStopCor);
    // Close and moving: brake at once.
    for (auto* rb : tug.rb) rb->set_velocity({2, 0});
    tug.ship->set_PointToMove(tug.rb[4]->position().x + 5);
    eng->Frame(0.02f);
    EXPECT_LT(tug.phys->addVelocity.x, 0);
    EXPECT_TRUE(tug.phys->DeselerateStopCor);
}

// The automatic stop brakes inside the physics step: the same game time gives the same
// braking whatever the frame rate.
TEST_F(TugPhysicsTest, AutomaticStopDoesNotDependOnTheFrameRate) {
    auto run = [&](float frameDt) {
        eng.reset();
        SetUp();
        build(5, true);
        tug.ship->set_ManualControll(false);
        tug.ship->isManualControllReturn = true;
        for (auto* rb : tug.rb) rb->set_velocity({4, 0});
        tug.ship->set_PointToMove(tug.rb[4]->position().x + 12);
        std::vector<float> trace;
        const std::int64_t start = eng->fixedStepCount();
        while (eng->fixedStepCount() - start < 500) {
            eng->Frame(frameDt);
            trace.push_back(tug.rb[4]->velocity().x);
        }
        return std::make_pair(tug.rb[4]->position().x, tug.phys->DeselerateStopCor);
    };
    const auto slow = run(1.0f / 25);
    const auto fast = run(1.0f / 200);
    EXPECT_FLOAT_EQ(slow.first, fast.first);
    EXPECT_FALSE(slow.second);
    EXPECT_FALSE(fast.second);
    EXPECT_TRUE(tug.ship->ManualControll()) << "the stop's end hands control back";
    EXPECT_EQ(tug.ship->PointToMoveVector().y, 0) << "and disarms the target";
}

}  // namespace
