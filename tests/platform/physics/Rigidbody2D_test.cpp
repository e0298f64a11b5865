/*
 * Drives rigid bodies through their component interface, steps the world and compares the body's
 * own pose with its transform's, since the two are kept apart and synced around a step. Some
 * results, such as those of impulses and pose setters, are read back at once; others, such as
 * those of forces and moved transforms, show only after a step or an explicit sync. Tests that
 * isolate one effect switch gravity off so that falling doesn't mix into the numbers. The last
 * test builds an engine of its own, twice, and compares the two runs bit for bit.
 */
#include "platform/physics/Rigidbody2D.h"

#include <cmath>
#include <cstring>
#include <ostream>

#include "platform/physics/PhysicsTestUtil.h"

namespace physics_test {
namespace {

using RigidbodyTest = PhysicsTest;

// The floor's top is at y = 0 and the box is 1 high, so its centre must come to rest at 0.5.
TEST_F(RigidbodyTest, BoxFallsAndRestsOnStaticFloor) {
    Floor(0);
    GameObject* box = Box("Box", {0, 3}, {1, 1});
    Step(150);  // 3 s
    EXPECT_NEAR(Pos(box).y, 0.5f, 0.02f);
    EXPECT_NEAR(Pos(box).x, 0.0f, 1e-4f);
    EXPECT_NEAR(box->transform()->angle(), 0.0f, 0.01f);
    EXPECT_LT(Body(box)->velocity().magnitude(), 0.01f);
    // Sleep sets in only after a body has been slow for a while, so it is checked a second after
    // the rest pose.
    Step(50);
    EXPECT_TRUE(Body(box)->IsSleeping());
}

// Linear and angular drag are the solver's damping: each step v <- v / (1 + h * c).
struct DampingCase {
    // Rates per second: multiplied by the step length they give the h * c of the formula, and 0
    // leaves the velocity as it was.
    float drag, angularDrag;
    friend void PrintTo(const DampingCase& c, std::ostream* os) {
        *os << "drag " << c.drag << " angular " << c.angularDrag;
    }
};
class DampingTest : public PhysicsTest, public ::testing::WithParamInterface<DampingCase> {};

// Multiplying the start velocity by the per-step factor n times gives the expected value. With
// drag 2 and a step of 0.02 s the factor is 1 / 1.04, and after 25 steps 0.375 is left, so x drops
// from 10 to about 3.75. Exponential decay would leave 0.368, which the tolerance tells apart.
TEST_P(DampingTest, MatchesOneOverOnePlusHC) {
    const DampingCase c = GetParam();
    GameObject* go = GameObject::Create("Puck");
    auto* rb = go->AddComponent<Rigidbody2D>();
    // Gravity would add to the y velocity at each step and hide the damping.
    rb->set_gravityScale(0);
    rb->set_drag(c.drag);
    rb->set_angularDrag(c.angularDrag);
    rb->set_velocity({10, -4});
    rb->set_angularVelocity(90);
    const int n = 25;
    Step(n);
    const double f = std::pow(1.0 + kStep * c.drag, -n), g = std::pow(1.0 + kStep * c.angularDrag, -n);
    EXPECT_NEAR(rb->velocity().x, 10 * f, 1e-4);
    EXPECT_NEAR(rb->velocity().y, -4 * f, 1e-4);
    EXPECT_NEAR(rb->angularVelocity(), 90 * g, 1e-3);
}

// Apart from the zero case the two rates differ in each pair, so mixing up linear and angular
// damping would fail.
INSTANTIATE_TEST_SUITE_P(Table, DampingTest,
                         ::testing::Values(DampingCase{0, 0}, DampingCase{0.5f, 0.05f}, DampingCase{2, 10},
                                           DampingCase{25, 1}));

// The default mass is 1, spread over the colliders' shapes. Setting another mass must scale the
// inertia by the same ratio and leave the centre where the shapes put it.
TEST_F(RigidbodyTest, MassKeepsCentreOfMassAndScalesInertia) {
    GameObject* go = GameObject::Create("Plank");
    auto* rb = go->AddComponent<Rigidbody2D>();
    auto* box = go->AddComponent<BoxCollider2D>();
    box->set_size({4, 1});
    // The offset moves the centre of mass to x = 1 but not the inertia, which is taken about that
    // centre: (4 * 4 + 1 * 1) / 12, about 1.417.
    box->set_offset({1, 0});
    const Vector2 com = rb->centerOfMass();
    const float inertia = rb->inertia();
    EXPECT_NEAR(com.x, 1.0f, 1e-5f);
    EXPECT_NEAR(rb->mass(), 1.0f, 1e-6f);
    EXPECT_NEAR(inertia, (16.0f + 1.0f) / 12.0f, 1e-4f);  // the plank's shape, weighing 1

    rb->set_mass(4);
    EXPECT_EQ(rb->mass(), 4.0f);
    EXPECT_NEAR(rb->centerOfMass().x, com.x, 1e-5f);
    EXPECT_NEAR(rb->inertia(), inertia * 4, 1e-3f);

    // Adding a collider moves the centre but the mass stays as set.
    auto* second = go->AddComponent<CircleCollider2D>();
    // The circle lies left of the plank, so the common centre must move left of x = 1.
    second->set_offset({-3, 0});
    EXPECT_EQ(rb->mass(), 4.0f);
    EXPECT_LT(rb->centerOfMass().x, com.x);
}

TEST_F(RigidbodyTest, ZeroOrNegativeMassBecomesTinyMinimumAndStillSimulates) {
    GameObject* go = Box("Tank", {0, 2});
    auto* rb = Body(go);
    rb->set_mass(0);
    EXPECT_GT(rb->mass(), 0.0f);
    EXPECT_LE(rb->mass(), 1e-3f);
    rb->set_mass(-5);
    EXPECT_GT(rb->mass(), 0.0f);
    // A body without any collider gets the same treatment (no silent mass of 1).
    GameObject* bare = GameObject::Create("Bare");
    auto* brb = bare->AddComponent<Rigidbody2D>();
    brb->set_mass(0);
    EXPECT_LE(brb->mass(), 1e-3f);
    // There is no shape to derive inertia from, so a spin after this small torque shows that the
    // body still got a usable one. The check below also fails on NaN, which compares false with
    // anything.
    brb->AddTorque(1e-4f);
    Step(10);
    EXPECT_TRUE(IsFinite(Pos(go)));
    EXPECT_LT(Pos(go).y, 2.0f);  // falls as anything else
    EXPECT_GT(std::fabs(brb->angularVelocity()), 0.0f);
}

// Other rests on Crate, so a NaN that got into Crate's state could spread to it through their
// contact. Each call below has one bad component at least, and must leave the old value in place.
TEST_F(RigidbodyTest, NonFiniteInputIsRefusedWithLogAndWorldStaysClean) {
    Floor(0);
    GameObject* go = Box("Crate", {0, 0.5f});
    GameObject* other = Box("Other", {0, 1.5f});
    auto* rb = Body(go);
    Log::StartCapture();
    const float nan = std::nanf(""), inf = INFINITY;
    rb->AddForce({nan, 0});
    rb->AddForce({0, inf}, ForceMode2D::Impulse);
    // Here the force is fine and only the point is bad: both arguments have to be checked.
    rb->AddForceAtPosition({1, 1}, {nan, 0});
    rb->AddTorque(inf);
    rb->set_mass(nan);
    rb->set_velocity({inf, 0});
    rb->set_angularVelocity(nan);
    rb->set_position({nan, 0});
    rb->set_rotation(inf);
    rb->MovePosition({0, nan});
    rb->set_drag(nan);
    rb->set_gravityScale(inf);
    EXPECT_TRUE(Log::CapturedContains("Crate", LogLevel::Error));
    EXPECT_TRUE(Log::CapturedContains("non-finite", LogLevel::Error));
    Log::StopCapture();
    // Forces and MovePosition take effect in a step, so a bad value that had been queued would
    // show only now.
    Step(30);
    EXPECT_EQ(rb->mass(), 1.0f);
    EXPECT_TRUE(IsFinite(Pos(go)));
    EXPECT_TRUE(IsFinite(Pos(other)));
    EXPECT_TRUE(IsFinite(rb->velocity()));
    EXPECT_NEAR(Pos(go).y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, ForcesImpulsesAndTorques) {
    GameObject* go = GameObject::Create("Puck");
    auto* rb = go->AddComponent<Rigidbody2D>();
    go->AddComponent<CircleCollider2D>()->set_radius(0.5f);
    rb->set_gravityScale(0);
    rb->set_mass(2);
    rb->set_angularDrag(0);

    // An impulse changes the velocity at once, without a step: 4 / 2 = 2 m/s.
    rb->AddForce({4, 0}, ForceMode2D::Impulse);  // dv = J / m
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
    // A plain force waits for the step: 100 / 2 * 0.02 = 1 m/s.
    rb->AddForce({0, 100});  // one step of F: dv = F / m * h
    Step(1);
    EXPECT_NEAR(rb->velocity().y, 100.0f / 2 * kStep, 1e-4f);

    const float inertia = rb->inertia();
    // Scaling by the inertia cancels it, leaving 1 rad/s; angularVelocity() reports degrees, hence
    // about 57.3.
    rb->AddTorque(inertia * 1.0f, ForceMode2D::Impulse);  // 1 rad/s
    EXPECT_NEAR(rb->angularVelocity(), Mathf::Rad2Deg, 1e-2f);
    // A force off the centre turns the body too.
    rb->set_angularVelocity(0);
    // The arm is taken from the current world centre, as the body has moved by now. An upward push
    // 1 m to its right gives a torque of 1 * 10, counter-clockwise and so positive.
    rb->AddForceAtPosition({0, 10}, rb->worldCenterOfMass() + Vector2{1, 0}, ForceMode2D::Impulse);
    EXPECT_GT(rb->angularVelocity(), 0.0f);
}

TEST_F(RigidbodyTest, TransformAndBodyStayInSyncBothWays) {
    GameObject* go = Box("Box", {0, 10});
    auto* rb = Body(go);
    rb->set_gravityScale(0);
    rb->set_velocity({1, 0});
    Step(50);
    EXPECT_NEAR(Pos(go).x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->position().x, 1.0f, 1e-4f);
    // Moving the transform teleports the body at the next step; the velocity stays.
    go->transform()->set_position({5, 10, 3});
    go->transform()->set_angle(30);
    Step(1);
    // The moved transform is read before the solver runs, so the same step also carries the body
    // on by 1 m/s * 0.02 s, to 5.02.
    EXPECT_NEAR(Pos(go).x, 5.0f + kStep, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);
    EXPECT_EQ(go->transform()->position().z, 3.0f);  // depth is not the solver's
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
    // Setting the body's pose moves the transform at once.
    rb->set_position({-2, 4});
    // No step follows: the transform must show both setters' values straight away.
    rb->set_rotation(-45);
    EXPECT_NEAR(Pos(go).x, -2.0f, 1e-5f);
    EXPECT_NEAR(go->transform()->angle(), -45.0f, 1e-4f);
}

// Kinematic, so neither gravity nor contacts move the crate and its pose changes only through the
// transform.
TEST_F(RigidbodyTest, AutoSyncMakesQueriesSeeMovedTransforms) {
    GameObject* go = Box("Crate", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    Step(1);
    go->transform()->set_position({10, 0, 0});
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);  // not synced yet
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
    // With this on, the next query first applies the pending transform move, so the old place is
    // empty and the new one is hit, without a step.
    Physics2D::set_autoSyncTransforms(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({10, 0}), nullptr);
    EXPECT_NEAR(Body(go)->position().x, 10.0f, 1e-5f);
    Physics2D::set_autoSyncTransforms(false);
    go->transform()->set_position({20, 0, 0});
    // With automatic syncing off again, this call alone brings the body to the new place.
    Physics2D::SyncTransforms();
    EXPECT_NE(Physics2D::OverlapPoint({20, 0}), nullptr);
}

// The barge slides 2 m and turns by about 20 degrees. A plain child would be carried along to
// roughly (0.29, 4.70) and turned too; a dynamic body has its own world pose, so its local pose
// has to be rewritten to cancel the parent's motion.
TEST_F(RigidbodyTest, DynamicChildOfMovingBodyKeepsItsOwnWorldPose) {
    GameObject* barge = Box("Barge", {0, 0}, {4, 1});
    Body(barge)->set_gravityScale(0);
    Body(barge)->set_velocity({2, 0});
    Body(barge)->set_angularVelocity(20);
    GameObject* piece = Box("Piece", {0, 5});
    Body(piece)->set_gravityScale(0);
    piece->transform()->SetParent(barge->transform(), true);
    Step(50);
    EXPECT_NEAR(Pos(barge).x, 2.0f, 1e-3f);
    EXPECT_NEAR(Pos(piece).x, 0.0f, 1e-3f);
    EXPECT_NEAR(Pos(piece).y, 5.0f, 1e-3f);
    EXPECT_NEAR(piece->transform()->angle(), 0.0f, 1e-2f);
    EXPECT_NEAR(Body(piece)->position().y, 5.0f, 1e-3f);
}

// Depth is not the solver's: a body two levels down, under parents that move, turn and scale
// depth, keeps the world depth it had while the solver moves it.
TEST_F(RigidbodyTest, ANestedBodyKeepsItsWorldDepthWhileItMoves) {
    GameObject* outer = GameObject::Create("Outer");
    outer->transform()->set_localPosition({0, 0, 1});
    outer->transform()->set_localScale({1, 1, 2});
    GameObject* rig = GameObject::Create("Rig", outer->transform());
    rig->transform()->set_localPosition({1, 2, 4});
    rig->transform()->set_localAngle(30);
    rig->transform()->set_localScale({1, 1, 0.5f});
    GameObject* piece = Box("Piece", {0, 0});
    piece->transform()->SetParent(rig->transform(), false);
    piece->transform()->set_localPosition({0.5f, 0.25f, 3});
    const float z = piece->transform()->position().z;
    // Worked from the inside out: 3 * 0.5 = 1.5, plus 4 is 5.5, times 2 is 11, plus 1 is 12. These
    // floats are exact, so the comparisons can be too.
    ASSERT_EQ(z, (3 * 0.5f + 4) * 2 + 1);
    Step(20);
    // The piece starts at about y = 2.47. Having dropped below 2, its pose was really written
    // back, so the depth check that follows means something.
    EXPECT_LT(Pos(piece).y, 2.0f);  // it fell
    EXPECT_EQ(piece->transform()->position().z, z);
}

// Bodies are written back as the transform's own world setters would write them, to the bit:
// pieces side by side under one turned, scaled and offset parent chain (they share its frame),
// and a body under one of those bodies (its parent was written earlier in the same step).
TEST_F(RigidbodyTest, NestedBodiesAreWrittenAsTheWorldSettersWouldWriteThem) {
    GameObject* outer = GameObject::Create("Outer");
    outer->transform()->set_localPosition({0.3f, -0.2f, 1});
    outer->transform()->set_localScale({1.5f, 0.8f, 2});
    GameObject* deck = GameObject::Create("Deck", outer->transform());
    deck->transform()->set_localPosition({1, 2, 4});
    deck->transform()->set_localAngle(30);
    deck->transform()->set_localScale({1, 1.25f, 0.5f});
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 3; ++i) {
        GameObject* piece = Box("Piece", {0, 0}, {0.4f, 0.4f});
        piece->transform()->SetParent(deck->transform(), false);
        piece->transform()->set_localPosition({-1.5f + 1.5f * static_cast<float>(i), 0.25f, 3});
        Body(piece)->set_velocity({0.5f * static_cast<float>(i), 1});
        // Spins of -40, 0 and 40 degrees per second, so that siblings sharing a parent differ in
        // both speed and turn.
        Body(piece)->set_angularVelocity(40.0f * static_cast<float>(i - 1));
        pieces.push_back(piece);
    }
    GameObject* rider = Box("Rider", {0, 0}, {0.2f, 0.2f});
    rider->transform()->SetParent(pieces[1]->transform(), false);
    rider->transform()->set_localPosition({0, 4, -1});
    Body(rider)->set_angularVelocity(-25);
    // Added after its parent pieces[1], the rider goes through the same checks as the others.
    pieces.push_back(rider);
    for (int step = 0; step < 12; ++step) {
        std::vector<float> z;
        // The depth is taken before the step, since writing a body back must keep the world depth
        // its transform had then.
        for (GameObject* p : pieces) z.push_back(p->transform()->position().z);
        Step(1);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << step << ", body " << i);
            Transform* tf = pieces[i]->transform();
            const Transform* parent = tf->parent();
            const Vector2 at = Body(pieces[i])->position();
            // The parent's pose is read after the step. For the rider that is a parent the solver
            // has just moved, so the values match only if the parent was written before its child.
            const Vector3 local = parent->InverseTransformPoint({at.x, at.y, z[i]});
            EXPECT_EQ(tf->localPosition().x, local.x);
            EXPECT_EQ(tf->localPosition().y, local.y);
            EXPECT_EQ(tf->localPosition().z, local.z);
            EXPECT_EQ(tf->localAngle(), Body(pieces[i])->rotation() - parent->angle());
        }
    }
    EXPECT_NE(Body(rider)->rotation(), 0.0f);  // the rider turned and fell with the rest
}

