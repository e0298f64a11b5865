/*
 * Connects a button click to one vibration call, reading both sliders at the moment of the click.
 */
#include "cargo/TestVibration.h"

#include "platform/Vibration.h"

namespace rivertow {

void TestVibration::Reflect(engine::FieldVisitor& v) {
    v.field("Timing", Timing).field("Amplitude", Amplitude).field("button", button);
}

void TestVibration::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    // bound_ prevents a second registration if Awake runs again, and tells OnDestroy whether there
    // is a listener to remove.
    if (button && !bound_) {
        button->onClick.AddListener(engine::Delegate<>(this, &TestVibration::vibra));
        bound_ = true;
    }
}

void TestVibration::OnDestroy() {
    if (button && bound_) button->onClick.RemoveListener(engine::Delegate<>(this, &TestVibration::vibra));
    bound_ = false;
}

void TestVibration::vibra() {
    // The slider's fraction is cut off, so 120.7 becomes 120; a missing slider counts as 0.
    const int ms = Timing ? static_cast<int>(Timing->value()) : 0;
    const int amplitude = Amplitude ? static_cast<int>(Amplitude->value()) : 0;
    engine::Vibration::Vibrate(ms, amplitude);
}

REGISTER_COMPONENT(TestVibration) {
    t.method("vibra", &TestVibration::vibra);
}

}  // namespace rivertow
