/*
 * Counts down from the last touch each frame, while a coroutine turns the remaining time into the
 * system's sleep setting.
 */
#include "core/ScreenDimmer.h"

#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace rivertow {

void ScreenDimmer::Awake() {
    // Filled before the coroutine starts, since a timer still at 0 would select the system's sleep
    // setting.
    m_Timer = m_SleepModeTimer;
    engine::DontDestroyOnLoad(gameObject());
    StartCoroutine(keepAwake());
}

void ScreenDimmer::Update() {
    m_Timer -= engine::Time::deltaTime();
    if (engine::Input::touchCount() > 0) m_Timer = m_SleepModeTimer;
}

engine::Routine ScreenDimmer::keepAwake() {
    for (;;) {
        engine::Screen::sleepTimeout =
            m_Timer > 0 ? engine::SleepTimeout::NeverSleep : engine::SleepTimeout::SystemSetting;
        co_await engine::WaitForSeconds(1);
    }
}

REGISTER_COMPONENT(ScreenDimmer) {}

}  // namespace rivertow
