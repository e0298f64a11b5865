// The video button's pulse: cycles on the real-time ticker, not held by its button, and back to
// size 1 after every pulse.
#include "ui/AnimPropertyAdsButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/WindowsRig.h"

namespace uitest {
namespace {

class AdsButtonEffectTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        engine::GameObject::Create("Ticker")->AddComponent<rivertow::UnscaledTimeController>();
    }
};

TEST_F(AdsButtonEffectTest, PulsesEveryPeriodEvenWhenItsButtonIsOff) {
    auto* button = engine::GameObject::Create("Button")->AddComponent<engine::Button>();
    button->set_interactable(false);  // no gate: a video button that waits still pulses
    auto* go = engine::GameObject::Create("Mark", button->transform());
    go->SetActive(false);
    auto* fx = go->AddComponent<rivertow::AnimPropertyAdsButton>();
    fx->ImageUp = go->AddComponent<engine::Image>();
    fx->ScaleUp = 1.2f;
    fx->TimeAnim = 1;
    fx->TimeDelay = 2;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(fx->AnimationonDelay(), 3.2f);
    float biggest = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        biggest = std::max(biggest, go->transform()->localScale().x);
    }
    EXPECT_NEAR(biggest, 1.1f * 1.2f, 0.02f) << "overshoots to 1.1 x ScaleUp";
    EXPECT_NEAR(go->transform()->localScale().x, 1, 1e-4f) << "and settles back to its size";
    // The second pulse starts one period after the first.
    Seconds(3.2f - 1.0f - 0.1f);
    EXPECT_NEAR(go->transform()->localScale().x, 1, 1e-4f);
    Seconds(0.4f);
    EXPECT_GT(go->transform()->localScale().x, 1.05f);
}

}  // namespace
}  // namespace uitest
