#include "core/SM_button.h"

#include "core/Scene_manager.h"
#include "platform/ui/Button.h"

namespace rivertow {

// The enumerator's own name is passed, so `gdpr` asks for "gdpr", which is no scene: the
// request is then refused and logged.
void SM_button::Click() {
    Scene_manager::load_scene(Scene_names::enumName(Scene), true, isMonentum);
}

void SM_button::Awake() {
    if (auto* b = GetComponent<engine::Button>())
        b->onClick.AddListener(engine::Delegate<>(this, &SM_button::Click));
}

REGISTER_COMPONENT(SM_button) {
    t.method("Click", &SM_button::Click);
}

}  // namespace rivertow
