// The barge window: rows for the barges that carry the mission's cargo, payment in each
// barge's own price type, the lock after a choice, and the rows that cannot carry the cargo.
#include "map/Platform_selector.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "map/Platform_item.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/channel/ScriptedChannelSDK.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AppLovinBase.h"
#include "services/RondelSDKManager.h"
#include "support/StoreRig.h"
#include "ui/WindowButton.h"

namespace maptest {
namespace {

using namespace rivertow;

// A row template built in code: the four pay buttons, the texts and the panels.
Platform_item* MakeTemplate(engine::GameObject* parent) {
    // The row is wired by hand because Platform_item reaches its buttons, texts and panels through
    // these fields. A new field that the drawing code uses has to be filled here as well.
    auto* row = engine::GameObject::Create("Row", parent->transform());
    auto* item = row->AddComponent<Platform_item>();
    auto button = [&](const char* n) {
        auto* go = engine::GameObject::Create(n, row->transform());
        return go->AddComponent<engine::Button>();
    };
    auto text = [&](const char* n) {
        return engine::GameObject::Create(n, row->transform())->AddComponent<engine::Text>();
    };
    auto object = [&](const char* n) { return engine::GameObject::Create(n, row->transform()); };
    item->AdsButton = button("Ads");
    item->SilverButton = button("Silver");
    item->GoldButton = button("Gold");
    item->FreeButton = button("Free");
    item->Name = text("Name");
    item->SilverCost = text("SilverCost");
    item->GoldCost = text("GoldCost");
    item->m_CargoCount = text("CargoCount");
    item->Icon = engine::GameObject::Create("Icon", row->transform())->AddComponent<engine::Image>();
    item->AttentionMessage = object("Attention");
    item->NoFreeContainer = object("NoFree");
    item->rentTitle = object("RentTitle");
    item->rentFreeTitle = object("RentFreeTitle");
    item->ClosePanel = object("ClosePanel");
    item->Glow = object("Glow");
    // The template stays hidden, and the tests look at the rows made from it in the selector's
    // Items.
    row->SetActive(false);
    return item;
}

// Runs the selector on a small store, with a scripted channel in place of the real one.
// Platform_selector::isSelected is static and outlives the engine, so it is cleared both before
// and after each test; otherwise one test's choice would lock the next one's buttons.
class BargeChoice : public rigs::RigTest<rigs::StoreRig> {
  protected:
    void SetUp() override {
        Scene_manager::ResetState();
        rigs::EngineSetup s;
        s.dataDir = engine::EngineOptions{}.dataDir;
        s.fixedClock = false;
        s.clearPrefs = true;
        Prepare(s);
        sdk = engine::ChannelSDK::Install<engine::ScriptedChannelSDK>();
        RestartEngine();
        Platform_selector::isSelected = false;

        auto* sgo = engine::GameObject::Create("Store");
        // The object is inactive while the store is filled, so the component wakes with its ships,
        // barges, cargo and player already in place.
        sgo->SetActive(false);
        store = sgo->AddComponent<DataManager>();
        store->dataFile = "";
        DM_ship ship;
        ship.id = 1;
        ship.PlatformLevelCompability = 1;
        store->ships = {ship};
        store->shipsMinMax.Stability = {1, 2};
        // Dry barges in list order: a silver one, a gold one, a silver one the cargo's table
        // does not reach, and a gold one the player owns.
        store->platforms = {Barge(10, BankType::Silver, 500, 1), Barge(11, BankType::Gold, 30, 2),
                            Barge(12, BankType::Silver, 200, 1), Barge(13, BankType::Gold, 40, 3, true),
                            Barge(20, BankType::Silver, 300, 1, false, DM_platform::Type::Bulk)};
        DM_cargo logs;
        logs.id = 1;
        logs.PlatformType = DM_platform::Type::Dry;
        // Counts go by the barge's place in the list, not by its id: barge 10 carries 6, barge 11
        // carries 10, barge 12 none and barge 13 carries 4.
        logs.CountInPlatform = {6, 10, 0, 4};  // the third barge carries none
        logs.PlatformIcons = {"a", "b"};
        store->cargos = {logs};
        store->player.CurrentShip = 1;
        store->player.Silver = 1000;
        store->player.Gold = 100;
        store->player.mission.idCargo = 1;
        sgo->SetActive(true);

        auto* win = engine::GameObject::Create("BargeWindow");
        list = engine::GameObject::Create("List", win->transform());
        sel = win->AddComponent<Platform_selector>();
        sel->PlatformList = list;
        sel->Template = MakeTemplate(win);
        sel->data = store;
        // Every notification adds an entry, so comparing the whole list also catches a choice that
        // is reported twice. A null barge would be recorded as -1.
        sel->onSelect.Add([this](DM_platform* p) { chosen.push_back(p ? p->id : -1); });
        Step();
    }
    // The engine stops before the channel service is removed, so no component of the scene is left
    // running without it.
    void TearDown() override {
        StopEngine();
        Platform_selector::isSelected = false;
        engine::ChannelSDK::SetService(nullptr);
    }
    static DM_platform Barge(int id, BankType price, int cost, int level, bool open = false,
                             DM_platform::Type type = DM_platform::Type::Dry) {
        DM_platform p;
        p.id = id;
        p.PriceType = price;
        p.Price = cost;
        p.ShipLevelCompability = level;
        p.isOpen = open;
        p.type = type;
        return p;
    }
    // The row is looked up afresh on each call, so tests may redraw between calls without holding
    // an old pointer, and a missing row throws instead of reading past the end.
    Platform_item* Row(size_t i) { return sel->Items.at(i).get(); }

