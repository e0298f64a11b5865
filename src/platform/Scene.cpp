/*
 * Runs scene loads and unloads, either at once or as queued operations that move on a step at a
 * time. The manager's static calls check a request and push a pending operation;
 * Engine::advanceSceneOps then takes a load through reading (stage 0), building (1) and activation
 * (2), and carries out unloads. LoadScene goes through the same steps within one call. The engine
 * holds the scenes and the queue, while the build list and the two scene events sit in one static
 * object shared by all callers.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/SceneOps.h"

namespace engine {

namespace {
// Objects a scene load builds per frame: a few milliseconds' work.
constexpr std::size_t kSceneObjectsPerFrame = 150;

struct SceneGlobals {
    std::vector<std::string> buildList;
    bool buildListLoaded = false;
    Event<SceneInfo, LoadSceneMode> loaded;
    Event<SceneInfo> unloaded;
};
SceneGlobals& globals() {
    static SceneGlobals g;
    return g;
}

// A null scene gives the default SceneInfo with handle 0, which IsValid rejects. GetActiveScene
// relies on this when no scene is active.
SceneInfo infoOf(const Scene* s) {
    if (!s) return {};
    return SceneInfo{s->handle(), s->name(), s->buildIndex()};
}

}  // namespace

// The pointers do not own the objects; roots_ does. The list is a copy, so it does not follow
// later changes to the roots.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// The handle is looked up afresh on each call, so a kept SceneInfo never holds a pointer to its
// Scene. Without an engine the answer is false.
bool SceneInfo::IsValid() const {
    Engine* e = Engine::TryGet();
    return e && handle != 0 && e->FindScene(handle) != nullptr;
}
bool SceneInfo::isLoaded() const {
    Engine* e = Engine::TryGet();
    Scene* s = e ? e->FindScene(handle) : nullptr;
    return s && s->isLoaded();
}

// Marks the list as loaded, so BuildList returns these names instead of reading the file over
// them.
void SceneManager::SetBuildList(std::vector<std::string> names) {
    globals().buildList = std::move(names);
    globals().buildListLoaded = true;
}

const std::vector<std::string>& SceneManager::BuildList() {
    auto& g = globals();
    if (!g.buildListLoaded) {
        // Set before the read, so a missing or malformed file is tried once and leaves the list
        // empty, rather than being read again on every lookup.
        g.buildListLoaded = true;
        if (auto j = SceneLoader::ReadJsonFile(Engine::Get().DataPath("scenes/build.json"))) {
            try {
                g.buildList = (*j)["scenes"].get<std::vector<std::string>>();
            } catch (const std::exception& e) {
                Log::Errorf("SceneManager: scenes/build.json: {}", e.what());
            }
        }
    }
    return g.buildList;
}

// The first match wins: with the names A, B, A, "A" gives 0, even for a load that asked for index
// 2, since that overload passes the name on. An unknown name gives -1.
int SceneManager::BuildIndexOf(const std::string& name) {
    const auto& l = BuildList();
    auto it = std::find(l.begin(), l.end(), name);
    return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const auto& l = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(l.size())) {
        Log::Errorf("SceneManager: no scene at build index {}", buildIndex);
        return nullptr;
    }
    return LoadSceneAsync(l[buildIndex], mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    int idx = BuildIndexOf(name);
    if (idx < 0) {
        Log::Errorf("SceneManager: scene \"{}\" is not in the build list", name);
        return nullptr;
    }
    Engine& e = Engine::Get();
    auto p = std::make_unique<Engine::PendingSceneOp>();
    p->kind = Engine::PendingSceneOp::Kind::Load;
    p->op = std::make_shared<AsyncOperation>();
    p->name = name;
    p->buildIndex = idx;
    p->mode = mode;
    // Taken before p moves into the queue, which leaves p null. Caller and queue then share the
    // operation.
    auto op = p->op;
    e.sceneOps_.push_back(std::move(p));
    // The prefabs it instances start being read on a worker now.
    SceneLoader::ReadSceneAhead(name);
    return op;
}

void Engine::unloadSceneNow(Scene* s) {
    Engine& e = *this;
    SceneInfo info = infoOf(s);
    s->loaded_ = false;
    s->unloading_ = true;
    // The last root is fetched anew each time round because destroying it changes the vector. The
    // loop ends only if DestroyImmediate takes the root out of the scene.
    while (!s->roots().empty()) {
        GameObject* r = s->roots().back().get();
        e.DestroyImmediate(r);
    }
    globals().unloaded.Invoke(info);
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    int idx = BuildIndexOf(name);
    if (idx < 0) {
        Log::Errorf("SceneManager: scene \"{}\" is not in the build list", name);
        return false;
    }
    Engine& e = Engine::Get();
    std::string file = "scenes/" + name + ".json";
    auto data = SceneLoader::ReadSceneFile(file);
    if (!data) return false;
    Scene* s = e.CreateScene(name, idx);
    s->loaded_ = false;
    std::vector<GameObject*> roots;
    Json objects = data->contains("objects") ? (*data)["objects"] : Json::array();
    // Built before any other scene is touched, so a failure drops the new scene alone and leaves
    // the running ones as they were.
    if (!SceneLoader::Build(objects, file, s, nullptr, roots)) {
        e.sceneOpsDiscard(s);
        return false;
    }
    if (mode == LoadSceneMode::Single) {
        // Other scenes go at the end of this frame (their code may be running right now).
        for (auto& other : e.scenes()) {
            if (other.get() == s || other->unloading_) continue;
            // Flagged now so that sceneCount and the lookups skip the scene although its objects
            // still exist. The unloaded event therefore fires before they go, while unloadSceneNow
            // fires it afterwards.
            other->loaded_ = false;
            other->unloading_ = true;
            for (auto& r : other->roots_) e.Destroy(r.get());
            globals().unloaded.Invoke(infoOf(other.get()));
        }
    }
    // Set before the objects wake, so their startup code finds the scene loaded. Listeners are
    // told last, once the roots have been woken.
    s->loaded_ = true;
    if (mode == LoadSceneMode::Single || !e.activeScene() || !e.activeScene()->isLoaded())
        e.setActiveScene(s);
    for (GameObject* r : roots) e.awakeAndEnable(r);
    globals().loaded.Invoke(infoOf(s), mode);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const SceneInfo& s) {
    Engine& e = Engine::Get();
    Scene* sc = e.FindScene(s.handle);
    if (!sc || sc == e.dontDestroyScene() || sc->unloading_) {
        Log::Errorf("SceneManager: cannot unload scene \"{}\": not loaded", s.name);
        return nullptr;
    }
    auto p = std::make_unique<Engine::PendingSceneOp>();
    p->kind = Engine::PendingSceneOp::Kind::Unload;
    p->op = std::make_shared<AsyncOperation>();
    p->unloadHandle = s.handle;
    p->name = s.name;
    auto op = p->op;
    e.sceneOps_.push_back(std::move(p));
    return op;
}

SceneInfo SceneManager::GetActiveScene() {
    return infoOf(Engine::Get().activeScene());
}

// Returns false, without logging, for a scene that is gone, not loaded or the dontDestroyScene.
bool SceneManager::SetActiveScene(const SceneInfo& s) {
    Engine& e = Engine::Get();
    Scene* sc = e.FindScene(s.handle);
    if (!sc || !sc->isLoaded() || sc == e.dontDestroyScene()) return false;
    e.setActiveScene(sc);
    return true;
}

int SceneManager::sceneCount() {
    int n = 0;
    for (auto& s : Engine::Get().scenes())
        if (!s->unloading_ && s->isLoaded()) ++n;
    return n;
}

// Counts the same scenes as sceneCount, so a position can shift as scenes come and go. With three
// scenes, the second still being built, index 1 gives the third. An index out of range gives the
// default SceneInfo.
SceneInfo SceneManager::GetSceneAt(int i) {
    int n = 0;
    for (auto& s : Engine::Get().scenes()) {
        if (s->unloading_ || !s->isLoaded()) continue;
        if (n++ == i) return infoOf(s.get());
    }
    return {};
}

SceneInfo SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : Engine::Get().scenes())
        if (!s->unloading_ && s->name() == name && s->isLoaded()) return infoOf(s.get());
    return {};
}

void SceneManager::ResetGlobals() {
    globals().buildList.clear();
    globals().buildListLoaded = false;
    globals().loaded.Clear();
    globals().unloaded.Clear();
    SceneLoader::ClearCache();
}

Event<SceneInfo, LoadSceneMode>& SceneManager::sceneLoaded() {
    return globals().loaded;
}
Event<SceneInfo>& SceneManager::sceneUnloaded() {
    return globals().unloaded;
}

// ---- Engine side of the loader ----

void Engine::setActiveScene(Scene* s) {
    activeScene_ = s;
}

// Erasing the entry frees the scene, so afterwards only its address is compared. If it was active,
// the first loaded scene left takes over, or none.
void Engine::sceneOpsDiscard(Scene* s) {
    std::erase_if(scenes_, [s](const std::unique_ptr<Scene>& x) { return x.get() == s; });
    if (activeScene_ == s) {
        activeScene_ = nullptr;
        for (auto& x : scenes_)
            if (x->loaded_) {
                activeScene_ = x.get();
                break;
            }
    }
}

void Engine::advanceSceneOps() {
    if (sceneOps_.empty()) return;
    bool blocked = false;  // a load waiting for activation holds back later activations
    // Walks by index because listeners called below may queue more operations and make the vector
    // grow. The operations are held by pointer, so p stays valid when that happens.
    for (std::size_t i = 0; i < sceneOps_.size(); ++i) {
        PendingSceneOp& p = *sceneOps_[i];
        AsyncOperation& op = *p.op;
        if (op.done_) continue;
        if (p.kind == PendingSceneOp::Kind::Unload) {
            // Given a held load A, then an unload B and a load C, B waits and C reads and builds
            // but does not activate. A load still at stage 0 or 1 holds back nothing.
            if (blocked) continue;
            if (Scene* s = FindScene(p.unloadHandle)) {
                unloadSceneNow(s);
                sceneOpsDiscard(s);
            }
            // Completes even when the handle finds no scene, for instance after an earlier unload
            // in the queue removed it.
            op.progress_ = 1;
            op.done_ = true;
            op.completed.Invoke(&op);
            continue;
        }
        std::string file = "scenes/" + p.name + ".json";
        if (p.stage == 0) {
            p.data = SceneLoader::ReadSceneFile(file);
            if (!p.data) {
                // A failed load also counts as done with progress 1, so callers must check
                // failed() to tell it from success.
                op.failed_ = op.done_ = true;
                op.progress_ = 1;
                op.completed.Invoke(&op);
                continue;
            }
            // The prefabs it instances are read on a worker while it is being built.
            if (auto objects = p.data->find("objects"); objects != p.data->end())
                SceneLoader::ReadPrefabsAhead(*objects);
            op.progress_ = 0.45f;
            p.stage = 1;
            continue;  // one step per frame
        }
        if (p.stage == 1) {
            // A large scene is built over several frames, so that none of them takes long.
            if (!p.steps) {
                Scene* s = CreateScene(p.name, p.buildIndex);
                s->loaded_ = false;
                // A scene under construction must not stay active, in case creating it made it so.
                if (activeScene_ == s) activeScene_ = nullptr;
                p.scene = s;
                // Static because Steps keeps a reference to the array across frames.
                static const Json kNoObjects = Json::array();
                const auto objects = p.data->find("objects");
                p.steps = std::make_unique<SceneLoader::Steps>(
                    objects == p.data->end() ? kNoObjects : *objects, file, s);
            }
            std::vector<GameObject*> roots;
            // Unloaded while being built (a single load of another scene meanwhile): given up.
            const bool abandoned = p.scene->unloading_;
            // A scene of 400 objects needs three calls here, reaching 150, 300 and 400; with the
            // read and the activation it takes at least five frames.
            if (!abandoned && !p.steps->Step(kSceneObjectsPerFrame)) continue;
            // Finish resolves the links between objects and, on an error, frees what was built. It
            // is not run for an abandoned scene.
            if (abandoned || !p.steps->Finish(roots)) {
                p.steps.reset();
                // An unloaded scene goes with the objects it had: they are being destroyed.
                if (abandoned)
                    Log::Errorf("SceneManager: scene \"{}\" was unloaded before it was built", p.name);
                else
                    sceneOpsDiscard(p.scene);
                p.scene = nullptr;
                op.failed_ = op.done_ = true;
                op.progress_ = 1;
                op.completed.Invoke(&op);
                continue;
            }
            // The steps go first because they refer to entries inside p.data.
            p.steps.reset();
            p.data.reset();
            op.progress_ = 0.9f;
            p.stage = 2;
            continue;
        }
        if (p.stage == 2) {
            if (blocked || !op.allowSceneActivation) {
                blocked = true;
                continue;
            }
            Scene* s = p.scene;
            if (p.mode == LoadSceneMode::Single) {
                // Gathered first because sceneOpsDiscard erases from scenes_, which would break a
                // loop over it. Scenes that other loads are still building are not loaded yet, so
                // they are left alone.
                std::vector<Scene*> others;
                for (auto& x : scenes_)
                    if (x.get() != s && !x->unloading_ && x->loaded_) others.push_back(x.get());
                for (Scene* o : others) {
                    unloadSceneNow(o);
                    sceneOpsDiscard(o);
                }
            }
            s->loaded_ = true;
            if (p.mode == LoadSceneMode::Single || !activeScene_ || !activeScene_->loaded_) activeScene_ = s;
            // A copy, since waking a root may add or remove others; one destroyed by an earlier
            // root's startup is skipped.
            std::vector<GameObject*> roots;
            for (auto& r : s->roots_) roots.push_back(r.get());
            for (GameObject* r : roots)
                if (!r->isDestroyed()) awakeAndEnable(r);
            op.progress_ = 1;
            // Set before both events, so a listener that checks the operation sees it finished.
            op.done_ = true;
            globals().loaded.Invoke(infoOf(s), p.mode);
            op.completed.Invoke(&op);
        }
    }
    // Finished operations are removed only after the loop, so the indices stay valid while it
    // runs.
    std::erase_if(sceneOps_, [](const std::unique_ptr<PendingSceneOp>& p) { return p->op->done_; });
}

}  // namespace engine
