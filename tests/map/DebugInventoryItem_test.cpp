// The testers' stock editor under a station window's stock cell, in the shipped map: plus and
// minus change the shown station's stock and save, the cell's count never goes below 0, the
// release redraws the window, and a build without the testers' tools neither shows nor obeys it.
#include "map/DebugInventoryItem.h"

#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/Utils.h"
#include "core/records/DM_stantion.h"
#include "map/CraftController.h"
#include "map/InventoryController.h"
#include "map/Inventory_item.h"
#include "map/StantionWindow.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/GameBootRig.h"

namespace maptest {
namespace {

using namespace rivertow;

// Boots the game, clicks through to the map and then works the open window's cells with pointer
// input. BootToMap fills the store pointer; until then it is null.
class DebugStockFlow : public rt_test::GameFixture {
  protected:
    void TearDown() override {
        // The flag is set through a static call and outlives the test. The second test clears it,
        // so without this reset a later test in the same process would find the tools switched
        // off.
        Utils::SetDebugToolsBuilt(true);
        rt_test::GameFixture::TearDown();
    }
    void BootToMap(bool debug) {
        sdk->ScriptLogin({true, false}, 1);
        Boot();
        ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0);
        store = DataManager::instance;
        ASSERT_NE(store, nullptr);
        store->SkipAllTutorial();
        // The tester mark goes into the live store before Play is clicked, so the map and its
        // windows are first drawn with it set.
        store->player.isdebug = debug;
        Step(60);
        ClickPath("MenuWindows/General/PlayButton");
        ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0);
        Step(30);
        ClosePortPrompt();
    }
    // The stock cell of `cargo` in the open window's crafting list.
    Inventory_item* Cell(int cargo) {
        InventoryController* list = StantionWindow::instance->craftController->CraftList.get();
        // Searches by cargo id and skips empty entries, so the cell's position in the list does
        // not matter. A cargo without a cell gives null.
        for (auto& c : list->items)
            if (c && c->id == cargo) return c.get();
        return nullptr;
    }
    void Press(engine::GameObject* go) {
        // The UI is updated before the rectangle is read, so the pointer aims at where the part is
        // now. Button down and button up each get a frame of their own, and the last one lets the
        // release take effect before the caller checks anything.
        engine::UISystem::Current()->Update();
        engine::RectTransform* rt = engine::RectTransform::Find(go);
        ASSERT_NE(rt, nullptr);
        engine::InputFeed::MouseMove(rt->screenRect().center());
        engine::InputFeed::MouseButton(0, true);
        Step();
        engine::InputFeed::MouseButton(0, false);
        Step();
    }
    engine::GameObject* Part(Inventory_item* cell, const char* name) {
        // The full path ties the search to this cell's panel; the other cells have parts of the
        // same name.
        return engine::GameObject::Find(cell->DebugPanel->path() + "/" + name);
    }
    DataManager* store = nullptr;
};

TEST_F(DebugStockFlow, PlusAndMinusChangeTheStationsStockSaveAndRedrawTheWindow) {
    BootToMap(true);
    DM_stantion* st = store->getStantion(4);  // the brickworks
    ASSERT_NE(st, nullptr);
    // Takes far more than the station can hold, before the window is opened, so the bricks cell is
    // drawn at 0 from the start.
    st->removeInventoryItem(4, 1e6f);  // no bricks left
    ClickPath("Stantions/St_4/Canvas/Button");
    Step(12);
    ASSERT_NE(StantionWindow::instance, nullptr);
    Inventory_item* sand = Cell(2);
    ASSERT_NE(sand, nullptr);
    ASSERT_TRUE(sand->DebugPanel->activeInHierarchy()) << "shown to a tester";
    const float before = st->getInventoryCount(2, false);
    int saves = 0, opens = 0;
    store->onSaveData.Add([&saves] { ++saves; });
    StantionWindow::instance->onOpen.Add([&opens] { ++opens; });

    Press(Part(sand, "Add"));
    EXPECT_FLOAT_EQ(st->getInventoryCount(2, false), before + 1);
    EXPECT_EQ(saves, 1);
    // The counter is cleared and a handler added again for the second press. The total of 1
    // expected at the end holds only if the first handler no longer fires: with both live, one
    // save would count 2.
    saves = 0;
    store->onSaveData.Add([&saves] { ++saves; });
    EXPECT_EQ(opens, 1) << "the release draws the window again";
    // The cell is looked up again because the redraw may have replaced it. Stock is a float and
    // the cell shows whole units, hence the cast.
    EXPECT_EQ(Cell(2)->count, static_cast<int>(before) + 1);

    Inventory_item* bricks = Cell(4);
    ASSERT_NE(bricks, nullptr);
    ASSERT_EQ(bricks->count, 0);
    Press(Part(bricks, "Sub"));
    EXPECT_FLOAT_EQ(st->getInventoryCount(4, false), 0) << "nothing to take";
    EXPECT_EQ(Cell(4)->count, 0) << "shows 0, not -1";
    EXPECT_EQ(saves, 1) << "the store saves on every press";
}

TEST_F(DebugStockFlow, ABuildWithoutTheTestersToolsNeitherShowsNorObeysIt) {
    BootToMap(true);
    DM_stantion* st = store->getStantion(4);
    ClickPath("Stantions/St_4/Canvas/Button");
    Step(12);
    Inventory_item* sand = Cell(2);
    ASSERT_NE(sand, nullptr);
    ASSERT_TRUE(sand->DebugPanel->activeInHierarchy());
    auto* editor = sand->DebugPanel->GetComponent<DebugInventoryItem>();
    ASSERT_NE(editor, nullptr);
    Utils::SetDebugToolsBuilt(false);
    const float before = st->getInventoryCount(2, false);
    // Called directly, past the button, so it is the method itself that must refuse the change and
    // not just a hidden panel.
    editor->ChangeCount(5);
    EXPECT_FLOAT_EQ(st->getInventoryCount(2, false), before);
    StantionWindow::instance->Open(false);
    EXPECT_FALSE(Cell(2)->DebugPanel->activeInHierarchy()) << "not shown, whatever the save says";
}

}  // namespace
}  // namespace maptest
