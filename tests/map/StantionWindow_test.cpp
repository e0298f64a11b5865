// The station window in the shipped map: a tap on a station opens it with the station's
// trade lists, its stock and the recipe of its first product; crafting there turns stock into
// product for energy; an ingredient's tap flies to its supplier and reopens the window there.
#include "map/StantionWindow.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/DataManager.h"
#include "map/Camera_controller.h"
#include "map/CraftController.h"
#include "map/IRentTerms.h"
#include "map/InventoryController.h"
#include "map/InvestController.h"
#include "map/Map_stantion.h"
#include "map/Map_stantions_controller.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/GameBootRig.h"
#include "ui/WindowManager.h"

namespace maptest {
namespace {

using namespace rivertow;

class StationWindowFlow : public rt_test::GameFixture {
  protected:
    void BootToMap() {
        sdk->ScriptLogin({true, false}, 1);
        Boot();
        ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0);
        store = DataManager::instance;
        ASSERT_NE(store, nullptr);
        store->SkipAllTutorial();
        store->player.Fuel = 300;
        store->player.Energy = 100;
        Step(60);
        ClickPath("MenuWindows/General/PlayButton");
        ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0);
        Step(30);
        ClosePortPrompt();
        wm = WindowManager::instance.get();
        ASSERT_NE(wm, nullptr);
    }
    bool Shown(const std::string& window) {
        WindowItem* w = wm->FindWindow(window);
        return w && w->WindowObject && w->WindowObject->activeSelf();
    }
    void Tap(int station) {
        ClickPath("Stantions/St_" + std::to_string(station) + "/Canvas/Button");
        Step(12);
    }
    // Holds the pointer down on an interface object (released by Release).
    void PressPath(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << "no active object " << path;
        engine::UISystem::Current()->Update();
        engine::RectTransform* rt = engine::RectTransform::Find(go);
        ASSERT_NE(rt, nullptr);
        engine::InputFeed::MouseMove(rt->screenRect().center());
        engine::InputFeed::MouseButton(0, true);
        Step();
    }
    void Release() {
        engine::InputFeed::MouseButton(0, false);
        Step();
    }
    std::vector<int> Ids(InventoryController* g) {
        std::vector<int> out;
        for (auto& c : g->items) out.push_back(c ? c->id : -2);
        return out;
    }

    DataManager* store = nullptr;
    WindowManager* wm = nullptr;
};

