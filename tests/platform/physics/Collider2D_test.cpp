/*
 * Builds small scenes with the fixture's helpers, steps the simulation and checks how 2D colliders
 * behave in it. The tests cover which body a collider belongs to, its bounds, contacts and point
 * queries, and changes made to shape, material or trigger flag while the scene runs. Some changes
 * are checked straight after the call and others only after a Step, and that difference is part of
 * what is tested. Distances are chosen so that the expected resting heights and edges follow from
 * simple sums.
 */
#include "platform/physics/Collider2D.h"

#include <cmath>

#include "platform/physics/PhysicsTestUtil.h"

namespace physics_test {
namespace {

using ColliderTest = PhysicsTest;

TEST_F(ColliderTest, AttachesToTheNearestBodyAtOrAboveAndRechoosesWhenBodiesComeAndGo) {
    GameObject* ship = GameObject::Create("Ship");
    auto* shipRb = ship->AddComponent<Rigidbody2D>();
    GameObject* deck = GameObject::Create("Deck", ship->transform());
    GameObject* crate = GameObject::Create("Crate", deck->transform());
    crate->transform()->set_localPosition({2, 1, 0});
    auto* box = crate->AddComponent<BoxCollider2D>();
    EXPECT_EQ(box->attachedRigidbody(), shipRb);
    // The crate's box is the ship's only shape, so the centre of mass lies at the crate's offset,
    // two levels down the hierarchy.
    EXPECT_NEAR(shipRb->centerOfMass().x, 2.0f, 1e-5f);

    auto* crateRb = crate->AddComponent<Rigidbody2D>();  // a body at the collider's own object wins
    EXPECT_EQ(box->attachedRigidbody(), crateRb);
    EXPECT_EQ(shipRb->attachedColliderCount(), 0);
    EXPECT_EQ(crateRb->attachedColliderCount(), 1);

    // Destroyed at once rather than later, and no Step follows: the collider must choose its next
    // body within this call.
    Object::DestroyImmediate(crateRb);  // back to the ship
    EXPECT_EQ(box->attachedRigidbody(), shipRb);
    shipRb->set_enabled(false);  // no body left: a static collider where it stands
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    // The box is still found at its old place, so losing its body did not remove it from the
    // world.
    EXPECT_EQ(Physics2D::OverlapPoint({2, 1}), box);
    shipRb->set_enabled(true);
    EXPECT_EQ(box->attachedRigidbody(), shipRb);

    // Moving the collider's object out from under the body makes it static again.
    crate->transform()->SetParent(nullptr, true);
    // The new parent is checked after a step, whereas the body changes above had to show at once.
    Step(1);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

TEST_F(ColliderTest, BoundsComeFromTheShapeItself) {
    GameObject* go = GameObject::Create("Plate");
    go->transform()->set_position({3, 4, 2});
    go->transform()->set_angle(90);
    go->transform()->set_localScale({2, 1, 1});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->set_size({2, 1});
    // The offset is scaled and turned with the object: 0.5 * 2 = 1 along its x axis, which at 90
    // degrees points up, so the centre moves from y 4 to 5.
    box->set_offset({0.5f, 0});
    const Bounds b = box->bounds();
    // 4 x 1 after the scale, turned upright, its centre 1 unit up from the object.
    EXPECT_NEAR(b.center.x, 3.0f, 1e-4f);
    EXPECT_NEAR(b.center.y, 5.0f, 1e-4f);
    // The shape is flat, so its depth is taken from the object's transform.
    EXPECT_EQ(b.center.z, 2.0f);
    EXPECT_NEAR(b.size.x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.size.y, 4.0f, 1e-4f);
    EXPECT_NEAR(b.min().y, 3.0f, 1e-4f);

    auto* circle = GameObject::Create("Ball")->AddComponent<CircleCollider2D>();
    circle->set_radius(0.75f);
    EXPECT_NEAR(circle->bounds().size.x, 1.5f, 1e-5f);
    // The scaled shape is what collides.
    EXPECT_NE(Physics2D::OverlapPoint({3, 6.9f}), nullptr);
    // The upright box is 4 tall around y 5 and so ends at 7: the point at 6.9 hits and this one
    // misses.
    EXPECT_EQ(Physics2D::OverlapPoint({3, 7.1f}), nullptr);
}

TEST_F(ColliderTest, CircleRadiusChangesAtRunTime) {
    Floor(0);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->set_position({0, 0.5f, 0});
    ball->AddComponent<Rigidbody2D>();
    auto* circle = ball->AddComponent<CircleCollider2D>();
    Step(30);
    EXPECT_NEAR(Pos(ball).y, 0.5f, 0.02f);
    // The larger circle now reaches 1 unit into the floor; the solver has to push it out until its
    // centre rests one radius up.
    circle->set_radius(1.5f);
    Step(60);
    EXPECT_NEAR(Pos(ball).y, 1.5f, 0.03f);
    Log::StartCapture();
    // A negative radius is refused with an error that names the object, and the old value stays.
    circle->set_radius(-1);
    EXPECT_TRUE(Log::CapturedContains("Ball", LogLevel::Error));
    Log::StopCapture();
    EXPECT_EQ(circle->radius(), 1.5f);
}

TEST_F(ColliderTest, MaterialSwapTakesEffectOnExistingContacts) {
    GameObject* floor = Floor(0);
    auto* floorCol = floor->GetComponent<Collider2D>();
    // The first number is friction and the second bounciness.
    floorCol->set_sharedMaterial({0, 0});
    GameObject* sled = Box("Sled", {0, 0.125f}, {2, 0.25f});  // flat, so it cannot tip over
    sled->GetComponent<Collider2D>()->set_sharedMaterial({0, 0});
    Step(10);
    Body(sled)->set_velocity({5, 0});
    Step(20);
    EXPECT_NEAR(Body(sled)->velocity().x, 5.0f, 0.01f);  // ice
    // The contact must already exist here, or the swap below would only be tested on a new one.
    ASSERT_TRUE(sled->GetComponent<Collider2D>()->IsTouching(floorCol));
    floorCol->set_sharedMaterial({1, 0});
    // Both sides are changed, so the outcome does not hang on how two different frictions are
    // combined.
    sled->GetComponent<Collider2D>()->set_sharedMaterial({1, 0});
    Step(40);
    EXPECT_NEAR(Body(sled)->velocity().magnitude(), 0.0f, 0.01f);  // the touching contact felt the change
    EXPECT_EQ(floorCol->friction(), 1.0f);
}

TEST_F(ColliderTest, BouncinessBouncesBack) {
    GameObject* floor = Floor(0);
    floor->GetComponent<Collider2D>()->set_sharedMaterial({0.4f, 1});
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->set_position({0, 3, 0});
    ball->AddComponent<Rigidbody2D>()->set_angularDrag(0);
    ball->AddComponent<CircleCollider2D>()->set_sharedMaterial({0.4f, 1});
    float top = 0;
    Step(50);  // lands at about 0.75 s
    // The peak is only tracked after the landing; from the start it would record the drop height
    // of 3 and pass without a bounce.
    for (int i = 0; i < 60; ++i) {
        Step(1);
        top = std::max(top, Pos(ball).y);
    }
    // Below the drop height of 3, which leaves room for some loss in the bounce.
    EXPECT_GT(top, 2.5f);
}

TEST_F(ColliderTest, TriggerFlagTogglesAtRunTime) {
    GameObject* floor = Floor(0);
    GameObject* box = Box("Box", {0, 0.5f});
    auto* rec = box->AddComponent<Recorder>();
    Step(20);
    EXPECT_EQ(rec->collisionEnter, 1);
    floor->GetComponent<Collider2D>()->set_isTrigger(true);
    EXPECT_EQ(rec->collisionExit, 1);  // the solid contact ended at once
    // Enough steps for the box to sink right through the surface at y 0; passing through must
    // count as one trigger entry, not one per step.
    Step(30);
    EXPECT_LT(Pos(box).y, -0.5f);  // falls through
    EXPECT_EQ(rec->triggerEnter, 1);
}

TEST_F(ColliderTest, EdgeColliderIsSolidFromBothSides) {
    GameObject* line = GameObject::Create("Line");
    line->AddComponent<EdgeCollider2D>()->set_points({{-5, 0}, {0, 0}, {5, 0.5f}});
    GameObject* above = Box("Above", {-2, 2}, {0.5f, 0.5f});
    GameObject* below = Box("Below", {-2, -1}, {0.5f, 0.5f});
    // Reversed gravity lifts this box against the line from below.
    Body(below)->set_gravityScale(-1);
    Step(100);
    // Both boxes are 0.5 tall and meet the flat part of the line at y 0, so their centres stop
    // 0.25 above and below it.
    EXPECT_NEAR(Pos(above).y, 0.25f, 0.03f);
    EXPECT_NEAR(Pos(below).y, -0.25f, 0.03f);
    EXPECT_EQ(line->GetComponent<EdgeCollider2D>()->edgeCount(), 2);
    Log::StartCapture();
    // One bad point refuses the whole list, so the three earlier points remain.
    line->GetComponent<EdgeCollider2D>()->set_points({{0, 0}, {NAN, 1}});
    EXPECT_TRUE(Log::CapturedContains("non-finite", LogLevel::Error));
    Log::StopCapture();
    EXPECT_EQ(line->GetComponent<EdgeCollider2D>()->pointCount(), 3);
}

TEST_F(ColliderTest, StaticCollidersFollowTheirTransformAndChildShapesFollowTheirs) {
    GameObject* wall = GameObject::Create("Wall");
    auto* wallBox = wall->AddComponent<BoxCollider2D>();
    Step(1);
    wall->transform()->set_position({10, 0, 0});
    // The queries run after a step, by which time the wall must be gone from the old place and
    // found at the new one.
    Step(1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), wallBox);

    GameObject* boat = GameObject::Create("Boat");
    auto* rb = boat->AddComponent<Rigidbody2D>();
    // Without gravity the boat stays at the origin, so the mast's local positions are also the
    // world points queried below.
    rb->set_gravityScale(0);
    GameObject* mast = GameObject::Create("Mast", boat->transform());
    auto* mastBox = mast->AddComponent<BoxCollider2D>();
    mastBox->set_size({0.2f, 2});
    mast->transform()->set_localPosition({0, 3, 0});
    Step(1);
    // The mast is 2 tall around y 3 and spans 2 to 4, so this point lies inside it.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 3.5f}), mastBox);
    EXPECT_NEAR(rb->centerOfMass().y, 3.0f, 1e-4f);
    mast->transform()->set_localScale({1, 2, 1});  // scaled in place: 4 tall
    Step(1);
    // Doubled in height it spans 1 to 5; this point was above the old top at 4 and hits only if
    // the shape was rebuilt.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 4.8f}), mastBox);
}

TEST_F(ColliderTest, TouchingTestsAndPointOverlap) {
    Floor(0);
    GameObject* a = Box("A", {0, 0.5f});
    GameObject* b = Box("B", {3, 0.5f});
    // Puts the two resting boxes on different layers, so the floor touches both layers while the
    // first box, 3 units away, does not touch layer 8.
    b->set_layer(8);
    // Starts high enough to be still falling after five steps, as the case that touches nothing.
    GameObject* c = Box("C", {0, 5});
    Step(5);
    auto* ca = a->GetComponent<Collider2D>();
    auto* floor = GameObject::Find("Floor")->GetComponent<Collider2D>();
    EXPECT_TRUE(ca->IsTouching(floor));
    EXPECT_TRUE(floor->IsTouching(ca));
    EXPECT_TRUE(Physics2D::IsTouching(ca, floor));
    EXPECT_FALSE(c->GetComponent<Collider2D>()->IsTouching(floor));
    // The argument is a mask with one bit per layer, not a layer number.
    EXPECT_TRUE(floor->IsTouchingLayers(1 << 8));
    EXPECT_TRUE(floor->IsTouchingLayers(1 << 0));
    EXPECT_FALSE(ca->IsTouchingLayers(1 << 8));
    EXPECT_TRUE(Body(a)->IsTouching(floor));
    // The first box spans -0.5 to 0.5 in x, so 0.4 is inside and 0.6 is outside.
    EXPECT_TRUE(ca->OverlapPoint({0.4f, 0.9f}));
    EXPECT_FALSE(ca->OverlapPoint({0.6f, 0.9f}));
    // Disabling ends contacts and point hits at once, with no step in between.
    ca->set_enabled(false);
    EXPECT_FALSE(ca->IsTouching(floor));
    EXPECT_FALSE(ca->OverlapPoint({0, 0.5f}));
}

}  // namespace
}  // namespace physics_test
