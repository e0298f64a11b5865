// The workshop's part window: each part level bought once, in order, for its price, up to the
// top; a short balance opens the shop; the bought levels change the stats the voyage uses.
#include "support/WorkshopRig.h"

namespace progtest {
namespace {

// Buys part levels through the workshop's window and compares the price shown, the silver left and
// the level stored on the ship. A test sets balances, ships and saved levels first, then opens the
// workshop and picks a part, by a click on its row or by calling the window directly. Purchases go
// through the window's apply button or straight to Apply, which has to keep the same limits as the
// button. The last test checks the price lookup alone, without a scene.
class PartUpgradeTest : public WorkshopFixture {
  protected:
    void OpenPart(int detail) {
        ClickPath("MenuWindows/Workshop/Parts/" + std::string(kRows[detail]));
        ASSERT_TRUE(part->gameObject()->activeSelf());
    }
    // The position is the part number the window uses, 0 for the engine up to 4 for the winch, so
    // the order must not change.
    static constexpr const char* kRows[] = {"Engine", "Screws", "Transmission", "Cooling", "Winch"};
};

TEST_F(PartUpgradeTest, EachLevelIsBoughtInOrderForItsPriceUpToTheTop) {
    store->player.Silver = 2500;
    OpenWorkshop();
    // A fatal assert leaves only the helper it stands in, so the test has to stop by itself before
    // it uses a window that did not open.
    if (HasFatalFailure()) return;
    OpenPart(0);
    if (HasFatalFailure()) return;
    const float speed0 = Ship(1).getSpeed();
    struct Step {
        const char* price;
        int silverAfter, levelAfter;
    };
    const Step steps[] = {{"400", 2100, 1}, {"600", 1500, 2}, {"1000", 500, 3}};
    // The window stays open between purchases, so the price read at the top of each round also
    // proves that the last purchase refreshed it. From 2500 the silver goes to 2100, 1500 and 500.
    for (const Step& s : steps) {
        EXPECT_EQ(part->PriceText->text(), s.price);
        ASSERT_TRUE(part->ApplyButton->gameObject()->activeSelf());
        ClickPath("MenuWindows/Workshop/UpgradePanel/Card/ApplyButton");
        EXPECT_EQ(store->player.Silver, s.silverAfter);
        EXPECT_EQ(Ship(1).currentEngine, s.levelAfter);
    }
    EXPECT_EQ(part->PriceText->text(), "-");
    EXPECT_FALSE(part->ApplyButton->gameObject()->activeSelf());
    part->Apply();  // no fourth level, even when called
    EXPECT_EQ(Ship(1).currentEngine, 3);
    EXPECT_EQ(store->player.Silver, 500);
    EXPECT_GT(Ship(1).getSpeed(), speed0);
    // The workshop's engine row shows the three pips filled.
    auto* row = Find<rivertow::Detail_item_ui>("MenuWindows/Workshop/Parts/Engine");
    for (const auto& pip : row->UpgradeLevels) EXPECT_EQ(pip->color(), row->Fill);
}

TEST_F(PartUpgradeTest, AShortBalanceOpensTheSilverShopAndBuysNothing) {
    auto* shop = RecordShopPages();
    store->player.Silver = 399;
    OpenWorkshop();
    if (HasFatalFailure()) return;
    OpenPart(3);
    if (HasFatalFailure()) return;
    part->Apply();
    EXPECT_EQ(Ship(1).currentCooling, 0);
    EXPECT_EQ(store->player.Silver, 399);
    // Exactly one request, for page 3, where the shop sells silver.
    EXPECT_EQ(shop->pages, std::vector<int>{3});
}

TEST_F(PartUpgradeTest, ATurbineShipsSecondPartIsItsTurbineAndRaisesTheScrewsLevel) {
    // The ship is opened and made current before the workshop opens, because the rows depend on
    // it: this one has a Turbine row in place of Screws. The level still goes into currentScrews.
    Ship(3).isOpen = true;
    store->player.CurrentShip = 3;
    store->player.Silver = 1000;
    OpenWorkshop();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(engine::GameObject::Find("MenuWindows/Workshop/Parts/Screws"));
    ClickPath("MenuWindows/Workshop/Parts/Turbine");
    EXPECT_TRUE(part->TitleTurbine->activeSelf());
    EXPECT_FALSE(part->TitleScrwes->activeSelf());
    part->Apply();
    EXPECT_EQ(Ship(3).currentScrews, 1);
}

TEST_F(PartUpgradeTest, ASavedLevelOrPartOutOfRangeIsNeverSoldOn) {
    store->player.Silver = 5000;
    // A level beyond the price table, as a damaged save might hold. It counts as the top: no
    // price, no sale, and the stored 7 is left as it is.
    Ship(1).currentWinch = 7;
    OpenWorkshop();
    if (HasFatalFailure()) return;
    part->gameObject()->SetActive(true);
    part->Open(4);
    EXPECT_EQ(part->PriceText->text(), "-");
    part->Apply();
    EXPECT_EQ(Ship(1).currentWinch, 7);
    part->Open(12);  // a part the table does not have shows the engine
    EXPECT_TRUE(engine::Log::CapturedContains("there is no part 12", engine::LogLevel::Error));
    EXPECT_EQ(part->_detail, 0);
    EXPECT_EQ(store->player.Silver, 5000);
}

TEST(PartPrices, TheNextLevelsPriceFollowsTheTable) {
    const std::vector<int> p{400, 600, 1000};
    // The level is held within the table: -2 reads the first price, 400, and 3 or 9 the last,
    // 1000. An empty table costs 0. Only the first entry names std::pair, which fixes the type for
    // the rest.
    for (auto [level, price] : {std::pair{-2, 400}, {0, 400}, {1, 600}, {2, 1000}, {3, 1000}, {9, 1000}})
        EXPECT_EQ(rivertow::UpgradeDetailWindow::PriceAt(p, level), price) << level;
    EXPECT_EQ(rivertow::UpgradeDetailWindow::PriceAt({}, 1), 0);
}

}  // namespace
}  // namespace progtest
