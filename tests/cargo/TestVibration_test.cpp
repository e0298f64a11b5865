/*
 * Clicks a button wired to two sliders and reads the recorded vibration calls: one click must give
 * one one-shot call, with both slider values cut down to whole numbers rather than rounded.
 */
#include "cargo/TestVibration.h"

#include <gtest/gtest.h>

#include "platform/Vibration.h"
#include "support/WaterRig.h"

namespace {

class TestVibrationTest : public simtest::SimFixture {};

TEST_F(TestVibrationTest, ButtonPlaysTheSlidersLengthAndStrength) {
    auto slider = [](const char* name, float max, float value) {
        auto* s = engine::GameObject::Create(name)->AddComponent<engine::Slider>();
        s->set_maxValue(max);
        s->set_value(value);
        return s;
    };
    auto* go = engine::GameObject::Create("VibraTest");
    // Kept inactive until both sliders are assigned, so the widget does not come to life with its
    // fields unset.
    go->SetActive(false);
    auto* button = go->AddComponent<engine::Button>();
    auto* widget = go->AddComponent<rivertow::TestVibration>();
    widget->Timing = slider("Timing", 1000, 120.7f);
    widget->Amplitude = slider("Amplitude", 255, 80.9f);
    go->SetActive(true);
    engine::Vibration::ClearRecorded();
    button->Click();
    const auto calls = engine::Vibration::Recorded();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, engine::VibrationCall::Kind::OneShot);
    EXPECT_EQ(calls[0].ms, 120);  // truncated
    EXPECT_EQ(calls[0].amplitude, 80);
}

}  // namespace
