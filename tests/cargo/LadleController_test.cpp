/*
 * Checks that the ladle moves sand between two fields without losing any: a pile at x 0 and an
 * empty barge field at x 20. Closing scoops if sand is being touched, and opening pours the load
 * over the field below. Both run over many frames and are followed by a lock, so most tests step
 * the clock past it before the next request. Volumes are compared before and after, which shows
 * where the sand went.
 */
#include "cargo/LadleController.h"

#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "support/LoadersRig.h"

namespace {

using loaderstest::kFrame;
using rivertow::DM_cargo;
using rivertow::LadleController;

class LadleTest : public loaderstest::LoadersFixture {
  protected:
    void SetUp() override {
        LoadersFixture::SetUp();
        y = MakeYard(2, DM_cargo::TypePhysic::Bulk, DM_cargo::TypeManipulator::Ladle, 20);
        pile = MakeSand("Pile", 0, 0.5f);
        bargeSand = MakeSand("BargeSand", 20, 0);
        bargeSand->isNoOptimize = true;
        // Both fields are listed in the yard, and _originSand names the one that gets back sand
        // poured over neither.
        y.yard->sands = {engine::Ref<rivertow::SandShaderController>(bargeSand),
                         engine::Ref<rivertow::SandShaderController>(pile)};
        y.yard->_originSand = pile;

        auto* head = engine::GameObject::Create("Ladle");
        ladle = head->AddComponent<LadleController>();
        ladle->WidthUse = 2;  // 64 columns: every scoop and pour stays inside a field
        auto half = [&](const char* name, float angle) {
            auto* go = engine::GameObject::Create(name);
            go->transform()->SetParent(head->transform());
            go->transform()->set_localAngle(angle);
            return go->AddComponent<engine::SpriteRenderer>();
        };
        // Both halves start at angle 10, which set-up takes as the closed angle, so these links
        // and angles must be in place before MakeCrane runs.
        ladle->LadleLeft = half("LadleLeft", 10);
        ladle->LadleRight = half("LadleRight", 10);
        ladle->TubeCenter = half("TubeCenter", 0);
        ladle->MinMaxAngleLadle.y = 40;
        ladle->MinMaxPosLadle.y = 0.3f;
        ladle->MinMaxHeightTubeCenter.y = 0.2f;
        auto* inLadle = engine::GameObject::Create("SandInLadle");
        inLadle->transform()->SetParent(head->transform());
        ladle->Sand_in_ladle = inLadle->AddComponent<engine::SpriteRenderer>();
        auto* fx = engine::GameObject::Create("Pour");
        fx->transform()->SetParent(head->transform());
        ps = fx->AddComponent<engine::ParticleSystem>();
        ladle->Particles = {engine::Ref<engine::ParticleSystem>(ps)};
        MakeCrane(y, head);
        Seconds(2.1f, kFrame);  // the ladle opens at set-up, then stays locked for OpenTime
    }

    void MoveTo(float x) { ladle->transform()->set_position({x, 0, 0}); }
    // Reports the contact directly, with a fresh tagged collider for each call. Enter and exit
    // therefore come from different objects, and the tests do not rely on matching them.
    void TouchSand(bool on) {
        auto* sandCollider = engine::GameObject::Create("SandCollider");
        sandCollider->set_tag("CargoItem");
        auto* c = sandCollider->AddComponent<engine::BoxCollider2D>();
        if (on)
            ladle->OnTriggerEnter2D(c);
        else
            ladle->OnTriggerExit2D(c);
    }
    // A full close (scoop) or open (pour) with the lock after it.
    void Cycle(bool close) {
        if (close)
            ladle->Close();
        else
            ladle->Open();
        Seconds(2.1f, kFrame);
    }

