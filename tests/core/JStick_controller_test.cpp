/*
 * Drives an on-screen stick by pointer events and by keyboard, and checks what its two events
 * report and where the knob and arms end up. Pointer tests call the handlers directly, press
 * before drag, and need no further frame; the keyboard test feeds a key and lets frames carry it
 * to the stick. Listeners in the fixture keep the latest report for the checks.
 */
#include "core/JStick_controller.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

using rivertow::JStick_controller;

// Both reports start at values the tests do not expect, {9, 9} and -1. A later check for zero
// therefore proves that the stick really sent a zero, and not that it stayed silent.
class JoystickTest : public ::testing::Test {
  protected:
    JoystickTest() {
        engine::GameObject* canvasGo = engine::GameObject::Create("Canvas");
        auto* canvas = canvasGo->AddComponent<engine::Canvas>();
        engine::GameObject* base = engine::GameObject::Create("Stick", canvasGo->transform());
        base->AddComponent<engine::RectTransform>();
        stick = base->AddComponent<JStick_controller>();
        stick->canvas = canvas;
        stick->maxRadius = 100;
        engine::GameObject* knob = engine::GameObject::Create("Knob", base->transform());
        stick->button = knob->AddComponent<engine::RectTransform>();
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* arm = engine::GameObject::Create("Arm", base->transform());
            stick->Arms.push_back(arm->AddComponent<engine::RectTransform>());
        }
        stick->OnMoveVector2.AddListener(
            engine::Delegate<engine::Vector2>([this](engine::Vector2 v) { last = v; }));
        stick->OnMoveDeltaAbs.AddListener(engine::Delegate<float>([this](float d) { lastDelta = d; }));
        eng.Frame(0.02f);
    }
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        engine::PointerEventData e;
        e.position = from;
        stick->OnPointerDown(e);
        e.position = to;
        stick->OnDrag(e);
    }
    engine::Engine eng;
    JStick_controller* stick;
    engine::Vector2 last{9, 9};
    float lastDelta = -1;
};

TEST_F(JoystickTest, DragIsClampedToTheRadiusAndReportedPerAxis) {
    const float scale = stick->canvas->scaleFactor();
    // Pointer positions are in screen pixels but maxRadius is in canvas units, hence the factor.
    // The drag is 300 units long against a radius of 100, so the knob stops at 100 and the report
    // is 1.
    Drag({500, 500}, {500 + 300 * scale, 500});
    EXPECT_NEAR(last.x, 1, 1e-4f);
    EXPECT_NEAR(last.y, 0, 1e-4f);
    EXPECT_NEAR(lastDelta, 1, 1e-4f);
    EXPECT_NEAR(stick->button->anchoredPosition().x, 100, 1e-3f);
    // The arms trail the knob at a half and a quarter of its offset: 50 and 25 for a knob at 100.
    EXPECT_NEAR(stick->Arms[0]->anchoredPosition().x, 50, 1e-3f);
    EXPECT_NEAR(stick->Arms[1]->anchoredPosition().x, 25, 1e-3f);
    engine::PointerEventData up;
    stick->OnPointerUp(up);
    // Letting go must send a zero as well as centre the knob, or a listener would keep acting on
    // the last drag.
    EXPECT_EQ(last, (engine::Vector2{0, 0}));
    EXPECT_EQ(lastDelta, 0);
    EXPECT_EQ(stick->button->anchoredPosition(), (engine::Vector2{0, 0}));
}

TEST_F(JoystickTest, HorizontalStickIgnoresAnUpwardDrag) {
    stick->type = JStick_controller::JStickType::Horizontal;
    Drag({500, 500}, {500, 800});
    // The vertical part is dropped but a report is still sent, since {9, 9} has been replaced.
    EXPECT_EQ(last, (engine::Vector2{0, 0}));
    EXPECT_EQ(stick->button->anchoredPosition(), (engine::Vector2{0, 0}));
}

TEST_F(JoystickTest, KeysDriveTheStickAndTheirReleaseCentresIt) {
    engine::InputFeed::Key(engine::KeyCode::D, true);
    // The key is held for 30 frames, 0.6 s, and the check asks only for more than half deflection,
    // so it does not depend on reaching the full value at once.
    for (int i = 0; i < 30; ++i) eng.Frame(0.02f);
    EXPECT_GT(last.x, 0.5f);
    engine::InputFeed::Key(engine::KeyCode::D, false);
    // One frame is enough after the release: the stick returns straight to the centre.
    eng.Frame(0.02f);
    EXPECT_EQ(last, (engine::Vector2{0, 0}));
}

}  // namespace
