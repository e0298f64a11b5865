#include "simulation/CableComponent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "simulation/ShipController.h"
#include "support/BargeRig.h"
#include "support/WaterRig.h"

namespace {

using rivertow::CableCircle;
using rivertow::CableComponent;

// A tug of three kinematic bodies (entry 2 is the main body at x = 20) carrying the rope, an
// adapter drum and two winch drums, and a kinematic barge whose rope point is at (3, 0.5):
// about 16.5 units of straight rope from the adapter drum's rim. Kinematic ends keep the geometry fixed, so
// the tests control the load through the winch pull alone.
class CableTest : public simtest::SimFixture {
  protected:
    void SetUp() override {
        SimFixture::SetUp();
        cracks = 0;
        crackTime = blinkTime = -1;
        blinks.clear();
        overPower.clear();
        dm = MakeStore(1500, [](rivertow::DataManager& d) {
            d.Ropes.resize(2);
            d.Ropes[0].TimerMaxLenghtBroken = 3;
            d.Ropes[1].TimerMaxLenghtBroken = 1;
        });
        barge = simtest::MakeBarge(true);
        auto* rp = engine::GameObject::Create("RopePoint");
        rp->transform()->SetParent(barge.bodies[2]->transform(), false);
        rp->transform()->set_localPosition({1, 0.5f, 0});
        barge.pc->RopePoint = engine::Ref<engine::Transform>(rp->transform());

        tugGo = engine::GameObject::Create("Tug");
        ship = tugGo->AddComponent<rivertow::ShipController>();
        for (int i = 0; i < 3; ++i) {
            auto* b = engine::GameObject::Create("TB" + std::to_string(i), tugGo->transform());
            b->transform()->set_position({16.0f + 2.0f * static_cast<float>(i), 0, 0});
            auto* rb = b->AddComponent<engine::Rigidbody2D>();
            rb->set_isKinematic(true);
            auto p = std::make_shared<rivertow::PhysicsPoint>();
            p->body = rb;
            p->point = b->transform();
            ship->Bodys.push_back(p);
        }
        auto* ropeGo = engine::GameObject::Create("Rope", tugGo->transform());
        ropeGo->transform()->set_position({19, 1, 0});
        adapter = engine::GameObject::Create("Adapter", ropeGo->transform())->AddComponent<CableCircle>();
        adapter->transform()->set_position({19.5f, 1, 0});
        adapter->radius = 0.3f;
        for (int i = 0; i < 2; ++i) {
            auto* d = engine::GameObject::Create("Drum" + std::to_string(i), ropeGo->transform());
            d->transform()->set_position({21, 1.5f, 0});
            drums[i] = d->AddComponent<CableCircle>();
            drums[i]->id_data = i;
        }
        cable = ropeGo->AddComponent<CableComponent>();
        cable->AdapterCircle = engine::Ref<CableCircle>(adapter);
        cable->EndCircle_ = {engine::Ref<CableCircle>(drums[0]), engine::Ref<CableCircle>(drums[1])};
        cable->minLenght = 2;
        cable->maxLenght = 10;
        cable->MaxForceForIndicator_ = 500;
        cable->WinchForce = 200;
        cable->timeToBroke = 2.5f;
        cable->onCrackCable().Add([this] {
            ++cracks;
            crackTime = eng->time();
        });
        cable->onBlink.Add([this](bool b) {
            blinks.push_back(b);
            if (b) blinkTime = eng->time();
        });
        cable->onOverPower.Add([this](bool b) { overPower.push_back(b); });

        // A calm water hub with no wave near (mean distance 20: the meter's full range).
        auto* w = engine::GameObject::Create("Water");
        w->SetActive(false);
        hub = w->AddComponent<rivertow::WaveGenerator>();
        hub->distanceToWave = hub->distancePlatformToWave = 20;
    }

    void InitRope(int drum = 0) {
        cable->set_CurrentEndCircleID(drum);
        cable->Init(dm, ship, barge.pc, 1);
        cable->water = engine::Ref<rivertow::WaveGenerator>(hub);
    }
    // The winch reels in at full pull: with the ends fixed the load settles at 2.5 x 200, the
    // meter at 1.
    void Load() { cable->setLenght(0); }
    // Paying out: no winch pull, the load decays.
    void Unload() { cable->setLenght(1); }

