// The low-fuel prompt of the mission choice, at and around its 50-unit boundary.
#include "ui/FuelQuestWindow.h"

#include "platform/ui/Button.h"
#include "support/WindowsRig.h"
#include "ui/WindowButton.h"

namespace uitest {
namespace {

// Runs one check of the fuel prompt for each row of a table: the fuel held, whether the window
// should appear and whether Continue may be pressed. The fixture builds a small window tree
// holding the prompt's window and a general one, and wires the prompt to it through an open
// button. The test sets the fuel, checks before and after Init, then closes the window and checks
// again.
struct FuelCase {
    float fuel;
    bool shown;
    bool continueUsable;
};

class FuelQuestWindowTest : public UiFixture, public ::testing::WithParamInterface<FuelCase> {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        store = MakeStore();
        tree = std::make_unique<TreeBuilder>();
        tree->Add({"FuelQuest", false, true});
        tree->Add({"General", true});
        // The general window manager is woken before the open button is initialised with it
        // further down.
        tree->general->MyAwake();
        auto* go = tree->Object("FuelQuest");
        prompt = engine::GameObject::Create("FuelPrompt")->AddComponent<rivertow::FuelQuestWindow>();
        prompt->LockFuelCount = 20;
        prompt->ContinueButton =
            engine::GameObject::Create("Continue", go->transform())->AddComponent<engine::Button>();
        auto* open =
            engine::GameObject::Create("Open", go->transform())->AddComponent<rivertow::WindowButton>();
        open->WindowName = "FuelQuest";
        open->Init(tree->general);
        prompt->OpenWindowButton = open;
    }
    rivertow::DataManager* store = nullptr;
    std::unique_ptr<TreeBuilder> tree;
    rivertow::FuelQuestWindow* prompt = nullptr;
};

TEST_P(FuelQuestWindowTest, ShowsAtOrBelowTheMinimum) {
    const FuelCase& c = GetParam();
    store->player.Fuel = c.fuel;
    // This refused check must not use up the one showing per scene, since the check after Init
    // still has to open the window.
    EXPECT_FALSE(prompt->CheckFuel()) << "no data store yet";
    prompt->Init();
    EXPECT_EQ(prompt->CheckFuel(), c.shown);
    EXPECT_EQ(tree->Shown("FuelQuest"), c.shown);
    // Rows that show nothing skip this block, so their continueUsable value is not read.
    if (c.shown) {
        EXPECT_EQ(prompt->ContinueButton->interactable(), c.continueUsable);
        // Closing first means the next refusal comes from the once-per-scene rule and not from a
        // window that is still open.
        tree->general->close("FuelQuest");
        EXPECT_FALSE(prompt->CheckFuel()) << "once per scene";
    }
}

// With LockFuelCount at 20, 21 leaves Continue usable and exactly 20 locks it. Likewise 50 shows
// the window and 50.5 does not, so both limits are inclusive.
INSTANTIATE_TEST_SUITE_P(Boundary, FuelQuestWindowTest,
                         ::testing::Values(FuelCase{50.5f, false, true}, FuelCase{50, true, true},
                                           FuelCase{21, true, true}, FuelCase{20, true, false},
                                           FuelCase{0, true, false}));

}  // namespace
}  // namespace uitest
