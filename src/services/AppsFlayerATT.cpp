/*
 * Keeps one persistent instance and marks it started after a coroutine delay; init must be called,
 * as Awake starts nothing.
 */
#include "services/AppsFlayerATT.h"

#include "core/DataManager.h"
#include "core/Utils.h"

namespace rivertow {

void AppsFlayerATT::Awake() {
    if (AppsFlayerATT* other = _instance.get(); other && other != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    engine::Ref<AppsFlayerATT> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (self) self->_data = d;
    });
}

void AppsFlayerATT::init() {
    StartCoroutine(DelayInit());
}

engine::Routine AppsFlayerATT::DelayInit() {
    Utils::DebugLog("AppsFlayer: DelayInit");
    // Read once, before the wait: a tutorial that ends meanwhile doesn't shorten the delay, and a
    // data store not yet delivered counts as no tutorial.
    const bool tutorial = _data && _data->Tutorial.isTutorial();
    co_await engine::WaitForSecondsRealtime(tutorial ? 2.0f : 0.0f);
    started_ = true;
    Utils::DebugLog("AppsFlayer: started");
}

REGISTER_COMPONENT(AppsFlayerATT) {
    t.method("init", &AppsFlayerATT::init);
}

}  // namespace rivertow
