// The workshop's skin shop: each skin bought once in its own currency, equipped at once,
// saved with its ship, and worn by the tug in the next voyage.
#include "progression/SkinShopWindow.h"

#include "support/WorkshopRig.h"

namespace progtest {
namespace {

class SkinShopTest : public WorkshopFixture {
  protected:
    void OpenSkins() {
        OpenWorkshop();
        if (HasFatalFailure()) return;
        ClickPath("MenuWindows/Workshop/SkinsButton");
        shop = Find<rivertow::SkinShopWindow>("MenuWindows/Workshop/SkinPanel");
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(shop->gameObject()->activeSelf());
    }
    rivertow::SkinShopWindow* shop = nullptr;
};

TEST_F(SkinShopTest, BoughtSkinsAreWornAndSavedWithTheirShip) {
    auto* pages = RecordShopPages();
    store->player.Gold = 20;
    store->player.Silver = 100;
    OpenSkins();
    if (HasFatalFailure()) return;
    // The worn standard skin: its row is selected, with the wear button shown but idle.
    EXPECT_TRUE(shop->GeneralSkin->SelectedPanel->activeSelf());
    EXPECT_TRUE(shop->ApplyButton->gameObject()->activeSelf());
    EXPECT_FALSE(shop->ApplyButton->interactable());

    // The silver skin (400) is out of reach: the silver shop opens.
    shop->SilverSkin->Click();
    ClickPath("MenuWindows/Workshop/SkinPanel/Card/BuyButton");
    EXPECT_FALSE(Ship(1).Skins[1].isOpen);
    EXPECT_EQ(pages->pages, std::vector<int>{3});

    // The gold skin (15) is bought, worn at once and flags the tutorial.
    shop->GoldSkin->Click();
    ClickPath("MenuWindows/Workshop/SkinPanel/Card/BuyButton");
    EXPECT_TRUE(Ship(1).Skins[2].isOpen);
    EXPECT_EQ(Ship(1).CurrentSkinId, 2);
    EXPECT_EQ(store->player.Gold, 5);
    EXPECT_TRUE(store->Tutorial.isPayedFlagSkinRope);
    EXPECT_TRUE(shop->GoldSkin->SelectedPanel->activeSelf());

    // Back to the standard skin, which is owned: no charge.
    shop->GeneralSkin->Click();
    ClickPath("MenuWindows/Workshop/SkinPanel/Card/ApplyButton");
    EXPECT_EQ(Ship(1).CurrentSkinId, 0);
    shop->GoldSkin->Click();
    shop->Apply();
    EXPECT_EQ(store->player.Gold, 5);

    // The next start reads the same skins back.
    rigs::SceneRig::DestroyStore(store);
    store = rigs::SceneRig::MakeStore({}, "gamedata/gamedata.json", "DataManager");
    EXPECT_TRUE(Ship(1).Skins[2].isOpen);
    EXPECT_FALSE(Ship(1).Skins[1].isOpen);
    EXPECT_EQ(Ship(1).CurrentSkinId, 2);
}

TEST_F(SkinShopTest, ASkinTheSaveDoesNotKnowIsWornAsTheStandardOne) {
    Ship(1).CurrentSkinId = 9;
    OpenSkins();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Ship(1).getSkin(), nullptr);
    EXPECT_FALSE(shop->GoldSkin->SelectedPanel->activeSelf());
    shop->GoldSkin->Click();
    shop->Apply();  // not bought: not worn
    EXPECT_EQ(Ship(1).CurrentSkinId, 9);
}

}  // namespace
}  // namespace progtest