// Unlike a parent moved by the solver, one moved by hand takes its child bodies with it: the
// child's world x goes from 1 to 11, and the next step moves the body there.
TEST_F(RigidbodyTest, MovingAParentTransformCarriesChildBodiesAlong) {
    GameObject* rig = GameObject::Create("Rig");
    GameObject* a = Box("A", {1, 0});
    Body(a)->set_gravityScale(0);
    a->transform()->SetParent(rig->transform(), true);
    Step(1);
    rig->transform()->set_position({10, 0, 0});
    Step(1);
    EXPECT_NEAR(Body(a)->position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(Pos(a).x, 11.0f, 1e-4f);
}

// 25 moves of 0.04 m bring the pusher to x = 1 and its right side to 1.5. The crate, 0.5 from
// centre to side, must then be near x = 2; it started at 1.2, leaving a gap of 0.2.
TEST_F(RigidbodyTest, KinematicMovePositionPushesAndKeepsNoVelocity) {
    GameObject* pusher = Box("Pusher", {0, 0.5f}, {1, 1}, RigidbodyType2D::Kinematic);
    Floor(0);
    GameObject* crate = Box("Crate", {1.2f, 0.5f});
    Step(5);
    for (int i = 0; i < 25; ++i) {
        Body(pusher)->MovePosition(Body(pusher)->position() + Vector2{0.04f, 0});
        Step(1);
    }
    EXPECT_NEAR(Body(pusher)->position().x, 1.0f, 1e-3f);
    // The motion came from the requested targets, so no velocity may be left to carry the pusher
    // on.
    EXPECT_EQ(Body(pusher)->velocity(), Vector2(0, 0));
    EXPECT_GT(Pos(crate).x, 1.9f);  // pushed out of the way
    Body(pusher)->MoveRotation(90);
    Step(1);
    EXPECT_NEAR(Body(pusher)->rotation(), 90.0f, 1e-2f);
}

TEST_F(RigidbodyTest, SimulatedOffAndBodyTypesAndFreezeRotation) {
    Floor(0);
    GameObject* a = Box("A", {0, 2});
    // Switched off, the body neither falls nor is found by queries; switched on again, it falls
    // from where it stood.
    Body(a)->set_simulated(false);
    Step(20);
    EXPECT_EQ(Pos(a).y, 2.0f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), nullptr);
    Body(a)->set_simulated(true);
    Step(100);
    EXPECT_NEAR(Pos(a).y, 0.5f, 0.02f);

    GameObject* s = Box("S", {5, 3}, {1, 1}, RigidbodyType2D::Static);
    Step(20);
    EXPECT_EQ(Pos(s).y, 3.0f);
    // A body that began as static must get its mass when it turns dynamic, and start to fall.
    Body(s)->set_bodyType(RigidbodyType2D::Dynamic);
    EXPECT_EQ(Body(s)->mass(), 1.0f);
    Step(5);
    EXPECT_LT(Pos(s).y, 3.0f);

    GameObject* f = Box("F", {10, 1});
    Body(f)->set_freezeRotation(true);
    // A large impulse, yet the angle must stay exactly 0, not merely small.
    Body(f)->AddTorque(100, ForceMode2D::Impulse);
    Step(5);
    EXPECT_EQ(f->transform()->angle(), 0.0f);
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsFastBodyAtThinWall) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->set_position({5, 0, 0});
    wall->AddComponent<BoxCollider2D>()->set_size({0.05f, 4});
    GameObject* wall2 = GameObject::Create("Wall2");
    wall2->transform()->set_position({5, 10, 0});
    wall2->AddComponent<BoxCollider2D>()->set_size({0.05f, 4});
    GameObject* mover = GameObject::Create("Mover");
    auto* mrb = mover->AddComponent<Rigidbody2D>();
    mover->AddComponent<BoxCollider2D>()->set_size({0.2f, 0.2f});
    auto* target = Box("Target", {0, 10}, {0.2f, 0.2f});
    for (Rigidbody2D* rb : {mrb, Body(target)}) {
        rb->set_gravityScale(0);
        // 1.8 m per step: the box would stand at 3.6 after two steps and 5.4 after three, touching
        // the wall at neither, so a check of end poses alone would miss it.
        rb->set_velocity({90, 0});
        rb->set_collisionDetectionMode(CollisionDetectionMode2D::Continuous);
    }
    Step(10);
    EXPECT_LT(Pos(mover).x, 5.0f);
    EXPECT_LT(Pos(target).x, 5.0f);
}

