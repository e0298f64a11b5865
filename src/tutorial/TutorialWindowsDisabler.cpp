/*
 * Polls mouse button 0 and the first touch every frame, and a press deactivates the whole object,
 * after which its Update no longer runs.
 */
#include "tutorial/TutorialWindowsDisabler.h"

#include "platform/input/Input.h"

namespace rivertow {

bool TutorialWindowsDisabler::PrimaryPointerDown() {
    using engine::Input;
    return Input::GetMouseButtonDown(0) ||
           (Input::touchCount() > 0 && Input::GetTouch(0).phase == engine::TouchPhase::Began);
}

void TutorialWindowsDisabler::Update() {
    if (PrimaryPointerDown()) gameObject()->SetActive(false);
}

REGISTER_COMPONENT(TutorialWindowsDisabler) {}

}  // namespace rivertow
