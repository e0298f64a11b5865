/*
 * Builds a cargo store, a yard and a crane on a rig, then drives the crane by hand and reads back
 * the chosen head, joint motors, yard busy flag and callbacks. The order is fixed: the store holds
 * the cargo and skills that the yard and crane are set up from, and the crane acts only once the
 * yard has spawned its barge. Timing checks step the clock with Seconds or Frames between an
 * action and its result.
 */
#include "cargo/Manipulator.h"

#include <gtest/gtest.h>

#include "support/YardRig.h"

namespace {

using rivertow::DM_cargo;
using yardtest::YardFixture;

class ManipulatorTest : public YardFixture {};

TEST_F(ManipulatorTest, TheHeadThatSuitsTheCargoIsChosen) {
    struct Case {
        DM_cargo::TypeManipulator kind;
        bool grab, hook;
    };
    const Case cases[] = {{DM_cargo::TypeManipulator::Manipulator, true, false},
                          {DM_cargo::TypeManipulator::Crane, false, true}};
    for (const auto& c : cases) {
        // The fixture is already set up for the first case, so only later ones rebuild it.
        // Comparing addresses works because c is a reference; a copy would never equal cases[0].
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        MakeStore(20, 0, [&](auto& d) { d.cargos[0].ManipulatorType = c.kind; });
        auto y = MakeYard();
        auto k = MakeCrane(y);
        ASSERT_TRUE(k.crane->isInit);
        EXPECT_EQ(rivertow::Manipulator::instance, k.crane);
        EXPECT_EQ(k.grab->gameObject()->activeSelf(), c.grab);
        EXPECT_EQ(k.hook->gameObject()->activeSelf(), c.hook);
        EXPECT_EQ(k.crane->currentHead()->type(), c.kind);
    }
}

TEST_F(ManipulatorTest, CraneWaitsForTheYard) {
    MakeStore(20, 0);
    // With false the yard is not awake yet, so the crane has to hold back until MyAwake and the
    // spawn event have run.
    auto y = MakeYard(10, false);
    auto k = MakeCrane(y);
    EXPECT_FALSE(k.crane->isInit);
    k.crane->setAction();  // ignored before set-up
    EXPECT_FALSE(y.yard->isManipulatorAlreadyUsed);
    y.yard->MyAwake();
    y.spawner->onSpawn.Invoke(y.barge.pc);
    EXPECT_TRUE(k.crane->isInit);
}

TEST_F(ManipulatorTest, BusyFlagUpdatesOnRealTime) {
    MakeStore(20, 0);
    auto y = MakeYard();
    auto k = MakeCrane(y);
    // Game time stopped: the busy updates still run.
    engine::Time::set_timeScale(0);
    k.crane->ActionClose();
    EXPECT_TRUE(y.yard->isManipulatorAlreadyUsed);
    // 0.9 s and then 1.1 s after the close lie on both sides of its 1 s update.
    Seconds(0.9f);
    EXPECT_TRUE(y.yard->isManipulatorAlreadyUsed);
    Seconds(0.2f);
    EXPECT_FALSE(y.yard->isManipulatorAlreadyUsed);  // nothing was taken
    engine::Time::set_timeScale(1);

    // A close followed by an open within 1 s: the close's update never runs, and the crane is
    // free 2 s after the open.
    Seconds(1);  // the jaws have finished closing
    k.crane->ActionOpen();
    Seconds(1);
    k.crane->ActionClose();
    Seconds(0.5f);
    k.crane->ActionOpen();
    // Set by hand so that an update shows up as a fall to false. The first check comes 1.2 s after
    // the close and 2.2 s after the first open, so it proves both updates were replaced; the
    // second, 2.1 s after the last open, sees that one run.
    y.yard->isManipulatorAlreadyUsed = true;
    Seconds(0.7f);  // past the close's 1 s
    EXPECT_TRUE(y.yard->isManipulatorAlreadyUsed);
    Seconds(1.4f);  // past the open's 2 s
    EXPECT_FALSE(y.yard->isManipulatorAlreadyUsed);
}

TEST_F(ManipulatorTest, LoaderSkillScalesTheCartMotor) {
    MakeStore(20, 0, [](auto& d) {
        rivertow::DM_skill s;
        s.ID = 0;
        s.type = rivertow::DM_skill::Type::loader;
        s.LevelBonus = {{1.0f, ""}, {1.5f, ""}};
        d.Skills.push_back(s);
        // Skill 0 at level 1 picks the second bonus, 1.5.
        d.Capitans[0].CurrentSkills = {{0, 1}};
    });
    auto y = MakeYard();
    auto k = MakeCrane(y);
    EXPECT_FLOAT_EQ(k.crane->speed, 1.5f);
    k.grab->speedMultiply = 2;
    k.cart->SpeedMultiplay = 2;
    k.crane->setDirection({1, 0});
    Frames(1);
    // Motor speed is the negated direction times the loader bonus and the part's own multiplier:
    // -1 x 1.5 x 2 = -3.
    EXPECT_FLOAT_EQ(k.cart->Railsjoint->motor().motorSpeed, -1.5f * 2);
    k.crane->setDirection({0, 1});
    Frames(1);
    EXPECT_FLOAT_EQ(k.cart->Railsjoint->motor().motorSpeed, 0);
    EXPECT_FLOAT_EQ(k.grab->VerticalSlideJoint->motor().motorSpeed, -1.5f * 2);
}

TEST_F(ManipulatorTest, RotationReachesOnlyTheGrab) {
    MakeStore(20, 0);
    auto y = MakeYard();
    auto k = MakeCrane(y);
    struct Case {
        float in, speed;
    };
    // Only the sign of the input counts: 0.3 gives the full -50, not a share of it.
    for (const Case c : {Case{-1, 50}, Case{0.3f, -50}, Case{0, 0}}) {
        k.crane->setRotation(c.in);
        EXPECT_FLOAT_EQ(k.grab->HingeJoint->motor().motorSpeed, c.speed) << c.in;
    }
    k.crane->setRotation(-1);
    k.crane->setRotation(std::nanf(""));  // not a number: unchanged
    EXPECT_FLOAT_EQ(k.grab->HingeJoint->motor().motorSpeed, 50);

    TearDown();
    SetUp();
    MakeStore(20, 0, [](auto& d) { d.cargos[0].ManipulatorType = DM_cargo::TypeManipulator::Crane; });
    auto y2 = MakeYard();
    auto k2 = MakeCrane(y2);
    k2.crane->setRotation(-1);
    EXPECT_FLOAT_EQ(k2.grab->HingeJoint->motor().motorSpeed, 0);
}

TEST_F(ManipulatorTest, TutorialTargetFiresEveryStepWhileNear) {
    MakeStore(20, 0);
    auto y = MakeYard();
    auto k = MakeCrane(y);
    auto* target = engine::GameObject::Create("Target");
    k.crane->TutuorialPlaceObject = target->transform();
    int fired = 0;
    k.crane->onManipulatorTutuorialPlace.Add([&] { ++fired; });
    const auto head = k.grab->transform()->position();
    // Sideways 1.4 is near and 1.6 is not, while 2.9 downwards still counts, so the axes have
    // separate limits and no single radius applies.
    target->transform()->set_position({head.x + 1.4f, head.y - 2.9f, 0});
    Frames(5);
    EXPECT_EQ(fired, 5);
    target->transform()->set_position({head.x + 1.6f, head.y, 0});
    Frames(5);
    EXPECT_EQ(fired, 5);
}

TEST_F(ManipulatorTest, ActionButtonReportsTheHeadState) {
    MakeStore(20, 0);
    auto y = MakeYard();
    auto k = MakeCrane(y);
    std::vector<std::pair<bool, bool>> seen;
    k.crane->onManipulatorUsed.Add([&](bool open, bool empty) { seen.emplace_back(open, empty); });
    k.crane->setAction();  // open jaws close (on nothing)
    Seconds(1);
    k.crane->setAction();  // and open again
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(false, true));
    EXPECT_EQ(seen[1], std::make_pair(true, true));
}

}  // namespace
