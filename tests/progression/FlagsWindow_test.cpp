// The menu's small panes on the rewards test scene: the flag boosters window (buying,
// raising, offering itself), the fuel prompt, the low-energy panel, the account pane's
// coupons and the port picture.
#include "progression/FlagsWindow.h"

#include <gtest/gtest.h>

#include <tuple>

#include "core/Scene_manager.h"
#include "platform/channel/ScriptedChannelSDK.h"
#include "progression/EnergyLost.h"
#include "progression/FuelWindow.h"
#include "progression/GPGS_window.h"
#include "progression/Menu.h"
#include "progression/StoreBase.h"
#include "services/AppLovinBase.h"
#include "services/RondelSDKManager.h"
#include "support/RewardsMenuRig.h"
#include "ui/WindowAutoOpen.h"
#include "ui/WindowManager.h"

namespace progressiontest {
namespace {

using namespace rivertow;

// Tests here call Start to fill a store and load the rewards menu scene over it, then drive the
// panes by clicks or direct calls and read the outcome from the store's records and from objects
// found by path. Start has to come first, because it builds the scene and sets `flags`. What a
// pane decides at load, such as whether the flags window offers itself, depends on the fill handed
// to Start. A test that wants a second scene runs TearDown, SetUp and Start again, and must then
// look up its panes anew.
class MenuPanesTest : public uitest::RewardsMenuFixture {
  protected:
    void Start(const rigs::StoreFill& fill = {}) {
        LoadRewardsMenu([&](DataManager& d) {
            SettledPlayer(d);
            DM_prefix_fill(d);
            DM_stantion port;
            port.id = 3;
            // With currentLevel 1 the port uses the middle entry, so the tank's capacity in these
            // tests is 500.
            for (int cap : {300, 500, 700}) {
                DM_stantion::Level l;
                l.maxFuelCount = cap;
                port.levels.push_back(l);
            }
            port.currentLevel = 1;
            d.stantions.push_back(port);
            d.Coupons = {{"RIVERTOW", DM_coupon::Reward::Gold, 50, true, false}};
            // The test's own fill runs last, so it can override the defaults above, as the energy
            // test does when it reopens a tutorial branch.
            if (fill) fill(d);
        });
        // A fatal assertion inside LoadRewardsMenu returns only from that function, so the failure
        // has to be checked here before the scene is used.
        if (HasFatalFailure()) return;
        flags = engine::FindObjectOfType<FlagsWindow>(true);
        ASSERT_NE(flags, nullptr);
    }
    // Supplies the "pcs" unit that the flag counts print, as in "0 pcs".
    static void DM_prefix_fill(DataManager& d) {
        DM_Prefix pcs;
        pcs.prefixType = DM_Prefix::PrefixType::PCS;
        pcs.prefix = "pcs";
        d.Prefixes = {pcs};
    }
    // A window that is not registered, or has no object yet, counts as not shown instead of
    // crashing the test.
    bool Shown(const std::string& window) {
        WindowItem* w = WindowManager::instance->FindWindow(window);
        return w && w->WindowObject && w->WindowObject->activeSelf();
    }
    // Relies on Find passing over inactive objects, which is how a hidden button reads as false. A
    // path that does not exist gives false as well.
    static bool Active(const std::string& path) { return engine::GameObject::Find(path) != nullptr; }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        // The marker keeps a missing object or text component distinct from a text that is empty.
        return t ? t->text() : "<none>";
    }

