// The map's station lesson in the shipped scenes, headless: back on the map after two
// deliveries, the player is pointed at the brickworks, shown round its window and led through
// a first craft with the energy the lesson hands out. The window's steps lock every button but
// their own; a lesson cut short by a restart can always be dismissed on the bare map.
#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "map/StantionWindow.h"
#include "platform/ui/Text.h"
#include "support/TutorialRoadRig.h"

namespace {

using rivertow::DataManager;

constexpr int kMapBranch = 1;
constexpr int kBrickworks = 4;
constexpr int kBricks = 4;
constexpr int kSand = 2;
constexpr const char* kHeaderEnergy = "MapWindows/Inventory/Header/Energy";
constexpr const char* kBankEnergy = "MapWindows/BankPanel/Right/Energy/Value";
constexpr const char* kSandCell = "MapWindows/Inventory/Craft/Stock/List/Cargo_2/Count";
constexpr const char* kBricksCell = "MapWindows/Inventory/Craft/Stock/List/Cargo_4/Count";
constexpr const char* kRecipeSlot = "MapWindows/Inventory/Craft/Recipe/Slots/Slot0/Count";
constexpr const char* kRecipeStock = "MapWindows/Inventory/Craft/Recipe/Stock";

class StationLesson : public e2e::TutorialRoad {
  protected:
    static float Stock(int station, int cargo) {
        rivertow::DM_stantion* st = DataManager::instance->getStantion(station);
        return st ? st->getInventoryCount(cargo, false) : -1;
    }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    // The whole number a figure starts with ("4 pcs" reads 4), or -1 for none.
    static int Leading(const std::string& text) {
        std::size_t used = 0;
        try {
            const int v = std::stoi(text, &used);
            return used ? v : -1;
        } catch (const std::exception&) {
            return -1;
        }
    }
    static std::string Energy() { return std::to_string(DataManager::instance->player.Energy); }

    // A returning player after two deliveries, every lesson done but the map's station lesson,
    // with no energy left; then the map.
    void ToTheMapAfterTwoDeliveries() {
        sdk->ScriptLogin({true, false}, 1);
        BootSeeded();
        ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0) << Complaints();
        DataManager* store = DataManager::instance;
        for (auto& b : store->Tutorial.Branches) b.isComplited = true;
        auto& lesson = store->Tutorial.Branches.at(kMapBranch);
        lesson.isComplited = false;
        lesson.CurSlideOpen = 0;
        lesson.CurSlideClose = -1;
        store->Tutorial.CountMissionComplited = 2;
        store->player.Energy = 0;
        store->SaveData(true);
        rivertow::Scene_manager::load_scene("Map");
        ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0) << Complaints();
        ClosePortPrompt();  // the map's own prompt comes first; the lesson waits beside it
    }
};

