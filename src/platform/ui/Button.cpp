/*
 * Runs onClick for a left pointer click or a call from code; both go through Click, which checks
 * that the button may react.
 */
#include "platform/ui/Button.h"

namespace engine {

void Button::Click() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Click();
}

void Button::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v.field("onClick", onClick);
}

REGISTER_COMPONENT(Button) {
    RegisterSelectableMethods(t);
    t.method("Click", &Button::Click);
}

}  // namespace engine
