// The workshop's rope shop on the shipped ropes: bought strictly in list order, for silver.
#include "progression/RopeShopWindow.h"

#include "support/WorkshopRig.h"

namespace progtest {
namespace {

class RopeShopTest : public WorkshopFixture {
  protected:
    void OpenRopes() {
        OpenWorkshop();
        if (HasFatalFailure()) return;
        ClickPath("MenuWindows/Workshop/RopesButton");
        shop = Find<rivertow::RopeShopWindow>("MenuWindows/Workshop/RopePanel");
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(shop->gameObject()->activeSelf());
    }
    rivertow::RopeList_item* Rope(int i) { return shop->Ropes[static_cast<size_t>(i)].get(); }
    rivertow::RopeShopWindow* shop = nullptr;
};

TEST_F(RopeShopTest, OnlyTheFirstRopeNotYetBoughtIsForSale) {
    ASSERT_EQ(store->Ropes.size(), 4u);
    store->Ropes[1].isOpen = true;  // ropes [bought, bought, not, not]
    store->player.Silver = 3000;
    OpenRopes();
    if (HasFatalFailure()) return;
    EXPECT_EQ(store->getRope(), store->Ropes[1].id);
    EXPECT_TRUE(Rope(1)->SelectedPanel->activeSelf()) << "the best rope is the one in use";
    EXPECT_TRUE(Rope(0)->AvaiblePanel->activeSelf());
    EXPECT_TRUE(Rope(2)->costPanel->activeSelf());
    EXPECT_TRUE(Rope(2)->button->interactable());
    EXPECT_TRUE(Rope(3)->LockPanel->activeSelf());
    EXPECT_FALSE(Rope(3)->button->interactable());

    // The locked rope is not sold even when the shop is asked to.
    shop->Select(Rope(3));
    shop->PayRope();
    EXPECT_FALSE(store->Ropes[3].isOpen);
    EXPECT_EQ(store->player.Silver, 3000);

    Rope(2)->button->Click();
    ClickPath("MenuWindows/Workshop/RopePanel/Card/BuyButton");
    EXPECT_TRUE(store->Ropes[2].isOpen);
    EXPECT_EQ(store->player.Silver, 3000 - store->Ropes[2].cost);
    EXPECT_EQ(store->getRope(), store->Ropes[2].id);
    EXPECT_TRUE(Rope(3)->costPanel->activeSelf()) << "the next rope is now for sale";
    EXPECT_FALSE(Rope(3)->LockPanel->activeSelf());
}

TEST_F(RopeShopTest, AShortBalanceDisablesTheBuyButtonAndABetterRopeIsNoticed) {
    store->player.Silver = 10;
    Ship(3).isOpen = true;  // a winch of level 3 while the best rope is the first
    OpenRopes();
    if (HasFatalFailure()) return;
    Rope(1)->button->Click();
    EXPECT_FALSE(shop->button->interactable());
    shop->PayRope();
    EXPECT_FALSE(store->Ropes[1].isOpen);
    shop->CheckAvaibleRope();
    EXPECT_TRUE(shop->NotifyObject->activeSelf());
}

}  // namespace
}  // namespace progtest
