// The ship list in the menu's workshop on the shipped fleet: buying with silver, gold or
// videos, the refused purchases, and what a selection makes of the player's current ship.
#include <functional>
#include <vector>

#include "support/WorkshopRig.h"

namespace progtest {
namespace {

using rivertow::DataManager;

// gold and silver are the balances before the click, goldAfter and silverAfter those expected
// after it. An empty setup leaves the fleet as the fixture made it.
struct PurchaseCase {
    const char* name;
    std::function<void(WorkshopFixture&)> setup;
    int ship;
    int gold, silver;
    bool bought;
    int goldAfter, silverAfter;
    std::vector<int> shopPages;  // the shop pages a short balance opens
};

class ShipPurchase : public WorkshopFixture, public ::testing::WithParamInterface<PurchaseCase> {};

// Every case takes the same steps, including the confirming answer, whether or not the sale should
// go through. What differs is the state before and the expected result.
TEST_P(ShipPurchase, ChargesOnlyWhatItSellsAndReportsOnlyWhatItCharged) {
    const PurchaseCase& c = GetParam();
    // Installed before the workshop opens, so that no shop page opened on the way is missed.
    auto* shop = RecordShopPages();
    store->player.Gold = c.gold;
    store->player.Silver = c.silver;
    if (c.setup) c.setup(*this);
    // Read after setup, which may itself open ships. An owned ship stays open although its case
    // says nothing was bought.
    const bool ownedBefore = Ship(c.ship).isOpen;
    OpenWorkshop();
    // A fatal assertion inside a helper only leaves the helper, so the test has to check for it
    // and stop by itself.
    if (HasFatalFailure()) return;
    rivertow::ShipList_Item* row = Row(c.ship);
    ASSERT_NE(row, nullptr);
    int selections = 0;
    list->onSelect.Add(engine::Delegate<rivertow::DM_ship*>([&](rivertow::DM_ship*) { ++selections; }));
    // Drops everything logged while the workshop was opening, so a match for the purchase message
    // can only come from the clicks below.
    engine::Log::ClearCaptured();
    row->Click();
    row->BuyShipButtonClick();
    AnswerYes();

    EXPECT_EQ(Ship(c.ship).isOpen, c.bought || ownedBefore);
    EXPECT_EQ(store->player.Gold, c.goldAfter);
    EXPECT_EQ(store->player.Silver, c.silverAfter);
    EXPECT_EQ(shop->pages, c.shopPages);
    EXPECT_EQ(engine::Log::CapturedContains("bought for"), c.bought)
        << "a purchase is reported once it is paid";
    if (c.bought) {
        EXPECT_EQ(store->player.CurrentShip, c.ship) << "the bought ship is the one the voyage spawns";
        // At least one and not exactly one, since both the click on the row and the purchase may
        // report a selection.
        EXPECT_GE(selections, 1);
        EXPECT_TRUE(row->CurrentPanel->activeSelf());
    } else if (!ownedBefore) {
        // Looking at a ship that was not bought must not make it current; the player stays with
        // ship 1.
        EXPECT_EQ(store->player.CurrentShip, 1);
    }
}

// Ship 2 costs 3000 silver: 5000 leaves 2000, and 2999 is one short and opens page 3. Ship 4 costs
// 150 gold: 200 leaves 50, and 149 opens page 2 even with 10000 silver in hand. Ship 5 needs 8
// videos and no currency, so 7 are refused without a shop page. A ship held by the lock opens no
// page either, because money is not what it lacks.
const PurchaseCase kPurchases[] = {
    {"SilverShipAfterTheFirstShipIsFullyUpgraded",
     [](WorkshopFixture& f) { f.FullyUpgrade(1); },
     2,
     0,
     5000,
     true,
     0,
     2000,
     {}},
    {"SilverShipShortOfSilver",
     [](WorkshopFixture& f) { f.FullyUpgrade(1); },
     2,
     0,
     2999,
     false,
     0,
     2999,
     {3}},
    {"SilverShipWhileThePreviousShipHasPartsToUpgrade", nullptr, 2, 0, 5000, false, 0, 5000, {}},
    {"AnOwnedPremiumShipFurtherOnLiftsThePreviousShipLock",
     [](WorkshopFixture& f) { f.Ship(4).isOpen = true; },
     2,
     0,
     5000,
     true,
     0,
     2000,
     {}},
    {"PremiumShipForGold", nullptr, 4, 200, 0, true, 50, 0, {}},
    {"PremiumShipShortOfGold", nullptr, 4, 149, 10000, false, 149, 10000, {2}},
    {"AdvertShipWithVideosStillToWatch",
     [](WorkshopFixture& f) { f.Ship(5).adsCount = 7; },
     5,
     10,
     10,
     false,
     10,
     10,
     {}},
    {"AdvertShipWithEveryVideoWatchedCostsNoCurrency",
     [](WorkshopFixture& f) { f.Ship(5).adsCount = 8; },
     5,
     10,
     10,
     true,
     10,
     10,
     {}},
    {"AnOwnedShipIsNeverChargedAgain", nullptr, 1, 500, 5000, false, 500, 5000, {}},
};

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ShipPurchase, ::testing::ValuesIn(kPurchases),
                         [](const auto& info) { return std::string(info.param.name); });

class ShipListTest : public WorkshopFixture {};

// A silver ship is locked until the ship before it is owned and fully upgraded. The lock therefore
// moves one step at a time: finishing ship 1 frees ship 2, while ship 3 stays locked behind ship
// 2.
TEST_F(ShipListTest, RowsShowEachShipsPriceAndTheLockChain) {
    OpenWorkshop();
    if (HasFatalFailure()) return;
    ASSERT_EQ(list->_items.size(), store->ships.size());
    EXPECT_EQ(Row(1)->Name->text(), Ship(1).getName());
    EXPECT_TRUE(Row(1)->CurrentPanel->activeSelf());
    EXPECT_TRUE(Row(1)->OpenView->activeSelf());
    EXPECT_EQ(Row(2)->Cost->text(), "3000");
    EXPECT_TRUE(Row(2)->SilverIcon->activeSelf());
    EXPECT_TRUE(Row(2)->PrewLockPanel->activeSelf()) << "the pioneer still has parts to upgrade";
    EXPECT_FALSE(Row(2)->IsBuyable());
    EXPECT_TRUE(Row(4)->GoldIcon->activeSelf());
    EXPECT_FALSE(Row(4)->PrewLockPanel->activeSelf()) << "a premium ship is never held by the chain";
    EXPECT_TRUE(Row(5)->AdsBlock->activeSelf());
    EXPECT_EQ(Row(5)->AdsCountText->text(), "0/8");

    // The last part of the pioneer lets the beaver out of the lock on the next drawing.
    FullyUpgrade(1);
    // The rows show the state of their last drawing, so the lock is checked again only after a
    // redraw.
    list->RedrawAllNoSelect();
    EXPECT_FALSE(Row(2)->PrewLockPanel->activeSelf());
    EXPECT_TRUE(Row(2)->IsBuyable());
    EXPECT_TRUE(Row(3)->PrewLockPanel->activeSelf()) << "the taiga bull waits for the beaver";
}

// Both conditions are set before the workshop opens, since the rows are made then. Ship 3 is left
// out as busy and ship 1 as the current one, hence two rows fewer than ships.
TEST_F(ShipListTest, ARentedOutShipHasNoRowAndTheCurrentShipCanBeHidden) {
    Ship(3).isBusy = true;
    list->isHideCurrentShip = true;
    OpenWorkshop();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Row(3), nullptr);
    EXPECT_EQ(Row(1), nullptr);
    EXPECT_EQ(list->_items.size(), store->ships.size() - 2);
}

