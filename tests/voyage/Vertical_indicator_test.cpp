/*
 * Checks two gauges that show a number by moving UI rectangles: a column that grows inside its
 * frame and a strip that scrolls inside a view. Each test builds small rectangles of known size,
 * so the expected heights and offsets follow from plain proportions.
 */
#include "voyage/Vertical_indicator.h"

#include <gtest/gtest.h>

#include "platform/ui/ScrollRect.h"
#include "support/HudRig.h"
#include "voyage/Rope_force_indicator.h"

using namespace engine;
using rivertow::Rope_force_indicator;
using rivertow::Vertical_indicator;

namespace {

class VerticalIndicatorTest : public hudtest::HudFixture {};

TEST_F(VerticalIndicatorTest, ColumnFillsItsFrame) {
    GameObject* frame = Rect("Frame", nullptr, {40, 200});
    GameObject* col = Rect("Column", frame->transform(), {40, 10});
    frame->SetActive(false);
    auto* ind = frame->AddComponent<Vertical_indicator>();
    // Slider is set while the frame is inactive, so the component already has its column when the
    // frame is activated.
    ind->Slider = RectTransform::Of(col);
    frame->SetActive(true);
    // A maximum of 10 and a value of 5 fill half of the 200 high frame: height 100, centred at 50.
    ind->Init(10, 5);
    EXPECT_FLOAT_EQ(ind->Slider->sizeDelta().y, 100);
    EXPECT_FLOAT_EQ(ind->Slider->anchoredPosition().y, 50);
    // 50 is beyond the maximum of 10, so the column stops at the full frame height.
    ind->setValue(50);
    EXPECT_FLOAT_EQ(ind->Slider->sizeDelta().y, 200);
    // A maximum of zero gives an empty column instead of a division by zero.
    ind->Init(0, 5);
    EXPECT_FLOAT_EQ(ind->Slider->sizeDelta().y, 0);
}

TEST_F(VerticalIndicatorTest, WithoutAFrameNothingChanges) {
    GameObject* go = GameObject::Create("NoRect");
    auto* ind = go->AddComponent<Vertical_indicator>();
    ind->setValue(3);
    EXPECT_FLOAT_EQ(ind->value, 0);
}

TEST_F(VerticalIndicatorTest, RopeStripScrollsWithTheValue) {
    GameObject* view = Rect("View", nullptr, {100, 100});
    GameObject* content = Rect("Content", view->transform(), {100, 500});
    auto* sr = view->AddComponent<ScrollRect>();
    sr->content = RectTransform::Of(content);
    auto* strip = view->AddComponent<Rope_force_indicator>();
    strip->indicator = sr;
    // The strip can travel 500 - 100 = 400, and the offset shrinks as the value grows: (1 - 0.25)
    // x 400 = 300, and 0 at value 1.
    strip->setValue(0.25f);
    EXPECT_FLOAT_EQ(RectTransform::Of(content)->anchoredPosition().y, 300);
    strip->setValue(1);
    EXPECT_FLOAT_EQ(RectTransform::Of(content)->anchoredPosition().y, 0);
}

}  // namespace
