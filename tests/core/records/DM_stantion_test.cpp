/*
 * Pins down how a station record keeps its level index in range, books cargo in and out, reserves
 * stock and turns resources into a product. The stock tests work on Inventory directly: a
 * reservation lives in count_used beside count_cargo, and the boolean passed to getInventoryCount
 * decides whether it is subtracted. The craft tests also need recipes, so they run on a fixture
 * that fills a data store first.
 */
#include "core/records/DM_stantion.h"

#include <gtest/gtest.h>

#include "support/CoreStoreRig.h"

using namespace rivertow;

namespace {

// Gives the levels ids 40, 41 and so on, which match no index, so a test can see them replaced by
// 0, 1 and so on.
DM_stantion withLevels(int n) {
    DM_stantion s;
    s.id = 5;
    s.NameUI = "Quarry";
    for (int i = 0; i < n; ++i) {
        DM_stantion::Level l;
        l.id = 40 + i;
        s.levels.push_back(l);
    }
    return s;
}

TEST(DM_stantionTest, LevelsClampAndNumberThemselves) {
    DM_stantion s = withLevels(3);
    int changes = 0;
    s.onLevelChange.Add([&] { ++changes; });
    EXPECT_EQ(s.getLevel(), &s.levels[0]);
    EXPECT_EQ(s.levels[0].id, 0);
    EXPECT_EQ(s.getNextLevel(), &s.levels[1]);
    EXPECT_EQ(s.levels[1].id, 1);
    s.SetLevel(2);
    EXPECT_EQ(s.getNextLevel(), &s.levels[2]);  // the last level is its own next
    s.SetLevel(99);
    EXPECT_EQ(s.currentLevel, 2) << "the setter keeps the level among the station's";
    EXPECT_EQ(s.GetConvertedCurLevel(), 2);
    EXPECT_EQ(s.getLevel(), &s.levels[2]);
    s.SetLevel(-4);
    EXPECT_EQ(s.GetConvertedCurLevel(), 0);
    // Three SetLevel calls give three notifications: 99 is announced too, although it is clamped
    // to the 2 already set.
    EXPECT_EQ(changes, 3);
    int stages = 0;
    s.OnStageComplete.Add([&] { ++stages; });
    s.StageComplete();
    EXPECT_EQ(stages, 1);

    // Without levels the index must read 0 and both getters must return null instead of reaching
    // into an empty vector.
    engine::Log::StartCapture();
    DM_stantion empty;
    EXPECT_EQ(empty.GetConvertedCurLevel(), 0);
    EXPECT_EQ(empty.getLevel(), nullptr);
    EXPECT_EQ(empty.getNextLevel(), nullptr);
    engine::Log::StopCapture();

    // The match is on the station's id: withLevels set it to 5, the second entry here.
    DM_stantion::Level warn;
    warn.id_stantion_warning = {3, 5};
    EXPECT_TRUE(s.isExistAESLevel(warn));
}

TEST(DM_stantionTest, StockReadAddRemove) {
    DM_stantion s;
    s.Inventory = {{5, 10}, {6, 1}};
    EXPECT_FLOAT_EQ(s.getInventoryCount(5, false), 10);
    EXPECT_EQ(s.getInventoryCount(7, false), 0.0f);
    EXPECT_TRUE(s.addInventoryItem(7, 2));  // a new cargo goes to the end of the list
    EXPECT_EQ(s.Inventory.back().id_cargo, 7);
    EXPECT_TRUE(s.addInventoryItem(5, 3));
    EXPECT_FLOAT_EQ(s.getInventoryCount(5, false), 13);
    EXPECT_FALSE(s.removeInventoryItem(9, 1));
    EXPECT_TRUE(s.removeInventoryItem(6, 1));  // reaching 0 removes the item
    EXPECT_EQ(s.Inventory.size(), 2u);
    EXPECT_TRUE(s.isExportCargo(9) == false && s.isImportCargo(9) == false);
}

TEST(DM_stantionTest, RemovalRoundsUpToHundredthsWithoutCreeping) {
    struct Case {
        float stock, take, left;
    };
    const Case cases[] = {
        {10, 0.333f, 9.67f},  // 9.667 rounded up
        {10, 0.336f, 9.67f},  // 9.664 rounded up, not to the nearest
        {6.01f, 1, 5.01f},    // float noise is not a hundredth
        {5.01f, 1, 4.01f},   {0.3f, 0.1f, 0.2f}, {100000.07f, 0.01f, 100000.06f}, {1, 0.994f, 0.01f},
    };
    for (const Case& c : cases) {
        DM_stantion s;
        s.Inventory = {{5, c.stock}};
        ASSERT_TRUE(s.removeInventoryItem(5, c.take));
        ASSERT_EQ(s.Inventory.size(), 1u) << c.stock << " - " << c.take;
        EXPECT_FLOAT_EQ(s.Inventory[0].count_cargo, c.left) << c.stock << " - " << c.take;
    }
    // A run of removals lands on the decimal result.
    DM_stantion s;
    s.Inventory = {{5, 10}};
    // 100 x 0.07 takes 7 from 10. Gaining a stray hundredth at each step would leave 4 instead of
    // 3.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(s.removeInventoryItem(5, 0.07f));
    EXPECT_FLOAT_EQ(s.getInventoryCount(5, false), 3.0f);
    EXPECT_TRUE(s.removeInventoryItem(5, 3.0f));
    EXPECT_TRUE(s.Inventory.empty());
}

TEST(DM_stantionTest, ReservationsClampToTheStock) {
    DM_stantion s;
    s.Inventory = {{5, 5}};
    s.setUsed(5, 7);
    EXPECT_EQ(s.Inventory[0].count_used, 5);
    s.setUsed(5, -9);
    EXPECT_EQ(s.Inventory[0].count_used, 0);
    s.Inventory = {{5, 10}};
    s.setUsed(5, 4);
    EXPECT_FLOAT_EQ(s.getInventoryCount(5, true), 6);
    s.setUsed(8, 3);  // a cargo the station does not hold
    EXPECT_EQ(s.Inventory.size(), 1u);
    s.Reset_used_item();
    EXPECT_EQ(s.Inventory[0].count_used, 0);
}

// Station methods look recipes up in the store, so it must be made before a craft call. Recipe 8
// takes one unit each of cargo 1 and 2, recipe 9 takes nothing, and 4 is left undefined.
class CraftTest : public coretest::StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        MakeStore([](DataManager& d) { d.Crafts = {{8, {1, 2}}, {9, {}}}; });
    }
};

