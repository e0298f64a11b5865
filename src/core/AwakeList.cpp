/*
 * Runs a scene's start-up entries in order from a coroutine. Awake only starts it; Delayer works
 * through the entries and then sets the finishing flags.
 */
#include "core/AwakeList.h"

#include "core/Scene_manager.h"
#include "core/Utils.h"

namespace rivertow {

void AwakeList::Reflect(engine::FieldVisitor& v) {
    v.field("Delay", Delay).field("onAwakeDelayed", onAwakeDelayed).field("isSetIsLoading", isSetIsLoading);
}

void AwakeList::Awake() {
    Utils::DebugLog("AwakeList: Init start");
    StartCoroutine(Delayer());
}

engine::Routine AwakeList::Delayer() {
    // Working on a copy keeps the loop valid if a start-up call changes onAwakeDelayed while the
    // coroutine is paused.
    const std::vector<engine::SceneEvent<>> entries = onAwakeDelayed;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const engine::SceneEvent<>& entry = entries[i];
        for (const engine::SceneCall& call : entry.calls) {
            if (!call.Invoke())
                engine::Log::Errorf("AwakeList: start-up entry {} ({}.{}) failed; going on with the next", i,
                                    call.where, call.method);
        }
        // Listeners added from code (their failures are logged by the event itself).
        engine::SceneEvent<> listenersOnly = entry;
        // The scene calls have just run above; left in the copy, they would run a second time.
        listenersOnly.calls.clear();
        listenersOnly.Invoke();
        co_await engine::WaitForSecondsRealtime(Delay);
    }
    if (isSetIsLoading) Scene_manager::isLoading = false;
    done_ = true;
    Utils::DebugLog("AwakeList: Init sucsessfull");
}

REGISTER_COMPONENT(AwakeList) {}

}  // namespace rivertow
