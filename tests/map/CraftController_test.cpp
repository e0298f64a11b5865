// Crafting in a pane built in code on a records-only store: the energy price per unit with the
// level reduction (never below 0), the chosen count, a craft that takes energy only when it
// goes ahead, the product grid's order and preselection, and the grid's cells.
#include "map/CraftController.h"

#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "map/InventoryController.h"
#include "map/Inventory_item.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "support/StoreRig.h"

namespace maptest {
namespace {

using namespace rivertow;

class Crafting : public rigs::RigTest<rigs::StoreRig> {
  protected:
    void SetUp() override {
        StartEngine();
        store = MakeRecordsOnlyStore();
        DataManager::instance = store;  // stations find their recipes through the live store
        for (int id : {1, 2, 3, 4}) {
            DM_cargo c;
            c.id = id;
            c.Name = "C" + std::to_string(id);
            c.CraftPrice = 30;
            store->cargos.push_back(c);
        }
        store->Crafts = {{1, {3, 4}}};  // A (1) from C (3) and D (4); B (2) has no recipe
        DM_stantion st;
        st.id = 7;
        st.levels.resize(6);
        st.id_cargo_export = {1, 2};
        st.id_cargo_import = {3, 4};
        st.Inventory = {{3, 5}, {4, 5}};
        store->stantions.push_back(st);
        station = &store->stantions.back();

        craft = engine::GameObject::Create("Craft")->AddComponent<CraftController>();
        craft->Energy = {0, 5, 10};
        craft->CraftList = Grid("List", 0);
        craft->Resources = Grid("Slots", 3);
    }
    // A grid with a cell template; `slots` cells placed in it beforehand (as scene data does).
    InventoryController* Grid(const std::string& name, int slots) {
        auto* go = engine::GameObject::Create(name);
        engine::RectTransform::Of(go);
        auto* grid = go->AddComponent<InventoryController>();
        auto* list = engine::GameObject::Create(name + "List", go->transform());
        grid->InventoryList = engine::RectTransform::Of(list);
        auto* tmpl = engine::GameObject::Create(name + "Cell", go->transform());
        engine::RectTransform::Of(tmpl)->set_sizeDelta({150, 150});
        auto* cell = tmpl->AddComponent<Inventory_item>();
        cell->button = tmpl->AddComponent<engine::Button>();
        cell->Selector = engine::GameObject::Create("Selector", tmpl->transform());
        tmpl->SetActive(false);
        grid->Prefab = cell;
        for (int i = 0; i < slots; ++i) {
            engine::GameObject* s = engine::Instantiate(tmpl, list->transform());
            s->SetActive(true);
            grid->items.emplace_back(s->GetComponent<Inventory_item>());
        }
        return grid;
    }
    std::vector<int> Ids(InventoryController* g) {
        std::vector<int> out;
        for (auto& c : g->items) out.push_back(c ? c->id : -2);
        return out;
    }

    void TearDown() override {
        DataManager::instance = nullptr;
        RigTest::TearDown();
    }