    FlagsWindow* flags = nullptr;
};

TEST_F(MenuPanesTest, TheFlagsWindowOffersItselfOnlyWithSomethingToOffer) {
    struct Case {
        const char* what;
        int gold;
        int flagsInSlot1;
        bool activated;
        bool opens;
    };
    // The first two rows pin the price limit at 300. The third shows that one owned flag is enough
    // without gold, the fourth that a raised flag in slot 2 silences the offer despite 5000 gold
    // and two flags in slot 1.
    const Case cases[] = {
        {"exactly 300 gold and no flags", 300, 0, false, true},
        {"299 gold and no flags", 299, 0, false, false},
        {"a flag to raise", 0, 1, false, true},
        {"a flag already flying", 5000, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case uses the scene gtest has already set up. Later ones need a new scene,
        // since the window decides on its offer while the menu loads.
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        Start([&](DataManager& d) {
            d.player.Gold = c.gold;
            d.FlagSlots[1].Count = c.flagsInSlot1;
            d.FlagSlots[2].IsActivated = c.activated;
        });
        EXPECT_EQ(Shown("FlagsWindow"), c.opens);
    }
}

TEST_F(MenuPanesTest, BuyingAndRaisingAFlag) {
    // A flag costs 300, so 350 gold pays for one and leaves 50, too little for a second.
    Start([](DataManager& d) { d.player.Gold = 350; });
    ASSERT_TRUE(Shown("FlagsWindow"));
    const std::string p = "MenuWindows/RewardWindows/Flags/Panel0";
    EXPECT_EQ(TextAt(p + "/Count"), "0 pcs");
    ASSERT_TRUE(Active(p + "/BuyButton"));
    EXPECT_FALSE(Active(p + "/ActivateButton"));
    ClickPath(p + "/BuyButton");
    EXPECT_EQ(store->player.Gold, 50);
    EXPECT_EQ(store->FlagSlots[0].Count, 1);
    EXPECT_EQ(TextAt(p + "/Count"), "1 pcs");
    EXPECT_FALSE(Active(p + "/BuyButton"));
    ASSERT_TRUE(Active(p + "/ActivateButton"));

    // Short of gold for the second slot: the shop opens at its gold page and nothing is bought.
    ClickPath("MenuWindows/RewardWindows/Flags/Panel1/BuyButton");
    EXPECT_EQ(store->player.Gold, 50);
    EXPECT_EQ(store->FlagSlots[1].Count, 0);
    Seconds(0.5f);
    EXPECT_TRUE(Shown("ShopWindow"));
    WindowManager::instance->close("ShopWindow");
    Seconds(0.5f);

    // Raising spends the flag: the slot goes from one to none while IsActivated keeps it flying.
    flags->ActivateFlag(0);
    EXPECT_TRUE(store->FlagSlots[0].IsActivated);
    EXPECT_EQ(store->FlagSlots[0].Count, 0);
    EXPECT_TRUE(store->Tutorial.isPayedFlagSkinRope);
    EXPECT_TRUE(Active(p + "/Activated"));
    EXPECT_TRUE(Active(p + "/ActivaIcon"));
    flags->ActivateFlag(1);  // an empty slot: nothing to raise
    EXPECT_FALSE(store->FlagSlots[1].IsActivated);
}

TEST_F(MenuPanesTest, TheFuelPromptShowsTheTankAndSavesEveryPurchase) {
    Start([](DataManager& d) {
        d.player.Fuel = 120;
        d.player.Gold = 25;
    });
    int saves = 0;
    std::function<void()> count = [&] {
        ++saves;
        // The listener adds itself again on every call, so that it also hears the save after the
        // one that called it.
        store->onSaveData.Add(count);
    };
    store->onSaveData.Add(count);
    WindowManager::instance->openWindow("FuelWindow", false);
    Seconds(0.5f);
    auto* fuel = engine::FindObjectOfType<FuelWindow>(true);
    EXPECT_FLOAT_EQ(fuel->ProgressFuel->maxValue(), 500);
    EXPECT_FLOAT_EQ(fuel->ProgressFuel->value(), 120);
    EXPECT_EQ(TextAt("MenuWindows/RewardWindows/Fuel/Amount"), "120 / 500");
    ClickPath("MenuWindows/RewardWindows/Fuel/GoldButton");
    // One purchase trades 20 gold for 100 fuel: 120 becomes 220 and 25 gold becomes 5.
    EXPECT_FLOAT_EQ(store->player.Fuel, 220);
    EXPECT_EQ(store->player.Gold, 5);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(fuel->GoldButton->interactable()) << "5 gold left: short of the next";
    // Calling the method directly goes around the disabled button and shows that buyGold itself
    // refuses when gold is short.
    fuel->buyGold();
    EXPECT_FLOAT_EQ(store->player.Fuel, 220);
    // The second click lands before any frame has run, so the first video is still unpaid. Only
    // one reward of 50 may arrive: 220 + 50 = 270.
    ClickPath("MenuWindows/RewardWindows/Fuel/AdsButton");
    ClickPath("MenuWindows/RewardWindows/Fuel/AdsButton");
    Step(10);
    EXPECT_FLOAT_EQ(store->player.Fuel, 270) << "one video, one payment";
    // One save for the gold purchase and one for the video; the refused buyGold added none.
    EXPECT_EQ(saves, 2);

    // More fuel than the station holds (a new player starts so): the tank shows full with the
    // rest beside it, and the bank keeps every unit.
    store->player.Fuel = 650;
    fuel->Open();
    EXPECT_FLOAT_EQ(fuel->ProgressFuel->value(), 500);
    EXPECT_EQ(TextAt("MenuWindows/RewardWindows/Fuel/Amount"), "500 / 500 +150");
    EXPECT_FLOAT_EQ(store->player.Fuel, 650);
    // An exactly full tank prints no surplus, 400.9 in a tank of 300 drops the fraction and prints
    // +100, and a capacity of 0 leaves just the amount.
    const std::tuple<float, float, const char*> cases[] = {
        {0, 300, "0 / 300"}, {300, 300, "300 / 300"}, {400.9f, 300, "300 / 300 +100"}, {80, 0, "80"}};
    for (const auto& [have, cap, text] : cases) EXPECT_EQ(FuelWindow::TankText(have, cap), text);
}

TEST_F(MenuPanesTest, TheLowEnergyPanelShowsOnceOnTheFirstDropBelowThirty) {
    // Exactly 30 is not low yet, so the panel starts hidden.
    Start([](DataManager& d) { d.player.Energy = 30; });
    auto* lost = engine::FindObjectOfType<EnergyLost>(true);
    EXPECT_FALSE(lost->Panel->activeSelf());
    // GetEnergy takes energy away: 30 - 1 = 29 is the first value under the limit.
    store->player.GetEnergy(1);
    EXPECT_TRUE(lost->Panel->activeSelf());
    lost->Close();
    store->player.GetEnergy(5);
    EXPECT_FALSE(lost->Panel->activeSelf()) << "once per scene";

    TearDown();
    SetUp();
    Start([](DataManager& d) {
        d.player.Energy = 31;
        d.Tutorial.Branches[4].isComplited = false;  // the port fuel tutorial still to come
    });
    // The earlier pointer belonged to the scene just torn down. Here energy falls from 31 to 10,
    // well under 30, yet the unfinished branch keeps the panel hidden.
    lost = engine::FindObjectOfType<EnergyLost>(true);
    store->player.GetEnergy(21);
    EXPECT_FALSE(lost->Panel->activeSelf());
}

TEST_F(MenuPanesTest, CouponsAndThePortPicture) {
    Start();
    auto* account = engine::FindObjectOfType<GPGS_window>(true);
    const int gold = store->player.Gold;
    EXPECT_FALSE(account->SendCoupon("NOTACODE"));
    EXPECT_TRUE(account->SendCoupon("  RIVERTOW\n")) << "blanks around a typed code are not part of it";
    EXPECT_EQ(store->player.Gold, gold + 50);
    EXPECT_FALSE(account->SendCoupon("RIVERTOW")) << "gold is paid once";

    auto* menu = engine::FindObjectOfType<Menu>(true);
    // The port's currentLevel doubles as the index of its picture, and one picture at most is
    // active.
    EXPECT_EQ(menu->ShownLevel(), 1);
    EXPECT_TRUE(menu->Port_level[1]->activeSelf());
    EXPECT_FALSE(menu->Port_level[0]->activeSelf());
    menu->setLevel(3);  // past the last picture
    EXPECT_EQ(menu->ShownLevel(), -1);
    for (auto& p : menu->Port_level) EXPECT_FALSE(p->activeSelf());
    store->getStantion(3)->currentLevel = 2;
    // The menu redraws on this event, which also brings a picture back after the out-of-range
    // level hid them all.
    store->getStantion(3)->onLevelChange.Invoke();
    EXPECT_TRUE(menu->Port_level[2]->activeSelf());
}

}  // namespace
}  // namespace progressiontest
