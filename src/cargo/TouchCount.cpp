/*
 * Writes the current touch count into the linked text on every frame.
 */
#include "cargo/TouchCount.h"

#include <string>

#include "platform/input/Input.h"

namespace rivertow {

void TouchCount::Update() {
    if (text) text->set_text(std::to_string(engine::Input::touchCount()));
}

REGISTER_COMPONENT(TouchCount) {}

}  // namespace rivertow
