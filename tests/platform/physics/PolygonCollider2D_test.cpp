#include "platform/physics/PolygonCollider2D.h"

#include <cmath>

#include "platform/physics/PhysicsTestUtil.h"

namespace physics_test {
namespace {

using PolygonTest = PhysicsTest;

// A heightfield outline of 130 points over a flat bottom, the shape of the sand surface.
std::vector<Vector2> Sand(float t) {
    std::vector<Vector2> pts;
    for (int k = 0; k < 128; ++k) {
        const float x = -2.048f + 4.096f * k / 127.0f;
        const float h = 0.5f + 0.03f * std::sin(k * 0.05f + t) + 0.001f * std::sin(k * 0.9f - 2 * t);
        pts.push_back({x, -2.048f + 4.096f * h});
    }
    pts.push_back({2.048f, -2.2f});
    pts.push_back({-2.048f, -2.2f});
    return pts;
}

TEST_F(PolygonTest, SandRebuiltEveryStepKeepsBodiesRestingOnIt) {
    GameObject* sand = GameObject::Create("Sand");
    auto* poly = sand->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, Sand(0));
    ASSERT_GT(poly->shapeCount(), 1);
    std::vector<GameObject*> crates;
    for (int i = 0; i < 4; ++i)
        crates.push_back(Box("Crate" + std::to_string(i), {-1.5f + i, 1.0f}, {0.4f, 0.4f}));
    for (int s = 0; s < 300; ++s) {
        poly->SetPath(0, Sand(s * 0.02f));  // the surface moves a little every step
        Step(1);
    }
    for (GameObject* c : crates) {
        const float x = Pos(c).x;
        const int k = static_cast<int>(std::lround((x + 2.048f) / 4.096f * 127));
        const float surface = Sand(300 * 0.02f)[static_cast<std::size_t>(std::clamp(k, 0, 127))].y;
        EXPECT_GT(Pos(c).y, surface) << c->name();  // never sank in
        EXPECT_LT(Pos(c).y, surface + 0.5f) << c->name();
        EXPECT_LT(Body(c)->velocity().magnitude(), 0.3f) << c->name();
    }
}

// The solver shapes are rewritten in place piece for piece, and only the pieces beyond the old
// count are made or dropped: a crate resting on a surface that ripples a little every step
// (its piece count wandering) or turns coarse and fine again never loses its contact.
TEST_F(PolygonTest, OutlineRewrittenInPlaceOrRebuiltKeepsItsContacts) {
    auto ripple = [](float t, std::size_t stride) {
        std::vector<Vector2> pts;
        for (std::size_t k = 0; k < 128; k += stride) {
            const float x = -2.048f + 4.096f * static_cast<float>(k) / 127.0f;
            pts.push_back({x, 0.002f * std::sin(static_cast<float>(k) * 0.9f + 3 * t)});
        }
        if (pts.back().x < 2.048f) pts.push_back({2.048f, 0});
        pts.push_back({2.048f, -0.2f});
        pts.push_back({-2.048f, -0.2f});
        return pts;
    };
    GameObject* sand = GameObject::Create("Sand");
    auto* poly = sand->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, ripple(0, 1));
    const int fine = poly->shapeCount();
    GameObject* crate = Box("Crate", {0.3f, 0.25f}, {0.4f, 0.4f});
    auto* rec = crate->AddComponent<Recorder>();
    Step(60);
    ASSERT_EQ(rec->collisionEnter, 1);
    for (int s = 0; s < 120; ++s) {
        poly->SetPath(0, ripple(static_cast<float>(s) * 0.02f, s % 40 < 30 ? 1 : 16));
        Step(1);
        if (s % 40 == 30) {
            EXPECT_LT(poly->shapeCount(), fine) << "step " << s;
        }
    }
    EXPECT_EQ(rec->collisionEnter, 1);
    EXPECT_EQ(rec->collisionExit, 0);
    EXPECT_TRUE(crate->GetComponent<BoxCollider2D>()->IsTouching(poly));
    EXPECT_NEAR(Pos(crate).y, 0.2f, 0.02f);
    EXPECT_LT(Body(crate)->velocity().magnitude(), 0.05f);
}

TEST_F(PolygonTest, SameOrBadPathsChangeNothing) {
    GameObject* go = GameObject::Create("Ground");
    auto* poly = go->AddComponent<PolygonCollider2D>();
    const std::vector<Vector2> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    poly->SetPath(0, square);
    EXPECT_EQ(poly->shapeCount(), 1);
    EXPECT_EQ(poly->pathCount(), 1);
    EXPECT_EQ(poly->GetTotalPointCount(), 4);
    Log::StartCapture();
    poly->SetPath(0, {{0, 0}, {NAN, 0}, {1, 1}});
    EXPECT_TRUE(Log::CapturedContains("Ground", LogLevel::Error));
    Log::StopCapture();
    EXPECT_EQ(poly->GetPath(0), square);
    // A second path adds its own pieces; an outline without area adds none.
    poly->SetPath(1, {{3, 0}, {4, 0}, {4, 1}, {3, 1}});
    EXPECT_EQ(poly->shapeCount(), 2);
    EXPECT_EQ(Physics2D::OverlapPoint({3.5f, 0.5f}), poly);
    poly->SetPath(1, {{3, 0}, {4, 0}, {5, 0}});
    EXPECT_EQ(poly->shapeCount(), 1);
    EXPECT_EQ(poly->bounds().size.x, 6.0f);  // every path's points
    poly->set_pathCount(0);
    EXPECT_EQ(poly->shapeCount(), 0);
}

TEST_F(PolygonTest, ConcaveOutlineCollidesWhereItIsSolidOnly) {
    GameObject* go = GameObject::Create("Cup");
    go->transform()->set_position({0, 0, 0});
    auto* poly = go->AddComponent<PolygonCollider2D>();
    // A U: walls at x in [-2,-1] and [1,2], floor y in [0,1], open above between x -1..1.
    poly->SetPath(0, {{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.5f}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 2.5f}), poly);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->set_position({0, 2.5f, 0});
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->set_radius(0.4f);
    Step(60);
    EXPECT_NEAR(Pos(ball).y, 1.4f, 0.03f);  // inside the cup, on its floor
}

}  // namespace
}  // namespace physics_test
