/*
 * Drives the engine frame by frame with small components and checks the order and timing of what
 * it calls: lifecycle steps, destruction, clocks, coroutines, delayed calls, lookups, transforms
 * and scene loads. A test first makes an Engine on its stack, then objects through static calls
 * that take no engine, so the Engine has to exist before them. Time moves only through Frame or
 * Run, which makes frame and step counts exact. Recorders write to one shared journal that is
 * cleared before each test, while coroutine tests read a log kept by their own component.
 */
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include "TestComponents.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

struct EngineTest : ::testing::Test {
    EngineOptions opts() {
        EngineOptions o;
        o.dataDir = RIVERTOW_FIXTURES_DIR "/engine";
        return o;
    }
    // The journal is global and would otherwise carry entries over from the previous test.
    // Messages go to the capture instead of the console, so that tests can look for expected
    // errors.
    void SetUp() override {
        Journal().clear();
        Log::SetConsole(false);
        Log::StartCapture();
    }
    // The test's Engine was a local of the test body and is already gone, so whatever it logged on
    // shutdown was still captured.
    void TearDown() override {
        Log::StopCapture();
        Log::SetConsole(true);
    }
};

// Makes an object with one Recorder on it. Its Awake and OnEnable are journalled under "?", and
// later calls under the label. The object belongs to the engine, so the pointer is good only until
// the object is destroyed.
Recorder* makeRecorder(const std::string& label, Transform* parent = nullptr) {
    auto* go = GameObject::Create(label, parent);
    auto* r = go->AddComponent<Recorder>();
    r->label = label;  // Awake already ran under the default label
    return r;
}

TEST_F(EngineTest, LifecycleRunsInOrderAndStartPrecedesFirstUpdate) {
    Engine e(opts());
    auto* go = GameObject::Create("Obj");
    auto* r = go->AddComponent<Recorder>();
    // Both calls happen inside AddComponent, while Start waits for the first frame.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"?.Awake", "?.OnEnable"}));
    EXPECT_EQ(r->updates, 0);
    e.Frame(1.0f / 60);
    // Start is still the last entry after an update has run, because the Recorder counts its
    // updates instead of journalling them.
    EXPECT_EQ(Journal().back(), "?.Start");
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(r->lateUpdates, 1);
    go->SetActive(false);
    EXPECT_EQ(Journal().back(), "?.OnDisable");
    e.Frame(1.0f / 60);
    EXPECT_EQ(r->updates, 1);  // inactive objects are not updated
    go->SetActive(true);
    EXPECT_EQ(Journal().back(), "?.OnEnable");
    e.Frame(1.0f / 60);
    EXPECT_EQ(r->updates, 2);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "?.Start"), 1);  // Start once
}

// Components with only some of the per-frame steps, logging what runs.
struct OnlyUpdate : Component {
    std::string label;
    void Update() override { Journal().push_back(label + ".Update"); }
};
struct OnlyLate : Component {
    std::string label;
    void LateUpdate() override { Journal().push_back(label + ".LateUpdate"); }
};
// Makes a component in its second frame and takes one out at once in its sixth.
struct Spawner : Component {
    int frames = 0;
    // A plain pointer, so its target has to live until the sixth frame.
    Component* victim = nullptr;
    void Update() override {
        Journal().push_back("spawner.Update");
        // The new component joins while the Update pass is under way. It must neither disturb that
        // pass nor run in it.
        if (++frames == 2) GameObject::Create("late")->AddComponent<OnlyUpdate>()->label = "late";
        if (frames == 6) Object::DestroyImmediate(victim);
    }
};

