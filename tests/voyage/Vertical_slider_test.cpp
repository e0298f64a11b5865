/*
 * Exercises a vertical lever in its three ways of working: a toggle, a free drag and a drag in
 * stages. Pointer events are passed straight to the lever's handlers, a press first, since a drag
 * is measured from where the press began. Results are read from the handle's height and from the
 * values the lever reports through onChange, which the fixture collects.
 */
#include "voyage/Vertical_slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/HudRig.h"

using namespace engine;
using rivertow::Vertical_slider;

namespace {

class VerticalSliderTest : public hudtest::HudFixture {
  protected:
    // Builds a 300 high lever with a 60 high handle. It stays inactive until the handle, arm, mode
    // and listener are set, so activation finds them in place.
    Vertical_slider* MakeLever(bool toggle) {
        GameObject* go = Rect("Lever", nullptr, {100, 300});
        go->SetActive(false);
        auto* handleGo = Rect("Handle", go->transform(), {100, 60});
        handleImg = handleGo->AddComponent<Image>();
        arm = AddImage("Arm", go->transform(), {10, 100});
        auto* s = go->AddComponent<Vertical_slider>();
        s->Slider = RectTransform::Of(handleGo);
        s->Arm = arm;
        s->useToogle = toggle;
        s->onChange.AddListener(Delegate<float>([this](float v) { changes.push_back(v); }));
        go->SetActive(true);
        Step(1);
        return s;
    }
    PointerEventData At(float y) {
        PointerEventData e;
        e.position = {0, y};
        return e;
    }
    float HandleY(Vertical_slider* s) const { return s->Slider->anchoredPosition().y; }

    // Reported values in the order they came; back() is the latest one, so it may only be read
    // after a change.
    std::vector<float> changes;
    Image* handleImg = nullptr;
    Image* arm = nullptr;
};

TEST_F(VerticalSliderTest, ToggleFlipsBetweenBottomAndTop) {
    Vertical_slider* s = MakeLever(true);
    // The handle's centre stays half its height from either end: 60 / 2 = 30 and 300 - 30 = 270.
    EXPECT_FLOAT_EQ(s->minHeight, 30);
    EXPECT_FLOAT_EQ(s->maxHeight, 270);
    EXPECT_FLOAT_EQ(HandleY(s), 30);
    auto e = At(0);
    s->OnPointerDown(e);
    EXPECT_FLOAT_EQ(HandleY(s), 270);
    EXPECT_FLOAT_EQ(changes.back(), 1);
    EXPECT_FLOAT_EQ(arm->transform()->localScale().y, 1);
    s->OnPointerDown(e);
    EXPECT_FLOAT_EQ(HandleY(s), 30);
    EXPECT_FLOAT_EQ(changes.back(), 0);
    s->OnDrag(e);  // dragging does nothing in toggle mode
    EXPECT_FLOAT_EQ(HandleY(s), 30);
}

TEST_F(VerticalSliderTest, DragFollowsThePointerWithinTheTravelAndSpringsBack) {
    Vertical_slider* s = MakeLever(false);
    auto e = At(100);
    s->OnPointerDown(e);
    e = At(220);  // 120 up
    s->OnDrag(e);
    // The handle starts at 30 and moves by the pointer's 120, giving 150. The value is its share
    // of the travel: (150 - 30) / (270 - 30) = 0.5.
    EXPECT_FLOAT_EQ(HandleY(s), 150);
    EXPECT_FLOAT_EQ(changes.back(), 0.5f);
    // 800 up from the press is far past the end, so the handle stops at 270.
    e = At(900);
    s->OnDrag(e);
    EXPECT_FLOAT_EQ(HandleY(s), 270);
    EXPECT_FLOAT_EQ(changes.back(), 1);
    s->OnPointerUp(e);
    EXPECT_FLOAT_EQ(HandleY(s), 30);
    EXPECT_FLOAT_EQ(changes.back(), 0);
}

TEST_F(VerticalSliderTest, StagesChangeOnlyPastTenUnitsAndOncePerPress) {
    Vertical_slider* s = MakeLever(false);
    s->UseStages = true;
    s->stages = {0, 0.5f, 1};
    auto e = At(100);
    s->OnPointerDown(e);
    e = At(110);  // exactly 10: no change
    s->OnDrag(e);
    EXPECT_EQ(s->curStage, 0);
    e = At(111);
    s->OnDrag(e);
    EXPECT_EQ(s->curStage, 1);
    EXPECT_FLOAT_EQ(changes.back(), 0.5f);
    e = At(300);
    s->OnDrag(e);
    EXPECT_EQ(s->curStage, 1);  // one stage per press
    s->OnPointerUp(e);
    s->dontSavePosition = false;
    e = At(100);
    s->OnPointerDown(e);
    // This press continues from stage 1, and 50 units again move it by a single stage, to 2.
    e = At(150);
    s->OnDrag(e);
    EXPECT_EQ(s->curStage, 2);
    // The nearest stage wins: 0.9 is 0.1 from 1 but 0.4 from 0.5, and 0.2 is 0.2 from 0 but 0.3
    // from 0.5.
    EXPECT_FLOAT_EQ(s->FindNearPos(0.9f), 1);
    EXPECT_FLOAT_EQ(s->FindNearPos(0.2f), 0);
}

TEST_F(VerticalSliderTest, PauseHalvesAlphaEachTimeAndRestores) {
    Vertical_slider* s = MakeLever(true);
    s->set_Pause(true);
    EXPECT_FLOAT_EQ(handleImg->color().a, 0.5f);
    s->set_Pause(true);
    EXPECT_FLOAT_EQ(handleImg->color().a, 0.25f);
    auto e = At(0);
    s->OnPointerDown(e);
    EXPECT_FLOAT_EQ(HandleY(s), 30);  // ignored while paused
    // One resume undoes both pauses: alpha returns to 1, not to the 0.5 that a single doubling
    // would give.
    s->set_Pause(false);
    EXPECT_FLOAT_EQ(handleImg->color().a, 1);
    EXPECT_FLOAT_EQ(arm->color().a, 1);
}

TEST_F(VerticalSliderTest, HandleTallerThanTheLeverClampsToTheLowEndAndLogs) {
    // Half the handle is 30, so the low end is 30 and the high end 40 - 30 = 10: an inverted
    // range, which settles on the low end.
    GameObject* go = Rect("Short", nullptr, {100, 40});
    go->SetActive(false);
    auto* handleGo = Rect("Handle", go->transform(), {100, 60});
    auto* s = go->AddComponent<Vertical_slider>();
    s->Slider = RectTransform::Of(handleGo);
    s->useToogle = false;
    go->SetActive(true);
    auto e = At(0);
    s->OnPointerDown(e);
    e = At(50);
    s->OnDrag(e);
    EXPECT_FLOAT_EQ(HandleY(s), s->minHeight);
    EXPECT_TRUE(Log::CapturedContains("low bound", LogLevel::Error));
}

}  // namespace
