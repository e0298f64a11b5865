/*
 * Builds small worlds with the helpers of PhysicsTest, puts a joint on a box or wheel, runs fixed
 * steps of 0.02 s and compares positions, angles and reaction forces with values worked out by
 * hand. A joint with no connected body ties its object to the world, and several tests rely on
 * that. Settings are made before the first step unless the test is about changing them at run
 * time. Tests that loop over variants replace the engine on each pass, so objects from an earlier
 * pass must not be used again.
 */
#include "platform/physics/Joint2D.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <vector>

#include "platform/physics/PhysicsTestUtil.h"

namespace physics_test {
namespace {

using JointTest = PhysicsTest;

// A hundred steps are 2 s, in which a loose body would fall almost 20 units, so the tight
// tolerances show both welds at work: A hangs on the world and B hangs on A.
TEST_F(JointTest, WeldHoldsTwoBodies) {
    GameObject* a = Box("A", {0, 0});
    a->AddComponent<FixedJoint2D>();  // to the world where it stands
    GameObject* b = Box("B", {1.5f, 0.25f}, {2, 0.5f});
    auto* weld = b->AddComponent<FixedJoint2D>();
    weld->set_connectedBody(Body(a));
    Step(100);
    EXPECT_NEAR(Pos(a).x, 0.0f, 0.02f);
    EXPECT_NEAR(Pos(a).y, 0.0f, 0.02f);
    const Vector2 rel = Pos(b) - Pos(a);
    EXPECT_NEAR(rel.x, 1.5f, 0.03f);
    EXPECT_NEAR(rel.y, 0.25f, 0.03f);
    EXPECT_NEAR(b->transform()->angle(), a->transform()->angle(), 1.0f);
    // Box gives B a mass of 1, so its weight is 9.81; the bound of 5 only rules out a weld that
    // carries little or nothing.
    EXPECT_GT(weld->reactionForce().magnitude(), 5.0f);  // it carries B's weight
}

struct MotorCase {
    float speed;  // degrees per second
    friend void PrintTo(const MotorCase& c, std::ostream* os) { *os << c.speed << " deg/s"; }
};
class HingeMotorTest : public PhysicsTest, public ::testing::WithParamInterface<MotorCase> {};

// Fifty steps make one second, so the angle reached equals the speed in number: 90 deg/s ends at
// 90 degrees. The 360 case also shows that neither the joint angle nor the transform angle wraps
// back to 0 after a full turn.
TEST_P(HingeMotorTest, TurnsAtTheSetSpeedInDegreesPerSecond) {
    const float speed = GetParam().speed;
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->AddComponent<Rigidbody2D>();
    wheel->AddComponent<CircleCollider2D>();
    auto* hinge = wheel->AddComponent<HingeJoint2D>();  // about its centre, to the world
    hinge->set_motor({speed, 1000});
    hinge->set_useMotor(true);
    Step(50);
    // The tolerance is 1% plus 0.1. Without fabs the -45 case would get 0.1 - 0.45 = -0.35, and a
    // negative tolerance can never be met.
    EXPECT_NEAR(hinge->jointSpeed(), speed, std::fabs(speed) * 0.01f + 0.1f);
    EXPECT_NEAR(Body(wheel)->angularVelocity(), speed, std::fabs(speed) * 0.01f + 0.1f);
    EXPECT_NEAR(hinge->jointAngle(), speed * 1.0f, std::fabs(speed) * 0.03f + 0.5f);
    EXPECT_NEAR(wheel->transform()->angle(), hinge->jointAngle(), 0.1f);
    EXPECT_NEAR(Pos(wheel).y, 0.0f, 1e-3f);  // the hinge holds it up
}

INSTANTIATE_TEST_SUITE_P(Table, HingeMotorTest,
                         ::testing::Values(MotorCase{90}, MotorCase{-45}, MotorCase{360}));

// The hatch is 2 wide with its centre at x = 1, so the anchor at -1 puts the pivot at the world
// origin. One second at 300 deg/s would turn it 300 degrees; the upper limit has to stop it at 60.
TEST_F(JointTest, HingeLimitsAndRuntimeMotorChanges) {
    GameObject* hatch = Box("Hatch", {1, 0}, {2, 0.2f});
    auto* hinge = hatch->AddComponent<HingeJoint2D>();
    hinge->set_anchor({-1, 0});
    hinge->set_limits({-30, 60});
    hinge->set_useLimits(true);
    hinge->set_motor({300, 500});
    hinge->set_useMotor(true);
    Step(50);
    EXPECT_NEAR(hinge->jointAngle(), 60.0f, 2.5f);
    // From 60 to -30 is 90 degrees, 0.3 s at this speed, so the second is long enough to arrive
    // and then press against the lower limit.
    hinge->set_motor({-300, 500});  // the close command turns it back
    Step(50);
    EXPECT_NEAR(hinge->jointAngle(), -30.0f, 2.5f);
    Log::StartCapture();
    hinge->set_limits({10, -10});
    EXPECT_TRUE(Log::CapturedContains("minimum above maximum", LogLevel::Error));
    Log::StopCapture();
    // The refused pair must leave the old limits whole: min is still -30, not 10.
    EXPECT_EQ(hinge->limits().min, -30.0f);
}

struct SliderCase {
    float angle, speed;
    friend void PrintTo(const SliderCase& c, std::ostream* os) {
        *os << "angle " << c.angle << " speed " << c.speed;
    }
};
class SliderMotorTest : public PhysicsTest, public ::testing::WithParamInterface<SliderCase> {};

// The expected place after one second is the speed along the axis: angle 45 with speed -1 gives
// -0.7071 for both x and y. The motor's 10000 is far above the box's weight of 9.81, so upright
// rails run at the set speed as well.
TEST_P(SliderMotorTest, MovesAtItsSpeedAlongItsAxis) {
    const SliderCase sc = GetParam();
    GameObject* head = Box("Head", {0, 0});
    auto* slider = head->AddComponent<SliderJoint2D>();
    slider->set_angle(sc.angle);
    slider->set_motor({sc.speed, 10000});
    slider->set_useMotor(true);
    Step(50);
    // std::cos and std::sin take radians, while the joint's angle is in degrees.
    const float a = sc.angle * Mathf::Deg2Rad;
    EXPECT_NEAR(slider->jointSpeed(), sc.speed, 0.01f);
    EXPECT_NEAR(slider->jointTranslation(), sc.speed * 1.0f, 0.03f);
    EXPECT_NEAR(Pos(head).x, std::cos(a) * sc.speed, 0.03f);
    EXPECT_NEAR(Pos(head).y, std::sin(a) * sc.speed, 0.03f);
    EXPECT_NEAR(head->transform()->angle(), 0.0f, 0.01f);  // a slider does not let it turn
}

INSTANTIATE_TEST_SUITE_P(Table, SliderMotorTest,
                         ::testing::Values(SliderCase{0, 2}, SliderCase{90, 1}, SliderCase{-90, 1.5f},
                                           SliderCase{45, -1}));

TEST_F(JointTest, SliderLimitsStopTheMotorAndAngleCanChange) {
    GameObject* head = Box("Head", {0, 0});
    auto* slider = head->AddComponent<SliderJoint2D>();
    slider->set_autoConfigureConnectedAnchor(false);  // keep the rail fixed in the world
    slider->set_limits({-0.5f, 1});
    slider->set_useLimits(true);
    slider->set_motor({3, 10000});
    slider->set_useMotor(true);
    // At speed 3 the head would be at 3 after a second; the limit holds it at 1.
    Step(50);
    EXPECT_NEAR(slider->jointTranslation(), 1.0f, 0.01f);
    // The motor stays on and keeps pressing against the upper limit, so the translation is still 1
    // and the head goes from (1, 0) to (0, 1).
    slider->set_angle(90);  // the rail turns about its anchor: the head follows it up
    Step(50);
    EXPECT_NEAR(slider->jointTranslation(), 1.0f, 0.02f);
    EXPECT_NEAR(Pos(head).x, 0.0f, 0.02f);
    EXPECT_NEAR(Pos(head).y, 1.0f, 0.02f);
}

TEST_F(JointTest, DistanceMaxOnlyLetsComeCloserButNotGoFarther) {
    for (bool maxOnly : {true, false}) {
        SCOPED_TRACE(maxOnly ? "max only" : "rigid");
        // The old engine is destroyed first; assigning alone would build the new one while the old
        // one still exists.
        eng.reset();
        eng = std::make_unique<Engine>(Options());
        GameObject* load = Box("Load", {2, 0}, {0.5f, 0.5f});
        // With no gravity, the load's motion comes only from the velocities set below and from the
        // rope.
        Body(load)->set_gravityScale(0);
        auto* rope = load->AddComponent<DistanceJoint2D>();
        rope->set_autoConfigureConnectedAnchor(false);
        rope->set_connectedAnchor({0, 0});
        rope->set_maxDistanceOnly(maxOnly);
        // The load is at (2, 0) and the connected anchor has just been moved to the origin, so the
        // length has to be measured again after that change to be 2.
        EXPECT_NEAR(rope->distance(), 2.0f, 1e-5f);  // measured when built
        // A second at -1 takes the load from x = 2 to 1 on a max-only rope. The rigid one cancels
        // the speed along its length, so the distance stays 2.
        Body(load)->set_velocity({-1, 0});
        Step(50);
        if (maxOnly)
            EXPECT_NEAR(Pos(load).x, 1.0f, 0.02f);
        else
            EXPECT_NEAR(Pos(load).magnitude(), 2.0f, 0.02f);
        // The outward part of this velocity pulls the rope taut within the second; the sideways
        // part then swings the load round at the full length.
        Body(load)->set_velocity({3, 1});
        Step(50);
        EXPECT_LE(Pos(load).magnitude(), 2.0f + 0.01f);
        EXPECT_NEAR(Pos(load).magnitude(), 2.0f, 0.02f);
    }
}

// Each pass takes 0.02 off the length, so 100 passes shorten it from 4 to 2 and lift the load from
// y = -4 to y = -2, at one unit per second.
TEST_F(JointTest, DistanceChangesEveryStepReelTheLoadIn) {
    GameObject* load = Box("Load", {0, -4}, {0.5f, 0.5f});
    auto* rope = load->AddComponent<DistanceJoint2D>();
    rope->set_autoConfigureConnectedAnchor(false);
    rope->set_connectedAnchor({0, 0});
    rope->set_maxDistanceOnly(true);
    Step(10);
    EXPECT_NEAR(Pos(load).y, -4.0f, 0.02f);
    for (int i = 0; i < 100; ++i) {
        rope->set_distance(rope->distance() - 0.02f);
        Step(1);
    }
    EXPECT_NEAR(Pos(load).y, -2.0f, 0.05f);
}

// The bob has mass 2 and starts straight below its pivot, so it hangs still. The hinge pushes up
// with 2 * 9.81 = 19.62, with nothing sideways, and a free hinge passes on no torque.
TEST_F(JointTest, ReactionForceOverOneStepCarriesTheWeight) {
    GameObject* bob = Box("Bob", {0, -1}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic, 2);
    auto* hinge = bob->AddComponent<HingeJoint2D>();
    hinge->set_anchor({0, 1});  // pivot one unit above
    Step(20);
    EXPECT_NEAR(hinge->reactionForce().y, 2 * 9.81f, 0.05f);
    EXPECT_NEAR(hinge->reactionForce().x, 0.0f, 0.05f);
    EXPECT_NEAR(hinge->GetReactionForce(kStep).y, 2 * 9.81f, 0.05f);
    EXPECT_NEAR(hinge->reactionTorque(), 0.0f, 1e-3f);
}

// Before its first step a rope holds no impulse, but Box2D multiplies that zero by an axis it
// works out only when it solves the joint: made in memory that held NaNs, it gave NaN.
TEST_F(JointTest, ARopeNotYetSolvedPullsWithNoForceWhateverItsMemoryHeld) {
    GameObject* load = Box("Load", {0, -4}, {0.5f, 0.5f});
    // Memory the physics' next blocks are likely to be made in, left full of NaNs.
    std::vector<void*> blocks;
    for (int i = 0; i < 64; ++i) {
        void* b = std::malloc(16 << 10);
        // A float with all bits set is a NaN, so whatever reads this memory without writing it
        // first shows up in the result.
        std::memset(b, 0xff, 16 << 10);
        blocks.push_back(b);
    }
    // Freed only after all are filled: freeing inside the first loop could hand the same block
    // back each time.
    for (void* b : blocks) std::free(b);
    auto* rope = load->AddComponent<DistanceJoint2D>();
    rope->set_autoConfigureConnectedAnchor(false);
    rope->set_connectedAnchor({0, 0});
    // Asked before any Step, while the joint has been built but not yet solved.
    const Vector2 f = rope->GetReactionForce(kStep);
    EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y)) << f.x << ", " << f.y;
    EXPECT_EQ(f.magnitude(), 0.0f);
    EXPECT_TRUE(std::isfinite(rope->GetReactionTorque(kStep)));
    Step(20);
    EXPECT_GT(rope->reactionForce().magnitude(), 0.1f) << "once solved it carries the load";
}