TEST_F(EngineTest, StepsRunInCreationOrderAmongComponentsThatLackSome) {
    Engine e(opts());
    auto* a = GameObject::Create("a")->AddComponent<OnlyUpdate>();
    a->label = "a";
    GameObject::Create("idle");  // only a Transform
    auto* b = GameObject::Create("b")->AddComponent<OnlyLate>();
    b->label = "b";
    auto* c = GameObject::Create("c")->AddComponent<OnlyUpdate>();
    c->label = "c";
    auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
    auto* d = GameObject::Create("d")->AddComponent<OnlyUpdate>();
    d->label = "d";
    // Set afterwards because d must be created after the spawner, so that it comes later in the
    // pass that removes it.
    spawner->victim = d;
    // The whole Update pass comes before the LateUpdate pass, so b is last although it was created
    // second.
    const std::vector<std::string> frame{"a.Update", "c.Update", "spawner.Update", "d.Update",
                                         "b.LateUpdate"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Journal().clear();
        e.Frame(1.0f / 60);
        // Index 4 lies after the four updates and before b.LateUpdate, which is where the newest
        // updating component belongs.
        std::vector<std::string> want = frame;
        // Made during the second frame's Update: it starts and updates from the third on.
        if (i == 2) want.insert(want.begin() + 4, "late.Update");
        EXPECT_EQ(Journal(), want);
    }
    // Taking objects out (the list closes up at the frame's end) keeps the others in order.
    Object::Destroy(c->gameObject());
    e.Frame(1.0f / 60);
    // The object was freed at the end of that frame, so the pointer must not be used again.
    c = nullptr;
    b->set_enabled(false);
    Journal().clear();
    e.Frame(1.0f / 60);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Update", "spawner.Update", "d.Update", "late.Update"}));
    // Taken out at once, before the pass and during it (d, after the spawner).
    b->set_enabled(true);
    Object::DestroyImmediate(a);
    Journal().clear();
    // This is the spawner's sixth frame, in which it destroys d before the pass reaches it. The
    // components after the gap must still run, none skipped or run twice.
    e.Frame(1.0f / 60);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"spawner.Update", "late.Update", "b.LateUpdate"}));
}

TEST_F(EngineTest, ComponentOnInactiveObjectWakesWhenActivated) {
    Engine e(opts());
    auto* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("Child", parent->transform());
    child->AddComponent<Recorder>();
    EXPECT_TRUE(Journal().empty());
    // The child's own flag is still on; it is inactive only through its parent, and that alone
    // holds back Awake.
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"?.Awake", "?.OnEnable"}));
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(EngineTest, DisabledComponentAwakesButIsNotEnabledOrUpdated) {
    Engine e(opts());
    auto* go = GameObject::Create("Obj");
    // Deactivated first, so that the component can be disabled before its Awake has run.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->set_enabled(false);
    go->SetActive(true);
    // Awake needs only an active object, while OnEnable and Start also need the component to be
    // enabled.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"?.Awake"}));
    e.Frame(0.016f);
    EXPECT_EQ(r->updates, 0);
    r->set_enabled(true);
    e.Frame(0.016f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"?.Awake", "?.OnEnable", "?.Start"}));
    EXPECT_EQ(r->updates, 1);
}

// Destroys the object held in victim, not itself, and notes whether the handle still reads it
// within the same Update. On later frames the handle is null and Update returns at once.
class SelfDestroyer : public Component {
  public:
    Ref<GameObject> victim;
    bool sawVictimAlive = false;
    void Update() override {
        if (!victim) return;
        Destroy(victim.get());
        sawVictimAlive = static_cast<bool>(victim);  // still there until the frame ends
    }
};

TEST_F(EngineTest, DestroyIsDeferredToEndOfFrameAndHandlesReadNull) {
    Engine e(opts());
    auto* victim = makeRecorder("V");
    auto* child = makeRecorder("VC", victim->transform());
    Ref<Recorder> childRef(child);
    Ref<GameObject> victimRef(victim->gameObject());
    auto* killer = GameObject::Create("Killer")->AddComponent<SelfDestroyer>();
    killer->victim = victimRef;
    e.Frame(0.016f);
    EXPECT_TRUE(killer->sawVictimAlive);
    EXPECT_FALSE(victimRef);
    // Only the parent was passed to Destroy; the child goes with it and its handle is cleared too.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(victimRef.get(), nullptr);
    // OnDisable for the whole tree, then OnDestroy for the whole tree.
    std::vector<std::string> tail(Journal().end() - 4, Journal().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"V.OnDisable", "VC.OnDisable", "V.OnDestroy", "VC.OnDestroy"}));
}

