#include "map/PressedButton.h"

#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"

namespace rivertow {

void PressedButton::Reflect(engine::FieldVisitor& v) {
    v.field("m_IsIncrease", m_IsIncrease);
}

void PressedButton::Awake() {
    // The pointer handlers already step this button: a click binding of ButtonClick on the
    // same button would add a second step to every tap.
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    auto& calls = button->onClick.calls;
    for (auto it = calls.begin(); it != calls.end();) {
        if (it->target.get() == this && it->method == "ButtonClick") {
            engine::Log::Warningf(
                "PressedButton {}: ButtonClick is bound to the click of a button that already steps on its "
                "pointer presses; the click binding is dropped so a tap steps once",
                gameObject()->name());
            it = calls.erase(it);
        } else {
            ++it;
        }
    }
}

void PressedButton::ButtonClick() {
    if (_isClickDisabled) {
        _isClickDisabled = false;
        return;
    }
    if (_pressAction) _pressAction(Step());
}

void PressedButton::OnPointerDown(engine::PointerEventData&) {
    press();
}

void PressedButton::OnPointerUp(engine::PointerEventData&) {
    release();
}

void PressedButton::press() {
    _buttonPressed = true;
    if (repeating_) StopCoroutine(repeat_);
    repeating_ = true;
    repeat_ = StartCoroutine(repeat());
}

void PressedButton::release() {
    if (!_buttonPressed) return;
    _buttonPressed = false;
    if (_isClickDisabled)
        _isClickDisabled = false;  // the press has stepped already
    else if (_pressAction)
        _pressAction(Step());
    if (repeating_) StopCoroutine(repeat_);
    repeating_ = false;
    if (_unpressAction) _unpressAction();
}

void PressedButton::OnDisable() {
    // A button hidden while held never sees its release: end the press without a step.
    _buttonPressed = false;
    _isClickDisabled = false;
    repeating_ = false;
}

engine::Routine PressedButton::repeat() {
    float interval = kFirstInterval;
    while (_buttonPressed) {
        co_await engine::WaitForSecondsRealtime(interval);
        if (!_buttonPressed) break;
        interval = engine::Mathf::Clamp(interval * kIntervalFactor, kMinInterval, kMaxInterval);
        if (_pressAction) _pressAction(Step());
        _isClickDisabled = true;
    }
    repeating_ = false;
}

REGISTER_COMPONENT(PressedButton) {
    t.method("ButtonClick", &PressedButton::ButtonClick);
}

}  // namespace rivertow
