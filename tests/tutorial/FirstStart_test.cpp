// A new player's first start, headless in the shipped scenes, followed through the tutorial with
// taps on the buttons its slides point at: the map's construction menu, the mission and the
// barge, the crane lesson and GO in the yard, the first voyage's throttle lesson; then the game
// is restarted in the middle of the voyage and again in the middle of the workshop lesson.
// Each slide opens when its trigger fires, the buttons a locking slide does not point at are
// locked while it is shown, each close reaches the save, and a restart goes on from there.
#include <gtest/gtest.h>

#include <string>

#include "cargo/CargoLoadSpawner.h"
#include "core/DataManager.h"
#include "platform/ui/Button.h"
#include "support/TutorialRoadRig.h"
#include "tutorial/TutorialController.h"

namespace {

using rivertow::DataManager;

class FirstStart : public e2e::TutorialRoad {
  protected:
    void SetUp() override {
        e2e::TutorialRoad::SetUp();
        SendNewPlayerToTheMap(true);  // the first start as shipped
    }
    void TapActive(const std::string& under, const std::string& name) {
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject()->name() == name && b->gameObject()->activeInHierarchy() &&
                b->gameObject()->path().rfind(under, 0) == 0) {
                ClickPath(b->gameObject()->path());
                return;
            }
        ADD_FAILURE() << "no active " << name << " under " << under;
    }
};

TEST_F(FirstStart, TheTutorialLeadsTheFirstDeliveryAndARestartGoesOnFromTheSave) {
    sdk->ScriptLogin({true, false}, 1);
    BootSeeded();
    ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0) << Complaints();
    DataManager* store = DataManager::instance;
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Tutorial.isTutorial());

    // The map: the first slide points at the construction menu and locks the rest.
    ASSERT_GE(StepUntil([] { return SlideShown("Construction"); }, 300), 0);
    EXPECT_TRUE(Active("Tutorial/TutorialCanvas/ConstructionGlow"));
    EXPECT_TRUE(Enabled("MapWindows/General/StagesButton"));
    for (const char* locked : {"MapWindows/General/MissionsButton", "MapWindows/General/MenuButton"})
        EXPECT_FALSE(Enabled(locked)) << locked << " stays usable under the first slide";
    EXPECT_FALSE(Active("MapWindows/General/RentsButton"))
        << "the rents list waits for the main tutorial's end";
    ClickPath("MapWindows/General/MissionsButton");  // locked: nothing opens
    EXPECT_FALSE(Shown("Missions"));
    ClickPath("MapWindows/General/StagesButton");
    EXPECT_FALSE(SlideShown("Construction"));
    EXPECT_TRUE(Enabled("MapWindows/General/MissionsButton")) << "the close unlocks the scene";
    EXPECT_EQ(Saved(0), std::make_tuple(0, 0, false)) << "the close reached the save";

    // The construction menu: the mission's Go, then the barge's Free.
    ASSERT_GE(StepUntil([] { return SlideShown("Go"); }, 120), 0);
    TapActive("MapWindows/MissionsMenu", "StartButton");
    EXPECT_FALSE(SlideShown("Go"));
    ASSERT_TRUE(Shown("Platforms"));
    ASSERT_GE(StepUntil([] { return SlideShown("Barge"); }, 120), 0);
    ClickPath("MapWindows/Platforms/List/Platform_0/FreeButton");
    EXPECT_EQ(Saved(0), std::make_tuple(2, 2, false));

    // The yard: the crane lesson until a piece is on the barge, then GO.
    ASSERT_GE(StepUntil([] { return Ready("CargoLoad"); }), 0) << Complaints();
    ASSERT_GE(StepUntil([] { return SlideShown("Crane"); }, 300), 0);
    EXPECT_FALSE(SlideShown("Go"));
    ClickPath("Canvas/InstantLoad");  // Load all
    EXPECT_FALSE(SlideShown("Crane")) << "the crane lesson's text clears the yard at the first press";
    ASSERT_GE(StepUntil([] { return SlideShown("Go"); }, 600), 0)
        << "a piece on the barge ends the crane lesson";
    EXPECT_FALSE(SlideShown("Crane"));
    ASSERT_GE(StepUntil([] { return Enabled("Canvas/GO"); }, 600), 0);
    ClickPath("Canvas/GO");
    EXPECT_EQ(Saved(2), std::make_tuple(1, 1, true)) << "the yard's lessons are done";

    // The voyage: the throttle lesson opens after the start.
    ASSERT_GE(StepUntil([] { return Ready("Gameplay"); }, 3000), 0) << Complaints();
    ASSERT_GE(StepUntil([] { return SlideShown("Throttle"); }, 600), 0);
    EXPECT_TRUE(store->Tutorial.isTutorial());

    // Restarted in the middle of the voyage: a main tutorial begun in an earlier run counts as
    // done, so the start opens the menu; what the save held stays.
    Restart();
    ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0) << Complaints();
    store = DataManager::instance;
    EXPECT_FALSE(store->Tutorial.isTutorial());
    EXPECT_EQ(store->Tutorial.Branches[0].CurSlideClose, 2);
    EXPECT_TRUE(store->Tutorial.Branches[2].isComplited);

    // The menu's workshop lesson: its first slide, then a restart goes on with the second.
    ASSERT_GE(StepUntil([] { return SlideShown("Workshop"); }, 600), 0);
    EXPECT_FALSE(SlideShown("Parts"));
    for (int i = 0; i < 6 && !Shown("Workshop"); ++i) {
        // The menu's own prompts (flag boosters, energy, the wheel) may cover it: close them.
        for (const char* prompt : {"FlagsWindow", "EnergyQuest", "WheelOfFortune"})
            if (Shown(prompt)) rivertow::WindowManager::instance->closeAll(false);
        Step(30);
        if (!Shown("Workshop") && Enabled("MenuWindows/General/WorkshopButton"))
            ClickPath("MenuWindows/General/WorkshopButton");
    }
    ASSERT_TRUE(Shown("Workshop"));
    ASSERT_GE(StepUntil([] { return SlideShown("Parts"); }, 120), 0);
    EXPECT_EQ(Saved(8), std::make_tuple(0, 0, false));

    Restart();
    ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0) << Complaints();
    ASSERT_GE(StepUntil([] { return SlideShown("Parts"); }, 600), 0) << "the lesson goes on where it was";
    EXPECT_FALSE(SlideShown("Workshop"));
    ClickPath("Tutorial/TutorialCanvas/PartsMessage/OkButton");
    EXPECT_FALSE(SlideShown("Parts"));
    EXPECT_EQ(Saved(8), std::make_tuple(1, 1, false));
}

}  // namespace
