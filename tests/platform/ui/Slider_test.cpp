#include "platform/ui/Slider.h"

#include "platform/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::UiFixture;

// A slider laid out like the toolkit's default: background, fill area with a fill, handle
// area with a handle, 400 x 40 at (0, 100).
class SliderTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        Image* bg = MakeImage("Slider", canvas->gameObject(), {0, 100, 400, 40});
        auto stretch = [&](const std::string& n, GameObject* parent) {
            RectTransform* rt = RectTransform::Of(GameObject::Create(n, parent->transform()));
            rt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            return rt;
        };
        RectTransform* fillArea = stretch("Fill Area", bg->gameObject());
        fill = stretch("Fill", fillArea->gameObject());
        fill->gameObject()->AddComponent<Image>();
        RectTransform* handleArea = stretch("Handle Slide Area", bg->gameObject());
        handle = stretch("Handle", handleArea->gameObject());
        handle->set_sizeDelta({20, 0});
        handle->gameObject()->AddComponent<Image>();
        slider = bg->gameObject()->AddComponent<Slider>();
        slider->set_fillRect(fill);
        slider->set_handleRect(handle);
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
        slider->colors.fadeDuration = 0;
        Frames();
    }
    Canvas* canvas = nullptr;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, ValueRulesAndEvents) {
    slider->set_value(0.3f);
    slider->set_value(0.3f);  // no change, no event
    slider->set_value(7);     // clamped
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(values, (std::vector<float>{0.3f, 1.0f}));
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);

    values.clear();
    slider->set_maxValue(10);
    slider->set_minValue(2);  // the value 0.5 is below the new minimum
    EXPECT_FLOAT_EQ(slider->value(), 2);
    EXPECT_EQ(values, (std::vector<float>{2.0f}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);
    slider->set_normalizedValue(0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 6);

    slider->set_wholeNumbers(true);
    slider->set_value(4.5f);  // halves to even
    EXPECT_FLOAT_EQ(slider->value(), 4);
    slider->set_value(5.5f);
    EXPECT_FLOAT_EQ(slider->value(), 6);
    slider->set_value(std::nanf(""));  // ignored
    EXPECT_FLOAT_EQ(slider->value(), 6);

    slider->set_minValue(5);
    slider->set_maxValue(5);  // equal bounds: normalised reads 0
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    slider->set_value(0.25f);
    EXPECT_EQ(fill->anchorMax(), Vector2(0.25f, 1));
    EXPECT_EQ(handle->anchorMin(), Vector2(0.25f, 0));
    Frames();
    EXPECT_NEAR(fill->screenRect().width, 100, 1e-3);
    EXPECT_NEAR(handle->screenRect().center().x, 100, 1e-3);

    slider->set_direction(Slider::Direction::RightToLeft);
    EXPECT_EQ(fill->anchorMin(), Vector2(0.75f, 0));
    EXPECT_EQ(fill->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(handle->anchorMin().x, 0.75f);

    // A filled image shows the value as its fill amount.
    slider->set_direction(Slider::Direction::LeftToRight);
    auto* img = fill->gameObject()->GetComponent<Image>();
    img->set_type(Image::Type::Filled);
    img->set_fillMethod(Image::FillMethod::Horizontal);
    slider->set_value(0.6f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.6f);
    EXPECT_EQ(fill->anchorMax(), Vector2(1, 1));
}

TEST_F(SliderTest, PressAndDragSetTheValue) {
    Press({100, 120});  // a quarter of the way along, not on the handle
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
    MoveTo({300, 125});  // drags at once, without a threshold
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
    MoveTo({900, 125});  // beyond the end
    EXPECT_FLOAT_EQ(slider->value(), 1);
    Release({900, 125});

    // A press on the handle keeps the grab offset.
    slider->set_value(0.75f);
    Frames();
    Press({305, 120});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
    MoveTo({105, 120});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
    Release({105, 120});

    slider->set_interactable(false);
    Press({350, 120});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
    Release({350, 120});
}

TEST_F(SliderTest, VerticalSlider) {
    RectTransform* rt = slider->rectTransform();
    rt->set_sizeDelta({40, 400});
    slider->set_direction(Slider::Direction::BottomToTop);
    Frames();
    Press({20, 200});  // 100 above the bottom at y = 100
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
    EXPECT_EQ(fill->anchorMax(), Vector2(1, 0.25f));
    Release({20, 200});
}

}  // namespace