TEST_F(EngineTest, DestroyWithDelayWaitsForGameTime) {
    Engine e(opts());
    auto* r = makeRecorder("D");
    Ref<Recorder> ref(r);
    Object::Destroy(r->gameObject(), 0.5f);
    // Four frames of 0.1 s reach 0.4 s, short of the delay, and two more reach 0.6 s. No check is
    // made at 0.5 s itself, where float rounding could tip it.
    e.Run(0.1f, 4, 0);
    EXPECT_TRUE(ref);
    e.Run(0.1f, 2, 0);
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, DestroyingAComponentKeepsItsObject) {
    Engine e(opts());
    auto* r = makeRecorder("C");
    Ref<GameObject> go(r->gameObject());
    Ref<Recorder> ref(r);
    // Passing the component, not its gameObject, limits the destruction to the component.
    Object::Destroy(r);
    e.Frame(0.016f);
    EXPECT_FALSE(ref);
    ASSERT_TRUE(go);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

// What a Destroy marks at once, on the object and on the life token its references share.
TEST_F(EngineTest, DestroyMarksItsTargetPendingAtOnceUnlessDelayed) {
    Engine e(opts());
    auto* comp = makeRecorder("Comp");
    auto* tree = makeRecorder("Tree");
    auto* leaf = makeRecorder("Leaf", tree->transform());
    auto* later = makeRecorder("Later");
    GameObject* compObject = comp->gameObject();
    Object::Destroy(comp);
    Object::Destroy(tree->gameObject());
    Object::Destroy(later->gameObject(), 0.5f);
    struct Case {
        const char* what;
        const Object* obj;
        bool pending;
    };
    const Case cases[] = {{"a destroyed component", comp, true},
                          {"its object", compObject, false},
                          {"a destroyed object", tree->gameObject(), true},
                          {"an object destroyed later", later->gameObject(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.obj->isDestroyPending(), c.pending);
        // The mark has to be on the shared token as well, since a reference may look there and not
        // at the object.
        EXPECT_EQ(c.obj->life()->destroyPending, c.pending);
        EXPECT_FALSE(c.obj->isDestroyed());
    }
    EXPECT_EQ(compObject->GetComponent<Recorder>(), nullptr);  // a pending component is not found
    EXPECT_EQ(later->gameObject()->GetComponent<Recorder>(), later);
    Ref<Recorder> leafRef(leaf);
    // Sharing the token keeps it readable after leaf itself has been freed at the end of the
    // frame.
    std::shared_ptr<ObjectLife> leafLife = leaf->life();
    e.Frame(0.016f);
    EXPECT_FALSE(leafRef);
    EXPECT_TRUE(leafLife->destroyed);
    // Only 0.016 s of its 0.5 s delay has passed.
    EXPECT_FALSE(later->isDestroyPending());
}

TEST_F(EngineTest, TimeScaleStopsGameTimeAndFixedStepsButNotRealTime) {
    Engine e(opts());
    auto* r = makeRecorder("T");
    // Fifty frames of 0.02 s make one second, with one fixed step in each.
    e.Run(0.02f, 50, 0);
    EXPECT_NEAR(e.time(), 1.0, 1e-6);
    EXPECT_NEAR(e.unscaledTime(), 1.0, 1e-6);
    EXPECT_EQ(r->fixedUpdates, 50);
    e.set_timeScale(0);
    e.Run(0.02f, 50, 0);
    EXPECT_NEAR(e.time(), 1.0, 1e-6);
    EXPECT_NEAR(e.unscaledTime(), 2.0, 1e-6);
    EXPECT_EQ(r->fixedUpdates, 50);
    EXPECT_EQ(e.deltaTime(), 0.0f);
    e.set_timeScale(2);
    // At double speed, 10 frames of 0.02 s add 0.4 s of game time and 20 fixed steps, which takes
    // the count from 50 to 70.
    e.Run(0.02f, 10, 0);
    EXPECT_NEAR(e.time(), 1.4, 1e-6);
    EXPECT_EQ(r->fixedUpdates, 70);
    e.set_timeScale(-1);  // refused
    EXPECT_EQ(e.timeScale(), 2.0f);
}

TEST_F(EngineTest, FixedStepsFollowAccumulatedGameTimeWithACap) {
    Engine e(opts());
    auto* r = makeRecorder("F");
    // A frame here is shorter than a fixed step, so some frames run none. The remainder has to
    // carry over for the total to come out at 50.
    e.Run(1.0f / 90, 90, 0);  // one second at 90 fps: 50 steps of 0.02 s
    EXPECT_EQ(r->fixedUpdates, 50);
    e.Frame(5.0f);  // a long hitch: game time capped and the step count bounded
    // Five seconds would need 250 steps if they were all caught up.
    EXPECT_LE(r->fixedUpdates, 50 + e.options().maxFixedStepsPerFrame);
}

// Holds one coroutine for each kind of wait, with a log of when it resumed. Entries carry the
// frame number, and where it matters the fixed step count, so a test can tell in which phase a
// wait ended.
class Waiter : public Component {
  public:
    std::vector<std::string> log;
    Routine GameWait(float s) {
        // Logged before the first wait, which shows that StartCoroutine runs the body at once up
        // to its first co_await.
        log.push_back("start");
        co_await WaitForSeconds(s);
        log.push_back("game@" + std::to_string(Time::frameCount()));
    }
    Routine RealWait(float s) {
        co_await WaitForSecondsRealtime(s);
        log.push_back("real@" + std::to_string(Time::frameCount()));
    }
    Routine Frames() {
        co_await NextFrame();
        log.push_back("next@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds(0);
        log.push_back("zero@" + std::to_string(Time::frameCount()));
    }
    Routine Child() {
        log.push_back("child-begin");
        co_await NextFrame();
        log.push_back("child-end");
    }
    Routine Parent() {
        log.push_back("parent-begin");
        co_await Child();
        log.push_back("parent-end");
    }
    bool flag = false;
    Routine Until() {
        // The condition reads the flag through this each time it is polled, so the routine must
        // not outlive its component.
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
    // Has no end of its own, so it stops only through StopCoroutine, disabling or destruction.
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
        }
    }
    Routine Fixed() {
        co_await WaitForFixedUpdate();
        log.push_back("fixed@" + std::to_string(Engine::Get().fixedStepCount()));
    }
    void note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(Time::frameCount()) + "." +
                      std::to_string(Engine::Get().fixedStepCount()));
    }
    // The name is taken by value so that the coroutine keeps its own copy across waits. A
    // reference to the caller's temporary string would dangle after the first suspension.
    Routine Nap(std::string name, float s) {
        co_await WaitForSeconds(s);
        note(name + " nap");
    }
    // Goes through every kind of wait, a nested one among them.
    Routine Tour(std::string name, float s) {
        co_await WaitForSeconds(s);
        note(name + " time");
        co_await WaitForFixedUpdate();
        note(name + " fixed");
        co_await WaitForEndOfFrame();
        note(name + " end");
        co_await Nap(name, s);
        co_await WaitForFixedUpdate();
        note(name + " fixed");
        co_await NextFrame();
        note(name + " next");
        co_await WaitForEndOfFrame();
        note(name + " end");
        co_await WaitForSecondsRealtime(s);
        note(name + " real");
    }
};

