/*
 * Drives the dimmer with simulated frames and reads the sleep setting it leaves on the screen. The
 * setting stays at NeverSleep until 180 seconds of game time pass without a touch, then becomes
 * SystemSetting. Game time is what counts, so a stopped game never runs the wait down.
 */
#include "core/ScreenDimmer.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace {

using rivertow::ScreenDimmer;

TEST(ScreenDimmer, ScreenMaySleepAfterThreeMinutesWithoutATouch) {
    engine::Engine eng;
    engine::GameObject::Create("Dimmer")->AddComponent<ScreenDimmer>();
    eng.Frame(0.5f);
    EXPECT_EQ(engine::Screen::sleepTimeout, engine::SleepTimeout::NeverSleep);
    // 680 frames of 0.25 s make 170 s, ten short of the limit.
    for (int i = 0; i < 170 * 4; ++i) eng.Frame(0.25f);
    EXPECT_EQ(engine::Screen::sleepTimeout, engine::SleepTimeout::NeverSleep);
    // A touch at 170 s starts the three minutes again.
    engine::InputFeed::Touch(0, engine::TouchPhase::Began, {100, 100});
    eng.Frame(0.25f);
    engine::InputFeed::Touch(0, engine::TouchPhase::Ended, {100, 100});
    for (int i = 0; i < 179 * 4; ++i) eng.Frame(0.25f);
    EXPECT_EQ(engine::Screen::sleepTimeout, engine::SleepTimeout::NeverSleep);
    // 179 s after the touch the screen is still kept on; these 3 s bring the wait to about 182 s
    // and past the limit.
    for (int i = 0; i < 3 * 4; ++i) eng.Frame(0.25f);
    EXPECT_EQ(engine::Screen::sleepTimeout, engine::SleepTimeout::SystemSetting);
}

TEST(ScreenDimmer, NeverSleepsWhileTheGameIsStopped) {
    engine::Engine eng;
    auto* d = engine::GameObject::Create("Dimmer")->AddComponent<ScreenDimmer>();
    eng.Frame(0.25f);
    eng.set_timeScale(0);
    for (int i = 0; i < 400 * 4; ++i) eng.Frame(0.25f);
    // Only the frame before the stop was counted: 180 - 0.25 = 179.75, although 400 s of frames
    // followed.
    EXPECT_FLOAT_EQ(d->m_Timer, 180.0f - 0.25f);
    EXPECT_EQ(engine::Screen::sleepTimeout, engine::SleepTimeout::NeverSleep);
}

}  // namespace
