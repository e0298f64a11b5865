// The advertising button's wobble: it tips and swells every cycle, whatever its button's state,
// and the designer's returning curves bring both pictures back to rest after every cycle.
#include "ui/AnimPropertyAds.h"

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/WindowsRig.h"

namespace uitest {
namespace {

class AdsEffectTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        engine::GameObject::Create("Ticker")->AddComponent<rivertow::UnscaledTimeController>();
    }
};

TEST_F(AdsEffectTest, WobblesEveryCycleAndComesBackToRest) {
    auto* button = engine::GameObject::Create("Button")->AddComponent<engine::Button>();
    button->set_interactable(false);
    auto* go = engine::GameObject::Create("Ads", button->transform());
    go->SetActive(false);
    auto* fx = go->AddComponent<rivertow::AnimPropertyAds>();
    auto* up = engine::GameObject::Create("Up", go->transform())->AddComponent<engine::Image>();
    auto* down = engine::GameObject::Create("Down", go->transform())->AddComponent<engine::Image>();
    fx->ImageUp = up;
    fx->ImageDown = down;
    const engine::AnimationCurve there_and_back({{0, 0}, {0.5f, 1}, {1, 0}});
    fx->ScaleUpCurve = fx->RotateUpCurve = fx->RotateDownCurve = there_and_back;
    fx->ScaleUp = 1.3f;
    fx->RotateUp = 20;
    fx->RotateDown = -20;
    go->SetActive(true);
    Step();  // the first cycle starts on the first tick
    ASSERT_FLOAT_EQ(fx->Timer, 0);
    for (int cycle = 0; cycle < 3; ++cycle) {
        float tipDown = 0, swell = 1, downAngle = 0, upAngle = 0, upScale = 1;
        int guard = 0;
        // Up to the frame that starts the next cycle; the pose before it is the rest pose.
        for (Step(); fx->Timer != 0 && ++guard < 600; Step()) {
            downAngle = down->transform()->localAngle();
            upAngle = up->transform()->localAngle();
            upScale = up->transform()->localScale().x;
            tipDown = std::min(tipDown, downAngle);
            swell = std::max(swell, upScale);
        }
        ASSERT_LT(guard, 600) << "cycle " << cycle << " ended";
        EXPECT_LT(tipDown, -5) << "the lower picture tipped";
        EXPECT_GT(swell, 1.1f) << "the upper one swelled";
        EXPECT_NEAR(downAngle, 0, 0.01f) << "and both rest again";
        EXPECT_NEAR(upAngle, 0, 0.01f);
        EXPECT_NEAR(upScale, 1, 0.01f);
    }
}

}  // namespace
}  // namespace uitest
