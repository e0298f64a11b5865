/*
 * On start, destroys its own object when another Loader_settings exists, and otherwise survives
 * scene loads.
 */
#include "core/Loader_settings.h"

namespace rivertow {

void Loader_settings::Start() {
    if (engine::FindObjectsOfType<Loader_settings>().size() > 1) {
        engine::Object::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
}

REGISTER_COMPONENT(Loader_settings) {}

}  // namespace rivertow