TEST_F(ShipListTest, AVideoCountsTowardsTheAdvertShipOnlyWhenItRewards) {
    sdk->rewardReady = true;
    OpenWorkshop();
    if (HasFatalFailure()) return;
    Ship(5).adsCount = 7;
    rivertow::ShipList_Item* row = Row(5);
    row->Click();
    // The count was changed behind the row's back, so the row is redrawn before its buttons are
    // checked.
    row->Redraw(false);
    ASSERT_TRUE(row->ShowAdsButton->gameObject()->activeSelf());
    row->ShowAds();
    Step(5);  // shown, rewarded, closed
    EXPECT_EQ(Ship(5).adsCount, 8);
    EXPECT_TRUE(row->ClaimAdsButton->gameObject()->activeSelf());
    EXPECT_FALSE(row->ShowAdsButton->gameObject()->activeSelf());
    row->BuyShipButtonClick();
    EXPECT_TRUE(Ship(5).isOpen);
    EXPECT_EQ(store->player.CurrentShip, 5);

    // A video closed before its reward counts nothing.
    Ship(5).isOpen = false;
    // Undoes the purchase and the count, so the ship is again one that videos can earn.
    Ship(5).adsCount = 0;
    // Shown and closed with no reward event between them.
    sdk->rewardShowEvents = {engine::ChannelAd::OnShow, engine::ChannelAd::OnClose};
    row->ShowAds();
    Step(5);
    EXPECT_EQ(Ship(5).adsCount, 0);
}

// The same click has two outcomes. In repair mode a hull at 40 opens the repair panel and reports
// no selection; in the tutorial the hull is mended to 100 at once.
TEST_F(ShipListTest, SelectingADamagedShipInRepairModeOpensTheRepairPanelInstead) {
    list->isOpenRepairLowHP = true;
    Ship(1).currentHeals = 40;
    OpenWorkshop();
    if (HasFatalFailure()) return;
    int selections = 0;
    list->onSelect.Add(engine::Delegate<rivertow::DM_ship*>([&](rivertow::DM_ship*) { ++selections; }));
    Row(1)->Click();
    EXPECT_TRUE(repair->gameObject()->activeSelf());
    EXPECT_EQ(selections, 0);
    // The tutorial sails whatever it picks: the hull is mended and no panel shows.
    repair->gameObject()->SetActive(false);
    list->setTutorial();
    Row(1)->Click();
    EXPECT_FLOAT_EQ(Ship(1).currentHeals, 100);
    EXPECT_FALSE(repair->gameObject()->activeSelf());
}

}  // namespace
}  // namespace progtest