TEST_F(StationLesson, TheMapLeadsIntoTheBrickworksWindowAndAFirstCraft) {
    ToTheMapAfterTwoDeliveries();
    ASSERT_GE(StepUntil([] { return SlideShown("Station"); }, 300), 0);
    EXPECT_TRUE(Active("Stantions/St_4/StationGlow")) << "the ring sits on the brickworks";
    ClickPath("Stantions/St_4/Canvas/Button");
    EXPECT_FALSE(SlideShown("Station"));
    EXPECT_FALSE(Active("Stantions/St_4/StationGlow"));
    EXPECT_EQ(Saved(kMapBranch), std::make_tuple(0, 0, false));

    // The window's tour: the window is the brickworks', and only the lesson's button works.
    ASSERT_GE(StepUntil([] { return SlideShown("StationWindow"); }, 120), 0);
    ASSERT_TRUE(Shown("Inventory"));
    ASSERT_NE(rivertow::StantionWindow::instance, nullptr);
    ASSERT_NE(rivertow::StantionWindow::instance->stantion, nullptr);
    EXPECT_EQ(rivertow::StantionWindow::instance->stantion->id, kBrickworks);
    EXPECT_TRUE(Enabled("Tutorial/TutorialCanvas/StationWindowMessage/OkButton"));
    for (const char* locked :
         {"MapWindows/Inventory/CloseButton", "MapWindows/Inventory/Craft/Recipe/CraftButton",
          "MapWindows/Inventory/NormalButtons/MissionsButton"})
        EXPECT_FALSE(Enabled(locked)) << locked << " stays usable under the window's tour";
    ClickPath("MapWindows/Inventory/CloseButton");  // locked: the window stays
    EXPECT_TRUE(Shown("Inventory"));
    const int energy = DataManager::instance->player.Energy;
    ClickPath("Tutorial/TutorialCanvas/StationWindowMessage/OkButton");
    EXPECT_FALSE(SlideShown("StationWindow"));
    EXPECT_EQ(DataManager::instance->player.Energy, energy + rivertow::StantionWindow::kTutorialEnergy)
        << "the lesson hands out the energy of the first craft";
    EXPECT_EQ(TextAt(kHeaderEnergy), Energy()) << "the window's header shows the hand-out at once";
    EXPECT_GE(StepUntil([] { return TextAt(kBankEnergy) == Energy(); }, 120), 0)
        << "the bank panel counts up to it: " << TextAt(kBankEnergy);
    EXPECT_EQ(Saved(kMapBranch), std::make_tuple(1, 1, false));

    // The first craft: Craft is the one button that works, and pressing it crafts for real.
    ASSERT_GE(StepUntil([] { return SlideShown("Craft"); }, 120), 0);
    EXPECT_TRUE(Active("Tutorial/TutorialCanvas/CraftGlow"));
    EXPECT_TRUE(Enabled("MapWindows/Inventory/Craft/Recipe/CraftButton"));
    EXPECT_FALSE(Enabled("MapWindows/Inventory/CloseButton"));
    const float bricks = Stock(kBrickworks, kBricks);
    const float sand = Stock(kBrickworks, kSand);
    ASSERT_GE(sand, 1.0f) << "the brickworks holds the sand of one brick";
    ClickPath("MapWindows/Inventory/Craft/Recipe/CraftButton");
    EXPECT_FALSE(SlideShown("Craft"));
    EXPECT_EQ(Stock(kBrickworks, kBricks), bricks + 1);
    EXPECT_EQ(Stock(kBrickworks, kSand), sand - 1);
    // Every figure of the window reads the new stock: the sand's cell and the recipe's
    // "asked/held" at once, the bricks once their cell has counted the new one in.
    const int sandLeft = static_cast<int>(sand) - 1;
    EXPECT_EQ(Leading(TextAt(kSandCell)), sandLeft) << TextAt(kSandCell);
    EXPECT_EQ(TextAt(kRecipeSlot), "1/" + std::to_string(sandLeft));
    EXPECT_EQ(Leading(TextAt(kRecipeStock)), static_cast<int>(bricks) + 1) << TextAt(kRecipeStock);
    EXPECT_EQ(TextAt(kHeaderEnergy), Energy());
    Step(30);
    EXPECT_EQ(Leading(TextAt(kBricksCell)), static_cast<int>(bricks) + 1) << TextAt(kBricksCell);
    EXPECT_LT(DataManager::instance->player.Energy, energy + rivertow::StantionWindow::kTutorialEnergy)
        << "the craft took its energy";
    EXPECT_EQ(Saved(kMapBranch), std::make_tuple(2, 2, true)) << "the lesson is done";
    EXPECT_TRUE(Enabled("MapWindows/Inventory/CloseButton")) << "the close unlocks the window";
    ClickPath("MapWindows/Inventory/CloseButton");
    Step(30);
    EXPECT_FALSE(Shown("Inventory"));
}

// The game ends while the craft step is shown: the next start shows it again on the map, away
// from the window it points into and over whatever the map opened at its start (here the fuel
// port's prompt). Its lock holds every other button, so its own button must still go on.
TEST_F(StationLesson, ACraftStepCutShortByARestartCanBeDismissedOnTheMap) {
    ToTheMapAfterTwoDeliveries();
    ASSERT_GE(StepUntil([] { return SlideShown("Station"); }, 300), 0);
    ClickPath("Stantions/St_4/Canvas/Button");
    ASSERT_GE(StepUntil([] { return SlideShown("StationWindow"); }, 120), 0);
    ClickPath("Tutorial/TutorialCanvas/StationWindowMessage/OkButton");
    ASSERT_GE(StepUntil([] { return SlideShown("Craft"); }, 120), 0);

    Restart();
    ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0) << Complaints();
    rivertow::Scene_manager::load_scene("Map");
    ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0) << Complaints();
    ASSERT_GE(StepUntil([] { return SlideShown("Craft"); }, 300), 0) << "the step goes on where it was";
    EXPECT_FALSE(Enabled("MapWindows/General/MissionsButton")) << "the step locks the map";
    ASSERT_TRUE(Enabled("Tutorial/TutorialCanvas/CraftMessage/OkButton"));
    ClickPath("Tutorial/TutorialCanvas/CraftMessage/OkButton");
    EXPECT_FALSE(SlideShown("Craft"));
    EXPECT_TRUE(Enabled("MapWindows/General/MissionsButton")) << "the map is usable again";
    EXPECT_EQ(Saved(kMapBranch), std::make_tuple(2, 2, true));
    ClosePortPrompt();
    EXPECT_FALSE(Shown("Inventory")) << "the map's own prompt can be closed again";
}

}  // namespace