TEST_F(EngineTest, RoutinesWaitOnTheirClockAndLastAtLeastAFrame) {
    Engine e(opts());
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    e.set_timeScale(0);
    w->StartCoroutine(w->GameWait(0.1f));
    w->StartCoroutine(w->RealWait(0.1f));
    EXPECT_EQ(w->log, (std::vector<std::string>{"start"}));
    // Frames are numbered from 0, so the second one, where real time reaches 0.1 s, is logged as
    // frame 1.
    e.Run(0.05f, 10, 0);  // game time frozen: only the real-time wait ends (frame 2: t = 0.1)
    EXPECT_EQ(w->log, (std::vector<std::string>{"start", "real@1"}));
    e.set_timeScale(1);
    e.Run(0.05f, 2, 0);
    // Frames 0 to 9 passed with game time frozen. Frames 10 and 11 bring it to 0.05 and then 0.1
    // s, so the wait ends in frame 11.
    EXPECT_EQ(w->log.back(), "game@11");
}

// Routines changing from one kind of wait to another resume in their phase, in the order they
// were started; the frames are longer than a fixed step, so some have two steps.
TEST_F(EngineTest, RoutinesResumeInTheirPhaseInStartOrder) {
    Engine e(opts());
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->Tour("a", 0.05f));
    w->StartCoroutine(w->Tour("b", 0.0f));
    w->StartCoroutine(w->Tour("c", 0.05f));
    // With 0.02 s steps, the step totals after successive 0.03 s frames are 1, 3, 4, 6, 7, 9 and
    // 10. A 0.05 s wait ends in frame 1, at 0.06 s. Frame 5 runs steps 8 and 9: a fixed wait
    // resumes at step 8, while a next-frame wait resumes after both, at 9.
    e.Run(0.03f, 12, 0);
    // Each entry: what, @ frame . fixed steps so far.
    EXPECT_EQ(w->log,
              (std::vector<std::string>{
                  "a time@1.3",  "b time@1.3",  "c time@1.3",  "a fixed@2.4", "b fixed@2.4", "c fixed@2.4",
                  "a end@2.4",   "b end@2.4",   "c end@2.4",   "b nap@3.6",   "b fixed@4.7", "a nap@4.7",
                  "c nap@4.7",   "a fixed@5.8", "c fixed@5.8", "b next@5.9",  "b end@5.9",   "a next@6.10",
                  "b real@6.10", "c next@6.10", "a end@6.10",  "c end@6.10",  "a real@8.13", "c real@8.13"}));
}