    DM_stantion* station = nullptr;
    CraftController* craft = nullptr;
};

TEST_F(Crafting, ThePricePerUnitFollowsTheLevelAndNeverGoesBelowZero) {
    struct Case {
        int level, craftPrice;
        std::vector<int> table;
        int price;
    };
    const Case cases[] = {
        {1, 30, {0, 5, 10}, 25}, {2, 30, {0, 5, 10}, 20},
        {5, 30, {0, 5, 10}, 20},  // past the table: its last entry
        {2, 8, {0, 5, 10}, 0},    // a reduction above the price makes it free, not a gain
        {3, 30, {}, 30},          // no table: no reduction
    };
    for (const Case& c : cases) {
        station->currentLevel = c.level;
        store->getCargo(1)->CraftPrice = c.craftPrice;
        craft->Energy = c.table;
        craft->Init(store, station, nullptr);
        EXPECT_EQ(craft->_curCraftCargo, 1);
        EXPECT_EQ(craft->GetCargoEnergyPrice(), c.price) << c.level << " " << c.craftPrice;
    }
}

TEST_F(Crafting, TheCountStaysAtOneOrMoreAndTheButtonFollowsTheStock) {
    craft->Init(store, station, nullptr);
    craft->CraftButton = engine::GameObject::Create("CraftButton")->AddComponent<engine::Button>();
    craft->setCount(-1);
    EXPECT_EQ(craft->_curCountCraft, 1);
    craft->setCount(4);
    EXPECT_EQ(craft->_curCountCraft, 5);
    EXPECT_TRUE(craft->CraftButton->interactable());
    // The slots ask for the chosen count against what they hold.
    EXPECT_EQ(craft->Resources->At(0)->request, 5);
    craft->setCount(1);
    EXPECT_FALSE(craft->CraftButton->interactable()) << "6 units need 6 of each ingredient";
    EXPECT_EQ(craft->Resources->At(0)->request, 6);
    craft->SetFuelTutorial();
    craft->setProduct(1, true);
    EXPECT_EQ(craft->_curCountCraft, 3);
}

TEST_F(Crafting, ACraftTakesEnergyOnlyWhenItGoesAhead) {
    station->currentLevel = 2;  // 20 a unit
    craft->Init(store, station, nullptr);
    int crafted = 0;
    craft->onCraft.Add([&] { ++crafted; });
    craft->setCount(1);  // 2 units, 40 energy
    struct Case {
        int energy;
        float stockEach;
        bool crafts;
    };
    const Case cases[] = {
        {39, 5, false},  // short of energy: nothing changes
        {40, 1, false},  // short of stock: the energy stays
        {40, 5, true},
    };
    for (const Case& c : cases) {
        store->player.Energy = c.energy;
        station->Inventory = {{3, c.stockEach}, {4, c.stockEach}};
        const int before = crafted;
        craft->Craft();
        EXPECT_EQ(crafted - before, c.crafts ? 1 : 0) << c.energy << " " << c.stockEach;
        EXPECT_EQ(store->player.Energy, c.crafts ? 0 : c.energy);
        EXPECT_FLOAT_EQ(station->getInventoryCount(3, false), c.crafts ? c.stockEach - 2 : c.stockEach);
        EXPECT_FLOAT_EQ(station->getInventoryCount(1, false), c.crafts ? 2 : 0);
    }
    // A product without a recipe takes the energy alone.
    craft->setProduct(2, true);
    store->player.Energy = 100;
    craft->Craft();
    EXPECT_EQ(store->player.Energy, 80);
    EXPECT_FLOAT_EQ(station->getInventoryCount(2, false), 1);
}

// After every craft each cell reads the stock: the raw materials and the recipe's slots at
// once, the product once its new units are counted in, also when a second craft comes in the
// middle of the first one's count-in.
TEST_F(Crafting, AfterACraftEveryCellReadsTheStock) {
    craft->Init(store, station, nullptr);  // level 0: 30 a unit
    store->player.Energy = 1000;
    auto stock = [this](int id) { return static_cast<int>(station->getInventoryCount(id, false)); };
    auto expectShownStock = [&](const char* when) {
        for (auto& cell : craft->CraftList->items) {
            if (!cell || cell->id < 0) continue;
            EXPECT_EQ(cell->count, stock(cell->id)) << when << ", cargo " << cell->id;
        }
        for (int i : {0, 1}) {
            Inventory_item* slot = craft->Resources->At(i);
            EXPECT_EQ(slot->count, stock(slot->id)) << when << ", slot " << i;
            EXPECT_EQ(slot->request, craft->_curCountCraft) << when << ", slot " << i;
        }
    };
    Inventory_item* product = craft->CraftList->At(0);
    ASSERT_EQ(product->id, 1);

    craft->Craft();
    ASSERT_EQ(stock(3), 4);
    EXPECT_EQ(craft->CraftList->At(2)->count, 4) << "the raw material shows what is left at once";
    EXPECT_EQ(craft->Resources->At(0)->count, 4) << "the recipe's figure too";
    EXPECT_EQ(product->count, 0) << "the product counts its unit in";
    Seconds(0.3f);
    expectShownStock("one unit made");

    craft->setCount(1);
    craft->Craft();  // two units
    Seconds(0.05f);  // half way through the first of them
    craft->setCount(-1);
    craft->Craft();  // one more before the count-in is over
    Seconds(0.5f);
    ASSERT_EQ(stock(1), 4);
    expectShownStock("a craft during a count-in");
    EXPECT_FALSE(product->IsCounting());
}

TEST_F(Crafting, ProductsComeFirstAndAPreselectionTapsItsCell) {
    craft->Init(store, station, nullptr);
    EXPECT_EQ(Ids(craft->CraftList.get()), (std::vector<int>{1, 2, 3, 4, -1, -1}));
    EXPECT_EQ(craft->getIdInventory(4), 3);
    EXPECT_EQ(craft->getIdInventory(2), 1);
    EXPECT_EQ(craft->getIdInventory(9), -1);
    const std::pair<int, int> cases[] = {{2, 2}, {4, 1}, {9, 1}};  // preselection -> product shown
    for (const auto& [pre, product] : cases) {
        craft->willSelectCargo = pre;
        craft->Init(store, station, nullptr);
        EXPECT_EQ(craft->_curCraftCargo, product) << pre;
        Inventory_item* current = craft->CraftList->CurrentItem.get();
        if (pre == 9)
            EXPECT_EQ(current, nullptr);
        else
            EXPECT_EQ(current ? current->id : -1, pre);
    }
    // The preselection lasts 0.2 s after the set-up.
    Seconds(0.3f);
    EXPECT_EQ(craft->willSelectCargo, -1);
}

TEST_F(Crafting, AStationWithoutProductsLeavesNothingToCraft) {
    craft->Init(store, station, nullptr);
    ASSERT_EQ(craft->_curCraftCargo, 1);
    DM_stantion bare;
    bare.id = 8;
    bare.levels.resize(1);
    bare.id_cargo_import = {3};
    store->player.Energy = 100;
    craft->Init(store, &bare, nullptr);
    EXPECT_EQ(craft->_curCraftCargo, -1);
    craft->Craft();
    EXPECT_EQ(store->player.Energy, 100);
}

TEST_F(Crafting, GridCellsSelectScrollFillAndCount) {
    InventoryController* g = Grid("Grid", 0);
    g->Init(store);
    auto* view = engine::GameObject::Create("View")->AddComponent<engine::ScrollRect>();
    view->content = g->InventoryList;
    view->movementType = engine::ScrollRect::MovementType::Unrestricted;
    view->inertia = false;
    g->scrollView = view;
    std::vector<int> tapped;
    for (int i = 0; i < 4; ++i) g->addItem(i, "", 1, [&](Inventory_item* c) { tapped.push_back(c->id); });
    g->FillNullButtons();
    EXPECT_EQ(Ids(g), (std::vector<int>{0, 1, 2, 3, -1, -1}));
    EXPECT_EQ(g->At(4)->gameObject()->name(), "Cargo_null");
    // Index 7 of 9 cells: the eighth cell is tapped and the grid scrolls to its row (7 / 3 = 2).
    g->addItem(10, "", 1, nullptr);
    g->addItem(20, "", 1, [&](Inventory_item* c) { tapped.push_back(c->id); });
    g->addItem(12, "", 1, nullptr);
    ASSERT_EQ(g->Count(), 9);
    g->SelectAndScroolToItem(7);
    g->SelectAndScroolToItem(9);  // out of range: nothing
    g->SelectAndScroolToItem(-1);
    EXPECT_EQ(tapped, (std::vector<int>{20}));
    EXPECT_EQ(g->CurrentItem->id, 20);
    EXPECT_TRUE(g->CurrentItem->Selector->activeSelf());
    Seconds(0.2f);
    EXPECT_NEAR(view->content->anchoredPosition().y, (150 + 20) * 2, 1e-3);
    // A tap moves the highlight.
    g->At(1)->button->Click();
    EXPECT_FALSE(g->At(7)->Selector->activeSelf());
    EXPECT_TRUE(g->At(1)->Selector->activeSelf());
    // Redrawn, the grid's cells come back as new ones: no old tap, nothing highlighted.
    g->Clear();
    EXPECT_EQ(g->Count(), 0);
    Inventory_item* again = g->addItem(30, "", 2);
    EXPECT_EQ(again->gameObject()->name(), "Cargo_30");
    EXPECT_FALSE(again->Selector->activeSelf());
    tapped.clear();
    again->button->Click();
    EXPECT_TRUE(tapped.empty());
    EXPECT_EQ(g->CurrentItem.get(), nullptr);
}

TEST_F(Crafting, CellCountsInAndTheDebugEditorsCount) {
    InventoryController* g = Grid("Grid", 0);
    g->Init(store);
    Inventory_item* cell = g->addItem(1, "", 5);
    auto* text = engine::GameObject::Create("Count", cell->transform())->AddComponent<engine::Text>();
    cell->CountText = text;
    g->RefrashCurrentItem(1, 3);
    EXPECT_EQ(cell->count, 5);
    Seconds(0.35f);
    EXPECT_EQ(cell->count, 8);
    EXPECT_FALSE(cell->IsCounting());
    cell->count = 3;
    cell->AddDebugCount(-5);
    EXPECT_EQ(cell->count, 0);
    EXPECT_EQ(text->color(), cell->NonAvaible);
    cell->AddDebugCount(2);
    EXPECT_EQ(cell->count, 2);
    EXPECT_EQ(text->color(), cell->Avaible);
}

}  // namespace
}  // namespace maptest
