#pragma once
// The engine host: owns the scenes, runs the main loop in fixed phases, keeps time,
// schedules routines and delayed calls, and defers destroys to the end of the frame.
//
// Phases of one frame, always in this order:
//   time → input (modules) → scene loads → Start → fixed steps (FixedUpdate, modules'
//   physics step and callbacks, fixed-step waits) → Start → Update → routines and delayed
//   calls → tweens (modules) → LateUpdate → late modules (camera) → end-of-frame waits →
//   deferred destroys → draw (modules)
// Drawing reads state and never changes it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace engine {

struct EngineOptions {
    std::string dataDir = "data";
    std::string saveDir;  // empty: the user's data folder
    float fixedDeltaTime = 0.02f;
    int maxFixedStepsPerFrame = 8;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::uint64_t seed = 12345;
    bool headless = true;
};

// A service that takes part in the main loop (physics, tweens, input, rendering, audio).
// Created on first use through Engine::GetModule<T>() and owned by the engine.
class EngineModule {
  public:
    virtual ~EngineModule() = default;
    virtual void OnInput() {}
    virtual void OnFixedStep(float /*dt*/) {}
    virtual void OnTweens(float /*dt*/, float /*unscaledDt*/) {}
    virtual void OnLateFrame() {}
    virtual void OnDraw() {}
    virtual void OnObjectDestroyed(Object*) {}
    // Lower runs first within each phase.
    virtual int order() const { return 0; }
};

class Engine {
  public:
    explicit Engine(EngineOptions opts = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this thread (tests create one per test).
    static Engine& Get();
    static Engine* TryGet();

    const EngineOptions& options() const { return opts_; }
    std::string DataPath(const std::string& rel) const;  // dataDir + "/" + rel

    // Runs one frame whose real duration is realDt seconds.
    void Frame(float realDt);
    // Runs frames of fixed real duration until `frames` frames or `seconds` of real time
    // have passed (<= 0: unbounded) or Quit was requested. Returns the frames run.
    std::int64_t Run(float frameDt, std::int64_t frames, double seconds);
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Modules
    template <class T>
    T* GetModule() {
        auto it = modules_.find(typeid(T));
        if (it != modules_.end()) return static_cast<T*>(it->second.get());
        auto m = std::make_unique<T>(*this);
        T* raw = m.get();
        addModule(typeid(T), std::move(m));
        return raw;
    }
    template <class T>
    T* FindModule() const {
        auto it = modules_.find(typeid(T));
        return it != modules_.end() ? static_cast<T*>(it->second.get()) : nullptr;
    }

    // Scenes (see SceneManager for the public API)
    Scene* activeScene() const { return activeScene_; }
    Scene* dontDestroyScene() const { return dontDestroy_.get(); }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene* FindScene(int handle) const;
    Scene* CreateScene(const std::string& name, int buildIndex);
    // The scene's registry of its main objects (SceneRegistry.h), made on first use; null
    // stands for objects outside every scene.
    SceneRegistry& registryOf(const Scene* s);
    void DontDestroyOnLoad(GameObject* go);

    // Finding
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachRoot([&](GameObject* r) { r->GetComponentsInChildren<T>(out, includeInactive); });
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        forEachRoot([&](GameObject* r) {
            if (!found) found = r->GetComponentInChildren<T>(includeInactive);
        });
        return found;
    }
    void forEachRoot(const std::function<void(GameObject*)>& fn) const;

    // Instancing: a prefab from data/prefabs/NAME.json, or a copy of a live object.
    GameObject* Instantiate(const std::string& prefab, Transform* parent = nullptr);
    GameObject* Instantiate(const std::string& prefab, Vector3 pos, float angle, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject* original, Vector3 pos, float angle,
                            Transform* parent = nullptr);

    // Destroy
    void Destroy(Object* obj, float delay = 0);
    void DestroyImmediate(Object* obj);

