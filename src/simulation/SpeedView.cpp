/*
 * Keeps the latest speed and lets an endless coroutine write it to the label, so calls between two
 * ticks just overwrite the value.
 */
#include "simulation/SpeedView.h"

#include <fmt/format.h>

namespace rivertow {

void SpeedView::SpeedUpdate(float speed) {
    _speed = speed;
    isUpdate = true;
}

void SpeedView::Awake() {
    text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    StartCoroutine(refresh());
}

engine::Routine SpeedView::refresh() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime(0.5f);
        // The flag starts true, so the first tick writes 0 if no speed has come yet.
        if (isUpdate) {
            if (text) text->set_text(fmt::format("speed: {}", _speed));
            isUpdate = false;
        }
    }
}

REGISTER_COMPONENT(SpeedView) {
    t.method("SpeedUpdate", &SpeedView::SpeedUpdate);
}

}  // namespace rivertow
