/*
 * Checks how a box turns its table of drops into rewards: rounding an amount, picking by weight,
 * and opening, which draws several different drops and spends one box. The random generator is
 * global, so the tests that draw amounts or open boxes seed it first.
 */
#include "core/records/DM_box.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/Random.h"

using rivertow::DM_box;
using Drop = DM_box::Drop;

namespace {

TEST(DM_boxTest, AmountsRoundHalvesToEven) {
    struct Case {
        float v;
        int expected;
    };
    // Rounding by adding 0.5 and truncating would give 3 for 2.5; here a half goes to the even
    // neighbour.
    for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{2.4999f, 2}, Case{0.5f, 0}}) {
        EXPECT_EQ(Drop::RoundAmount(c.v), c.expected) << c.v;
    }
    engine::Random::InitState(3);
    Drop fixed{Drop::type::Gold, {2, 2}, 1};
    EXPECT_EQ(fixed.getCount(), 2);
    Drop range{Drop::type::Silver, {10, 20}, 1};
    // The draws check the bounds, both ends included, not how often each amount comes up.
    for (int i = 0; i < 200; ++i) {
        const int n = range.getCount();
        EXPECT_GE(n, 10);
        EXPECT_LE(n, 20);
    }
}

TEST(DM_boxTest, WeightedPickTakesTheFirstRunningSumReached) {
    // The running sums are 0, 1 and 3, and the first sum not below r wins: 1 stops at Gold, 1.5
    // passes it and reaches Fuel.
    const std::vector<Drop> drops = {
        {Drop::type::Silver, {}, 0}, {Drop::type::Gold, {}, 1}, {Drop::type::Fuel, {}, 2}};
    EXPECT_EQ(DM_box::pickDrop(drops, 0)->DropType, Drop::type::Silver);  // a weight of 0 still wins at r = 0
    EXPECT_EQ(DM_box::pickDrop(drops, 0.001f)->DropType, Drop::type::Gold);
    EXPECT_EQ(DM_box::pickDrop(drops, 1)->DropType, Drop::type::Gold);
    EXPECT_EQ(DM_box::pickDrop(drops, 1.5f)->DropType, Drop::type::Fuel);
    EXPECT_EQ(DM_box::pickDrop(drops, 3)->DropType, Drop::type::Fuel);
    EXPECT_EQ(DM_box::getRandomDrop({}), nullptr);
}

TEST(DM_boxTest, OpeningDrawsDistinctDropsAndSpendsOneBox) {
    engine::Random::InitState(11);
    DM_box box;
    box.CountDrop = 2;
    // Once Gold is drawn, Silver is the only candidate and the total weight is 0; it must still be
    // drawn as the second drop.
    box.Drops = {{Drop::type::Silver, {1, 1}, 0}, {Drop::type::Gold, {1, 1}, 1}};
    EXPECT_TRUE(box.OpenBox().empty());  // no box owned
    EXPECT_EQ(box.CountBox, 0);
    box.CountBox = 50;
    std::map<int, int> firsts;
    for (int i = 0; i < 50; ++i) {
        const auto got = box.OpenBox();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_NE(got[0].DropType, got[1].DropType);
        ++firsts[static_cast<int>(got[0].DropType)];
    }
    EXPECT_EQ(box.CountBox, 0);
    EXPECT_GE(firsts[static_cast<int>(Drop::type::Gold)], 45);  // rarity 0 wins only at r = 0
    // More drops asked than there are: the draw stops when the candidates run out.
    box.CountBox = 1;
    box.CountDrop = 5;
    EXPECT_EQ(box.OpenBox().size(), 2u);
}

}  // namespace
