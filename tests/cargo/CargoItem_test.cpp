/*
 * Puts single cargo pieces on a rigged barge through collision damage, loss, tethering and
 * sinking. The tests call the piece's methods or set its health, velocity and depth directly, then
 * step simulated time where the result comes from a timed routine. Piece and barge are checked
 * together, since losing or tethering a piece also changes the barge's list, its change event or
 * the water's list.
 */
#include "cargo/CargoItem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/BargeRig.h"
#include "support/WaterRig.h"

namespace {

using simtest::AddPiece;
using simtest::BargeRig;
using simtest::MakeBarge;

class CargoItemTest : public simtest::SimFixture {
  protected:
    void SetUp() override {
        SimFixture::SetUp();
        dm = MakeStore();
        rig = MakeBarge();
    }
    rivertow::DataManager* dm = nullptr;
    BargeRig rig;
};

TEST_F(CargoItemTest, CollisionDamageFollowsStrengthAndReduction) {
    struct Case {
        float kDamage, speed, loss;
    };
    // The loss is speed * (1 - kDamage), so 10 at 0.5 costs 5 and a full reduction cancels even
    // 50. The 0.9 and 1.0 rows pin the threshold: 0.9 costs nothing, 1.0 costs 1.
    const Case cases[] = {{1, 50, 0}, {0, 0.9f, 0}, {0, 1.0f, 1}, {0.5f, 10, 5}};
    for (const auto& c : cases) {
        auto* p = AddPiece(rig, 1);
        p->kDamage = c.kDamage;
        engine::Collision2D hit;
        hit.relativeVelocity = {0, c.speed};
        p->OnCollisionEnter2D(hit);
        EXPECT_FLOAT_EQ(p->hpBar->Heals(), 100 - c.loss) << c.kDamage << " " << c.speed;
        // The same hit again, now on an immortal piece, must leave the health where the first hit
        // put it.
        p->isImmortal = true;
        p->OnCollisionEnter2D(hit);
        EXPECT_FLOAT_EQ(p->hpBar->Heals(), 100 - c.loss);
    }
}

TEST_F(CargoItemTest, HealthLossLosesThePieceOnce) {
    rig.pc->Init(dm);
    auto* a = AddPiece(rig, 1);
    auto* b = AddPiece(rig, 1);
    int changes = 0;
    rig.pc->onCargoChange.Add([&](float) { ++changes; });
    // Emptying the health bar is enough to lose the piece; broke() is not called by hand until the
    // repeat below.
    a->hpBar->set_Heals(0);
    EXPECT_TRUE(a->broken);
    EXPECT_EQ(rig.pc->Cargos.size(), 1u);
    EXPECT_EQ(rig.pc->Cargos[0].get(), b);
    EXPECT_FLOAT_EQ(a->rb->angularDrag(), 10);
    EXPECT_FLOAT_EQ(a->rb->drag(), 1);
    for (auto& c : a->colliders) EXPECT_FALSE(c->enabled());
    a->broke();  // a second loss changes nothing
    EXPECT_EQ(changes, 1);
}

TEST_F(CargoItemTest, LostPieceIsRemovedOnceFarBelowTheBarge) {
    rig.pc->Init(dm);
    auto* p = AddPiece(rig, 1);
    engine::Ref<rivertow::CargoItem> ref(p);
    p->broke();
    Seconds(1);
    ASSERT_TRUE(ref);  // still falling
    Seconds(9);        // with the lost piece's drag it falls at under 10 units/s
    EXPECT_FALSE(ref);
}

TEST_F(CargoItemTest, TetherIsAMaximumOnlyUnitJointToTheMainBody) {
    auto water = MakeWater();
    rig.pc->Init(dm);
    auto* p = AddPiece(rig, 1, 1.5f);
    // The point is put in the water's list by hand so the last loop can show that tethering takes
    // it out.
    p->physicsPoint = std::make_shared<rivertow::PhysicsPoint>(p->rb.get(), 10, 0);
    water.hub->ObjectsInWater.push_back(p->physicsPoint);
    p->AutoJoint(true);
    ASSERT_TRUE(p->joint);
    EXPECT_EQ(p->joint->connectedBody(), rig.bodies[2]);
    // The joint acts like a rope: the piece may come closer than 1 unit but not drift farther
    // away.
    EXPECT_TRUE(p->joint->maxDistanceOnly());
    EXPECT_FLOAT_EQ(p->joint->distance(), 1);
    EXPECT_TRUE(std::isinf(p->joint->breakForce()));
    EXPECT_TRUE(p->joint->enableCollision());
    for (auto& o : water.hub->ObjectsInWater) EXPECT_NE(o, p->physicsPoint);
}

TEST_F(CargoItemTest, TheRopesPullMakesEveryTetherUnbreakableAgain) {
    rig.pc->Init(dm);
    auto* a = AddPiece(rig, 1);
    auto* b = AddPiece(rig, 1);
    // A piece without a joint stays among the barge's pieces, so the pull also has to cope with an
    // untethered one.
    auto* loose = AddPiece(rig, 1);
    a->AutoJoint(true);
    b->AutoJoint(true);
    ASSERT_TRUE(a->joint && b->joint);
    ASSERT_FALSE(loose->joint);
    a->joint->set_breakForce(25);
    rig.pc->PlatformSetJoint(0.5f, 100);
    EXPECT_TRUE(std::isinf(a->joint->breakForce()));
    EXPECT_TRUE(std::isinf(b->joint->breakForce()));
    b->joint->set_breakForce(0);
    rig.pc->PlatformSetJoint(0.5f, 100);  // and again after one was already unbreakable
    EXPECT_TRUE(std::isinf(a->joint->breakForce()));
    EXPECT_TRUE(std::isinf(b->joint->breakForce()));
}

TEST_F(CargoItemTest, JointRetryWaitsUntilThePieceMovesWithTheBarge) {
    rig.pc->Init(dm);
    auto* p = AddPiece(rig, 1);
    // A kinematic body keeps the velocity it is given, so the piece slides at a steady 3 units/s
    // until the test stops it.
    p->rb->set_isKinematic(true);
    p->rb->set_velocity({3, 0});
    p->AutoJoint(false);
    Seconds(2.1f);
    EXPECT_FALSE(p->joint);
    p->rb->set_velocity({0, 0});
    // Once the piece is at rest, about one more second is enough for a retry to make the joint,
    // and success ends the retrying.
    Seconds(1.05f);
    EXPECT_TRUE(p->joint);
    EXPECT_FALSE(p->isJointRetry());
}

TEST_F(CargoItemTest, BargeWideBreakFreesEveryPieceAndRetethers) {
    rig.pc->Init(dm);
    auto* a = AddPiece(rig, 1, -1);
    auto* b = AddPiece(rig, 1, 1);
    a->jointNow();
    b->jointNow();
    rig.pc->BrakeJointsCargo();
    EXPECT_FALSE(a->joint);
    EXPECT_FALSE(b->joint);
    // The break gives back what a tether replaces: the piece has a water point again, keeps trying
    // to re-tether and is watched for sinking.
    EXPECT_TRUE(a->physicsPoint);
    EXPECT_TRUE(a->isJointRetry());
    EXPECT_TRUE(a->isDowner());
    EXPECT_FALSE(a->isAllBrake);
}

// The yard's sinking watch: a piece under water keeps its grace for 27 ticks of 0.05 s.
class CargoDownerTest : public CargoItemTest {
  protected:
    // Makes an untethered piece with its sinking watch running. It is kinematic and its point is
    // in no water list, so Depth stays at whatever the test writes. Negative depths are under
    // water.
    rivertow::CargoItem* Loose() {
        auto* p = AddPiece(rig, 1);
        p->rb->set_isKinematic(true);
        p->physicsPoint = std::make_shared<rivertow::PhysicsPoint>(p->rb.get(), 10, 0);
        p->isDelayDown = true;
        p->StartDowner();
        return p;
    }
};

TEST_F(CargoDownerTest, GraceUnderWaterThenLoss) {
    auto* p = Loose();
    p->physicsPoint->Depth = -2;
    // 1.25 s is 25 ticks, just inside the grace of 27 (1.35 s); the further 0.25 s brings it to 30
    // ticks, past the end.
    Seconds(1.25f);
    EXPECT_FALSE(p->broken);
    EXPECT_EQ(p->gameObject()->tag(), "CargoInWater");
    Seconds(0.25f);
    EXPECT_TRUE(p->broken);
    EXPECT_TRUE(rig.pc->Cargos.empty());
}

TEST_F(CargoDownerTest, SurfacingResetsTheCounterAndHeldPieceIsSafe) {
    auto* p = Loose();
    p->physicsPoint->Depth = -2;
    // 20 ticks under water, short of the 27 that would lose the piece, so surfacing has a
    // part-used counter to reset.
    Seconds(1);
    p->physicsPoint->Depth = 1;
    Frames(5);
    EXPECT_FLOAT_EQ(p->timer, 0);
    EXPECT_TRUE(p->isDelayDown);
    p->physicsPoint->ForceK = 0;  // a crane head holds it
    p->physicsPoint->Depth = -5;
    // 60 ticks, more than twice the grace, so only the zero ForceK can be keeping the piece.
    Seconds(3);
    EXPECT_FALSE(p->broken);
}

TEST_F(CargoDownerTest, DestroyedAtDepthFifty) {
    auto* p = Loose();
    engine::Ref<rivertow::CargoItem> ref(p);
    // Depths -49 and -50 sit on either side of the limit, which is itself included. Both waits
    // together are 8 ticks, well within the grace, so the removal comes from depth and not from
    // the sinking counter.
    p->physicsPoint->Depth = -49;
    Seconds(0.2f);
    ASSERT_TRUE(ref);
    p->physicsPoint->Depth = -50;
    Seconds(0.2f);
    EXPECT_FALSE(ref);
}

}  // namespace