    // Time
    float deltaTime() const { return inFixed_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return inFixed_ ? fixedDeltaTime_ : unscaledDeltaTime_; }
    double time() const { return inFixed_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void set_fixedDeltaTime(float v) { fixedDeltaTime_ = v > 0 ? v : fixedDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void set_timeScale(float s);
    std::int64_t frameCount() const { return frameCount_; }
    std::int64_t fixedStepCount() const { return fixedSteps_; }
    bool inFixedStep() const { return inFixed_; }
    int targetFrameRate = -1;
    int vSyncCount = 0;

    // Routines and delayed calls (Component forwards here)
    Coroutine StartRoutine(Component* owner, Routine r);
    void StopRoutine(Coroutine c);
    void StopRoutinesOf(const Component* owner);
    bool IsRoutineRunning(Coroutine c) const;
    std::uint64_t Invoke(std::function<void()> fn, float delay, bool realtime, const Object* owner = nullptr);
    void CancelInvoke(std::uint64_t id);
    void CancelInvokesOf(const Object* owner);

    // Application focus / pause, sent to every active component.
    void SendApplicationFocus(bool focus);
    void SendApplicationPause(bool pause);

    // Internal: lifecycle bookkeeping used by GameObject / Component / loaders.
    void awakeAndEnable(GameObject* go);
    void activateComponent(Component* c);
    void deactivateComponent(Component* c);
    void queueStart(Component* c);
    bool building() const { return buildDepth_ > 0; }
    void beginBuild() { ++buildDepth_; }
    void endBuild() { --buildDepth_; }
    void advanceSceneOps();  // scene loader progress (SceneManager)
    void setActiveScene(Scene* s);
    void sceneOpsDiscard(Scene* s);
    void unloadSceneNow(Scene* s);

    struct PendingSceneOp;

  private:
    void addModule(std::type_index t, std::unique_ptr<EngineModule> m);
    void registerPass(Component* c);
    void unregisterPass(Component* c);
    void runStarts();
    // The per-frame steps, each run over the components not known to lack it.
    enum PassKind { kFixedPass = 0, kUpdatePass = 1, kLatePass = 2, kPassKinds = 3 };
    void runPass(PassKind kind, void (Component::*fn)());
    void runRoutines(RoutineWait::Kind phase);
    bool tickRoutine(struct RoutineEntry& e, RoutineWait::Kind phase);
    void runInvokes();
    void processDestroys();
    void destroyNow(Object* obj);
    void destroyTree(GameObject* go);
    void compactPass();

    EngineOptions opts_;
    Engine* previous_ = nullptr;
    bool quit_ = false;

    std::map<std::type_index, std::unique_ptr<EngineModule>> modules_;
    std::vector<EngineModule*> moduleOrder_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> dontDestroy_;
    std::unique_ptr<SceneRegistry> looseRegistry_;
    Scene* activeScene_ = nullptr;
    int nextSceneHandle_ = 1;

    std::vector<Component*> pass_;  // creation order; null = removed
    std::size_t passHoles_ = 0;
    // For each per-frame step, the places in pass_ (ascending) of the components that may have
    // it; rebuilt from pass_ when stale (pass_ compacted, or a component found to lack it).
    struct PassList {
        std::vector<std::size_t> at;
        bool stale = false;
    };
    PassList passLists_[kPassKinds];
    std::vector<Component*> startQueue_;

    struct DestroyRequest {
        Ref<Object> obj;
        double at;
    };
    std::vector<DestroyRequest> destroyQueue_;

    std::vector<std::unique_ptr<struct RoutineEntry>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    struct InvokeEntry {
        std::uint64_t id;
        double at;
        bool realtime;
        std::function<void()> fn;
        const Object* owner;
        std::shared_ptr<ObjectLife> ownerLife;
    };
    std::vector<InvokeEntry> invokes_;
    std::uint64_t nextInvokeId_ = 1;

    float deltaTime_ = 0, unscaledDeltaTime_ = 0, fixedDeltaTime_ = 0.02f, timeScale_ = 1;
    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, fixedAccumulator_ = 0;
    std::int64_t frameCount_ = 0, fixedSteps_ = 0;
    bool inFixed_ = false;
    int buildDepth_ = 0;

  public:
    std::vector<std::unique_ptr<PendingSceneOp>> sceneOps_;
};

// Unity-style static views of the engine clock.
namespace Time {
inline float deltaTime() {
    return Engine::Get().deltaTime();
}
inline float unscaledDeltaTime() {
    return Engine::Get().unscaledDeltaTime();
}
inline float fixedDeltaTime() {
    return Engine::Get().fixedDeltaTime();
}
inline double time() {
    return Engine::Get().time();
}
inline double unscaledTime() {
    return Engine::Get().unscaledTime();
}
inline double realtimeSinceStartup() {
    return Engine::Get().unscaledTime();
}
inline float timeScale() {
    return Engine::Get().timeScale();
}
inline void set_timeScale(float s) {
    Engine::Get().set_timeScale(s);
}
inline std::int64_t frameCount() {
    return Engine::Get().frameCount();
}
}  // namespace Time

inline void DontDestroyOnLoad(GameObject* go) {
    Engine::Get().DontDestroyOnLoad(go);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Get().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Get().FindObjectsOfType<T>(includeInactive);
}
inline GameObject* Instantiate(const std::string& prefab, Transform* parent = nullptr) {
    return Engine::Get().Instantiate(prefab, parent);
}
inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr) {
    return Engine::Get().Instantiate(original, parent);
}

}  // namespace engine
