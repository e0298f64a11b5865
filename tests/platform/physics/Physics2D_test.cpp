/*
 * Checks ray casts, overlap queries and world settings of Physics2D against shapes whose edges are
 * known exactly. QueryTest lays out three boxes once per test, and the tests then change a layer,
 * a trigger flag or an enabled state and query again without stepping. Later checks within a test
 * build on those changes, so their order matters. The last two tests need no such row and work on
 * the plain PhysicsTest world.
 */
#include "platform/physics/Physics2D.h"

#include <cmath>
#include <ostream>

#include "platform/physics/PhysicsTestUtil.h"

namespace physics_test {
namespace {

// The boxes have colliders but no bodies, so hits on them report no rigidbody. Their edges lie at
// -0.5 and 0.5, 2.5 and 3.5, 5.5 and 6.5, which is where the expected distances come from.
class QueryTest : public PhysicsTest {
  protected:
    // Three static boxes on the x axis: A at 0, B at 3 (layer 8), C at 6; all 1 x 1.
    void SetUp() override {
        // The base SetUp creates the engine, so it has to run before the first object is made.
        PhysicsTest::SetUp();
        a = Wall("A", 0);
        b = Wall("B", 3);
        b->gameObject()->set_layer(8);
        c = Wall("C", 6);
    }
    static BoxCollider2D* Wall(const char* name, float x) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_position({x, 0, 0});
        return go->AddComponent<BoxCollider2D>();
    }
    BoxCollider2D *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(QueryTest, RaycastAllReturnsEveryHitInOrderWithTheStartInsideHitFirst) {
    const auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, a);  // the ray starts inside A
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].fraction, 0.0f);
    EXPECT_EQ(hits[0].point, Vector2(0, 0));
    // A start inside a shape crosses no edge, so the normal is simply the ray's direction
    // reversed.
    EXPECT_EQ(hits[0].normal, Vector2(-1, 0));
    EXPECT_EQ(hits[1].collider, b);
    EXPECT_NEAR(hits[1].distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hits[1].point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-5f);
    // The fraction is the distance over the ray's length: 2.5 / 100 = 0.025.
    EXPECT_NEAR(hits[1].fraction, 0.025f, 1e-6f);
    EXPECT_EQ(hits[1].transform, b->transform());
    EXPECT_EQ(hits[1].rigidbody, nullptr);
    EXPECT_EQ(hits[2].collider, c);
    EXPECT_NEAR(hits[2].distance, 5.5f, 1e-4f);

    // Masks are layer bits.
    const auto masked = Physics2D::RaycastAll({0, 0}, {1, 0}, 100, ~(1 << 8));
    // The mask has every bit set but bit 8, which is B's layer, so C moves up to index 1.
    ASSERT_EQ(masked.size(), 2u);
    EXPECT_EQ(masked[1].collider, c);
    // The distance cuts the ray; the direction need not be a unit vector.
    const auto shortRay = Physics2D::RaycastAll({-5, 0}, {10, 0}, 6);
    // The ray covers 6 units from x = -5 and ends at x = 1, past A but short of B. Were the length
    // multiplied by the direction's 10, it would reach all three boxes.
    ASSERT_EQ(shortRay.size(), 1u);
    EXPECT_NEAR(shortRay[0].distance, 4.5f, 1e-4f);
    // Backwards, from the far end.
    const auto back = Physics2D::RaycastAll({10, 0}, {-1, 0});
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].collider, c);
    EXPECT_EQ(back[2].collider, a);
    EXPECT_NEAR(back[0].normal.x, 1.0f, 1e-5f);
}