    rivertow::DataManager* dm = nullptr;
    simtest::BargeRig barge;
    engine::GameObject* tugGo = nullptr;
    rivertow::ShipController* ship = nullptr;
    CableComponent* cable = nullptr;
    CableCircle* adapter = nullptr;
    CableCircle* drums[2] = {nullptr, nullptr};
    rivertow::WaveGenerator* hub = nullptr;
    int cracks = 0;
    double crackTime = -1, blinkTime = -1;
    std::vector<bool> blinks, overPower;
};

TEST_F(CableTest, InitBuildsAMaximumOnlyJointBetweenTheMainBodies) {
    InitRope();
    engine::DistanceJoint2D* j = cable->DistanceJoint.get();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->attachedRigidbody(), ship->Bodys[2]->body.get());
    EXPECT_EQ(j->connectedBody(), barge.bodies[2]);
    EXPECT_TRUE(j->maxDistanceOnly());
    EXPECT_FALSE(j->autoConfigureDistance());
    EXPECT_TRUE(j->enableCollision());
    EXPECT_FLOAT_EQ(j->distance(), 2);
    EXPECT_FLOAT_EQ(cable->CurrentLenghtCabel, 2);
    EXPECT_EQ(j->connectedAnchor(), engine::Vector2(1, 0.5f));
    EXPECT_EQ(cable->PlatformPoint.get(), barge.pc->RopePoint.get());
    EXPECT_TRUE(cable->isInit);
    ASSERT_NE(cable->line.get(), nullptr);
    ASSERT_NE(cable->line2.get(), nullptr);
    EXPECT_EQ(cable->line->positionCount(), 6);
    EXPECT_EQ(cable->line2->positionCount(), 2);
}

TEST_F(CableTest, SlackRopeSagsMostInTheMiddleAndNotAtTheEnds) {
    InitRope();
    cable->CurrentLenghtCabel = 30;  // far longer than the 16.5 units between the ends
    cable->newPhysics();
    ASSERT_EQ(cable->points.size(), 6u);
    const engine::Vector2 a(barge.pc->RopePoint->position());
    const engine::Vector2 b = cable->AdapterPoint;
    auto sag = [&](int i) {
        const float t = static_cast<float>(i) / 5;
        return (a.y + (b.y - a.y) * t) - cable->points[static_cast<std::size_t>(i)].Position().y;
    };
    EXPECT_NEAR(sag(0), 0, 1e-4f);
    EXPECT_NEAR(sag(5), 0, 1e-4f);
    const float f = (30 - cable->distanceByAncher) / cable->PI_sqrt;
    EXPECT_NEAR(sag(2), f * std::sin(3.14159265f * 2 / 5) * cable->sagging, 1e-3f);
    EXPECT_NEAR(sag(2), sag(3), 1e-3f);
    EXPECT_GT(sag(2), sag(1));
    EXPECT_GT(cable->RealLenghAllRope, cable->distanceByAncher);
    // A taut rope lies straight.
    cable->CurrentLenghtCabel = 5;
    cable->newPhysics();
    EXPECT_NEAR(cable->RealLenghAllRope, cable->distanceByAncher, 1e-3f);
}

TEST_F(CableTest, MeterRangeShrinksAsAWaveComesNear) {
    InitRope();
    struct Case {
        float shipDist, bargeDist, load, meter;
    } cases[] = {
        {20, 20, 250, 0.5f},      // no wave near: the full range
        {30, 10, 250, 0.5f},      // the mean counts
        {10, 10, 125, 0.5f},      // half way: half the range
        {10, 10, 300, 1.0f},      //
        {-9999, -9999, 5000, 0},  // no wave at all: the range is empty, the meter reads 0
        {0, 0, 5000, 0},          //
    };
    for (const Case& c : cases) {
        hub->distanceToWave = c.shipDist;
        hub->distancePlatformToWave = c.bargeDist;
        cable->CurrentJointForce = c.load / 2.5f;
        cable->F = c.load;  // a settled load
        cable->UpdateBrakeMeter(0.02f);
        EXPECT_NEAR(cable->BrakeForce, std::max(0.0f, c.meter - 0.005f * 0.02f), 1e-3f)
            << c.shipDist << " " << c.bargeDist << " " << c.load;
    }
}