TEST_F(StationWindowFlow, ATapShowsTheStationsTradeStockAndFirstRecipe) {
    BootToMap();
    Tap(4);  // the brickworks: takes sand and gravel, makes bricks and concrete blocks
    ASSERT_TRUE(Shown("Inventory"));
    StantionWindow* w = StantionWindow::instance;
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->stantion, nullptr);
    EXPECT_EQ(w->stantion->id, 4);
    EXPECT_EQ(w->StName->text(), w->stantion->getName());
    EXPECT_TRUE(w->normalTop->activeSelf());
    EXPECT_FALSE(w->fuelTop->activeSelf());
    EXPECT_EQ(Ids(w->ImportCargos.get()), (std::vector<int>{2, 3}));
    EXPECT_EQ(Ids(w->ExportCargos.get()), (std::vector<int>{4, 5}));
    CraftController* craft = w->craftController.get();
    ASSERT_NE(craft, nullptr);
    // Products, then raw materials, then blanks up to six cells.
    EXPECT_EQ(Ids(craft->CraftList.get()), (std::vector<int>{4, 5, 2, 3, -1, -1}));
    EXPECT_EQ(craft->_curCraftCargo, 4);
    // Bricks are made of sand: one slot shown, the others hidden.
    auto& slots = craft->Resources->items;
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_TRUE(slots[0]->gameObject()->activeSelf());
    EXPECT_EQ(slots[0]->id, 2);
    EXPECT_FALSE(slots[1]->gameObject()->activeSelf());
    EXPECT_TRUE(craft->CraftButton->interactable());
    for (const auto& line : engine::Log::Captured())
        EXPECT_LT(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(StationWindowFlow, TheBadgesReadTheShownStationAndItsPanesSilverPrices) {
    BootToMap();
    Tap(4);
    ASSERT_TRUE(Shown("Inventory"));
    StantionWindow* w = StantionWindow::instance;
    ASSERT_NE(w, nullptr);
    INoticeStantionWindow& badges = *w;
    EXPECT_EQ(badges.NoticeStantion(), w->stantion);
    const auto* rent = dynamic_cast<const IRentTerms*>(w->rentController.get());
    ASSERT_NE(rent, nullptr) << "the window reaches its rent pane";
    EXPECT_EQ(badges.NoticeRentSilverCost(), rent->RentSilverCost());
    const InvestController& invest = *w->investController;
    ASSERT_FALSE(invest.CostsSilver.empty());
    ASSERT_FALSE(invest.FuelCostsSilver.empty());
    EXPECT_EQ(badges.NoticeLevelUpSilverCost(0), invest.CostsSilver[0]);
    EXPECT_EQ(badges.NoticePortLevelUpSilverCost(0), invest.FuelCostsSilver[0]);
    // A level the tables do not price can never be afforded, so its badge stays hidden.
    for (int level : {-1, static_cast<int>(invest.CostsSilver.size())})
        EXPECT_EQ(badges.NoticeLevelUpSilverCost(level), std::numeric_limits<int>::max()) << level;

    // The level-up badge follows the player's silver against the shown station's price.
    DM_stantion& st = *w->stantion;
    ASSERT_GT(st.levels.size(), 1u);
    st.currentLevel = 0;
    const int price = badges.NoticeLevelUpSilverCost(st.GetConvertedCurLevel());
    store->player.Silver = price - 1;
    EXPECT_FALSE(NoticeConditions::StantionUpgrade(*store, badges));
    store->player.Silver = price;
    EXPECT_TRUE(NoticeConditions::StantionUpgrade(*store, badges));
}

TEST_F(StationWindowFlow, HoldingPlusAndCraftingTurnsStockIntoProductForEnergy) {
    BootToMap();
    Tap(4);
    CraftController* craft = StantionWindow::instance->craftController.get();
    DM_stantion* st = store->getStantion(4);
    const float sand = st->getInventoryCount(2, false);
    const float bricks = st->getInventoryCount(4, false);
    ASSERT_GE(sand, 2);
    // Holding plus for 0.6 s steps once (at 0.5 s); the release adds none.
    PressPath("MapWindows/Inventory/Craft/Recipe/Count/Plus");
    Seconds(0.6f);
    Release();
    EXPECT_EQ(craft->_curCountCraft, 2);
    EXPECT_EQ(craft->CountText->text(), "2");
    const int price = craft->GetCargoEnergyPrice();
    EXPECT_EQ(craft->EnergyCount->text(), "-" + std::to_string(price * 2));
    const int energy = store->player.Energy;
    ClickPath("MapWindows/Inventory/Craft/Recipe/CraftButton");
    EXPECT_EQ(store->player.Energy, energy - 2 * price);
    EXPECT_FLOAT_EQ(st->getInventoryCount(2, false), sand - 2);
    EXPECT_FLOAT_EQ(st->getInventoryCount(4, false), bricks + 2);
    // The product cell counts the two units in.
    Inventory_item* cell = craft->CraftList->At(0);
    Seconds(0.5f);
    EXPECT_EQ(cell->count, static_cast<int>(bricks) + 2);
}

TEST_F(StationWindowFlow, AnIngredientsTapFliesToItsSupplierAndOpensTheWindowThere) {
    BootToMap();
    Tap(4);
    CraftController* craft = StantionWindow::instance->craftController.get();
    ClickPath("MapWindows/Inventory/Craft/Recipe/Slots/Slot0");  // sand
    EXPECT_FALSE(Shown("Inventory"));
    Seconds(2.0f);
    ASSERT_TRUE(Shown("Inventory"));
    EXPECT_EQ(StantionWindow::instance->stantion->id, 2);  // the sand quarry
    EXPECT_EQ(craft->_curCraftCargo, 2);
}

}  // namespace
}  // namespace maptest