TEST_F(JointTest, ConnectedBodyChangesEnableAndDisableAtRunTime) {
    GameObject* cage = Box("Cage", {0, 0});
    auto* weld = cage->AddComponent<FixedJoint2D>();  // held by the world
    Step(20);
    EXPECT_NEAR(Pos(cage).y, 0.0f, 0.01f);

    GameObject* balloon = Box("Balloon", {0, 3});
    // The mass is 1, so the pull is 29.43 up against the cage's 9.81 down. Welded together they
    // rise at 9.81, about 4.9 units in the next second.
    Body(balloon)->set_gravityScale(-3);  // pulls up three times the cage's weight
    weld->set_connectedBody(Body(balloon));
    ASSERT_TRUE(weld->isBuilt());
    Step(50);
    EXPECT_GT(Pos(cage).y, 1.0f);
    EXPECT_NEAR(Pos(balloon).y - Pos(cage).y, 3.0f, 0.05f);

    weld->set_enabled(false);
    EXPECT_FALSE(weld->isBuilt());
    // Free of each other, the two part at 29.43 + 9.81 = 39.24, about 4.9 units in half a second,
    // well over the 1 asked for.
    const float gap = Pos(balloon).y - Pos(cage).y;
    Step(25);
    EXPECT_GT(Pos(balloon).y - Pos(cage).y, gap + 1.0f);  // apart

    weld->set_enabled(true);  // rebuilt where they are now
    // The bodies are flying apart at this moment, so a steady gap shows that the weld also stops
    // their relative motion.
    const float held = Pos(balloon).y - Pos(cage).y;
    Step(25);
    EXPECT_NEAR(Pos(balloon).y - Pos(cage).y, held, 0.1f);

    weld->set_connectedBody(nullptr);  // back to the world, here
    const float y = Pos(cage).y;
    Step(25);
    EXPECT_NEAR(Pos(cage).y, y, 0.05f);
}

