#include "cargo/SimpleCable.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/YardRig.h"

namespace {

class SimpleCableTest : public yardtest::YardFixture {
  protected:
    rivertow::SimpleCable* Make(float endX) {
        auto* go = engine::GameObject::Create("Rope");
        auto* a = engine::GameObject::Create("A");
        auto* b = engine::GameObject::Create("B");
        b->transform()->set_position({endX, 0, 0});
        auto* c = go->AddComponent<rivertow::SimpleCable>();
        c->StartPoint = a->transform();
        c->EndPoint = b->transform();
        c->InitCable();
        return c;
    }
};

TEST_F(SimpleCableTest, TautRopeIsStraightAndSlackSagsAlongAHalfSine) {
    auto* c = Make(4);
    ASSERT_TRUE(c->isInit);
    EXPECT_EQ(c->segments, 5);
    ASSERT_EQ(c->points.size(), 6u);
    EXPECT_FLOAT_EQ(c->cableLength, 4);  // the straight distance at creation
    EXPECT_EQ(c->line->positionCount(), 6);
    EXPECT_EQ(c->line->sortingLayerName, "Water");
    c->Draw();
    for (const auto& p : c->points) EXPECT_NEAR(p.position.y, 0, 1e-5f);
    EXPECT_NEAR(c->distanceCabel, 4, 1e-4f);

    // Two units of slack: the sag is slack / pi^2 times the sagging factor, on a half sine.
    c->cableLength = 6;
    c->Draw();
    const float f = 2 / 9.869605f;
    for (int i = 0; i < 5; ++i) {
        const float want = -f * std::sin(static_cast<float>(M_PI) * i / 5.0f) * c->sagging;
        EXPECT_NEAR(c->points[i].position.y, want, 1e-5f) << i;
    }
    // The first point is the end, the last the start.
    EXPECT_NEAR(c->points[0].position.x, 4, 1e-5f);
    EXPECT_NEAR(c->points[5].position.x, 0, 1e-5f);

    // A rope shorter than the distance is drawn straight.
    c->cableLength = 1;
    c->Draw();
    for (const auto& p : c->points) EXPECT_NEAR(p.position.y, 0, 1e-5f);
}

TEST_F(SimpleCableTest, EndPointFollowsItsNewParent) {
    auto* c = Make(4);
    auto* holder = engine::GameObject::Create("Holder");
    holder->transform()->set_position({7, -2, 0});
    c->setEndPoint(holder->transform());
    EXPECT_EQ(c->EndPoint->parent(), holder->transform());
    EXPECT_NEAR(c->EndPoint->position().x, 7, 1e-5f);
    EXPECT_NEAR(c->EndPoint->position().y, -2, 1e-5f);
}

}  // namespace