TEST_F(RigidbodyTest, SleepAndWake) {
    Floor(0);
    GameObject* go = Box("Box", {0, 0.5f});
    // The box starts in its rest pose, so 1.2 s is enough for it to fall asleep.
    Step(60);
    EXPECT_TRUE(Body(go)->IsSleeping());
    Body(go)->WakeUp();
    EXPECT_FALSE(Body(go)->IsSleeping());
    Body(go)->Sleep();
    EXPECT_TRUE(Body(go)->IsSleeping());
    Body(go)->AddForce({0, 50}, ForceMode2D::Impulse);  // forces wake the body
    EXPECT_FALSE(Body(go)->IsSleeping());
}

// The same world run twice gives bit-identical poses.
TEST(PhysicsDeterminism, SameWorldTwiceIsBitIdentical) {
    auto run = [] {
        Log::SetConsole(false);
        // Local to the lambda, so the engine ends with each run and the next one starts from a
        // fresh world.
        Engine eng(Options());
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->set_position({0, -0.5f, 0});
        floor->AddComponent<BoxCollider2D>()->set_size({40, 1});
        for (int i = 0; i < 30; ++i) {
            GameObject* b = GameObject::Create("B" + std::to_string(i));
            // Six columns and five rows, by remainder and integer division. B29 is column 5, row
            // 4: x = 5.25 - 3 + 0.02 = 2.27, y = 0.5 + 4.4 = 4.9.
            b->transform()->set_position(
                {(i % 6) * 1.05f - 3.0f + 0.01f * (i % 3), 0.5f + (i / 6) * 1.1f, 0});
            b->transform()->set_angle(static_cast<float>(i % 5));
            b->AddComponent<Rigidbody2D>()->set_mass(1.0f + 0.1f * i);
            if (i % 2)
                b->AddComponent<BoxCollider2D>()->set_size({0.9f, 0.9f});
            else
                b->AddComponent<CircleCollider2D>()->set_radius(0.45f);
        }
        // Ties the last body, in the top row, to the first, in the bottom row, so that a joint is
        // solved along with the contacts.
        auto* j = GameObject::Find("B29")->AddComponent<DistanceJoint2D>();
        j->set_connectedBody(GameObject::Find("B0")->GetComponent<Rigidbody2D>());
        for (int s = 0; s < 300; ++s) eng.Frame(kStep);
        // Poses are copied out as plain floats, x, y and angle for each body, so they outlast the
        // engine.
        std::vector<float> out;
        for (int i = 0; i < 30; ++i) {
            Transform* t = GameObject::Find("B" + std::to_string(i))->transform();
            out.push_back(t->position().x);
            out.push_back(t->position().y);
            out.push_back(t->angle());
        }
        return out;
    };
    // The first run is over before the second begins, so the two engines never exist together.
    const std::vector<float> a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    // Comparing bytes is stricter than ==: even 0 and -0 would count as different.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace physics_test
