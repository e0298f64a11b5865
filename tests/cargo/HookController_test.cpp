/*
 * Tests the crane's hook: the length of its main rope, tying a piece with two ropes, and letting
 * it go. Build must come first in each test, since the hook pointer is null until then. Touch
 * stands in for physics by reporting the contact itself, after which Close may tie the piece.
 * Open, or the loss of the piece, brings the hook back to its free state.
 */
#include "cargo/HookController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/CircleCollider2D.h"
#include "support/YardRig.h"

namespace {

using rivertow::CargoItem;
using rivertow::DM_cargo;
using yardtest::YardFixture;

class HookControllerTest : public YardFixture {
  protected:
    void Build(bool tutorial = false) {
        // The store is edited before the yard and crane are made, so the crane manipulator, the
        // heavy prefab and the unfinished tutorial branch are in place when they are built.
        MakeStore(20, 0, [&](auto& d) {
            d.cargos[0].ManipulatorType = DM_cargo::TypeManipulator::Crane;
            d.cargos[0].prefab = {"yard_test/heavy"};
            if (tutorial) d.Tutorial.Branches[0].isComplited = false;
        });
        y = MakeYard();
        k = MakeCrane(y);
        hook = k.hook;
    }
    // A piece of the heavy model under the hook, touching the hook zone.
    CargoItem* Touch(float dx = 1) {
        CargoItem* c = y.yard->SpawnRigid(y.yard->transform(), false);
        const auto h = hook->transform()->position();
        c->transform()->set_position({h.x + dx, h.y - 1, 0});
        // Transform and body get the same position, so the two agree without a physics step.
        if (c->rb) c->rb->set_position({h.x + dx, h.y - 1});
        auto* zone = rivertow::HookController::HookZoneOf(c);
        // The contact is reported by hand, so Close can follow at once with no frame in between.
        hook->OnTriggerEnter2D(zone->GetComponent<engine::Collider2D>());
        return c;
    }
    yardtest::Yard y;
    yardtest::Crane k;
    rivertow::HookController* hook = nullptr;
};

// Each new length is the old one minus the joystick, held between 0.6 and 30: 0.6 + 2 = 2.6, then
// 102.6 is cut to 30, 30 - 1 = 29, and -71 is raised to 0.6. The steps build on each other, so
// their order matters.
TEST_F(HookControllerTest, MainRopeStaysWithinItsLimits) {
    Build();
    struct Step {
        float joystick, length;
    };
    // Joystick up shortens; the rope starts at 0, so the first step sets the minimum.
    const Step steps[] = {{0, 0.6f}, {-2, 2.6f}, {-100, 30}, {1, 29}, {100, 0.6f}};
    for (const auto& s : steps) {
        hook->move(s.joystick);
        EXPECT_FLOAT_EQ(hook->newSizeTube.y, s.length) << s.joystick;
        EXPECT_FLOAT_EQ(hook->DJointGeneral->distance(), s.length);
    }
}

TEST_F(HookControllerTest, CloseAwayFromAHookZoneDoesNothing) {
    Build();
    hook->Close();
    EXPECT_TRUE(hook->_isOpen);
    // Touched once, then left: the hook stays free though it remembers the piece.
    CargoItem* c = Touch();
    // Leaving the zone ends the permission to close but keeps _cargoItem, so a remembered piece
    // alone must not be enough to tie it.
    hook->OnTriggerExit2D(rivertow::HookController::HookZoneOf(c)->GetComponent<engine::Collider2D>());
    EXPECT_FALSE(k.crane->isAvaiblePos());
    hook->Close();
    EXPECT_TRUE(hook->_isOpen);
    EXPECT_EQ(hook->_cargoItem.get(), c);
}

TEST_F(HookControllerTest, TiesThePieceWithTwoRopesOfTheLongerLength) {
    Build();
    // The offset of 1 puts the piece to one side of the hook, so its two rope points can lie at
    // different distances.
    CargoItem* c = Touch(1);
    EXPECT_TRUE(k.crane->isAvaiblePos());
    y.barge.pc->Cargos.emplace_back(c);
    hook->Close();
    ASSERT_FALSE(hook->_isOpen);
    ASSERT_TRUE(hook->DJoint1 && hook->DJoint2);
    const auto rp = hook->RopePoint->position();
    float want = 0;
    for (int kpt : {1, 2}) {
        const auto p = rivertow::HookController::RopePointOf(c, kpt)->position();
        // Both joints take the greater of the two distances. As they limit only the maximum, the
        // nearer rope point may simply hang slack.
        want = std::max(want, std::hypot(p.x - rp.x, p.y - rp.y));
    }
    EXPECT_NEAR(hook->DJoint1->distance(), want, 1e-4f);
    EXPECT_NEAR(hook->DJoint2->distance(), want, 1e-4f);
    EXPECT_NEAR(hook->Rope1->cableLength, want, 1e-4f);
    EXPECT_TRUE(hook->DJoint1->maxDistanceOnly());
    EXPECT_EQ(hook->DJoint1->connectedBody(), hook->gameObject()->GetComponent<engine::Rigidbody2D>());
    EXPECT_TRUE(c->gameObject()->CompareTag("CargoItemGrapped"));
    EXPECT_FLOAT_EQ(c->rb->mass(), 0.8f);
    EXPECT_FLOAT_EQ(c->rb->gravityScale(), 50);
    EXPECT_FLOAT_EQ(c->rb->drag(), 25);
    EXPECT_FALSE(rivertow::HookController::HookZoneOf(c)->activeSelf());
    EXPECT_TRUE(y.barge.pc->Cargos.empty());

    hook->Open();
    // Gives the removed joints a frame to go before the piece is searched for them.
    Frames(1);
    EXPECT_TRUE(hook->_isOpen);
    EXPECT_FALSE(hook->DJoint1);
    EXPECT_EQ(c->gameObject()->GetComponent<engine::DistanceJoint2D>(), nullptr);
    EXPECT_TRUE(c->gameObject()->CompareTag("CargoItem"));
    EXPECT_FLOAT_EQ(c->rb->mass(), c->mass);
    EXPECT_FLOAT_EQ(c->rb->drag(), 0.5f);
    EXPECT_TRUE(rivertow::HookController::HookZoneOf(c)->activeSelf());
    EXPECT_FALSE(hook->isCargo());
    EXPECT_FALSE(hook->Rope1->gameObject()->activeSelf());
}

TEST_F(HookControllerTest, DestroyedPieceFreesTheHook) {
    Build();
    CargoItem* c = Touch();
    hook->Close();
    ASSERT_TRUE(hook->isCargo());
    // Nobody calls Open here: the hook has to notice the loss itself, become open again and hide
    // its ropes.
    y.yard->RemoveCargo(c);  // as instant loading or the destroyer do
    Frames(2);
    EXPECT_TRUE(hook->_isOpen);
    EXPECT_FALSE(hook->isCargo());
    EXPECT_TRUE(hook->IsEmpty());
    EXPECT_FALSE(hook->Rope1->gameObject()->activeSelf());
    hook->Open();  // nothing left to let go
    hook->Close();
    EXPECT_TRUE(hook->_isOpen);
}

TEST_F(HookControllerTest, TutorialLocksOpeningForOneSecond) {
    Build(true);
    Touch();
    hook->Close();
    ASSERT_FALSE(hook->_isOpen);
    Seconds(0.5f);
    hook->Open();
    EXPECT_FALSE(hook->_isOpen);
    // The first try comes 0.5 s after closing and is refused; the second comes at 1.1 s, past the
    // lock.
    Seconds(0.6f);
    hook->Open();
    EXPECT_TRUE(hook->_isOpen);
}

TEST_F(HookControllerTest, DrawnMainRopeIsShorterThanTheJointBelowFive) {
    Build();
    auto* cable = engine::GameObject::Create("MainRope")->AddComponent<rivertow::SimpleCable>();
    hook->RopeGeneral = cable;
    for (float d : {2.0f, 5.0f, 8.0f}) {
        // Written directly, without move, so the drawn length is tested alone. The factor d / 5
        // stops growing at 1: 2 gives 0.4 x 2 = 0.8, while 5 and 8 are drawn at full length.
        hook->newSizeTube.y = d;  // the crane gives the joint this length each step
        Frames(1);
        EXPECT_NEAR(cable->cableLength, std::min(d / 5, 1.0f) * d, 1e-4f) << d;
    }
}

}  // namespace
