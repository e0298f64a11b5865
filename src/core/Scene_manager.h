#pragma once
// Scene_manager: every change of scene goes through here. A change records the departure and
// the destination in the player record, saves (except at start-up), and opens a loading
// scene ("Splash" once at start, "Loading" for every later change) whose Loader brings the
// destination in; a caller may also load the destination directly.
//
// Flags:
//   isLoadStart  a request was accepted and has not reached its loading scene (or its direct
//                destination) yet; further requests are dropped meanwhile.
//   isLoading    a loader is at work; cleared by the destination's start-up list (AwakeList).
#include <string>

#include "platform/Platform.h"

namespace rivertow {

class Scene_manager {
  public:
    inline static bool isLoading = false;
    inline static bool isLoadStart = false;
    // The scene that was active when the last load started; unloaded once the new one loads.
    inline static std::string curScene;
    // Raised at every accepted request, before anything else happens.
    inline static engine::Event<> OnLoadingStart;

    // The ordinary scene change.
    static void load_scene(const std::string& name, bool noSave = false, bool noLoadingScene = false);
    // The ordinary change to `name`, whose window manager opens `window` on arrival (the
    // player record's OpenWindowInScene).
    static void load_scene_and_open(const std::string& name, const std::string& window);
    // The start-up change: through "Splash", without saving.
    static void LoadScene_fromSplash(const std::string& name);
    // Reloads the active scene through "Loading", without saving.
    static void ReloadScene();
    // Loads `name` additively and unloads the active scene as soon as it has loaded. False
    // when the scene loader refuses the name (the request is then over: isLoadStart clears).
    static bool LoadNow(const std::string& name);
    static std::string getSceneName();
    static bool hasSceneCargoLoad() { return true; }
    // The scene-loaded handler LoadNow installs: unloads curScene, then removes itself.
    static void unloadScene(engine::SceneInfo scene, engine::LoadSceneMode mode);

    // Back to the state of a fresh process (flags clear, no listeners); a new engine calls it.
    static void ResetState();

  private:
    static bool accept();
    static void requestOver(const std::string& why);
};

}  // namespace rivertow