TEST_F(QueryTest, RaycastSingleAndQueryOptions) {
    RaycastHit2D hit = Physics2D::Raycast({-2, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, a);
    EXPECT_FALSE(Physics2D::Raycast({-2, 0}, {-1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {1, 0}));

    Physics2D::set_queriesStartInColliders(false);
    // A contains the start point and is now skipped, so the first hit is B.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, b);
    // Set back at once, because the checks below count on the usual setting.
    Physics2D::set_queriesStartInColliders(true);

    b->set_isTrigger(true);
    EXPECT_EQ(Physics2D::RaycastAll({-2, 0}, {1, 0}).size(), 3u);
    Physics2D::set_queriesHitTriggers(false);
    EXPECT_EQ(Physics2D::RaycastAll({-2, 0}, {1, 0}).size(), 2u);
    Physics2D::set_queriesHitTriggers(true);

    // The default mask leaves out "Ignore Raycast" (layer 2).
    c->gameObject()->set_layer(2);
    // C is now on layer 2, so the default mask sees A and B only; asking for all layers brings C
    // back.
    EXPECT_EQ(Physics2D::RaycastAll({-2, 0}, {1, 0}).size(), 2u);
    EXPECT_EQ(Physics2D::RaycastAll({-2, 0}, {1, 0}, Physics2D::Infinity, Physics2D::AllLayers).size(), 3u);

    // A zero direction only finds what contains the origin.
    const auto still = Physics2D::RaycastAll({3, 0}, {0, 0});
    ASSERT_EQ(still.size(), 1u);
    EXPECT_EQ(still[0].collider, b);

    std::vector<RaycastHit2D> reuse;
    // Two hits, as C is still on the ignored layer.
    EXPECT_EQ(Physics2D::RaycastNonAlloc({-2, 0}, {1, 0}, reuse), 2);
    Log::StartCapture();
    EXPECT_EQ(Physics2D::RaycastNonAlloc({NAN, 0}, {1, 0}, reuse), 0);
    // The vector held two hits from the call before. A refused query empties it, so a caller
    // cannot take old hits for new ones.
    EXPECT_TRUE(reuse.empty());
    EXPECT_TRUE(Log::CapturedContains("non-finite", LogLevel::Error));
    Log::StopCapture();
}

// The box overlap tests the shapes themselves: touching counts, a hair's gap does not (the
// solver's padded boxes would report both).
struct EdgeCase {
    float x;
    float angle;
    bool hit;
    friend void PrintTo(const EdgeCase& c, std::ostream* os) {
        *os << "x " << c.x << " angle " << c.angle << (c.hit ? " hit" : " miss");
    }
};
class OverlapEdgeTest : public QueryTest, public ::testing::WithParamInterface<EdgeCase> {};

// The mask lets through layer 0 only, which keeps B out; C is too far away to matter, so the
// answer is A or nothing.
TEST_P(OverlapEdgeTest, BoxOverlapIsExactAtTheEdge) {
    const EdgeCase ec = GetParam();
    // A query box 1 x 1 whose right edge (unturned) sits at ec.x + 0.5; A's left edge is at -0.5.
    Collider2D* found = Physics2D::OverlapBox({ec.x, 0}, {1, 1}, ec.angle, 1 << 0);
    if (ec.hit)
        EXPECT_EQ(found, a);
    else
        EXPECT_EQ(found, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, OverlapEdgeTest,
                         ::testing::Values(EdgeCase{-1.0f, 0, true}, EdgeCase{-1.001f, 0, false},
                                           EdgeCase{-1.01f, 0, false}, EdgeCase{-0.99f, 0, true},
                                           // turned 45 degrees the corner reaches 0.7071 from the centre
                                           EdgeCase{-1.2f, 45, true}, EdgeCase{-1.21f, 45, false}));

TEST_F(QueryTest, OverlapsReturnTheEarliestAndAllWithMasks) {
    EXPECT_EQ(Physics2D::OverlapBox({3, 0}, {10, 1}, 0), a);  // all three; A is the earliest made
    const auto all = Physics2D::OverlapBoxAll({3, 0}, {10, 1}, 0);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1], b);
    EXPECT_EQ(Physics2D::OverlapBoxAll({3, 0}, {10, 1}, 0, 1 << 8).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapBox({3, 0}, {0, 1}, 0), nullptr);  // an empty box finds nothing
    // The circle spans 0.5 to 2.5 and so touches A's right edge and B's left edge at once. A
    // radius of 0.99 reaches neither.
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 1.0f), a);
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 0}, 1.0f).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 0.99f), nullptr);
    // A corner of C belongs to C, just as its edges do.
    EXPECT_EQ(Physics2D::OverlapPoint({6.5f, 0.5f}), c);
    EXPECT_EQ(Physics2D::OverlapPoint({6.51f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u);
    // Circles are exact too.
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->set_position({0, 3, 0});
    auto* circle = ball->AddComponent<CircleCollider2D>();
    EXPECT_EQ(Physics2D::OverlapBox({0, 4}, {1, 1}, 0), circle);       // touching at y = 3.5
    EXPECT_EQ(Physics2D::OverlapBox({0, 4.01f}, {1, 1}, 0), nullptr);  // a hair away
}

TEST_F(QueryTest, DisabledAndNonSimulatedCollidersAreNotFound) {
    a->set_enabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::Raycast({-2, 0}, {1, 0}).collider, b);
    // A has to be back for the ray cast further down, which ends on it.
    a->set_enabled(true);
    GameObject* ghost = Box("Ghost", {0, 10});
    Body(ghost)->set_simulated(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 10}), nullptr);
    // The ray falls from y = 20 through the ghost at y = 10 and must report only A beneath it.
    const auto hits = Physics2D::RaycastAll({0, 20}, {0, -1});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, a);
}

// Gravity is set before the first step, so one second at 2 along x gives a velocity of exactly (2,
// 0), with nothing left of the default pull on y. A non-finite value is refused and the last good
// one stays.
TEST_F(PhysicsTest, GravityAndIterationsAreWorldSettings) {
    EXPECT_NEAR(Physics2D::gravity().y, -9.81f, 1e-6f);
    EXPECT_EQ(Physics2D::velocityIterations(), 8);
    EXPECT_EQ(Physics2D::positionIterations(), 3);
    GameObject* go = Box("Box", {0, 0});
    Physics2D::set_gravity({2, 0});
    Step(50);
    EXPECT_NEAR(Body(go)->velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(Body(go)->velocity().y, 0.0f, 1e-6f);
    Log::StartCapture();
    Physics2D::set_gravity({NAN, 0});
    EXPECT_TRUE(Log::CapturedContains("gravity", LogLevel::Error));
    Log::StopCapture();
    EXPECT_EQ(Physics2D::gravity().x, 2.0f);
}

TEST_F(PhysicsTest, SimulateStepsOutsideTheEngineLoop) {
    GameObject* go = Box("Box", {0, 0});
    auto* rec = go->AddComponent<Recorder>();
    // The box's underside is at y = -0.5 as well, so the two touch from the very first step.
    Floor(-0.5f);
    Physics2D::Simulate(kStep);
    EXPECT_EQ(world().stepCount(), 1);
    EXPECT_EQ(rec->collisionEnter, 1);  // the callbacks went out too
    Log::StartCapture();
    Physics2D::Simulate(-1);
    EXPECT_TRUE(Log::CapturedContains("refused", LogLevel::Error));
    Log::StopCapture();
    // The refused negative step must not count as a step.
    EXPECT_EQ(world().stepCount(), 1);
}

}  // namespace
}  // namespace physics_test
