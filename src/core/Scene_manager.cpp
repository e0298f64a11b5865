/*
 * Changes scenes one at a time. accept sets isLoadStart, LoadNow loads the new scene beside the
 * current one, and unloadScene then removes the old one and clears the flag. A normal change loads
 * the Loading scene and leaves the destination in player.CurrentScene. A refusal or failure clears
 * the flag through requestOver; left set, it would make accept drop later requests.
 */
#include "core/Scene_manager.h"

#include "core/DataManager.h"
#include "core/Scene_names.h"
#include "core/Utils.h"

namespace rivertow {

namespace {
// Identity of the scene-loaded listener that LoadNow installs (removed by itself).
const char kUnloadTag[] = "Scene_manager::unloadScene";
const int kOwner = 0;

// Owner and tag are the same on each call, so a freshly made delegate can be used to remove the
// one added earlier.
engine::Delegate<engine::SceneInfo, engine::LoadSceneMode> unloadListener() {
    return engine::Delegate<engine::SceneInfo, engine::LoadSceneMode>(
        &kOwner, kUnloadTag,
        [](engine::SceneInfo s, engine::LoadSceneMode m) { Scene_manager::unloadScene(s, m); });
}
}  // namespace

bool Scene_manager::accept() {
    if (isLoadStart) return false;  // another change is on its way: dropped silently
    isLoadStart = true;
    OnLoadingStart.Invoke();
    // A change can be asked for while a window holds time at 0; the next scene must not start
    // stopped.
    engine::Time::set_timeScale(1);
    return true;
}

void Scene_manager::requestOver(const std::string& why) {
    engine::Log::Error("Scene_manager: " + why);
    isLoadStart = false;
}

void Scene_manager::load_scene(const std::string& name, bool noSave, bool noLoadingScene) {
    if (!accept()) return;
    if (noLoadingScene) {
        LoadNow(name);
        return;
    }
    if (!DataManager::instance) {
        requestOver("no data store; the change to \"" + name + "\" is dropped");
        return;
    }
    DataManager::getInstance([name, noSave](DataManager* d) {
        // PrevScene has to be copied before CurrentScene is overwritten, and both are set before
        // SaveData so that the save holds the new values.
        d->player.PrevScene = d->player.CurrentScene;
        d->player.CurrentScene = name;
        if (!noSave) d->SaveData(true);
        LoadNow(Scene_names::Loading);
    });
}

void Scene_manager::load_scene_and_open(const std::string& name, const std::string& window) {
    if (DataManager* d = DataManager::instance) d->player.OpenWindowInScene = window;
    load_scene(name);
}

void Scene_manager::LoadScene_fromSplash(const std::string& name) {
    if (!accept()) return;
    if (!DataManager::instance) {
        requestOver("no data store; the start-up change to \"" + name + "\" is dropped");
        return;
    }
    DataManager::getInstance([name](DataManager* d) {
        d->player.PrevScene = d->player.CurrentScene;
        d->player.CurrentScene = name;
        LoadNow(Scene_names::Splash);
    });
}

void Scene_manager::ReloadScene() {
    load_scene(getSceneName(), true, false);
}

bool Scene_manager::LoadNow(const std::string& name) {
    // Noted before loading starts, because unloadScene later finds the scene to remove by this
    // name.
    curScene = getSceneName();
    auto op = engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
    if (!op) {
        requestOver("the scene loader refused \"" + name + "\"; staying in \"" + curScene + "\"");
        return false;
    }
    auto& loaded = engine::SceneManager::sceneLoaded();
    // Removing first keeps a single listener in place.
    loaded.Remove(unloadListener());
    loaded.Add(unloadListener());
    // A scene file that turns out broken ends the load without a scene-loaded notification.
    op->completed.Add([name](engine::AsyncOperation* o) {
        if (!o->failed()) return;
        // Left in place, the listener would fire on the next scene loaded and unload the scene the
        // game stayed in.
        engine::SceneManager::sceneLoaded().Remove(unloadListener());
        requestOver("loading \"" + name + "\" failed; staying in \"" + curScene + "\"");
    });
    return true;
}

void Scene_manager::unloadScene(engine::SceneInfo, engine::LoadSceneMode) {
    engine::SceneManager::sceneLoaded().Remove(unloadListener());
    engine::SceneInfo old = engine::SceneManager::GetSceneByName(curScene);
    if (old.IsValid()) engine::SceneManager::UnloadSceneAsync(old);
    isLoadStart = false;
}

std::string Scene_manager::getSceneName() {
    return engine::SceneManager::GetActiveScene().name;
}

void Scene_manager::ResetState() {
    isLoading = false;
    isLoadStart = false;
    curScene.clear();
    OnLoadingStart.Clear();
}

}  // namespace rivertow