    loaderstest::Yard y;
    rivertow::SandShaderController* pile = nullptr;
    rivertow::SandShaderController* bargeSand = nullptr;
    LadleController* ladle = nullptr;
    engine::ParticleSystem* ps = nullptr;
};

TEST_F(LadleTest, SetUpOpensTheRigAndRegistersTheLadle) {
    EXPECT_EQ(LadleController::instance, ladle);
    EXPECT_TRUE(ladle->isOpen());
    EXPECT_FALSE(ladle->isChangingState);
    EXPECT_FLOAT_EQ(ladle->MinMaxAngleLadle.x, 10);  // the closed angle is read at set-up
    // The halves swing apart by 40 from the closed angle: the left to 10 - 40 = -30, the right to
    // 10 + 40 = 50.
    EXPECT_NEAR(ladle->LadleLeft->transform()->localAngle(), 10 - 40, 1e-3f);
    EXPECT_NEAR(ladle->LadleRight->transform()->localAngle(), 10 + 40, 1e-3f);
    EXPECT_NEAR(ladle->LadleLeft->transform()->localPosition().y, 0.3f, 1e-4f);
    // The tube centre arrives at 0.1, half of the 0.2 given in the fixture.
    EXPECT_NEAR(ladle->TubeCenter->transform()->localPosition().y, 0.1f, 1e-4f);
    EXPECT_FALSE(ps->emission.enabled);
}

TEST_F(LadleTest, ScoopTakesMaxDepthInThirtyStepsAndPourPlacesItOnTheBarge) {
    const float pile0 = Volume(pile);
    MoveTo(0);
    TouchSand(true);
    ladle->Close();
    EXPECT_TRUE(ladle->isScooping());
    Seconds(0.84f, kFrame);  // 30 steps of OpenTime / 35 (each wait ends on a frame)
    EXPECT_TRUE(ladle->isScooping());
    Seconds(0.5f, kFrame);
    EXPECT_FALSE(ladle->isScooping());
    EXPECT_NEAR(ladle->isSandLoad, 1.0f, 1e-3f);
    // What the pile lost has to equal the load, so nothing is made or lost in the scoop.
    EXPECT_NEAR(pile0 - Volume(pile), 1.0f, 1e-3f);
    // Lets the closing movement and its lock run out; otherwise the Open below would be ignored.
    Seconds(1.0f, kFrame);
    EXPECT_FALSE(ladle->isOpen());
    EXPECT_TRUE(ladle->Sand_in_ladle->enabled());
    EXPECT_TRUE(ladle->isCargo());
    EXPECT_FALSE(ladle->IsEmpty());

    TouchSand(false);
    MoveTo(20);
    // Measured afresh, because the scoop has already lowered the pile. The pour must leave this
    // value alone.
    const float pileBefore = Volume(pile);
    ladle->Open();
    EXPECT_TRUE(ps->emission.enabled);
    EXPECT_FALSE(ladle->Sand_in_ladle->enabled());
    Seconds(1.4f, kFrame);
    EXPECT_FALSE(ladle->isPouring());
    EXPECT_FLOAT_EQ(ladle->isSandLoad, 0);
    EXPECT_FALSE(ps->emission.enabled);
    EXPECT_NEAR(Volume(bargeSand), 1.0f, 1e-3f);
    EXPECT_NEAR(Volume(pile), pileBefore, 1e-3f);  // all of it landed on the barge
}

TEST_F(LadleTest, PouringOverNothingReturnsTheWholeLoadToThePile) {
    MoveTo(0);
    TouchSand(true);
    Cycle(true);
    TouchSand(false);
    const float pileBefore = Volume(pile);
    const float load = ladle->isSandLoad;
    // Without a real load, the comparison below would pass with 0 on both sides.
    ASSERT_GT(load, 0.5f);
    // No field lies at x 100, so the pour finds nothing under the ladle and the load goes back to
    // the pile.
    MoveTo(100);
    Cycle(false);
    EXPECT_NEAR(Volume(pile) - pileBefore, load, 1e-3f);
    EXPECT_NEAR(Volume(bargeSand), 0, 1e-6f);
}

TEST_F(LadleTest, ClosingAwayFromSandTakesNothingAndOpeningEmptyPoursNothing) {
    // The ladle stands over the pile but no contact is reported, so position alone must not start
    // a scoop.
    MoveTo(0);
    const float pile0 = Volume(pile);
    Cycle(true);
    EXPECT_FLOAT_EQ(ladle->isSandLoad, 0);
    EXPECT_FALSE(ladle->Sand_in_ladle->enabled());
    EXPECT_TRUE(ladle->IsEmpty());
    ladle->Open();
    EXPECT_FALSE(ladle->isPouring());
    EXPECT_FALSE(ps->emission.enabled);
    Seconds(2.1f, kFrame);
    EXPECT_FLOAT_EQ(Volume(pile), pile0);
}

TEST_F(LadleTest, RequestsDuringAnAnimationAreIgnored) {
    MoveTo(0);
    TouchSand(true);
    ladle->Close();
    // Three requests to open are made after the close: at 0.5 s during the movement, at 1.5 s
    // during the lock, and at 2.2 s, when it is accepted.
    Seconds(0.5f, kFrame);
    ladle->Open();  // still closing: ignored
    Seconds(1.0f, kFrame);
    EXPECT_FALSE(ladle->isOpen());
    ladle->Open();  // arrived, but locked for OpenTime more
    EXPECT_FALSE(ladle->isPouring());
    Seconds(0.7f, kFrame);
    ladle->Open();
    EXPECT_TRUE(ladle->isPouring());
}

TEST_F(LadleTest, HelpLoadGivenWhileClosedIsPouredAtTheNextOpen) {
    Cycle(true);            // closed with nothing
    // Seven times the load of a normal scoop, so the pour must empty whatever isSandLoad holds and
    // not just one scoop's worth.
    ladle->isSandLoad = 7;  // the yard's help-load
    MoveTo(20);
    Cycle(false);
    EXPECT_NEAR(Volume(bargeSand), 7, 1e-3f);
    EXPECT_FLOAT_EQ(ladle->isSandLoad, 0);
}

TEST_F(LadleTest, NearlyEmptyFieldIsEmptiedIntoTheLadle) {
    // A pile holding just over one scoop: the scoop leaves it under 0.007 and takes the rest.
    pile->setParts(std::vector<float>(rivertow::SandShaderController::kColumns, 0.0025f));
    // The step runs before the volume is taken, so any change it makes is already in the total.
    pile->OneIterationSand();
    const float all = Volume(pile);
    MoveTo(0);
    TouchSand(true);
    Cycle(true);
    EXPECT_NEAR(Volume(pile), 0, 1e-5f);
    EXPECT_GT(ladle->isSandLoad, 0);
    // The ladle may not end up with more than the pile held; the small margin allows for float
    // rounding.
    EXPECT_LE(ladle->isSandLoad, all + 1e-4f);
}

}  // namespace