TEST_F(CableTest, OverloadBreaksAfterItsDelayUnlessTheMeterFallsBelowPointEight) {
    InitRope();
    Load();
    Seconds(1.0f);
    EXPECT_TRUE(blinks.empty());
    Seconds(1.0f);  // the meter passes 0.9 after about 1.4 s
    ASSERT_EQ(blinks, std::vector<bool>{true});
    EXPECT_EQ(overPower, std::vector<bool>{true});
    EXPECT_TRUE(cable->isBreakPending());
    Seconds(3.0f);
    ASSERT_EQ(cracks, 1);
    EXPECT_NEAR(crackTime - blinkTime, 2.5, 0.05);
    EXPECT_TRUE(cable->isCrack);
    EXPECT_FALSE(cable->DistanceJoint->enabled());
    EXPECT_EQ(cable->DistanceJoint->connectedBody(), nullptr);
    EXPECT_EQ(adapter->transform()->parent(), nullptr);  // thrown into the water
}

TEST_F(CableTest, FallingLoadCancelsTheBreakAndClearsTheWarning) {
    InitRope();
    Load();
    Seconds(2.0f);
    ASSERT_TRUE(cable->isBreakPending());
    Unload();
    Seconds(1.0f);
    EXPECT_LT(cable->BrakeForce, 0.8f);
    EXPECT_FALSE(cable->isBreakPending());
    EXPECT_EQ(blinks, (std::vector<bool>{true, false}));
    EXPECT_EQ(overPower, (std::vector<bool>{true, false}));
    Seconds(4.0f);
    EXPECT_EQ(cracks, 0);
}

