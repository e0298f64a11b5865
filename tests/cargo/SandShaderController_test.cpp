/*
 * Steps a field of 128 sand columns by hand and checks how it levels out, spills at the edges,
 * takes stamps and knocks, and turns into a collider outline. The heights sit in part;
 * OneIterationSand lets them level out, trims the two edges and refreshes progress, the mean
 * height. AddSand and AddProgress change the same columns between steps. The closing test mounts
 * the field on a barge and reads it through the controller.
 */
#include "cargo/SandShaderController.h"

#include <gtest/gtest.h>

#include <numeric>

#include "support/BargeRig.h"
#include "support/WaterRig.h"

namespace {

using rivertow::SandShaderController;

class SandTest : public simtest::SimFixture {
  protected:
    SandShaderController* MakeSand(bool running = false) {
        auto* go = engine::GameObject::Create("Sand");
        auto* s = go->AddComponent<SandShaderController>();
        s->BorderProgress = 0.9f;
        s->Curve = engine::AnimationCurve::Constant(0, 1, 1);
        s->CurveSpawn = engine::AnimationCurve::Constant(0, 1, 0.01f);
        // This line passes through 0, so level neighbours exchange nothing. The curves are in
        // place before Init runs.
        s->CurveSmooth = engine::AnimationCurve::Linear(-1, -0.5f, 1, 0.5f);
        s->Init(false, running);
        return s;
    }
    static float Sum(const std::vector<float>& v) { return std::accumulate(v.begin(), v.end(), 0.0f); }
};

TEST_F(SandTest, FlatFieldReportsItsMeanEveryStep) {
    auto* s = MakeSand();
    std::fill(s->part.begin(), s->part.end(), 0.4f);
    for (int i = 0; i < 5; ++i) {
        s->OneIterationSand();
        EXPECT_NEAR(s->progress, 0.4f, 1e-5f) << "step " << i;  // no carried running sum
    }
}

TEST_F(SandTest, RelaxationConvergesAndKeepsTheAmount) {
    auto* s = MakeSand();
    // Half the columns start at 0.8, under the 0.9 border, so neither edge spills and the sum has
    // to hold while the step turns into a slope falling to the right.
    for (int i = 0; i < 64; ++i) s->part[static_cast<std::size_t>(i)] = 0.8f;
    const float before = Sum(s->part);
    for (int i = 0; i < 3000; ++i) s->OneIterationSand();
    const auto [lo, hi] = std::minmax_element(s->part.begin(), s->part.end());
    EXPECT_LT(*hi - *lo, 0.6f);  // the step has flattened out into a slope
    EXPECT_GT(*lo, 0.0f);
    for (std::size_t i = 0; i + 1 < s->part.size(); ++i) EXPECT_GE(s->part[i] + 1e-4f, s->part[i + 1]) << i;
    EXPECT_NEAR(Sum(s->part), before, 1e-2f);  // nothing above the border: nothing spills
    EXPECT_NEAR(s->progress, before / 128, 1e-3f);
}

TEST_F(SandTest, EdgesSpillAtMostOneHundredthPerStep) {
    auto* s = MakeSand();
    s->CurveSmooth = engine::AnimationCurve::Constant(-1, 1, 0);  // no flow
    s->part.front() = 1.0f;
    // The left edge is 0.1 over the border but loses only 0.01; the right edge is 0.005 over and
    // loses just that, ending on the border.
    s->part.back() = 0.905f;
    s->OneIterationSand();
    EXPECT_NEAR(s->part.front(), 0.99f, 1e-6f);
    EXPECT_NEAR(s->PL, 0.01f, 1e-6f);
    EXPECT_NEAR(s->part.back(), 0.9f, 1e-6f);
    EXPECT_NEAR(s->PR, 0.005f, 1e-6f);
    EXPECT_GE(s->LeftEmissionRate, 15);
    EXPECT_LE(s->LeftEmissionRate, 150);
    s->part.front() = 0.5f;
    s->OneIterationSand();
    EXPECT_EQ(s->LeftEmissionRate, 0);
}

TEST_F(SandTest, StampRoundsHalvesToEvenAndIgnoresOutside) {
    struct Case {
        float pos;
        int column;  // -1: nothing changes
    };
    // The column is the position rounded to the nearest whole number: -0.6 becomes -1 and 127.6
    // becomes 128, both outside 0 to 127, while 127.4 still hits the last column.
    const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {-0.6f, -1}, {127.6f, -1}, {127.4f, 127}};
    for (const auto& c : cases) {
        auto* s = MakeSand();
        std::fill(s->part.begin(), s->part.end(), 0.0f);
        const float r = s->AddProgress(c.pos, 0.5f, 0);  // width 0: the whole stamp on one column
        if (c.column < 0) {
            EXPECT_EQ(r, 0) << c.pos;
            EXPECT_EQ(Sum(s->part), 0) << c.pos;
        } else {
            EXPECT_NEAR(s->part[static_cast<std::size_t>(c.column)], 0.5f, 1e-5f) << c.pos;
            EXPECT_NEAR(r, -0.5f, 1e-5f);
        }
    }
}