// Activating the other object has to build the waiting joint by itself: nothing is set again on
// the joint and no step runs between the two checks.
TEST_F(JointTest, JointWaitsForAConnectedBodyThatIsNotLiveYet) {
    GameObject* later = Box("Later", {0, 2});
    later->SetActive(false);
    GameObject* a = Box("A", {0, 0});
    auto* j = a->AddComponent<DistanceJoint2D>();
    j->set_connectedBody(later->GetComponent<Rigidbody2D>());
    EXPECT_FALSE(j->isBuilt());
    later->SetActive(true);
    EXPECT_TRUE(j->isBuilt());
    EXPECT_NEAR(j->distance(), 0.0f, 1e-4f);  // auto anchor: the anchors coincide
}

TEST_F(JointTest, AJointBringsItsOwnBodyAndRefusesItself) {
    GameObject* go = GameObject::Create("Lonely");
    auto* hinge = go->AddComponent<HingeJoint2D>();
    ASSERT_NE(go->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_TRUE(hinge->isBuilt());
    Log::StartCapture();
    // The refusal leaves the hinge not built, although it was built to the world just before.
    hinge->set_connectedBody(go->GetComponent<Rigidbody2D>());
    EXPECT_TRUE(Log::CapturedContains("its own body", LogLevel::Error));
    Log::StopCapture();
    EXPECT_FALSE(hinge->isBuilt());
}

TEST_F(JointTest, AutoConnectedAnchorFollowsTheAnchorWhenBuilt) {
    GameObject* a = Box("A", {0, 0});
    GameObject* b = Box("B", {3, 1});
    auto* j = a->AddComponent<HingeJoint2D>();
    j->set_anchor({1, 0});
    j->set_connectedBody(Body(b));
    // A's anchor is at (1, 0) in the world and B's centre at (3, 1), so seen from B the same point
    // is (-2, -1).
    EXPECT_NEAR(j->connectedAnchor().x, -2.0f, 1e-5f);
    EXPECT_NEAR(j->connectedAnchor().y, -1.0f, 1e-5f);
    j->set_autoConfigureConnectedAnchor(false);
    j->set_connectedAnchor({0, 0});  // now pinned at B's centre: A is pulled over
    Body(a)->set_gravityScale(0);
    Body(b)->set_gravityScale(0);
    Step(30);
    // The two anchors start about 2.24 apart and have to meet within 0.6 s, wherever the pair ends
    // up.
    EXPECT_NEAR((Body(a)->GetRelativePoint({1, 0}) - Pos(b)).magnitude(), 0.0f, 0.05f);
}

TEST_F(JointTest, EnableCollisionDecidesWhetherJoinedBodiesCollide) {
    for (bool collide : {false, true}) {
        SCOPED_TRACE(collide ? "collide" : "pass through");
        eng.reset();
        eng = std::make_unique<Engine>(Options());
        Floor(0);
        GameObject* base = Box("Base", {0, 0.5f});
        GameObject* top = Box("Top", {0, 3});
        auto* rope = top->AddComponent<DistanceJoint2D>();  // a slack rope to the base's centre
        rope->set_autoConfigureConnectedAnchor(false);
        rope->set_autoConfigureDistance(false);
        rope->set_connectedBody(Body(base));
        // The centres start 2.5 apart, so a rope of 5 stays slack and only the collision setting
        // decides where Top comes to rest: on Base at 1 + 0.5 = 1.5, or through it on the floor at
        // 0.5.
        rope->set_distance(5);
        rope->set_maxDistanceOnly(true);
        rope->set_enableCollision(collide);
        Step(100);
        if (collide)
            EXPECT_NEAR(Pos(top).y, 1.5f, 0.03f);
        else
            EXPECT_NEAR(Pos(top).y, 0.5f, 0.03f);
    }
}

}  // namespace
}  // namespace physics_test