TEST_F(CraftTest, ShortfallsAndReservations) {
    DM_stantion s;
    s.Inventory = {{1, 5}, {2, 2}};
    // The list holds just what is lacking: 3 crafts need 3 of each resource, cargo 1 has 5, and
    // cargo 2 is 1 short.
    EXPECT_EQ(s.isAvaibleCraft(8, 3, false), (std::vector<DM_stantion::CraftNeed>{{2, 1}}));
    EXPECT_EQ(s.Inventory[0].count_used, 0);
    EXPECT_TRUE(s.isAvaibleCraft(9, 100, false).empty());  // a recipe without resources
    EXPECT_TRUE(s.isAvaibleCraft(4, 1, false).empty());    // no recipe at all

    // Reserving takes what is there, up to the count.
    EXPECT_EQ(s.isAvaibleCraft(8, 3, true), (std::vector<DM_stantion::CraftNeed>{{2, 1}}));
    EXPECT_EQ(s.Inventory[0].count_used, 3);
    EXPECT_EQ(s.Inventory[1].count_used, 2);
    // Reserved stock is no longer free.
    EXPECT_EQ(s.GetAllCrafts(8, 3, false), (std::vector<DM_stantion::CraftNeed>{{1, 1}, {2, 3}}));
    s.Reset_used_item();
    // GetAllCrafts reports need minus free stock, so a surplus is negative: 1 - 5 = -4 and 1 - 2 =
    // -1.
    EXPECT_EQ(s.GetAllCrafts(8, 1, true), (std::vector<DM_stantion::CraftNeed>{{1, -4}, {2, -1}}));
    EXPECT_EQ(s.Inventory[0].count_used, 1);
    EXPECT_EQ(s.AvaibleCraftCount(8), 2);
    EXPECT_EQ(s.AvaibleCraftCount(9), 0);
}

TEST_F(CraftTest, CraftUsesResourcesAndAddsTheProduct) {
    DM_stantion s;
    s.id_cargo_export = {8};
    s.Inventory = {{1, 5}, {2, 2}};
    EXPECT_TRUE(s.isAvaibleCraft());
    // Three crafts fail on cargo 2, which has 2, and no entry is added or removed.
    EXPECT_FALSE(s.Craft(8, 3));
    EXPECT_EQ(s.Inventory.size(), 2u);
    EXPECT_TRUE(s.Craft(8, 2));
    EXPECT_FLOAT_EQ(s.getInventoryCount(1, false), 3);
    EXPECT_EQ(s.getInventoryCount(2, false), 0.0f);
    ASSERT_EQ(s.Inventory.size(), 2u);  // the used-up resource is gone, the product appended
    EXPECT_EQ(s.Inventory[1].id_cargo, 8);
    EXPECT_FLOAT_EQ(s.Inventory[1].count_cargo, 2);
    EXPECT_FALSE(s.isAvaibleCraft());
}

}  // namespace
