// The shop window in the menu's window tree (data/prefabs/ui/ShopWindow.json) on the shipped
// catalogue: opening at a page, the exchanges paid with gold, with silver when no video is
// to be had and with a video, and the sale box and pages laid out for the country.
#include "progression/StoreWindow.h"

#include "platform/Device.h"
#include "platform/channel/ScriptedChannelSDK.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "progression/StoreBase.h"
#include "progression/StoreQuestWindow.h"
#include "progression/StoreSalesBox.h"
#include "services/AppLovinBase.h"
#include "services/RondelSDKManager.h"
#include "support/WindowsRig.h"
#include "ui/CurrencyManager.h"

namespace {

using namespace rivertow;

// Drives the shop window by clicks in a loaded menu scene and checks the balances in the store and
// where the row of pages stands. The base fixture seeds a save, starts the ad and store services
// and only then loads the scene; derived fixtures change the save through Prepare, before the
// scene can read it. A test opens a page with OpenShop, clicks a tile and, where a currency pays,
// confirms in the pop-up, which BuyWithYes does in one go. The layout tests hide or show pages by
// country through the same window.
const std::string kPages = "MenuWindows/ShopWindow/Scroll/Viewport/Content/";

class ShopWindowTest : public uitest::UiFixture {
  protected:
    // The store is filled and initialised before the scene loads, since the window's objects start
    // from its data. A fatal assert in here makes the test framework skip the test body, so tests
    // may use shop and wm without checking them.
    void SetUp() override {
        UiFixture::SetUp();
        sdk = engine::ChannelSDK::Install<engine::ScriptedChannelSDK>();
        sdk->rewardReady = true;
        StartEngine();
        // Prepare runs after these defaults, so whatever a derived fixture sets wins over them.
        store = MakeStore([this](DataManager& d) {
            d.player.Gold = 100;
            d.player.Silver = 1000;
            d.player.Fuel = 10;
            d.player.Energy = 50;  // no low-energy prompt
            if (!d.Tutorial.Branches.empty()) d.Tutorial.Branches[0].isComplited = true;
            Prepare(d);
        });
        engine::GameObject::Create("ChannelSDK")->AddComponent<RondelSDKManager>();
        ads = engine::GameObject::Create("Ads")->AddComponent<AppLovinBase>();
        engine::Instantiate("ui/CurrencyManager");
        engine::GameObject::Create("Store")->AddComponent<StoreBase>();
        Step(2);
        ASSERT_TRUE(StoreBase::isInit);
        Scene_manager::isLoading = true;
        ASSERT_TRUE(engine::SceneManager::LoadScene("MenuWindowsTest"));
        Seconds(0.5f);
        wm = WindowManager::instance.get();
        ASSERT_NE(wm, nullptr);
        shop = engine::GameObject::Find("MenuWindows")
                   ->transform()
                   ->Find("ShopWindow")
                   ->gameObject()
                   ->GetComponent<StoreWindow>();
        ASSERT_NE(shop, nullptr);
    }
    // The channel service and the region outlive a test, so both are put back here; otherwise the
    // "ru" of the layout test would reach the next one.
    void TearDown() override {
        UiFixture::TearDown();
        engine::ChannelSDK::SetService(nullptr);
        engine::Device::SetSystemRegion("");
    }
    virtual void Prepare(DataManager&) {}
    // False for a path that finds no object as well as for an object that is inactive itself or
    // sits under an inactive parent.
    bool Shown(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    // Steps 0.6 s after opening, so that the row's position is read once the window has settled on
    // its page.
    void OpenShop(int page) {
        ASSERT_TRUE(wm->TryOpenShop(page, false));
        Seconds(0.6f);
    }
    // A tile of an exchange page, then the pop-up's yes.
    void BuyWithYes(const std::string& tile) {
        ClickPath(kPages + tile);
        Step();
        ClickPath("MenuWindows/ShopWindow/StoreQuest/Box/OnePanel/YesButton");
        Step();
    }
    // The row moves left as the page number grows, so the value is zero or negative: page 5 stands
    // at -5400.
    float ContentX() const { return shop->Content->anchoredPosition().x; }

    engine::ScriptedChannelSDK* sdk = nullptr;
    AppLovinBase* ads = nullptr;
    DataManager* store = nullptr;
    WindowManager* wm = nullptr;
    StoreWindow* shop = nullptr;
};

TEST_F(ShopWindowTest, OpensOnTheAskedPageAndKeepsTheRowInsideTheWindow) {
    OpenShop(5);
    EXPECT_FLOAT_EQ(ContentX(), -5 * 1080.0f);
    EXPECT_EQ(shop->SelectedPage, 5);
    // Pages are 1080 wide and numbered 0 to 6, so page 6 is at -6480. Numbers outside the row give
    // no target at all rather than the nearest page.
    for (int page = 0; page < 7; ++page) EXPECT_EQ(shop->TargetFor(page), -1080 * page) << page;
    EXPECT_EQ(shop->TargetFor(7), std::nullopt);
    EXPECT_EQ(shop->TargetFor(-1), std::nullopt);
    shop->GoToItem(-1);
    shop->GoToItem(7);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(ContentX(), -5 * 1080.0f) << "a page outside the row does nothing";
    // A row narrower than its pages stops at its end.
    shop->Content->set_sizeDelta({3000, shop->Content->sizeDelta().y});
    // Page 5 would need -5400, but a row of 3000 in a window of 1080 can move only 1920 before its
    // right edge comes into view, so the target is held at -1920.
    EXPECT_EQ(shop->TargetFor(5), -(3000 - 1080));
    EXPECT_EQ(shop->TargetFor(0), 0);
}

// Puts the request into the save before the scene loads; the test never calls OpenShop, so the
// menu's own start has to act on it.
class ShopHandOverTest : public ShopWindowTest {
    void Prepare(DataManager& d) override {
        d.player.OpenWindowInScene = "ShopWindow";
        d.player.OpenShopItem = 3;
    }
};

TEST_F(ShopHandOverTest, APageHandedOverByTheLastSceneOpensWithTheShop) {
    Seconds(0.5f);
    EXPECT_TRUE(Shown("MenuWindows/ShopWindow"));
    // The request is used up by the opening: -1 is left behind, which is not a page of the row.
    EXPECT_EQ(store->player.OpenShopItem, -1);
    EXPECT_EQ(shop->SelectedPage, 3);
    EXPECT_FLOAT_EQ(ContentX(), -3 * 1080.0f);
}

TEST_F(ShopWindowTest, GoldExchangesPayOnlyWithEnoughGold) {
    OpenShop(3);
    BuyWithYes("SilverPage/Exchange0");  // 500 silver for 10 gold
    EXPECT_EQ(store->player.Gold, 90);
    EXPECT_EQ(store->player.Silver, 1500);
    OpenShop(4);
    // One below the price of 10. The tile still opens the pop-up, but its yes button cannot be
    // pressed.
    store->player.Gold = 9;
    ClickPath(kPages + "EnergyPage/Exchange0");  // 20 energy for 10 gold
    auto* yes = engine::GameObject::Find("MenuWindows/ShopWindow/StoreQuest/Box/OnePanel/YesButton");
    ASSERT_NE(yes, nullptr);
    EXPECT_FALSE(yes->GetComponent<engine::Button>()->interactable());
    bool paid = false;
    // Called directly to get past the disabled button: the payment checks the balance itself, so
    // the callback does not run and neither gold nor energy moves.
    shop->PayFromGold(
        10, 20, StoreWindow::ResourceType::Energy, [&] { paid = true; }, nullptr);
    EXPECT_FALSE(paid);
    EXPECT_EQ(store->player.Energy, 50);
    EXPECT_EQ(store->player.Gold, 9);
}

TEST_F(ShopWindowTest, AVideoExchangePaysForTheVideoAndFallsBackToSilver) {
    OpenShop(5);
    // With a video ready there is no pop-up to confirm. The steps let the video be shown, rewarded
    // and closed, and the fuel goes from 10 to 60.
    ClickPath(kPages + "FuelPage/Exchange2");  // 50 fuel for a video, or 250 silver
    Step(6);
    EXPECT_FLOAT_EQ(store->player.Fuel, 60);
    EXPECT_FLOAT_EQ(DataManager::instance->player.Fuel, 60);
    Seconds(2.1f);  // past the facade's repeat guard
    // No video to be had: the button offers its silver price instead.
    sdk->rewardReady = false;
    // Both flags are needed: with loads still succeeding, the driver could fetch another video and
    // the tile would have no reason to offer silver.
    sdk->loadsSucceed = false;
    ClickPath(kPages + "FuelPage/Exchange2");
    Step(3);
    // The click that finds no video pays nothing and only switches the tile to silver. The next
    // purchase takes 250, so silver falls from 1000 to 750 and fuel rises from 60 to 110.
    EXPECT_FLOAT_EQ(store->player.Fuel, 60);
    EXPECT_TRUE(Shown(kPages + "FuelPage/Exchange2/SilverPanel"));
    BuyWithYes("FuelPage/Exchange2");
    EXPECT_EQ(store->player.Silver, 750);
    EXPECT_FLOAT_EQ(store->player.Fuel, 110);
}

// Marks one pack as owned in the save before the shop is built.
class OwnedSaleTest : public ShopWindowTest {
    void Prepare(DataManager& d) override { d.player.StorePayedItem = {"noads_pack_kettlow"}; }
};

TEST_F(OwnedSaleTest, TheSaleBoxShowsTheNextItemOnceTheFirstIsOwned) {
    OpenShop(0);
    const std::string box = kPages + "SalePage/SalesBox/PurchasePacks/";
    // The owned pack gives up its place and the next ones move up: items 1 and 2 are on show while
    // item 3 still waits.
    EXPECT_FALSE(Shown(box + "Item0"));
    EXPECT_TRUE(Shown(box + "Item1"));
    EXPECT_TRUE(Shown(box + "Item2"));
    EXPECT_FALSE(Shown(box + "Item3"));
    EXPECT_TRUE(Shown(kPages + "BoxesPage")) << "the product layout shows the loot boxes";
    EXPECT_FALSE(Shown(kPages + "SalePage/SalesBox/AdsPacks"));
}

TEST_F(ShopWindowTest, TheVideoLayoutShowsPacksAndHidesTheLootBoxes) {
    engine::Device::SetSystemRegion("ru");
    // The scene was loaded before the region changed, so the layout, and after opening the sale
    // box, are set up again by hand to pick it up.
    ASSERT_TRUE(shop->ApplyCountryLayout());
    OpenShop(0);
    shop->GetComponentInChildren<StoreSalesBox>(true)->Init();
    EXPECT_FALSE(Shown(kPages + "BoxesPage"));
    EXPECT_TRUE(Shown(kPages + "SalePage/SalesBox/AdsPacks"));
    EXPECT_FALSE(Shown(kPages + "SalePage/SalesBox/PurchasePacks"));
    // Without its fuel page the video layout cannot be made.
    shop->ItemRects.pop_back();
    // Index 5 is the place of the fuel page, the same number OpenShop takes for it. The layout
    // then answers false and logs the missing panel.
    shop->ItemRects.erase(shop->ItemRects.begin() + 5);
    EXPECT_FALSE(shop->ApplyCountryLayout());
    EXPECT_TRUE(engine::Log::CapturedContains("Shop Window: missing panel"));
}

}  // namespace