TEST_F(CableTest, ProtectionsKeepTheMeterFromStartingABreak) {
    struct Case {
        const char* name;
        bool flagSlot, boost, shipImmortal;
    } cases[] = {
        {"flag slot 0", true, false, false},
        {"boost", false, true, false},
        {"immortal tug", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        dm->FlagSlots[0].IsActivated = c.flagSlot;
        ship->isImmortal = c.shipImmortal;
        InitRope();
        cable->SetWinchImmprtal(c.boost);
        Load();
        Seconds(6.0f);
        EXPECT_EQ(blinks, std::vector<bool>{true});  // it still warns
        EXPECT_EQ(cracks, 0);
        EXPECT_FALSE(cable->isCrack);
    }
}

TEST_F(CableTest, LongRopeCountdownUsesTheDrumsRopeRecord) {
    struct Case {
        int drum;       // shown drum position
        int idData;     // its winch level
        float seconds;  // expected countdown
        bool error;     // the index is out of range and clamped
    } cases[] = {
        {0, 0, 3, false},
        {1, 1, 1, false},
        {0, 1, 1, false},  // the drum's level, not its position, picks the record
        {1, 7, 1, true},   // clamped to the last record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drum " << c.drum << " level " << c.idData);
        TearDown();
        SetUp();
        drums[c.drum]->id_data = c.idData;
        cable->maxLenght = 17;
        InitRope(c.drum);
        EXPECT_FLOAT_EQ(cable->timeToBrokeMaxLenght, c.seconds);
        EXPECT_EQ(engine::Log::CapturedContains("outside the rope list"), c.error);
        // Fully paid out and taut.
        cable->TargetLenghtCabel = cable->CurrentLenghtCabel = 17;
        cable->isFlagImmortality = true;  // the meter's protections do not stop this break
        const double start = eng->time();
        Frames(2);
        ASSERT_TRUE(cable->isLongRopeCountdown());
        EXPECT_EQ(overPower.front(), true);
        while (cracks == 0 && eng->time() - start < 10) Frames(1);
        ASSERT_EQ(cracks, 1);
        // One tick per 0.05 s wait; each wait ends on the next 0.02 s frame after it, 0.06 s.
        const double ticks = std::round(c.seconds / 0.05);
        EXPECT_NEAR(crackTime - start, ticks * 0.06, 0.05);
        Frames(5);
        EXPECT_FALSE(cable->isLongRopeCountdown());
        EXPECT_EQ(overPower.back(), false);
    }
}

TEST_F(CableTest, LongRopeCountdownStopsWhenTheRopeSlackens) {
    cable->maxLenght = 17;
    cable->sagging = 2;  // a visible sag once slack
    InitRope(0);         // 3 s countdown
    cable->TargetLenghtCabel = cable->CurrentLenghtCabel = 17;
    Seconds(1.0f);
    ASSERT_TRUE(cable->isLongRopeCountdown());
    // The barge comes nearer: the rope hangs slack.
    for (auto* b : barge.bodies)
        b->transform()->set_position(b->transform()->position() + engine::Vector3(8, 0, 0));
    Seconds(4.0f);
    EXPECT_EQ(cracks, 0);
    EXPECT_FALSE(cable->isLongRopeCountdown());
    EXPECT_EQ(overPower, (std::vector<bool>{true, false}));
}

TEST_F(CableTest, RepairImmunityLastsFifteenSecondsOfRealTimeAndIsItsOwnFlag) {
    InitRope();
    cable->Broke();
    ASSERT_TRUE(cable->isCrack);
    eng->set_timeScale(0.5f);       // game time runs at half speed; the immunity counts real time
    cable->SetWinchImmprtal(true);  // a boost is running
    const double real0 = eng->unscaledTime();
    cable->RepairWinch();
    EXPECT_FALSE(cable->isCrack);
    EXPECT_TRUE(cable->isRepairImmortal);
    EXPECT_TRUE(cable->isRollingOff);
    EXPECT_FLOAT_EQ(cable->TargetLenghtCabel, cable->minLenght);
    EXPECT_EQ(adapter->transform()->parent(), cable->transform());
    EXPECT_TRUE(cable->DistanceJoint->enabled());
    EXPECT_EQ(cable->DistanceJoint->connectedBody(), barge.bodies[2]);

    // The boost ends: the repair immunity goes on.
    Seconds(2.0f);
    cable->SetWinchImmprtal(false);
    EXPECT_FALSE(cable->canStartBreak());
    // An overload during the immunity warns but does not break.
    Load();
    while (eng->unscaledTime() - real0 < 14.9) Frames(1);
    EXPECT_TRUE(cable->isRepairImmortal);
    EXPECT_FALSE(blinks.empty());
    EXPECT_EQ(cracks, 1);  // only the first, deliberate break
    while (eng->unscaledTime() - real0 < 15.1) Frames(1);
    EXPECT_FALSE(cable->isRepairImmortal);
    EXPECT_LT(eng->time(), 12.0);  // game time lagged behind: the clock was the real one
    // Unprotected again, the held overload breaks the rope (2.5 s of game time).
    Seconds(6.0f);
    EXPECT_EQ(cracks, 2);
}

TEST_F(CableTest, RepairEndingDoesNotEndARunningBoost) {
    InitRope();
    cable->RepairWinch();
    cable->SetWinchImmprtal(true);
    Seconds(16.0f);
    EXPECT_FALSE(cable->isRepairImmortal);
    EXPECT_TRUE(cable->isImmortal);
    EXPECT_FALSE(cable->canStartBreak());
}

TEST_F(CableTest, BrokeDoesNothingWhileTheTugIsImmortal) {
    InitRope();
    ship->isImmortal = true;
    cable->Broke();
    EXPECT_FALSE(cable->isCrack);
    EXPECT_EQ(cracks, 0);
    EXPECT_TRUE(cable->DistanceJoint->enabled());
}

TEST_F(CableTest, ReelMovesTowardsItsTargetAndReportsStateChanges) {
    InitRope();
    std::vector<CableComponent::Status> states;
    std::vector<float> lengths;
    cable->onStatusChange.Add([&](CableComponent::Status s) { states.push_back(s); });
    cable->onChangeLenghtCable.Add([&](float v) { lengths.push_back(v); });
    cable->set_SpeedRolling(2, 1);
    cable->setLenght(1);  // pay out to the maximum at 2 units/s
    EXPECT_FLOAT_EQ(cable->DistanceJoint->distance(), 10);
    Seconds(2.0f);
    EXPECT_NEAR(cable->CurrentLenghtCabel, 6, 0.1f);
    EXPECT_EQ(states.front(), CableComponent::Status::LengthLonging);
    Seconds(3.0f);
    EXPECT_NEAR(cable->CurrentLenghtCabel, 10, 0.05f);  // stopped at the maximum
    EXPECT_LE(cable->CurrentLenghtCabel, 10);           // never past it
    EXPECT_EQ(states.back(), CableComponent::Status::stopped);
    ASSERT_FALSE(lengths.empty());
    EXPECT_NEAR(lengths.back(), 1, 0.02f);
    cable->setLenght(0);  // reel in
    EXPECT_TRUE(cable->isRollingOff);
    Seconds(1.0f);
    EXPECT_EQ(states.back(), CableComponent::Status::LengthShorting);
    EXPECT_LT(cable->CurrentLenghtCabel, 10);
}

}  // namespace
