// Tab groups: one tab selected at a time, its onSelect fired once per selection, and a
// visual-only selection that fires nothing.
#include "ui/ButtonToggle.h"

#include "platform/ui/Image.h"
#include "support/WindowsRig.h"

namespace uitest {
namespace {

// Builds three tabs with a page each and counts every tab's onSelect separately, so a test can see
// which tab fired as well as how often.
class ButtonToggleTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        MakeStore();
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* tabs = engine::GameObject::Create("Tabs", canvas->transform());
        // The group is off while its tabs are added, so it first runs with the full list of
        // States.
        tabs->SetActive(false);
        group = tabs->AddComponent<rivertow::ButtonToggle>();
        group->isSilens = true;
        for (int i = 0; i < 3; ++i) {
            auto* go = engine::GameObject::Create("Tab" + std::to_string(i), tabs->transform());
            // Centres fall at -220, 0 and 220; at a width of 200 this leaves a gap of 20, so a
            // click in the middle of one tab cannot reach its neighbour.
            engine::RectTransform::Of(go)->set_anchoredPosition({i * 220.0f - 220, 0});
            engine::RectTransform::Of(go)->set_sizeDelta({200, 100});
            go->AddComponent<engine::Image>();
            auto* s = go->AddComponent<rivertow::ToggleState>();
            s->id = i;
            s->button = go->AddComponent<engine::Button>();
            s->isNormal = engine::GameObject::Create("Normal", go->transform());
            s->isPressed = engine::GameObject::Create("Pressed", go->transform());
            // The page hangs under the canvas, not under its tab, so showing or hiding it does not
            // depend on the tab's own children.
            s->Object = engine::GameObject::Create("Page" + std::to_string(i), canvas->transform());
            // The index is captured by value, as each listener must keep its own number after the
            // loop moves on.
            s->onSelect.AddListener(engine::Delegate<>([this, i] { ++fired[static_cast<size_t>(i)]; }));
            group->States.emplace_back(s);
        }
        tabs->SetActive(true);
        Step();
    }
    rivertow::ToggleState* Tab(int i) { return group->States[static_cast<size_t>(i)].get(); }
    rivertow::ButtonToggle* group = nullptr;
    std::array<int, 3> fired{};
};

TEST_F(ButtonToggleTest, AClickedTabIsTheOnlySelectedOne) {
    group->Select(0);
    ClickPath("Canvas/Tabs/Tab1");
    // Tab 0 has its count from Select(0) and tab 1 from the click; losing the selection adds
    // nothing to tab 0.
    EXPECT_EQ(fired, (std::array<int, 3>{1, 1, 0})) << "one onSelect per selection";
    EXPECT_EQ(group->Selected.get(), Tab(1));
    EXPECT_TRUE(Tab(1)->isPressed->activeSelf());
    EXPECT_FALSE(Tab(1)->isNormal->activeSelf());
    EXPECT_TRUE(Tab(1)->Object->activeSelf());
    EXPECT_FALSE(Tab(1)->button->interactable()) << "the selected tab is not clicked again";
    EXPECT_TRUE(Tab(0)->isNormal->activeSelf());
    EXPECT_FALSE(Tab(0)->Object->activeSelf());
    EXPECT_TRUE(Tab(0)->button->interactable());
}

TEST_F(ButtonToggleTest, VisualSelectionFiresNothingAndABadTabIsRefused) {
    group->VisualSelect(2);
    EXPECT_EQ(fired, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(group->Selected.get(), Tab(2));
    EXPECT_TRUE(Tab(2)->Object->activeSelf());
    // Emptied first, so the error found below must come from Select(7).
    engine::Log::ClearCaptured();
    group->Select(7);
    // Only ids 0 to 2 exist, and a refused id leaves the earlier selection in place instead of
    // clearing it.
    EXPECT_EQ(group->Selected.get(), Tab(2));
    EXPECT_TRUE(engine::Log::CapturedContains("there is no tab 7", engine::LogLevel::Error));
}

}  // namespace
}  // namespace uitest
