/*
 * Drives the crane's grab by calling Close and Open directly, then reads the result from the
 * piece, its joint and the barge's list. The fixture builds the store, then the yard, then the
 * crane, which is made from that yard. Closing takes hold at once, while the jaw animation goes on
 * for some time, so the tests let time pass before a release. Opening has to give each changed
 * body value back.
 */
#include "cargo/GrapController.h"

#include <gtest/gtest.h>

#include "platform/physics/Physics2D.h"
#include "support/YardRig.h"

namespace {

using rivertow::CargoItem;
using yardtest::YardFixture;

class GrapControllerTest : public YardFixture {
  protected:
    void SetUp() override {
        YardFixture::SetUp();
        MakeStore(20, 0);
        y = MakeYard();
        k = MakeCrane(y);
    }
    // A free piece 2 x 1 centred at (x, yPos), on `layer`, floating without gravity.
    CargoItem* MakePiece(float x, float yPos, int layer = 8, float mass = 3) {
        auto* go = engine::GameObject::Create("Piece");
        // The object stays inactive until its body, masses and physicsPoint are filled in, so the
        // piece is never switched on half built.
        go->SetActive(false);
        go->set_tag("CargoItem");
        go->set_layer(layer);
        go->transform()->set_position({x, yPos, 0});
        auto* rb = go->AddComponent<engine::Rigidbody2D>();
        rb->set_mass(mass);
        // Mass 3 and gravity scale 0.5 differ from the held values, 0.5 and 0, so both the change
        // and the restoring show up.
        rb->set_gravityScale(0.5f);
        rb->set_drag(0.5f);
        go->AddComponent<engine::BoxCollider2D>()->set_size({2, 1});
        auto* c = go->AddComponent<CargoItem>();
        c->rb = rb;
        c->mass = mass;
        c->OriginMass = mass;
        c->physicsPoint = std::make_shared<rivertow::PhysicsPoint>(rb, 10, 0);
        go->SetActive(true);
        c->Init(false, 1);
        return c;
    }
    yardtest::Yard y;
    yardtest::Crane k;
};

TEST_F(GrapControllerTest, RayMaskIsTheLayersBit) {
    // The mask is 1 << 8 = 256. The bare layer number 8 would be 1 << 3 and select layer 3
    // instead.
    EXPECT_EQ(rivertow::GrapController::CargoRayMask(), 1 << 8);
}

TEST_F(GrapControllerTest, HoldsTouchedPiecesOnceByFixedJointsAndReleasesThem) {
    // Both rays (x 4.7 and 5.3, pointing down 0.7 from y 6) touch this piece.
    CargoItem* c = MakePiece(5, 5.2f);
    // The same tag on layer 3, whose bit (8) is the layer number of "CargoItem": not taken.
    CargoItem* other = MakePiece(5, 5.4f, 3);
    // On the barge: taking it lowers the barge's count at once.
    y.barge.pc->Cargos.emplace_back(c);
    // No count can be -1, so a final 0 proves that the event fired.
    int lastCount = -1;
    y.barge.pc->onCargoChange.Add([&](float v) { lastCount = static_cast<int>(v); });
    Frames(1);

    k.grab->Close();
    ASSERT_EQ(k.grab->Cargos.size(), 1u);
    EXPECT_EQ(k.grab->Cargos[0].get(), c);
    EXPECT_TRUE(c->gameObject()->CompareTag("CargoItemGrapped"));
    EXPECT_TRUE(other->gameObject()->CompareTag("CargoItem"));
    EXPECT_FLOAT_EQ(c->rb->mass(), 0.5f);
    EXPECT_FLOAT_EQ(c->rb->gravityScale(), 0);
    EXPECT_FLOAT_EQ(c->physicsPoint->ForceK, 0);
    ASSERT_EQ(k.grab->CargoJoints.size(), 1u);
    // The pointer is read again right after Open, so the release has to switch the joint off while
    // the component still exists.
    auto* j = c->gameObject()->GetComponent<engine::FixedJoint2D>();
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->enabled());
    EXPECT_EQ(j->connectedBody(), k.grab->HingeJoint->attachedRigidbody());
    EXPECT_TRUE(y.barge.pc->Cargos.empty());
    EXPECT_EQ(lastCount, 0);
    EXPECT_FALSE(k.grab->IsEmpty());
    EXPECT_FALSE(k.grab->isOpen());  // closing: already the target state

    // Lets the jaws finish, because Open is ignored while they move.
    Seconds(0.5f);
    k.grab->Open();
    EXPECT_FALSE(j->enabled());
    EXPECT_TRUE(c->gameObject()->CompareTag("CargoItem"));
    EXPECT_FLOAT_EQ(c->rb->mass(), 3);
    EXPECT_FLOAT_EQ(c->rb->gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(c->physicsPoint->ForceK, 1);
    EXPECT_TRUE(c->isBodySleepOnce);
    EXPECT_TRUE(k.grab->CargoJoints.empty());
    // isCargo and IsEmpty are not opposites: after a release the old list remains, yet the grab
    // counts as empty.
    EXPECT_TRUE(k.grab->isCargo());  // kept until the next close
    EXPECT_TRUE(k.grab->IsEmpty());
}

TEST_F(GrapControllerTest, CloseOnNothingStillCloses) {
    Frames(1);
    k.grab->Close();
    Seconds(0.5f);
    EXPECT_FALSE(k.grab->_isOpen);
    EXPECT_TRUE(k.grab->IsEmpty());
    EXPECT_FALSE(k.grab->isCargo());
}

TEST_F(GrapControllerTest, JawAnimationStepsAndIgnoresRequestsMeanwhile) {
    // The animation takes 4 x 0.2 = 0.8 s, so it is still running at 0.7 s and over at 0.9 s.
    // Closing shows sprite 3 at once and ends on sprite 0.
    k.grab->TimeAnim = 1;  // five frames: four steps of 0.2 s
    Frames(1);
    k.grab->Close();
    EXPECT_TRUE(k.grab->isChangingState);
    EXPECT_TRUE(k.grab->AnimationSprites[3]->activeSelf());
    EXPECT_FALSE(k.grab->AnimationSprites[4]->activeSelf());
    k.grab->Open();  // ignored while animating
    Seconds(0.7f);
    EXPECT_TRUE(k.grab->isChangingState);
    Seconds(0.2f);
    EXPECT_FALSE(k.grab->isChangingState);
    EXPECT_FALSE(k.grab->_isOpen);
    EXPECT_TRUE(k.grab->AnimationSprites[0]->activeSelf());
}

TEST_F(GrapControllerTest, DestroyedHeldPieceIsSkippedOnOpen) {
    CargoItem* c = MakePiece(5, 5.2f);
    Frames(1);
    k.grab->Close();
    ASSERT_EQ(k.grab->Cargos.size(), 1u);
    // The grab still lists this piece when it dies. From here on c must not be used.
    eng->Destroy(c->gameObject());
    Seconds(0.5f);
    k.grab->Open();  // no piece, no joint: nothing to restore
    EXPECT_TRUE(k.grab->CargoJoints.empty());
}

}  // namespace
