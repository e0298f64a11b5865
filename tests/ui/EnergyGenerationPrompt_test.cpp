// The energy-generation bubble: its button toggles it, a press anywhere else closes it, and
// the connection state picks what it shows.
#include "ui/EnergyGenerationPrompt.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/WindowsRig.h"

namespace uitest {
namespace {

// Builds a bubble by hand from bare objects, without a prefab, and checks its open flag, scale and
// alpha after clicks and presses. The fixture adds the component to a switched-off host, fills in
// its references and then switches the host on. Input goes through the pointer where the route of
// a press matters, and through direct calls where only the outcome does.
class EnergyGenerationPromptTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* host = engine::GameObject::Create("Bubble", canvas->transform());
        // The host stays off until the fields below are set, so the component does not start up
        // with empty references.
        host->SetActive(false);
        auto* open = engine::GameObject::Create("InfoButton", canvas->transform());
        engine::RectTransform::Of(open)->set_anchoredPosition({-300, 0});
        open->AddComponent<engine::Image>();
        button = open->AddComponent<engine::Button>();
        auto* container = engine::GameObject::Create("Container", host->transform());
        container->AddComponent<engine::Image>();
        bubble = host->AddComponent<rivertow::EnergyGenerationPrompt>();
        bubble->m_OpenButton = button;
        bubble->m_Container = engine::RectTransform::Of(container);
        bubble->m_NoInternetText = engine::GameObject::Create("NoNetText", container->transform());
        bubble->m_NoInternetIcon = engine::GameObject::Create("NoNetIcon", container->transform());
        bubble->EnergyIcon = engine::GameObject::Create("EnergyIcon", container->transform());
        host->SetActive(true);
        Step();
    }
    float Scale() { return bubble->m_Container->transform()->localScale().x; }
    engine::Button* button = nullptr;
    rivertow::EnergyGenerationPrompt* bubble = nullptr;
};

TEST_F(EnergyGenerationPromptTest, ButtonTogglesAndAPressElsewhereCloses) {
    EXPECT_FLOAT_EQ(Scale(), 0);
    // The fixture never assigns m_CG, so the bubble must have obtained it by itself during
    // start-up.
    EXPECT_FLOAT_EQ(bubble->m_CG->alpha(), 0);
    ClickPath("Canvas/InfoButton");
    Seconds(0.3f);
    EXPECT_TRUE(bubble->m_IsOpen);
    EXPECT_NEAR(Scale(), 1, 1e-4);
    EXPECT_NEAR(bubble->m_CG->alpha(), 1, 1e-4);

    ClickPath("Canvas/InfoButton");  // the button itself toggles it shut
    // If the press also counted as one elsewhere, it would close the bubble and the click would
    // open it again. Finding it shut shows that the two do not both act.
    Seconds(0.1f);
    EXPECT_FALSE(bubble->m_IsOpen);
    EXPECT_NEAR(Scale(), 0, 1e-4);

    bubble->Toggle();
    Seconds(0.3f);
    engine::InputFeed::MouseMove({900, 300});  // nothing there
    engine::InputFeed::MouseButton(0, true);
    Step();
    // The release comes a step after the press, so the press is seen in a frame of its own.
    engine::InputFeed::MouseButton(0, false);
    Step(3);  // 0.05 s
    EXPECT_FALSE(bubble->m_IsOpen);
    EXPECT_NEAR(Scale(), 0, 1e-4);
}

TEST_F(EnergyGenerationPromptTest, ConnectionStatePicksTheIcons) {
    // Offline is checked first, so the second call has to undo the first one's choice as well as
    // make its own.
    bubble->InternetStatus(false);
    EXPECT_TRUE(bubble->m_NoInternetText->activeSelf());
    EXPECT_TRUE(bubble->m_NoInternetIcon->activeSelf());
    EXPECT_FALSE(bubble->EnergyIcon->activeSelf());
    bubble->InternetStatus(true);
    EXPECT_FALSE(bubble->m_NoInternetText->activeSelf());
    EXPECT_TRUE(bubble->EnergyIcon->activeSelf());
}

}  // namespace
}  // namespace uitest