    engine::ScriptedChannelSDK* sdk = nullptr;
    engine::GameObject* list = nullptr;
    Platform_selector* sel = nullptr;
    std::vector<int> chosen;
};

TEST_F(BargeChoice, ListsTheBargesOfTheCargosTypeWithTheirCountsAndButtons) {
    sel->DrawPlatforms();
    // Barge 20 is of the bulk type and the cargo needs a dry one, so it gets no row. Barge 12
    // keeps its row although it carries nothing.
    ASSERT_EQ(sel->Items.size(), 4u) << "only the dry barges";
    EXPECT_EQ(Row(0)->m_CargoCount->text(), "6");  // no unit words loaded: the prefix is empty
    EXPECT_EQ(Row(1)->m_CargoCount->text(), "10");
    EXPECT_EQ(Row(1)->GoldCost->text(), "30");
    // Price type decides which price button shows; an owned barge shows the free one.
    EXPECT_TRUE(Row(0)->SilverButton->gameObject()->activeSelf());
    EXPECT_FALSE(Row(0)->GoldButton->gameObject()->activeSelf());
    EXPECT_TRUE(Row(1)->GoldButton->gameObject()->activeSelf());
    EXPECT_FALSE(Row(1)->SilverButton->gameObject()->activeSelf());
    EXPECT_FALSE(Row(0)->FreeButton->gameObject()->activeSelf());
    EXPECT_TRUE(Row(3)->FreeButton->gameObject()->activeSelf());
    EXPECT_FALSE(Row(3)->NoFreeContainer->activeSelf());
    EXPECT_TRUE(Row(3)->rentFreeTitle->activeSelf());
    // Suitability: ship level 1 against barge levels 1, 2, 1, 3.
    EXPECT_FLOAT_EQ(Row(0)->per, 0);
    // The value is the gap between the ship's level and the barge's: 2 - 1 = 1 here and 3 - 1 = 2
    // for the owned barge, with 0 as the exact match.
    EXPECT_FLOAT_EQ(Row(1)->per, 1);
    EXPECT_FLOAT_EQ(Row(3)->per, 2);
    // Bars: no barge model, so the stability bar is at its low end; load factor 1 gives 0.1.
    EXPECT_FLOAT_EQ(Row(0)->StabilityValue, 0.1f);
    EXPECT_FLOAT_EQ(Row(0)->WeightLoadValue, 0.1f);
    // The icon table reaches two barges; the third row keeps its icon and leaves a debug line.
    ASSERT_NE(Row(1)->Icon->sprite(), nullptr);
    EXPECT_EQ(Row(1)->Icon->sprite()->id, "b");
    EXPECT_EQ(Row(2)->Icon->sprite(), nullptr);
    EXPECT_TRUE(engine::Log::CapturedContains("Platform icon error"));
}

TEST_F(BargeChoice, EachBargeIsPaidInItsOwnPriceType) {
    sel->DrawPlatforms();
    Row(1)->SilverButton->gameObject()->SetActive(true);  // even through the wrong button
    // The barge's price type decides the currency, whichever handler is called: 100 gold less 30
    // leaves 70, and the silver stays whole.
    Row(1)->SelectSilver();
    EXPECT_EQ(store->player.Silver, 1000) << "a gold barge never takes silver";
    EXPECT_EQ(store->player.Gold, 70);
    EXPECT_TRUE(store->player.IsGoldBargePicked);
    EXPECT_TRUE(engine::Log::CapturedContains("buy_platform 30"));
    EXPECT_EQ(store->player.CurrentPlatform, 11);
    EXPECT_EQ(chosen, std::vector<int>{11});

    // Opening the window again lifts the lock left by the first choice; without it the next press
    // would be ignored.
    sel->Open();
    chosen.clear();
    Row(0)->SelectGold();
    EXPECT_EQ(store->player.Gold, 70) << "a silver barge never takes gold";
    EXPECT_EQ(store->player.Silver, 500);
    EXPECT_EQ(chosen, std::vector<int>{10});
}

TEST_F(BargeChoice, AnOwnedBargeIsNeverPaidAgain) {
    sel->DrawPlatforms();
    // The paying handler still completes the choice for an owned barge, but takes no gold and
    // leaves the paid-choice flag unset.
    Row(3)->SelectGold();
    EXPECT_EQ(store->player.Gold, 100);
    EXPECT_FALSE(store->player.IsGoldBargePicked);
    EXPECT_EQ(chosen, std::vector<int>{13});
}

TEST_F(BargeChoice, AChoiceLocksEveryPayButtonUntilTheWindowReopens) {
    sel->DrawPlatforms();
    Row(1)->GoldButton->Click();
    EXPECT_EQ(store->player.Gold, 70);
    for (auto& r : sel->Items)
        for (auto* b : {r->AdsButton.get(), r->SilverButton.get(), r->GoldButton.get(), r->FreeButton.get()})
            EXPECT_FALSE(b->interactable()) << r->gameObject()->name() << "/" << b->gameObject()->name();
    // A second press, through the button or straight at the handler, pays nothing.
    Row(1)->GoldButton->Click();
    // Calling the handlers directly goes past the buttons' disabled state, so the handlers
    // themselves have to refuse while the choice is locked, the free one included.
    Row(1)->SelectGold();
    Row(0)->SelectSilver();
    Row(3)->SelectFree();
    EXPECT_EQ(store->player.Gold, 70);
    EXPECT_EQ(store->player.Silver, 1000);
    EXPECT_EQ(chosen, std::vector<int>{11});

    sel->Open();
    EXPECT_TRUE(Row(0)->SilverButton->interactable());
    Row(0)->SilverButton->Click();
    EXPECT_EQ(store->player.Silver, 500);
}

TEST_F(BargeChoice, ABargeThatCarriesNoPieceOfTheCargoCannotBeTaken) {
    // Row 2 has an explicit zero and row 3 lies beyond the end of the table. Both must be treated
    // as unable to carry the cargo, and the short table must not be read out of range.
    store->cargos[0].CountInPlatform = {6, 10, 0};  // the owned barge's entry is missing
    // There is money to spare, so a refusal below cannot come from the price.
    store->player.Silver = 5000;
    sel->DrawPlatforms();
    for (size_t i : {2u, 3u}) {
        Platform_item* r = Row(i);
        EXPECT_FALSE(r->CanCarry);
        EXPECT_TRUE(r->AttentionMessage->activeSelf());
        for (auto* b : {r->AdsButton.get(), r->SilverButton.get(), r->GoldButton.get(), r->FreeButton.get()})
            EXPECT_FALSE(b->interactable());
        r->SelectSilver();
        r->SelectGold();
        r->SelectFree();
        r->SelectAds();
    }
    EXPECT_EQ(store->player.Silver, 5000);
    EXPECT_TRUE(chosen.empty());
    // A refused press must not take the lock, or the barges that can carry the cargo would be
    // blocked too.
    EXPECT_FALSE(Platform_selector::isSelected);
    EXPECT_TRUE(engine::Log::CapturedContains("has no piece count for barge place 3"));
}

TEST_F(BargeChoice, TooLittleMoneyChangesNothing) {
    store->player.Silver = 100;
    store->player.Gold = 5;
    sel->DrawPlatforms();
    Row(0)->SelectSilver();
    Row(1)->SelectGold();
    EXPECT_EQ(store->player.Silver, 100);
    EXPECT_EQ(store->player.Gold, 5);
    EXPECT_TRUE(chosen.empty());
    // A purchase that fails for lack of money leaves the window open to another choice, so the
    // player can still take a cheaper or free barge.
    EXPECT_FALSE(sel->IsLocked());
}

TEST_F(BargeChoice, ADamagedShipOpensTheRepairWindowInsteadOfPaying) {
    auto* repair = engine::GameObject::Create("RepairButton")->AddComponent<WindowButton>();
    repair->WindowName = "RepairShip";
    sel->OpenRepairButton = repair;
    sel->OpenLessPercentPermoment = 30;
    // The limit itself counts as damaged: at exactly 30 the press pays nothing, while at 30.5 it
    // goes through and silver drops from 1000 to 500.
    store->ships[0].currentHeals = 30;
    sel->DrawPlatforms();
    Row(0)->SelectSilver();
    EXPECT_EQ(store->player.Silver, 1000);
    EXPECT_TRUE(chosen.empty());
    // The rows are not redrawn after this change, so the ship's condition has to be read at the
    // press and not when the list is drawn.
    store->ships[0].currentHeals = 30.5f;
    Row(0)->SelectSilver();
    EXPECT_EQ(store->player.Silver, 500);
}

TEST_F(BargeChoice, AVideoPaysOnceAndASecondPressWhilePendingIsIgnored) {
    auto* driver = engine::GameObject::Create("ChannelSDK")->AddComponent<RondelSDKManager>();
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<AppLovinBase>();
    (void)driver;
    (void)ads;
    // Gives both service components their first frames before a video is asked for.
    Step(2);
    sdk->rewardReady = true;
    sel->DrawPlatforms();
    Row(0)->SelectAds();
    // The lock is taken as soon as the video is requested, not when it is rewarded. That is what
    // makes the two presses below do nothing while the first is pending.
    EXPECT_TRUE(Platform_selector::isSelected);
    Row(1)->SelectAds();
    Row(1)->SelectGold();
    EXPECT_EQ(store->player.Gold, 100);
    Step(5);  // shown, rewarded, closed
    EXPECT_EQ(chosen, std::vector<int>{10});
    EXPECT_EQ(store->player.Silver, 1000);
    // A barge paid for with a video counts as a paid choice as well, although neither silver nor
    // gold was spent.
    EXPECT_TRUE(store->player.IsGoldBargePicked);
    EXPECT_EQ(sdk->Count("ShowRewardVideo"), 1);
}

TEST_F(BargeChoice, TheFreeBargeOfferShowsOnlyAfterAPaidChoiceWithoutFreeBarges) {
    // The offer sits in the same list as the rows and is checked after several redraws, so
    // clearing the old rows must leave it alive.
    auto* offer = engine::GameObject::Create("Offer", list->transform());
    sel->m_PlatformOffer = offer;
    sel->DrawPlatforms();
    EXPECT_FALSE(offer->activeSelf());
    store->player.IsGoldBargePicked = true;
    sel->DrawPlatforms();
    EXPECT_TRUE(offer->activeSelf());
    // Free barges outweigh the earlier paid choice: the flag is still set, yet the offer has to
    // disappear.
    store->player.FreeBarges = true;
    sel->DrawPlatforms();
    EXPECT_FALSE(offer->activeSelf());
    // With free barges every row is free and shows no price title.
    Step();
    // This covers barges of both price types as well as the owned one, so neither the price nor
    // ownership may bring a title back.
    for (auto& r : sel->Items) {
        EXPECT_TRUE(r->isFree);
        EXPECT_FALSE(r->rentTitle->activeSelf());
        EXPECT_FALSE(r->rentFreeTitle->activeSelf());
    }
}

}  // namespace
}  // namespace maptest
