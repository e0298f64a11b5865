/*
 * Runs the component lifecycle and the frame loop. activateComponent calls Awake and OnEnable and
 * queues Start, and once Start has run the component takes part in the per-frame passes. Frame
 * sets the order of all work: input, starts, fixed steps, updates, routines, delayed calls,
 * tweens, late updates, destroys, drawing. Code called from a pass may add or remove components,
 * so the pass list is walked by index, removal leaves a null slot, and compactPass closes the gaps
 * at the end of the frame. Standard exceptions from lifecycle calls are logged and the frame goes
 * on.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/Fields.h"
#include "platform/SceneLoader.h"
#include "platform/SceneOps.h"

namespace engine {

namespace {
// Each thread has its own current engine, so an engine made on one thread is not found by Get or
// TryGet on another.
thread_local Engine* g_current = nullptr;

const char* safeName(const Component* c) {
    const std::string& n = c->typeName();
    return n.empty() ? "Component" : n.c_str();
}
}  // namespace

// One started routine with the routines nested in it. The back of `stack` is the innermost and the
// only one resumed. `ownerLife` is shared, so it can still tell that the owner is gone when the
// `owner` pointer may no longer be read. While `running` is set the frames are in use: a stop then
// only sets `dead`, and resumeEntry frees the frames afterwards.
struct RoutineEntry {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::shared_ptr<ObjectLife> ownerLife;
    std::vector<Routine::Handle> stack;
    bool dead = false;
    bool running = false;
    // What the innermost routine waits on, kept here when it suspends, so the passes that it
    // does not wait on pass it by without reading its frame.
    RoutineWait::Kind waitKind = RoutineWait::Kind::None;
    double waitUntil = 0;
    std::int64_t waitFrame = 0;

    // Innermost first, so a nested frame goes before the one waiting for it. A second call finds
    // an empty stack and does nothing.
    void destroyFrames() {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
        stack.clear();
    }
};

namespace detail {
// These four helpers go through Get, so calling them on a thread without an engine aborts.
double RoutineGameTime() {
    return Engine::Get().time();
}
double RoutineRealTime() {
    return Engine::Get().unscaledTime();
}
std::int64_t RoutineFrame() {
    return Engine::Get().frameCount();
}
std::int64_t RoutineFixedStep() {
    return Engine::Get().fixedStepCount();
}
}  // namespace detail

// The engine current until now is remembered and comes back in the destructor, so nested engines
// must be destroyed in the reverse order of their creation.
Engine::Engine(EngineOptions opts) : opts_(std::move(opts)) {
    previous_ = g_current;
    g_current = this;
    // A zero, negative or NaN step falls back to 0.02, which is 50 steps for each second of game
    // time.
    fixedDeltaTime_ = opts_.fixedDeltaTime > 0 ? opts_.fixedDeltaTime : 0.02f;
    dontDestroy_ = std::make_unique<Scene>();
    dontDestroy_->name_ = "DontDestroyOnLoad";
    dontDestroy_->handle_ = -1;
    dontDestroy_->loaded_ = true;
    SceneManager::ResetGlobals();
}

// destroyNow takes the root out of its list, which is what ends the loops below. The current
// engine is restored last, so OnDestroy handlers can still reach this one through Get.
Engine::~Engine() {
    // Objects first (their components may still talk to modules), then the modules.
    for (auto& s : scenes_) {
        while (!s->roots_.empty()) destroyNow(s->roots_.back().get());
    }
    while (!dontDestroy_->roots_.empty()) destroyNow(dontDestroy_->roots_.back().get());
    for (auto& r : routines_) {
        if (!r->dead) r->destroyFrames();
    }
    routines_.clear();
    sceneOps_.clear();
    scenes_.clear();
    // This list only borrows pointers owned by modules_, so it is emptied first.
    moduleOrder_.clear();
    modules_.clear();
    SceneManager::ResetGlobals();
    g_current = previous_;
}

Engine& Engine::Get() {
    if (!g_current) {
        Log::Error("Engine: no engine is running on this thread");
        std::abort();
    }
    return *g_current;
}
// Unlike Get, returns null when this thread has no engine.
Engine* Engine::TryGet() {
    return g_current;
}

std::string Engine::DataPath(const std::string& rel) const {
    return opts_.dataDir + "/" + rel;
}

// modules_ owns the module and moduleOrder_ borrows it. The sort is stable, so modules with equal
// order() stay in the order they were added.
void Engine::addModule(std::type_index t, std::unique_ptr<EngineModule> m) {
    EngineModule* raw = m.get();
    modules_[t] = std::move(m);
    moduleOrder_.push_back(raw);
    std::stable_sort(moduleOrder_.begin(), moduleOrder_.end(),
                     [](EngineModule* a, EngineModule* b) { return a->order() < b->order(); });
}

// A refused value leaves the old scale in force. Zero is accepted: game time then stands still
// while unscaled time runs on.
void Engine::set_timeScale(float s) {
    if (!std::isfinite(s) || s < 0) {
        Log::Errorf("Engine: refused time scale {}", s);
        return;
    }
    timeScale_ = s;
}

// ---------------- scenes ----------------

Scene* Engine::FindScene(int handle) const {
    if (handle == -1) return dontDestroy_.get();
    for (auto& s : scenes_)
        if (s->handle_ == handle) return s.get();
    return nullptr;
}

Scene* Engine::CreateScene(const std::string& name, int buildIndex) {
    auto s = std::make_unique<Scene>();
    s->name_ = name;
    s->buildIndex_ = buildIndex;
    s->handle_ = nextSceneHandle_++;
    s->loaded_ = true;
    Scene* raw = s.get();
    scenes_.push_back(std::move(s));
    // The first scene becomes the active one; later scenes do not take over from it here.
    if (!activeScene_) activeScene_ = raw;
    return raw;
}

// Makes the registry on first request, which is why the const is cast away. A null scene gets the
// registry shared by objects without a scene.
SceneRegistry& Engine::registryOf(const Scene* s) {
    std::unique_ptr<SceneRegistry>& r = s ? const_cast<Scene*>(s)->registry_ : looseRegistry_;
    if (!r) r = std::make_unique<SceneRegistry>();
    return *r;
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    if (go->parent_) {
        Log::Warning("Engine: DontDestroyOnLoad only works for root objects; using its root");
        while (go->parent_) go = go->parent_;
    }
    Scene* from = go->scene_;
    if (from == dontDestroy_.get()) return;
    auto& roots = from->roots_;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() == go) {
            // Ownership is taken out before the erase; erasing a slot that still held the object
            // would destroy it. setScene then updates the whole subtree, since each object keeps
            // its own scene pointer.
            auto owned = std::move(*it);
            roots.erase(it);
            std::function<void(GameObject*)> setScene = [&](GameObject* x) {
                x->scene_ = dontDestroy_.get();
                for (auto& c : x->children_) setScene(c.get());
            };
            setScene(go);
            dontDestroy_->roots_.push_back(std::move(owned));
            return;
        }
    }
}

void Engine::forEachRoot(const std::function<void(GameObject*)>& fn) const {
    // The pointers are copied first, so `fn` may create roots without upsetting the walk; the new
    // ones are not visited.
    std::vector<GameObject*> roots;
    for (auto& s : scenes_) {
        if (!s->loaded_) continue;
        for (auto& r : s->roots_) roots.push_back(r.get());
    }
    for (auto& r : dontDestroy_->roots_) roots.push_back(r.get());
    for (GameObject* r : roots) fn(r);
}

// ---------------- lifecycle ----------------

void Engine::registerPass(Component* c) {
    if (c->inPass_) return;
    c->inPass_ = true;
    c->passIndex_ = pass_.size();
    pass_.push_back(c);
    // A current list only needs the new index at its end, which keeps creation order. A stale one
    // is rebuilt from pass_ at its next pass and would gain nothing.
    for (PassList& l : passLists_)
        if (!l.stale) l.at.push_back(c->passIndex_);
}

void Engine::unregisterPass(Component* c) {
    if (!c->inPass_) return;
    c->inPass_ = false;
    if (c->passIndex_ < pass_.size() && pass_[c->passIndex_] == c) {
        // The slot is cleared, not erased, because a running pass still holds indexes into this
        // list.
        pass_[c->passIndex_] = nullptr;
        ++passHoles_;
    }
    // The callers go on to destroy the component, so a Start still queued must not reach it.
    std::erase(startQueue_, c);
}

// Moves the live entries down in order: [A, null, B] becomes [A, B] and B's index goes from 2 to
// 1. The pass lists hold the old indexes, so they are marked for rebuilding. It must not run
// during a pass, which is walking those indexes.
void Engine::compactPass() {
    if (passHoles_ == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < pass_.size(); ++r) {
        if (!pass_[r]) continue;
        pass_[r]->passIndex_ = w;
        pass_[w++] = pass_[r];
    }
    pass_.resize(w);
    passHoles_ = 0;
    for (PassList& l : passLists_) l.stale = true;
}

void Engine::activateComponent(Component* c) {
    if (!c || c->isDestroyed() || !c->go_ || !c->go_->activeInHierarchy_) return;
    // The Transform has no lifecycle calls; it is the object's own, so no type test is needed.
    if (c == c->go_->transform()) return;
    if (!c->awoken_) {
        // Set before the call, so Awake cannot run twice if it causes this component to be
        // activated again, nor be tried again if it throws.
        c->awoken_ = true;
        // Registered before Awake, so components that Awake creates come later in the passes than
        // this one.
        registerPass(c);
        try {
            c->Awake();
        } catch (const std::exception& e) {
            Log::Errorf("Engine: {} on {} threw in Awake: {}", safeName(c), c->go_->path(), e.what());
        }
    }
    // Checked again because Awake may have disabled the component, deactivated its object or
    // marked it destroyed.
    if (c->enabled_ && !c->enabledCalled_ && c->go_ && c->go_->activeInHierarchy_ && !c->isDestroyed()) {
        c->enabledCalled_ = true;
        try {
            c->OnEnable();
        } catch (const std::exception& e) {
            Log::Errorf("Engine: {} on {} threw in OnEnable: {}", safeName(c), c->go_->path(), e.what());
        }
        if (!c->started_) queueStart(c);
    }
}

void Engine::deactivateComponent(Component* c) {
    // Only a component whose OnEnable was called gets OnDisable, so the two stay paired. The flag
    // is cleared first, so a second call during OnDisable does nothing.
    if (!c || !c->enabledCalled_) return;
    c->enabledCalled_ = false;
    StopRoutinesOf(c);
    try {
        c->OnDisable();
    } catch (const std::exception& e) {
        Log::Errorf("Engine: {} on {} threw in OnDisable: {}", safeName(c), c->go_->path(), e.what());
    }
}

void Engine::queueStart(Component* c) {
    // A component switched off and on again before its Start is queued only once.
    if (c->startQueued_ || c->started_) return;
    c->startQueued_ = true;
    startQueue_.push_back(c);
}

void Engine::awakeAndEnable(GameObject* go) {
    // The whole tree is marked live before any of it is refreshed below.
    std::function<void(GameObject*)> markLive = [&](GameObject* g) {
        g->live_ = true;
        for (auto& ch : g->children_) markLive(ch.get());
    };
    markLive(go);
    GameObject::TreeChanged();
    // A root has no parent to inherit a state from, so it is treated as if under an active one.
    go->refreshActive(go->parent_ ? go->parent_->activeInHierarchy_ : true);
}

void Engine::runStarts() {
    // Starts queued while running Starts run in the same pass (objects made in Start).
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->enabledCalled_ || c->isDestroyed()) continue;
        // Set before the call, so a Start that throws is not tried again, and the component joins
        // the per-frame passes all the same.
        c->started_ = true;
        try {
            c->Start();
        } catch (const std::exception& e) {
            Log::Errorf("Engine: {} on {} threw in Start: {}", safeName(c), c->go_->path(), e.what());
        }
    }
    // Components disabled before their Start are queued again when next enabled.
    startQueue_.clear();
}

// Calls one step on each component that has it. A component that does not override the step
// reaches the base version once, which sets its idle bit; the next pass sees the bit and marks the
// list for rebuilding, and the rebuild leaves the component out.
void Engine::runPass(PassKind kind, void (Component::*fn)()) {
    static constexpr std::uint8_t kIdleBit[kPassKinds] = {Component::kIdleFixedUpdate, Component::kIdleUpdate,
                                                          Component::kIdleLateUpdate};
    const std::uint8_t idle = kIdleBit[kind];
    PassList& list = passLists_[kind];
    if (list.stale) {
        list.at.clear();
        for (std::size_t i = 0; i < pass_.size(); ++i)
            if (pass_[i] && !(pass_[i]->idle_ & idle)) list.at.push_back(i);
        list.stale = false;
    }
    // Components registered during the pass wait for the next one (as they always did). By
    // index: registering appends to the list.
    const std::size_t n = list.at.size();
    for (std::size_t k = 0; k < n; ++k) {
        Component* c = pass_[list.at[k]];
        if (!c) continue;
        if (c->idle_ & idle) {
            list.stale = true;  // drop it at the next pass
            continue;
        }
        // Looked at just before each call, so a component disabled earlier in the same pass is
        // skipped, as is one still waiting for its Start.
        if (!c->enabledCalled_ || !c->started_) continue;
        try {
            (c->*fn)();
        } catch (const std::exception& e) {
            Log::Errorf("Engine: {} on {} threw: {}", safeName(c), c->go_->path(), e.what());
        }
    }
}

void Engine::SendApplicationFocus(bool focus) {
    // The count is taken first, so components registered by a handler do not get this notice.
    // Enabled components get it even before their Start.
    const std::size_t n = pass_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = pass_[i]; c && c->enabledCalled_) c->OnApplicationFocus(focus);
}
void Engine::SendApplicationPause(bool pause) {
    const std::size_t n = pass_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = pass_[i]; c && c->enabledCalled_) c->OnApplicationPause(pause);
}

// ---------------- frame ----------------

void Engine::Frame(float realDt) {
    // A negative, infinite or NaN time counts as zero: the frame still runs, but no clock moves.
    if (!std::isfinite(realDt) || realDt < 0) realDt = 0;
    unscaledDeltaTime_ = realDt;
    unscaledTime_ += realDt;
    // The cap holds for game time only and comes before the scale. With a cap of 0.1 and a scale
    // of 2, a real 0.5 moves game time by 0.2 and unscaled time by 0.5.
    float gameDt = std::min(realDt, opts_.maximumDeltaTime) * timeScale_;
    deltaTime_ = gameDt;
    time_ += gameDt;

    // By index: a handler may create a module (its first tween, say) while input is sent.
    for (std::size_t i = 0; i < moduleOrder_.size(); ++i) moduleOrder_[i]->OnInput();
    advanceSceneOps();
    // Runs before the fixed steps so that components enabled since the last run can join them. The
    // second run below serves those enabled during the steps, ahead of Update.
    runStarts();

    fixedAccumulator_ += gameDt;
    int steps = 0;
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The small
    // tolerance lets a sum that rounding left just short of a step still count.
    while (fixedAccumulator_ + 1e-9 >= fixedDeltaTime_ && steps < opts_.maxFixedStepsPerFrame) {
        inFixed_ = true;
        fixedTime_ += fixedDeltaTime_;
        runPass(kFixedPass, &Component::FixedUpdate);
        for (std::size_t i = 0; i < moduleOrder_.size(); ++i) moduleOrder_[i]->OnFixedStep(fixedDeltaTime_);
        // Counted before the routines run, because tickRoutine resumes a fixed wait only once the
        // count has passed the one stored in that wait.
        ++fixedSteps_;
        runRoutines(RoutineWait::Kind::Fixed);
        inFixed_ = false;
        fixedAccumulator_ -= fixedDeltaTime_;
        ++steps;
    }
    // With a limit of 5 steps of 0.02, a frame of 0.3 runs 0.1 worth of steps and keeps 0.02 of
    // the other 0.2.
    if (steps == opts_.maxFixedStepsPerFrame && fixedAccumulator_ > fixedDeltaTime_)
        fixedAccumulator_ = fixedDeltaTime_;  // drop the backlog instead of spiralling

    runStarts();
    runPass(kUpdatePass, &Component::Update);
    runRoutines(RoutineWait::Kind::Frame);
    runInvokes();
    for (std::size_t i = 0; i < moduleOrder_.size(); ++i)
        moduleOrder_[i]->OnTweens(deltaTime_, unscaledDeltaTime_);
    runPass(kLatePass, &Component::LateUpdate);
    for (std::size_t i = 0; i < moduleOrder_.size(); ++i) moduleOrder_[i]->OnLateFrame();
    runRoutines(RoutineWait::Kind::EndOfFrame);
    // Objects destroyed this frame are gone before drawing. compactPass follows because the
    // destroys leave the empty slots it closes, and by now no pass is walking the list.
    processDestroys();
    compactPass();
    for (std::size_t i = 0; i < moduleOrder_.size(); ++i) moduleOrder_[i]->OnDraw();
    // Raised last, so everything in one frame sees the same number; the frame waits rely on that.
    ++frameCount_;
}

// A limit of zero or less is off, and with both off only quit_ ends the loop. Time is the sum of
// `frameDt`, not the wall clock: 0.25 with `seconds` 1 runs 4 frames. Unless quit_ is already set,
// at least one frame runs.
std::int64_t Engine::Run(float frameDt, std::int64_t frames, double seconds) {
    std::int64_t n = 0;
    double elapsed = 0;
    while (!quit_) {
        Frame(frameDt);
        ++n;
        elapsed += frameDt;
        if (frames > 0 && n >= frames) break;
        if (seconds > 0 && elapsed + 1e-9 >= seconds) break;
    }
    return n;
}

// ---------------- routines ----------------

static bool resumeEntry(RoutineEntry& e) {
    // Returns true when the entry finished (or died).
    while (!e.stack.empty()) {
        Routine::Handle h = e.stack.back();
        e.running = true;
        h.resume();
        e.running = false;
        // The routine was stopped from inside its own run, when its frames could not be freed;
        // that is done now.
        if (e.dead) {
            e.destroyFrames();
            return true;
        }
        auto& p = h.promise();
        if (p.error) {
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& ex) {
                Log::Errorf("Engine: routine on {} threw: {}",
                            e.owner && e.owner->gameObject() ? e.owner->gameObject()->path() : "?",
                            ex.what());
            } catch (...) {
                Log::Error("Engine: routine threw an unknown exception");
            }
            // An exception in a nested routine ends the whole stack; it is not passed on to the
            // routine that was waiting for it.
            e.destroyFrames();
            e.dead = true;
            return true;
        }
        if (h.done()) {
            h.destroy();
            e.stack.pop_back();
            continue;  // resume the parent at once
        }
        if (p.wait.kind == RoutineWait::Kind::Child) {
            // The child's handle moves from the wait to the stack, which alone frees it from then
            // on. An empty child counts as finished, so the parent resumes at once.
            auto child = Routine::Handle::from_address(p.wait.child.address());
            p.wait.child = {};
            if (child) {
                e.stack.push_back(child);
                continue;  // a nested routine starts at once
            }
            continue;
        }
        // Copied out of the frame so that runRoutines can filter on them.
        e.waitKind = p.wait.kind;
        e.waitUntil = p.wait.until;
        e.waitFrame = p.wait.frame;
        return false;
    }
    e.dead = true;
    return true;
}

// Takes the frame over from `r`, so each path from here must store or destroy it. The routine runs
// at once, inside this call, up to its first wait; the result may therefore name a routine that
// has already ended.
Coroutine Engine::StartRoutine(Component* owner, Routine r) {
    auto h = r.release();
    if (!h) return {};
    if (!owner || !owner->isActiveAndEnabled()) {
        Log::Errorf("Engine: a routine cannot start on {} because it is inactive or disabled",
                    owner && owner->gameObject() ? owner->gameObject()->path() : "a missing component");
        h.destroy();
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = owner;
    entry->ownerLife = owner->life();
    entry->stack.push_back(h);
    // Stays valid if the routine starts others and routines_ grows, because the entries are held
    // by pointer.
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    std::uint64_t id = raw->id;
    resumeEntry(*raw);
    return Coroutine{id};
}

void Engine::StopRoutine(Coroutine c) {
    if (!c) return;
    for (auto& e : routines_) {
        if (e->id != c.id || e->dead) continue;
        e->dead = true;
        // A routine that stops itself is in the middle of its frame, so resumeEntry frees it once
        // control is back.
        if (!e->running) e->destroyFrames();
        return;
    }
}

void Engine::StopRoutinesOf(const Component* owner) {
    for (auto& e : routines_) {
        if (e->owner != owner || e->dead) continue;
        e->dead = true;
        if (!e->running) e->destroyFrames();
    }
}

bool Engine::IsRoutineRunning(Coroutine c) const {
    if (!c) return false;
    for (auto& e : routines_)
        if (e->id == c.id) return !e->dead;
    return false;
}

// Returns true when the entry is finished and false while it still waits. Only the innermost
// routine's wait counts.
bool Engine::tickRoutine(RoutineEntry& e, RoutineWait::Kind phase) {
    if (e.dead || e.stack.empty()) return true;
    if (e.ownerLife->destroyed) {
        e.dead = true;
        e.destroyFrames();
        return true;
    }
    auto& w = e.stack.back().promise().wait;
    bool ready = false;
    using K = RoutineWait::Kind;
    // Keeps a wait from ending in the frame it began: one stored in frame 10 can be met from frame
    // 11 on.
    const bool laterFrame = frameCount_ > w.frame;
    try {
        switch (w.kind) {
            case K::None:
                ready = phase == K::Frame;
                break;
            case K::Frame:
                ready = phase == K::Frame && laterFrame;
                break;
            case K::GameTime:
                ready = phase == K::Frame && laterFrame && time_ + 1e-9 >= w.until;
                break;
            case K::RealTime:
                ready = phase == K::Frame && laterFrame && unscaledTime_ + 1e-9 >= w.until;
                break;
            case K::Until:
                // Without a condition this never becomes ready, while the While case below is then
                // ready in the next frame.
                ready = phase == K::Frame && laterFrame && w.pred && w.pred();
                break;
            case K::While:
                ready = phase == K::Frame && laterFrame && !(w.pred && w.pred());
                break;
            case K::EndOfFrame:
                ready = phase == K::EndOfFrame;
                break;
            case K::Fixed:
                ready = phase == K::Fixed && fixedSteps_ > w.fixedStep;
                break;
            // resumeEntry turns this wait into a stack entry before it returns, so a suspended
            // routine is not expected to show it.
            case K::Child:
                ready = false;
                break;
        }
    } catch (const std::exception& ex) {
        Log::Errorf("Engine: routine wait condition threw: {}", ex.what());
        e.dead = true;
        e.destroyFrames();
        return true;
    }
    if (!ready) return false;
    return resumeEntry(e);
}

void Engine::runRoutines(RoutineWait::Kind phase) {
    using K = RoutineWait::Kind;
    // Routines started during this pass are left for a later one; StartRoutine has already run
    // their first stretch.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.dead) continue;
        // The fixed-step and end-of-frame passes resume only the routines waiting on them.
        // Disabling or destroying an owner stops its routines at once; the check below also
        // catches any left over, in the frame pass.
        if (phase != K::Frame && e.waitKind != phase) continue;
        Component* o = e.owner;
        // The shared life flag is tested before the owner is read, because the owner may already
        // be freed.
        if (!o || e.ownerLife->destroyed || !o->enabledCalled_) {
            e.dead = true;
            e.destroyFrames();
            continue;
        }
        if (phase == K::Frame) {
            const K k = e.waitKind;
            if (k == K::Fixed || k == K::EndOfFrame || k == K::Child) continue;
            // Turns away a timer that is not due without reading its frame; tickRoutine makes the
            // full test for the rest.
            if (k == K::GameTime && !(frameCount_ > e.waitFrame && time_ + 1e-9 >= e.waitUntil)) continue;
        }
        tickRoutine(e, phase);
    }
    // Finished entries are erased only here, after the loop, so indexes hold during a pass. One
    // still running is kept, since its frame is in use.
    if (phase == RoutineWait::Kind::Frame) {
        std::erase_if(routines_,
                      [](const std::unique_ptr<RoutineEntry>& e) { return e->dead && !e->running; });
    }
}

std::uint64_t Engine::Invoke(std::function<void()> fn, float delay, bool realtime, const Object* owner) {
    InvokeEntry e;
    e.id = nextInvokeId_++;
    e.realtime = realtime;
    // A negative delay counts as zero. The deadline is on the clock chosen here, so a call on game
    // time waits while the time scale is 0.
    e.at = (realtime ? unscaledTime_ : time_) + std::max(0.0f, delay);
    e.fn = std::move(fn);
    e.owner = owner;
    if (owner) e.ownerLife = owner->life();
    invokes_.push_back(std::move(e));
    return invokes_.back().id;
}

// Cancelling only empties the function; runInvokes erases the entry later, so a call may cancel
// others, or itself, while that loop is running.
void Engine::CancelInvoke(std::uint64_t id) {
    for (auto& e : invokes_)
        if (e.id == id) e.fn = nullptr;
}
void Engine::CancelInvokesOf(const Object* owner) {
    for (auto& e : invokes_)
        if (e.owner == owner) e.fn = nullptr;
}

void Engine::runInvokes() {
    // A call queued by another delayed call waits for the next frame, even with zero delay.
    const std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!invokes_[i].fn) continue;
        double now = invokes_[i].realtime ? unscaledTime_ : time_;
        if (now + 1e-9 < invokes_[i].at) continue;
        if (invokes_[i].ownerLife && invokes_[i].ownerLife->destroyed) {
            invokes_[i].fn = nullptr;
            continue;
        }
        // Moved out before it is called, because the function may queue more calls, and the
        // growing list would move the entry from under it.
        auto fn = std::move(invokes_[i].fn);
        invokes_[i].fn = nullptr;
        try {
            fn();
        } catch (const std::exception& ex) {
            Log::Errorf("Engine: delayed call threw: {}", ex.what());
        }
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.fn; });
}

// ---------------- destroy ----------------

void Engine::Destroy(Object* obj, float delay) {
    if (!obj || obj->isDestroyed()) return;
    // A delay is measured in game time, so it stands still while the time scale is 0. The value -1
    // is due at the next processDestroys, and only such a request is marked pending at once.
    double at = delay > 0 ? time_ + delay : -1.0;
    if (delay <= 0) {
        obj->markDestroyPending();
        GameObject::TreeChanged();
    }
    destroyQueue_.push_back({Ref<Object>(obj), at});
}

// Skips the queue: the object is freed before this returns, so the caller must not use the pointer
// afterwards.
void Engine::DestroyImmediate(Object* obj) {
    if (!obj || obj->isDestroyed()) return;
    destroyNow(obj);
}

void Engine::processDestroys() {
    // An OnDestroy handler may ask for more destroys, which land in the emptied queue and are
    // taken in the next round. After 16 rounds the rest waits for the next frame, so a chain that
    // keeps feeding itself cannot hang this one.
    for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
        std::vector<DestroyRequest> due;
        std::vector<DestroyRequest> later;
        for (auto& r : destroyQueue_) {
            if (r.at <= time_ + 1e-9)
                due.push_back(r);
            else
                later.push_back(r);
        }
        destroyQueue_.swap(later);
        if (due.empty()) break;
        for (auto& r : due)
            if (Object* o = r.obj.get()) destroyNow(o);
    }
    // Scenes whose objects are all gone after a single load are dropped.
    std::erase_if(scenes_, [this](const std::unique_ptr<Scene>& s) {
        if (!s->unloading_ || !s->roots_.empty()) return false;
        if (activeScene_ == s.get()) activeScene_ = nullptr;
        return true;
    });
    // If the active scene was dropped, the first loaded one takes its place.
    if (!activeScene_) {
        for (auto& s : scenes_)
            if (s->loaded_) {
                activeScene_ = s.get();
                break;
            }
    }
}

void Engine::destroyTree(GameObject* root) {
    // OnDisable for the whole tree, then OnDestroy for the whole tree.
    std::vector<GameObject*> nodes;
    std::function<void(GameObject*)> collect = [&](GameObject* g) {
        nodes.push_back(g);
        for (auto& ch : g->children_) collect(ch.get());
    };
    collect(root);
    GameObject::TreeChanged();
    for (GameObject* g : nodes) {
        g->markDestroyPending();
        if (g->activeInHierarchy_) {
            // Cleared before OnDisable runs, so activateComponent turns away the object's
            // components from here on.
            g->activeInHierarchy_ = false;
            for (auto& c : g->components_) deactivateComponent(c.get());
        }
    }
    for (GameObject* g : nodes) {
        for (auto& c : g->components_) {
            c->markDestroyPending();
            // A component that was never active gets no OnDestroy, but it is still unregistered
            // and its delayed calls are cancelled.
            if (c->awoken_) {
                try {
                    c->OnDestroy();
                } catch (const std::exception& e) {
                    Log::Errorf("Engine: {} on {} threw in OnDestroy: {}", safeName(c.get()), g->path(),
                                e.what());
                }
            }
            unregisterPass(c.get());
            StopRoutinesOf(c.get());
            CancelInvokesOf(c.get());
        }
    }
    // Modules hear of it after all the OnDestroy calls, while the objects still exist; destroyNow
    // frees them afterwards.
    for (GameObject* g : nodes) {
        for (auto& c : g->components_)
            for (EngineModule* m : moduleOrder_) m->OnObjectDestroyed(c.get());
        for (EngineModule* m : moduleOrder_) m->OnObjectDestroyed(g);
    }
}

void Engine::destroyNow(Object* obj) {
    // A component is destroyed alone and its object stays. Anything that is neither a component
    // nor a GameObject is ignored further down.
    if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Engine: a Transform cannot be destroyed; destroy its GameObject");
            return;
        }
        // Kept aside because erasing the component from this object's list below frees it.
        GameObject* g = c->go_;
        c->markDestroyPending();
        GameObject::TreeChanged();
        deactivateComponent(c);
        if (c->awoken_) {
            try {
                c->OnDestroy();
            } catch (const std::exception& e) {
                Log::Errorf("Engine: {} threw in OnDestroy: {}", safeName(c), e.what());
            }
        }
        unregisterPass(c);
        StopRoutinesOf(c);
        CancelInvokesOf(c);
        for (EngineModule* m : moduleOrder_) m->OnObjectDestroyed(c);
        if (g) {
            auto& comps = g->components_;
            for (auto it = comps.begin(); it != comps.end(); ++it)
                if (it->get() == c) {
                    comps.erase(it);
                    break;
                }
        }
        return;
    }
    auto* g = dynamic_cast<GameObject*>(obj);
    if (!g) return;
    destroyTree(g);
    // The list that owns the object: its parent's children or, for a root, its scene's roots.
    auto& sib = g->parent_ ? g->parent_->children_ : g->scene_->roots_;
    for (auto it = sib.begin(); it != sib.end(); ++it) {
        if (it->get() == g) {
            // The object leaves the list before it is freed, so its destructor does not run in the
            // middle of the erase.
            auto owned = std::move(*it);
            sib.erase(it);
            owned.reset();
            return;
        }
    }
}

// ---------------- instancing ----------------

GameObject* Engine::Instantiate(const std::string& prefab, Transform* parent) {
    // The null position tells the loader that no placement was given; the overload below passes
    // the address of its own.
    return SceneLoader::InstantiatePrefab(prefab, parent, nullptr, 0);
}
GameObject* Engine::Instantiate(const std::string& prefab, Vector3 pos, float angle, Transform* parent) {
    return SceneLoader::InstantiatePrefab(prefab, parent, &pos, angle);
}
GameObject* Engine::Instantiate(const GameObject* original, Transform* parent) {
    return SceneLoader::Clone(original, parent, nullptr, 0);
}
GameObject* Engine::Instantiate(const GameObject* original, Vector3 pos, float angle, Transform* parent) {
    return SceneLoader::Clone(original, parent, &pos, angle);
}

}  // namespace engine
