// The sliding switch: the knob slides across the toggle's width and the state objects follow.
#include "ui/ToggleSlider.h"

#include "platform/ui/Image.h"
#include "support/WindowsRig.h"

namespace uitest {
namespace {

class ToggleSliderTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* go = engine::GameObject::Create("Switch", canvas->transform());
        // Inactive until the slider's fields are set, since the end positions come from the
        // toggle's and the knob's rectangles.
        go->SetActive(false);
        engine::RectTransform::Of(go)->set_sizeDelta({100, 40});
        go->AddComponent<engine::Image>();
        toggle = go->AddComponent<engine::Toggle>();
        // Starts switched off without telling any listener.
        toggle->SetIsOnWithoutNotify(false);
        auto* knob = engine::GameObject::Create("Knob", go->transform());
        auto* rect = engine::RectTransform::Of(knob);
        rect->set_sizeDelta({40, 40});
        // This start becomes the off position. The on position adds the free width, 100 - 40 = 60,
        // so x goes from 4 to 64 while y stays 6.
        rect->set_anchoredPosition({4, 6});
        slider = go->AddComponent<rivertow::ToggleSlider>();
        slider->Slider = rect;
        slider->onObject = engine::GameObject::Create("On", go->transform());
        slider->offObject = engine::GameObject::Create("Off", go->transform());
        slider->Time = 0.2f;
        go->SetActive(true);
        Step();
    }
    // Read anew on each call, since the knob moves between frames.
    engine::Vector2 Knob() { return slider->Slider->anchoredPosition(); }
    engine::Toggle* toggle = nullptr;
    rivertow::ToggleSlider* slider = nullptr;
};

TEST_F(ToggleSliderTest, TheKnobSlidesBetweenTheEndsOfTheToggle) {
    EXPECT_FLOAT_EQ(slider->offPosition.x, 4);
    EXPECT_FLOAT_EQ(slider->onPosition.x, 64) << "moved by the toggle's width less the knob's";
    EXPECT_FLOAT_EQ(slider->onPosition.y, 6);
    EXPECT_FALSE(slider->onObject->activeSelf());
    EXPECT_TRUE(slider->offObject->activeSelf());

    toggle->set_isOn(true);
    EXPECT_TRUE(slider->onObject->activeSelf());
    EXPECT_FALSE(slider->offObject->activeSelf());
    // Half of the 0.2 s slide, so the knob must be strictly between its ends, although the state
    // objects have already switched.
    Seconds(0.1f);
    EXPECT_GT(Knob().x, 4);
    EXPECT_LT(Knob().x, 64) << "it slides, it does not jump";
    // 0.3 s in all, past the end of the slide, so the knob must rest on the end position without
    // overshooting.
    Seconds(0.2f);
    EXPECT_NEAR(Knob().x, 64, 1e-3);
    EXPECT_NEAR(Knob().y, 6, 1e-3);

    // The way back must end at the original 4, not at an offset added up over the slides.
    toggle->set_isOn(false);
    Seconds(0.3f);
    EXPECT_NEAR(Knob().x, 4, 1e-3);
    EXPECT_TRUE(slider->offObject->activeSelf());
}

}  // namespace
}  // namespace uitest
