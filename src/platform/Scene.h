#pragma once
// Scenes and the scene loader: build indices, additive asynchronous loads with held activation
// and progress, single loads, unloads, the active scene and the scene-loaded notification.
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/SceneRegistry.h"

namespace engine {

class Scene {
  public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    int handle() const { return handle_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class SceneLoader;
    std::string name_;
    int buildIndex_ = -1;
    int handle_ = 0;
    bool loaded_ = false;
    bool unloading_ = false;
    // Declared before the objects so it outlives them: their teardown may still read it.
    std::unique_ptr<SceneRegistry> registry_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Value view of a scene, valid while the scene is loaded.
struct SceneInfo {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool IsValid() const;
    bool isLoaded() const;
    bool operator==(const SceneInfo& o) const { return handle == o.handle; }
};

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
    friend class Engine;

  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;
    Event<AsyncOperation*> completed;

  private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

class SceneManager {
  public:
    // Loads the scene list "data/scenes/build.json" (names in build order).
    static void SetBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& BuildList();
    static int BuildIndexOf(const std::string& name);

    // The returned operation lives until it completes; a refused request returns null
    // and logs an error (unknown scene).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once (objects awake before it returns). False on failure.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const SceneInfo& s);

    static SceneInfo GetActiveScene();
    static bool SetActiveScene(const SceneInfo& s);
    static int sceneCount();
    static SceneInfo GetSceneAt(int i);
    static SceneInfo GetSceneByName(const std::string& name);

    static Event<SceneInfo, LoadSceneMode>& sceneLoaded();
    static Event<SceneInfo>& sceneUnloaded();

    // Forgets the build list, listeners and cached prefabs (a new engine starts clean).
    static void ResetGlobals();
};

}  // namespace engine
