// The information bubble: it grows on a press, a second press while it grows shrinks it, and
// a touch anywhere closes a shown bubble unless it is set to stay.
#include "ui/InfoButton.h"

#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "support/WindowsRig.h"

namespace uitest {
namespace {

// Builds an information button and its bubble inside a window, then follows the bubble through
// growing, shrinking and closing by touch. There is no set-up shared by the tests beyond the base
// fixture: each calls Build with the stay setting it wants. The checks read the bubble's scale and
// active state beside the component's own flags, at moments chosen against the animation time.
class InfoButtonTest : public UiFixture {
  protected:
    void Build(bool stays) {
        StartEngine();
        auto* canvasGo = engine::GameObject::Create("Canvas");
        canvas = canvasGo->AddComponent<engine::Canvas>();
        auto* window = engine::GameObject::Create("Window", canvasGo->transform());
        auto* go = engine::GameObject::Create("Info", window->transform());
        // The button stays off while its fields are filled in. Switching it on at the end starts
        // the component, which then moves the bubble out of the window.
        go->SetActive(false);
        panel = engine::GameObject::Create("Bubble", window->transform());
        panel->AddComponent<engine::Image>();
        panel->SetActive(false);
        info = go->AddComponent<rivertow::InfoButton>();
        info->canvas = canvas;
        info->InfoPanel = panel;
        // The waits in the tests hang on this value: 0.1 s falls in the middle of the growth, and
        // 0.3 s outlasts it.
        info->TimeAnim = 0.2f;
        info->isNoClosePerTouch = stays;
        go->SetActive(true);
        Step();
    }
    float Scale() { return panel->transform()->localScale().x; }
    void TouchElsewhere() {
        engine::InputFeed::MouseMove({900, 300});
        engine::InputFeed::MouseButton(0, true);
        Step();
        engine::InputFeed::MouseButton(0, false);
        Step();
    }
    engine::Canvas* canvas = nullptr;
    engine::GameObject* panel = nullptr;
    rivertow::InfoButton* info = nullptr;
};

TEST_F(InfoButtonTest, TheBubbleGrowsAboveTheWindowAndASecondPressHidesIt) {
    Build(false);
    EXPECT_EQ(panel->transform()->parent(), canvas->transform()) << "moved under the canvas";
    info->ShowPanel();
    EXPECT_TRUE(panel->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(info->isAnimate);
    info->ShowPanel();  // while it grows
    Seconds(0.3f);
    EXPECT_FALSE(panel->activeSelf());
    // The interrupted growth must not finish later and mark the bubble as shown, hence the wait
    // longer than a whole animation.
    EXPECT_FALSE(info->isShowed);
    EXPECT_NEAR(Scale(), 0, 1e-4);

    info->ShowPanel();
    Seconds(0.3f);
    EXPECT_TRUE(info->isShowed);
    EXPECT_NEAR(Scale(), 1, 1e-4);
    info->gameObject()->SetActive(false);
    EXPECT_FALSE(panel->activeSelf()) << "a hidden button takes its bubble with it";
}

TEST_F(InfoButtonTest, ATouchElsewhereClosesTheBubbleUnlessItStays) {
    for (bool stays : {false, true}) {
        SCOPED_TRACE(stays);
        // The second pass builds a whole new scene and points the fixture's members at it, so the
        // bubble left from the first pass is not looked at again.
        Build(stays);
        info->ShowPanel();
        Seconds(0.3f);
        ASSERT_TRUE(info->isShowed);
        TouchElsewhere();
        Seconds(0.3f);
        EXPECT_EQ(panel->activeSelf(), stays);
        EXPECT_EQ(info->isShowed, stays);
    }
}

}  // namespace
}  // namespace uitest