TEST_F(EngineTest, NextFrameAndZeroWaitsEachLastOneFrame) {
    Engine e(opts());
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->Frames());
    // Nothing resumes in frame 0, as a wait begun before the first frame lasts through it. That
    // leaves frames 1 and 2 for the two waits.
    e.Run(0.016f, 3, 0);
    EXPECT_EQ(w->log, (std::vector<std::string>{"next@1", "zero@2"}));
}

TEST_F(EngineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    Engine e(opts());
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->Parent());
    EXPECT_EQ(w->log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    e.Run(0.016f, 2, 0);
    // The parent goes on in the same frame in which the child ends, so nesting costs no extra
    // frame.
    EXPECT_EQ(w->log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(EngineTest, RoutinesStopByHandleOnDisableAndOnDestroy) {
    Engine e(opts());
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    Coroutine c = w->StartCoroutine(w->Forever());
    EXPECT_TRUE(w->IsCoroutineRunning(c));
    e.Run(0.016f, 3, 0);
    // Three frames give two ticks, because the first wait lasts through frame 0.
    EXPECT_EQ(w->log.size(), 2u);
    w->StopCoroutine(c);
    EXPECT_FALSE(w->IsCoroutineRunning(c));
    e.Run(0.016f, 2, 0);
    EXPECT_EQ(w->log.size(), 2u);

    c = w->StartCoroutine(w->Forever());
    // Disabling ends the routine instead of pausing it, so a new one has to be started after
    // enabling.
    w->set_enabled(false);
    EXPECT_FALSE(w->IsCoroutineRunning(c));
    w->set_enabled(true);
    c = w->StartCoroutine(w->Forever());
    Object::Destroy(w->gameObject());
    e.Run(0.016f, 3, 0);
    // The engine is asked because the component has been destroyed and can no longer be called.
    EXPECT_FALSE(e.IsRoutineRunning(c));
}

TEST_F(EngineTest, WaitUntilAndFixedStepWaits) {
    Engine e(opts());
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->Until());
    e.Run(0.016f, 3, 0);
    EXPECT_TRUE(w->log.empty());
    w->flag = true;
    e.Frame(0.016f);
    EXPECT_EQ(w->log, (std::vector<std::string>{"until"}));
    w->StartCoroutine(w->Fixed());
    // Four frames of 0.016 s have left 0.004 s over from three steps. Another 0.02 s runs exactly
    // one more, so the count read afterwards equals the one the routine saw.
    e.Run(0.02f, 1, 0);
    EXPECT_EQ(w->log.back(), "fixed@" + std::to_string(e.fixedStepCount()));
}

TEST_F(EngineTest, RoutineOnInactiveObjectDoesNotStart) {
    Engine e(opts());
    auto* go = GameObject::Create("W");
    auto* w = go->AddComponent<Waiter>();
    go->SetActive(false);
    // A refused start returns a handle that tests false and logs an error.
    EXPECT_FALSE(w->StartCoroutine(w->Forever()));
    EXPECT_TRUE(Log::CapturedContains("cannot start", LogLevel::Error));
}

TEST_F(EngineTest, DelayedCallsRunOnEitherClockAndCanBeKilled) {
    Engine e(opts());
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    int game = 0, real = 0, killed = 0;
    w->Invoke([&] { ++game; }, 0.1f);
    // The third argument puts the call on real time, so it fires while the time scale is 0.
    w->Invoke([&] { ++real; }, 0.1f, true);
    auto id = w->Invoke([&] { ++killed; }, 0.1f);
    w->CancelInvoke(id);
    e.set_timeScale(0);
    e.Run(0.05f, 4, 0);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    e.set_timeScale(1);
    e.Run(0.05f, 4, 0);
    EXPECT_EQ(game, 1);
    // It had the same delay as the game-time call, which has fired by now, so it was cancelled and
    // is not merely late.
    EXPECT_EQ(killed, 0);
}

TEST_F(EngineTest, FindsObjectsOfATypeIncludingInactiveOnes) {
    Engine e(opts());
    makeRecorder("one");
    auto* two = makeRecorder("two");
    two->gameObject()->SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
    // The search by type skips inactive objects by default, so "one" is the only match. The search
    // by name skips them too, as the next line shows.
    EXPECT_EQ(GameObject::Find("one"), FindObjectOfType<Recorder>()->gameObject());
    EXPECT_EQ(GameObject::Find("two"), nullptr);
}

TEST_F(EngineTest, TransformWorldAndLocalPosesAgree) {
    Engine e(opts());
    auto* p = GameObject::Create("P");
    p->transform()->set_localPosition({10, 0, 0});
    p->transform()->set_localAngle(90);
    p->transform()->set_localScale({2, 2, 1});
    auto* c = GameObject::Create("C", p->transform());
    c->transform()->set_localPosition({1, 0, 0});
    // The parent's scale turns (1, 0) into (2, 0), its 90 degree turn makes that (0, 2), and its
    // position adds up to (10, 2).
    Vector3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    EXPECT_NEAR(c->transform()->angle(), 90, 1e-5);
    c->transform()->set_position({12, 0, 0});
    // The way back: (12, 0) lies (2, 0) from the parent, turning it by -90 degrees gives (0, -2),
    // and halving gives (0, -1).
    EXPECT_NEAR(c->transform()->localPosition().y, -1, 1e-5);
    // Reparenting keeps the world pose.
    c->transform()->SetParent(nullptr);
    EXPECT_NEAR(c->transform()->position().x, 12, 1e-5);
    EXPECT_NEAR(c->transform()->angle(), 90, 1e-5);
    EXPECT_EQ(p->transform()->childCount(), 0);
    // Non-finite poses are refused.
    c->transform()->set_position({NAN, 0, 0});
    // The refused call must leave the earlier position whole, not partly overwritten.
    EXPECT_NEAR(c->transform()->position().x, 12, 1e-5);
}

TEST_F(EngineTest, DontDestroyOnLoadObjectsSurviveASingleSceneLoad) {
    Engine e(opts());
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    auto* keep = makeRecorder("Keep");
    DontDestroyOnLoad(keep->gameObject());
    Ref<Recorder> keepRef(keep);
    Ref<GameObject> a(GameObject::Find("A"));
    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    // The old scene's objects are checked only after a frame has ended, when pending destruction
    // is complete.
    e.Frame(0.016f);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(a);
    // The kept object must not hold its old scene open or count as a scene of its own.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
}

}  // namespace
