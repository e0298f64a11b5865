/*
 * Keeps one persistent instance, notes that initialisation was requested and ties game time to
 * visibility. MyAwake must be called explicitly; until then instance() is empty.
 */
#include "services/FacebookBase.h"

#include "core/Utils.h"

namespace rivertow {

void FacebookBase::MyAwake() {
    Utils::DebugLog("FB: awake");
    if (FacebookBase* other = _instance.get(); other && other != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void FacebookBase::init() {
    initing = true;
    Utils::DebugLog("FB: request init");
}

void FacebookBase::InitCallback() {
    Utils::DebugLog("FB: InitCallback");
}

// The scale becomes exactly 0 or 1; no earlier value is remembered.
void FacebookBase::isGameShown(bool shown) {
    engine::Time::set_timeScale(shown ? 1.0f : 0.0f);
}

REGISTER_COMPONENT(FacebookBase) {
    t.method("MyAwake", &FacebookBase::MyAwake).method("init", &FacebookBase::init);
}

}  // namespace rivertow