TEST_F(SandTest, StampInsideTheFieldAddsTheWholeCount) {
    auto* s = MakeSand();
    std::fill(s->part.begin(), s->part.end(), 0.1f);
    const float before = Sum(s->part);
    EXPECT_NEAR(s->AddSand(0.0f, 0.3f, 0.25f), -0.3f, 1e-4f);  // centre of a unit-wide field
    EXPECT_NEAR(Sum(s->part) - before, 0.3f, 1e-4f);
}

TEST_F(SandTest, KnockOnEmptyFieldAndBarInTheYard) {
    auto* s = MakeSand();
    EXPECT_EQ(s->AddSand(-0.05f, false), 0);
    EXPECT_EQ(Sum(s->part), 0);
    std::fill(s->part.begin(), s->part.end(), 0.5f);
    s->OneIterationSand();
    EXPECT_EQ(s->BarValue(), 0);  // no starting amount in the yard
    // Without a starting amount the bar stays at 0. Now the knock takes 0.25 off columns of 0.5,
    // so half is left and the bar shows 50.
    s->StartPercent = 4 * s->progress;
    s->AddSand(-0.25f, false);
    EXPECT_NEAR(s->BarValue(), 50, 1e-3f);
}

TEST_F(SandTest, SetProgressHumpAndParts) {
    auto* s = MakeSand();
    s->setProgress(100);
    const auto peak = std::max_element(s->part.begin(), s->part.end()) - s->part.begin();
    EXPECT_NEAR(static_cast<float>(peak), 62, 1);
    EXPECT_LT(s->part.back(), 0);
    std::vector<float> none;
    // An empty list is ignored and the hump stays; a list with values is written in from column 0.
    s->setParts(none);
    EXPECT_NE(s->part[62], 0);
    s->setParts({0.2f, 0.3f});
    EXPECT_FLOAT_EQ(s->part[1], 0.3f);
}

TEST_F(SandTest, ColliderOutlineHas130Points) {
    auto* s = MakeSand();
    // Height 1 puts the first surface point at y 2.048. The 128 surface points run from left to
    // right, and two more at the bottom close the shape.
    s->part[0] = 1;
    s->ChangeCollider();
    ASSERT_EQ(s->points.size(), 130u);
    EXPECT_NEAR(s->points[0].x, -2.048f, 1e-5f);
    EXPECT_NEAR(s->points[0].y, 2.048f, 1e-5f);
    EXPECT_NEAR(s->points[127].x, 2.048f, 1e-5f);
    EXPECT_NEAR(s->points[129].y, -2.048f, 1e-5f);
}

TEST_F(SandTest, DrawnSurfaceFollowsTheOutlineAndTheColliderOffset) {
    auto* s = MakeSand();
    auto* col = s->gameObject()->AddComponent<engine::PolygonCollider2D>();
    // The collider adds this offset to its points itself, but the drawn shape does not, so the
    // same shift has to be in the shape's own points.
    col->set_offset({0.5f, -1});
    s->Collider = engine::Ref<engine::PolygonCollider2D>(col);
    auto* shape = s->gameObject()->AddComponent<engine::PolygonShape>();
    s->Surface = engine::Ref<engine::PolygonShape>(shape);
    s->part[5] = 0.75f;
    s->ChangeCollider();
    ASSERT_EQ(shape->points().size(), s->points.size());
    for (std::size_t i : {std::size_t{0}, std::size_t{5}, s->points.size() - 1}) {
        EXPECT_FLOAT_EQ(shape->points()[i].x, s->points[i].x + 0.5f) << i;
        EXPECT_FLOAT_EQ(shape->points()[i].y, s->points[i].y - 1) << i;
    }
}

TEST_F(SandTest, SandBargeCountsKnocksAndStoresACopy) {
    auto* dm = MakeStore();
    simtest::BargeRig rig = simtest::MakeBarge();
    auto* s = MakeSand();
    rig.pc->Sand = s;
    std::fill(s->part.begin(), s->part.end(), 0.5f);
    s->OneIterationSand();
    rig.pc->Init(dm);
    EXPECT_TRUE(
        rig.pc->setType(rivertow::DM_cargo::TypePhysic::Bulk, rivertow::DM_cargo::TypeManipulator::Ladle));
    EXPECT_NEAR(rig.pc->getCargoWeigth(), 0.5f * 200, 1e-3f);
    EXPECT_NEAR(rig.pc->getCargoCount(), 0.5f * 200 / 10, 1e-3f);
    // Saved before the knock, so a stored list that shared the live columns would drop to 0.45
    // too.
    rig.pc->SaveCargo(dm, rivertow::DM_cargo::TypePhysic::Bulk);
    rig.pc->KickCargos(40 * 0.125f);  // hull hit at 40: 40 / 800 off every column
    EXPECT_NEAR(s->part[10], 0.45f, 1e-5f);
    EXPECT_FLOAT_EQ(dm->player.SandParts[10], 0.5f);  // the stored load is unchanged
}

}  // namespace
