/*
 * Follows contacts, triggers, layers and breaking joints through whole runs of the world and
 * checks which callbacks arrive, how often and in what order. Recorders on the objects gather the
 * events while Step runs, and the tests read them afterwards. Many tests change the world from
 * inside a callback, or between steps while bodies sleep, and then check that counts, exits and
 * joints still agree. Objects that may be destroyed on the way are watched through Ref, which
 * turns empty when its object is gone.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "platform/physics/PhysicsTestUtil.h"

namespace physics_test {
namespace {

// ---- triggers over a pass-through ----

enum class Interrupt { None, DisableCollider, DeactivateObject, DestroyObject, DestroyImmediate };

struct PassCase {
    const char* name;
    Interrupt interrupt;
    friend void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
};

class TriggerPassTest : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

// The mover overlaps the gate for 1.5 units, about 15 steps of 0.1: one enter and then some 14
// stays. The interrupted runs cut this short at the third stay, yet each must still end with
// exactly one exit.
TEST_P(TriggerPassTest, EnterStayExitCounts) {
    const PassCase pc = GetParam();
    GameObject* gate = GameObject::Create("Gate");
    auto* trigger = gate->AddComponent<BoxCollider2D>();
    trigger->set_isTrigger(true);
    auto* gateRec = gate->AddComponent<Recorder>();

    GameObject* mover = Box("Mover", {-3, 0}, {0.5f, 0.5f});
    auto* moverRec = mover->AddComponent<Recorder>();
    Body(mover)->set_gravityScale(0);
    Body(mover)->set_velocity({5, 0});  // 0.1 per step; overlapping while |x| < 0.75

    if (pc.interrupt != Interrupt::None) {
        Ref<GameObject> gateRef(gate);
        // gateRef is captured by copy because the local one ends with this block, long before Step
        // calls the hook. The names captured by reference live until the end of the test.
        moverRec->onTriggerStay = [&, gateRef](Collider2D*) {
            // Acts on the third stay only, and not at all if the gate is already gone.
            if (moverRec->triggerStay != 3 || !gateRef) return;
            switch (pc.interrupt) {
                case Interrupt::DisableCollider:
                    trigger->set_enabled(false);
                    break;
                case Interrupt::DeactivateObject:
                    gateRef->SetActive(false);
                    break;
                case Interrupt::DestroyObject:
                    Object::Destroy(gateRef.get());
                    break;
                case Interrupt::DestroyImmediate:
                    Object::DestroyImmediate(gateRef.get());
                    break;
                case Interrupt::None:
                    break;
            }
        };
    }
    Step(60);

    EXPECT_EQ(moverRec->triggerEnter, 1);
    EXPECT_EQ(moverRec->triggerExit, 1);
    EXPECT_EQ(moverRec->collisionEnter, 0);  // a trigger never collides
    // Sixty steps of 0.1 carry the mover from -3 to 3 with its speed unchanged, as a trigger does
    // not push.
    EXPECT_NEAR(Pos(mover).x, -3 + 60 * 0.1f, 1e-3f);
    ASSERT_FALSE(moverRec->events.empty());
    EXPECT_EQ(moverRec->events.front(), "tenter:Gate");
    // In the destroy cases too, the exit still names the gate, so its name has to be readable
    // while that callback runs.
    EXPECT_EQ(moverRec->events.back(), "texit:Gate");
    if (pc.interrupt == Interrupt::None) {
        // Stay every step between the enter step and the exit step.
        EXPECT_GE(moverRec->triggerStay, 13);
        EXPECT_LE(moverRec->triggerStay, 15);
        EXPECT_EQ(gateRec->triggerEnter, 1);
        EXPECT_EQ(gateRec->triggerStay, moverRec->triggerStay);
        EXPECT_EQ(gateRec->triggerExit, 1);
        EXPECT_EQ(gateRec->events.front(), "tenter:Mover");
    } else {
        EXPECT_EQ(moverRec->triggerStay, 3);  // nothing after the interruption
    }
    // Apart from the plain run, gateRec is read only here: destroying the gate takes its Recorder
    // along.
    if (pc.interrupt == Interrupt::DisableCollider) {
        EXPECT_EQ(gateRec->triggerExit, 1);  // its object is still active and hears the exit
        trigger->set_enabled(true);          // re-enabling far away starts nothing
        Step(2);
        EXPECT_EQ(moverRec->triggerEnter, 1);
    }
}

// The last argument builds each test's name from PassCase::name, so these must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, TriggerPassTest,
                         ::testing::Values(PassCase{"plain", Interrupt::None},
                                           PassCase{"disable_collider", Interrupt::DisableCollider},
                                           PassCase{"deactivate", Interrupt::DeactivateObject},
                                           PassCase{"destroy", Interrupt::DestroyObject},
                                           PassCase{"destroy_immediate", Interrupt::DestroyImmediate}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TriggerStaysEveryStepWhileOverlappingEvenAtRest) {
    GameObject* zone = GameObject::Create("Zone");
    auto* t = zone->AddComponent<BoxCollider2D>();
    t->set_size({4, 4});
    t->set_isTrigger(true);
    Floor(-1);
    GameObject* crate = Box("Crate", {0, -0.5f});
    auto* rec = crate->AddComponent<Recorder>();
    Step(120);  // the crate falls asleep on the floor inside the zone
    EXPECT_TRUE(Body(crate)->IsSleeping());
    EXPECT_EQ(rec->triggerEnter, 1);
    // Of 120 steps the first is the enter and each of the other 119 a stay, including those spent
    // asleep. Collision stays differ: they stop when the body sleeps.
    EXPECT_EQ(rec->triggerStay, 119);
    EXPECT_TRUE(t->IsTouching(crate->GetComponent<Collider2D>()));
}

// Box2D does not update a contact when neither body is awake and moving, and here one side is
// static and the other asleep. Moving the trigger by its transform must still bring about the
// enter and, later, the exit.
TEST_F(PhysicsTest, MovedStaticTriggerFindsAndLeavesASleepingBody) {
    Floor(0);
    GameObject* crate = Box("Crate", {0, 0.5f});
    auto* rec = crate->AddComponent<Recorder>();
    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->set_position({10, 0.5f, 0});
    zone->AddComponent<BoxCollider2D>()->set_isTrigger(true);
    Step(100);
    // Without a sleeping crate the rest would prove nothing, so the test stops here if it is
    // awake.
    ASSERT_TRUE(Body(crate)->IsSleeping());
    zone->transform()->set_position({0, 0.5f, 0});  // moved by code onto the sleeping crate
    Step(3);
    EXPECT_EQ(rec->triggerEnter, 1);
    zone->transform()->set_position({10, 0.5f, 0});
    Step(3);
    EXPECT_EQ(rec->triggerExit, 1);
}

// ---- collisions ----

TEST_F(PhysicsTest, CollisionOfBodyDroppedFromKnownHeight) {
    GameObject* floor = Floor(0);
    auto* floorRec = floor->AddComponent<Recorder>();
    const float h = 2.0f;
    // h is the gap under the box, whose centre is half a unit higher.
    GameObject* box = Box("Box", {0, h + 0.5f});
    auto* rec = box->AddComponent<Recorder>();
    Step(60);
    ASSERT_TRUE(rec->hasEnter);
    ASSERT_TRUE(floorRec->hasEnter);
    // The speed after falling h is sqrt(2 * 9.81 * 2), about 6.26. The 5% allowed, about 0.31,
    // leaves room for the fall being worked out in steps.
    const float expected = std::sqrt(2 * 9.81f * h);
    const Collision2D& c = rec->firstEnter;
    EXPECT_NEAR(c.relativeVelocity.y, expected, expected * 0.05f);  // the floor rushing up at the box
    EXPECT_NEAR(c.relativeVelocity.x, 0.0f, 1e-3f);
    // The relative velocity is the other side's minus one's own: 0 - (-6.26) for the box, and the
    // opposite sign for the floor.
    EXPECT_NEAR(floorRec->firstEnter.relativeVelocity.y, -expected, expected * 0.05f);
    // collider is the one that was hit, and otherCollider belongs to the object receiving the
    // report. The floor has no body, hence the null rigidbody below.
    EXPECT_EQ(c.collider, floor->GetComponent<Collider2D>());
    EXPECT_EQ(c.otherCollider, box->GetComponent<Collider2D>());
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.otherRigidbody, Body(box));
    EXPECT_EQ(c.gameObject, floor);
    EXPECT_EQ(c.transform, floor->transform());
    EXPECT_EQ(c.contactCount, 2);
    for (int i = 0; i < c.contactCount; ++i) {
        EXPECT_NEAR(c.GetContact(i).normal.y, 1.0f, 1e-4f);  // from the floor towards the box
        // The box moves about 0.125 in the step in which it lands, so the contact point may lie
        // that far from the surface.
        EXPECT_NEAR(c.GetContact(i).point.y, 0.0f, 0.15f);
    }
    EXPECT_NEAR(floorRec->firstEnter.GetContact(0).normal.y, -1.0f, 1e-4f);
    EXPECT_EQ(rec->collisionEnter, 1);
    EXPECT_GT(rec->collisionStay, 0);
    EXPECT_EQ(rec->collisionExit, 0);
}

TEST_F(PhysicsTest, StayStopsWhileAsleepAndExitFollowsALift) {
    Floor(0);
    GameObject* box = Box("Box", {0, 0.5f});
    auto* rec = box->AddComponent<Recorder>();
    Step(100);
    ASSERT_TRUE(Body(box)->IsSleeping());
    const int stays = rec->collisionStay;
    Step(20);
    EXPECT_EQ(rec->collisionStay, stays);
    // Marks where the new events begin, so that the enter from the first landing is not found
    // below.
    const std::size_t before = rec->events.size();
    // Setting a velocity wakes the box. It is back on the floor after roughly 0.4 s, within the
    // 1.2 s stepped here.
    Body(box)->set_velocity({0, 2});
    Step(60);
    EXPECT_EQ(rec->collisionExit, 1);
    std::vector<std::string> after(rec->events.begin() + static_cast<std::ptrdiff_t>(before),
                                   rec->events.end());
    auto exitAt = std::find(after.begin(), after.end(), "exit:Floor");
    ASSERT_NE(exitAt, after.end());
    // Searching from the exit onwards proves the order: the second enter came after the box had
    // left.
    EXPECT_NE(std::find(exitAt, after.end(), "enter:Floor"), after.end());  // it landed again
}

// The three boxes start at the same height and land in the same step. Going by place or by name
// would put A first; only the order of creation gives C, A, B.
TEST_F(PhysicsTest, ReportsGoOutInCreationOrderNotPlaceOrPointerOrder) {
    GameObject* floor = Floor(0);
    auto* rec = floor->AddComponent<Recorder>();
    Box("C", {4, 1});
    Box("A", {-4, 1});
    Box("B", {0, 1});
    Step(40);
    ASSERT_GE(rec->events.size(), 3u);
    EXPECT_EQ(rec->events[0], "enter:C");
    EXPECT_EQ(rec->events[1], "enter:A");
    EXPECT_EQ(rec->events[2], "enter:B");
}

TEST_F(PhysicsTest, ChildColliderReportsToItsObjectAndToTheBodyObject) {
    Floor(0);
    GameObject* hull = GameObject::Create("Hull");
    hull->transform()->set_position({0, 2, 0});
    hull->AddComponent<Rigidbody2D>();
    auto* hullRec = hull->AddComponent<Recorder>();
    GameObject* keel = GameObject::Create("Keel", hull->transform());
    // The keel's centre is 0.5 below the hull and its half height is 0.25, so the hull comes to
    // rest at y = 0.75.
    keel->transform()->set_localPosition({0, -0.5f, 0});
    keel->AddComponent<BoxCollider2D>()->set_size({2, 0.5f});
    auto* keelRec = keel->AddComponent<Recorder>();
    Step(60);
    EXPECT_EQ(hullRec->collisionEnter, 1);
    EXPECT_EQ(keelRec->collisionEnter, 1);
    // The collider is the child's, while the body is the parent's.
    EXPECT_EQ(hullRec->firstEnter.otherCollider, keel->GetComponent<Collider2D>());
    EXPECT_EQ(hullRec->firstEnter.otherRigidbody, hull->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(Pos(hull).y, 0.25f + 0.5f, 0.03f);
}

// Reports nobody listens to are not sent, but the contact's state goes on: a listener added
// to a resting box, on its own object or on the body's object above a child collider, hears
// the stays from the next step, no second enter, and the exit when the box is lifted off.
class LateListener : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

// Overrides no callback, so the box carries a component of its own and still nobody listens.
class Deaf : public Component {};

// Listens to collisions only (the trigger callbacks stay the base ones).
class StayCounter : public Component {
  public:
    int stays = 0, enters = 0, exits = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
    void OnCollisionExit2D(const Collision2D&) override { ++exits; }
};

TEST_P(LateListener, HearsStaysAndTheExitOfAContactThatBeganUnheard) {
    const bool onChild = GetParam();
    Floor(0);
    GameObject* box = GameObject::Create("Box");
    box->transform()->set_position({0, 1, 0});
    box->AddComponent<Rigidbody2D>();
    GameObject* shape = box;
    if (onChild) shape = GameObject::Create("Shape", box->transform());
    shape->AddComponent<BoxCollider2D>();
    box->AddComponent<Deaf>();
    // The box lands after about 0.32 s, some 16 steps, so it is at rest on the floor well before
    // the loop ends.
    for (int i = 0; i < 30; ++i) {
        Step(1);
        // Only the sideways speed is forced; y is passed back as it was, so that gravity and the
        // floor still act.
        Body(box)->set_velocity({0.3f, Body(box)->velocity().y});  // kept awake while it rests
    }
    // The contact is counted even though no component has heard of it yet.
    ASSERT_EQ(world().touchingPairCount(), 1);
    // Added to the body's object in both cases, so with the collider on a child the reports have
    // to travel up to it.
    auto* late = box->AddComponent<StayCounter>();
    for (int i = 0; i < 5; ++i) {
        Step(1);
        Body(box)->set_velocity({0.3f, Body(box)->velocity().y});
    }
    EXPECT_EQ(late->enters, 0);
    EXPECT_EQ(late->stays, 5);
    Body(box)->set_velocity({0, 4});
    Step(5);
    EXPECT_EQ(late->exits, 1);
}

INSTANTIATE_TEST_SUITE_P(Physics, LateListener, ::testing::Bool(), [](const auto& info) {
    return info.param ? "ColliderOnAChild" : "ColliderOnTheBody";
});

TEST_F(PhysicsTest, DestroyingABodyWithJointsAndContactsInsideACallbackIsSafe) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        eng.reset();
        eng = std::make_unique<Engine>(Options());
        GameObject* floor = Floor(0);
        auto* floorRec = floor->AddComponent<Recorder>();
        // The two boxes stand 0.1 apart, and A's anchor at 0.55 puts the hinge midway between them
        // at x = 0.
        GameObject* a = Box("A", {-0.55f, 1});
        GameObject* b = Box("B", {0.55f, 1});
        auto* hinge = a->AddComponent<HingeJoint2D>();
        hinge->set_anchor({0.55f, 0});
        hinge->set_connectedBody(Body(b));
        ASSERT_TRUE(hinge->isBuilt());
        Ref<Rigidbody2D> bodyB(Body(b));
        Ref<GameObject> objB(b);
        // The hook captures this pass's locals by reference, so no step may run once the loop body
        // has ended.
        floorRec->onCollisionEnter = [&](const Collision2D& c) {
            // The floor also hears A land; only B's landing sets off the destruction.
            if (c.gameObject != objB.get()) return;
            if (immediate)
                Object::DestroyImmediate(objB.get());
            else
                Object::Destroy(objB.get());
        };
        Step(1);
        Step(40);
        EXPECT_FALSE(bodyB);
        EXPECT_FALSE(objB);
        // The joint lives on with A and must read its lost partner as null rather than keep the
        // old pointer.
        EXPECT_EQ(hinge->connectedBody(), nullptr);
        EXPECT_FALSE(hinge->isBuilt());  // the connected body is gone: the joint waits
        // Only A's body is left, since the floor is a collider without a body.
        EXPECT_EQ(world().bodyCount(), 1);
        EXPECT_NEAR(Pos(a).y, 0.5f, 0.05f);
        EXPECT_TRUE(IsFinite(Pos(a)));
    }
}

TEST_F(PhysicsTest, HandlersMayDestroyTheirOwnObjectAndTheOther) {
    Floor(0);
    GameObject* a = Box("A", {0, 1});
    auto* rec = a->AddComponent<Recorder>();
    Ref<GameObject> self(a);
    rec->onCollisionEnter = [&](const Collision2D& c) {
        Object::DestroyImmediate(c.gameObject);  // the floor
        // The hook's own object goes last, because rec and the hook itself belong to it.
        Object::DestroyImmediate(self.get());
    };
    Step(60);
    EXPECT_FALSE(self);
    EXPECT_EQ(world().colliderCount(), 0);
    // With both colliders gone, the pair that was just being reported must be gone too.
    EXPECT_EQ(world().touchingPairCount(), 0);
}

// ---- layers ----

TEST_F(PhysicsTest, LayerNamesAndMasksComeFromData) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    const int cargo = LayerMask::NameToLayer("CargoItem");
    // A missing layer gives -1, and shifting by that below would be undefined, so the test stops
    // here.
    ASSERT_GE(cargo, 0);
    EXPECT_EQ(LayerMask::LayerToName(cargo), "CargoItem");
    EXPECT_EQ(LayerMask::GetMask("CargoItem"), 1 << cargo);
    EXPECT_EQ(LayerMask::GetMask("Default", "CargoItem"), 1 | (1 << cargo));
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    // An int mask has room for layers 0 to 31, so 40 has no name.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    Log::StartCapture();
    // An unknown name adds no bit to the mask and is logged as an error.
    EXPECT_EQ(LayerMask::GetMask("NoSuchLayer"), 0);
    EXPECT_TRUE(Log::CapturedContains("NoSuchLayer", LogLevel::Error));
    Log::StopCapture();
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughAndALayerChangeRefilters) {
    Floor(0);
    GameObject* low = Box("Low", {0, 0.5f});
    low->set_layer(8);
    Physics2D::IgnoreLayerCollision(8, 9);
    // The rule holds for the pair whichever way round the layers are given.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(8) & (1 << 9), 0);
    GameObject* ghost = Box("Ghost", {0, 3});
    ghost->set_layer(9);
    Step(100);
    EXPECT_NEAR(Pos(ghost).y, 0.5f, 0.05f);  // fell through Low onto the floor

    // A layer change takes effect at the next step.
    GameObject* top = Box("Top", {0, 4});
    top->set_layer(9);
    // Ten steps drop the box only about 0.2, so it is still well above the others when its layer
    // changes.
    Step(10);
    top->set_layer(0);
    Step(100);
    // Low and Ghost share the same place with their tops at y = 1, so the box should settle near
    // 1.5; falling through both would leave it at 0.5.
    EXPECT_GT(Pos(top).y, 1.2f);  // rests on Low and Ghost
    Physics2D::IgnoreLayerCollision(8, 9, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
}

// ---- joints breaking ----

struct BreakCase {
    float mass;
    float breakForce;
    bool breaks;
    friend void PrintTo(const BreakCase& c, std::ostream* os) {
        *os << "mass " << c.mass << " break force " << c.breakForce << (c.breaks ? " breaks" : " holds");
    }
};
class JointBreakTest : public PhysicsTest, public ::testing::WithParamInterface<BreakCase> {};

// The rope is 1 long and the weight starts exactly 1 below its anchor, so it is taut at once and
// carries mass * 9.81. A broken rope has 0.6 s to let the weight fall, about 1.7 units, which is
// past the -1 checked.
TEST_P(JointBreakTest, BreaksOnlyAboveItsForceAndTellsOnce) {
    const BreakCase bc = GetParam();
    GameObject* weight = Box("Weight", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic, bc.mass);
    auto* rec = weight->AddComponent<Recorder>();
    auto* rope = weight->AddComponent<DistanceJoint2D>();  // to the world, 1 above
    rope->set_autoConfigureConnectedAnchor(false);
    rope->set_connectedAnchor({0, 1});
    rope->set_autoConfigureDistance(false);
    rope->set_distance(1);
    rope->set_breakForce(bc.breakForce);
    Ref<DistanceJoint2D> ropeRef(rope);
    Step(30);
    if (bc.breaks) {
        EXPECT_EQ(rec->jointBreaks, 1);
        // rope is used here only as an address to compare; the joint behind it no longer exists.
        EXPECT_EQ(rec->brokenJoint, rope);
        EXPECT_GT(rec->brokenForce.magnitude(), bc.breakForce);
        EXPECT_FALSE(ropeRef);            // destroyed after the callback
        EXPECT_LT(Pos(weight).y, -1.0f);  // falling free
    } else {
        EXPECT_EQ(rec->jointBreaks, 0);
        ASSERT_TRUE(ropeRef);
        EXPECT_NEAR(rope->reactionForce().magnitude(), bc.mass * 9.81f, bc.mass * 0.2f);
        EXPECT_NEAR(Pos(weight).y, 0.0f, 0.02f);
    }
}

// The loads are 9.81, 19.62, 13.73 and 16.68 against a break force of 15, so the middle two cases
// close in on it from both sides. With a break force of 0 the plain weight is enough.
INSTANTIATE_TEST_SUITE_P(Table, JointBreakTest,
                         ::testing::Values(BreakCase{1, 15, false}, BreakCase{2, 15, true},
                                           BreakCase{1.4f, 15, false}, BreakCase{1.7f, 15, true},
                                           BreakCase{1, 0, true}));

TEST_F(PhysicsTest, BreakTorqueBreaksAWeldUnderALever) {
    GameObject* arm = Box("Arm", {1, 0}, {2, 0.2f});
    auto* weld = arm->AddComponent<FixedJoint2D>();  // welded to the world at its left end
    // The arm's centre is 1 unit from the anchor, so a weight of 9.81 on that lever makes the
    // torque of 9.81, almost twice the limit.
    weld->set_anchor({-1, 0});
    weld->set_breakTorque(5);  // the arm's weight makes 9.81 at the hinge
    auto* rec = arm->AddComponent<Recorder>();
    Step(5);
    EXPECT_EQ(rec->jointBreaks, 1);
    EXPECT_EQ(rec->brokenJoint, weld);
    // The sign tells only which way the arm pulls, so the size is compared.
    EXPECT_GT(std::fabs(rec->brokenTorque), 5.0f);
}

// ---- counters and teardown ----

TEST_F(PhysicsTest, WorldCountsFollowComponents) {
    GameObject* a = Box("A", {0, 0});
    GameObject* b = Box("B", {3, 0});
    a->AddComponent<FixedJoint2D>()->set_connectedBody(Body(b));
    EXPECT_EQ(world().bodyCount(), 2);
    EXPECT_EQ(world().colliderCount(), 2);
    EXPECT_EQ(world().jointCount(), 1);
    // An inactive object takes its body and collider out of the world; activating it puts them
    // back and builds the joint again without further calls.
    a->SetActive(false);
    EXPECT_EQ(world().bodyCount(), 1);
    EXPECT_EQ(world().colliderCount(), 1);
    a->SetActive(true);
    EXPECT_EQ(world().bodyCount(), 2);
    EXPECT_TRUE(a->GetComponent<FixedJoint2D>()->isBuilt());
    Object::Destroy(b);
    // The counts are read after a frame has passed, once the destroyed object has left the world.
    // A's joint component is still there but no longer built.
    Step(1);
    EXPECT_EQ(world().bodyCount(), 1);
    EXPECT_FALSE(a->GetComponent<FixedJoint2D>()->isBuilt());
}

}  // namespace
}  // namespace physics_test
