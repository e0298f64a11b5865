#include "platform/SceneLoader.h"

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/Engine.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

struct SceneTest : ::testing::Test {
    std::unique_ptr<Engine> e;
    void SetUp() override {
        Journal().clear();
        Log::SetConsole(false);
        Log::StartCapture();
        EngineOptions o;
        o.dataDir = RIVERTOW_FIXTURES_DIR "/engine";
        e = std::make_unique<Engine>(o);
    }
    void TearDown() override {
        e.reset();
        Log::StopCapture();
        Log::SetConsole(true);
    }
    Recorder* find(const std::string& path) {
        GameObject* g = GameObject::Find(path);
        return g ? g->GetComponent<Recorder>() : nullptr;
    }
};

TEST_F(SceneTest, AdditiveLoadHoldsActivationUntilAllowed) {
    int loadedEvents = 0;
    SceneInfo loadedScene;
    SceneManager::sceneLoaded().Add(Delegate<SceneInfo, LoadSceneMode>([&](SceneInfo s, LoadSceneMode) {
        ++loadedEvents;
        loadedScene = s;
    }));
    auto op = SceneManager::LoadSceneAsync("First", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    e->Run(0.016f, 10, 0);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(Journal().empty());  // built but not awake
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    op->allowSceneActivation = true;
    e->Frame(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_EQ(loadedScene.name, "First");
    EXPECT_EQ(loadedScene.buildIndex, 0);
    // Scene order: each object's components wake before the next object's.
    std::vector<std::string> expected{"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "B.Awake",
                                      "B.OnEnable", "A.Start", "A1.Start", "B.Start"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(SceneTest, LinksResolveToObjectsAndComponentsByPath) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    Recorder* b = find("B");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->peer.get(), find("A/A1"));
    EXPECT_EQ(b->peerObject.get(), GameObject::Find("A"));
}

TEST_F(SceneTest, SceneDataSetsPoseTagLayerAndBindsCalls) {
    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    GameObject* s = GameObject::Find("S");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->tag(), "Player");
    EXPECT_EQ(s->layer(), 3);
    EXPECT_EQ(s->transform()->position(), Vector3(1, 2, 0));
    EXPECT_FLOAT_EQ(s->transform()->angle(), 90);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    auto* r = s->GetComponent<Recorder>();
    r->Fire();
    EXPECT_EQ(r->notes, (std::vector<std::string>{"fired"}));
    EXPECT_NE(GameObject::Find("Hidden"), nullptr);  // SetActive(true) bound in data
}

TEST_F(SceneTest, SingleLoadReplacesAndUnloadDestroys) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    auto op = SceneManager::LoadSceneAsync("Second", LoadSceneMode::Additive);
    e->Run(0.016f, 3, 0);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    Journal().clear();
    auto un = SceneManager::UnloadSceneAsync("First");
    ASSERT_TRUE(un);
    e->Frame(0.016f);
    EXPECT_TRUE(un->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneAt(0).name, "Second");
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "A.OnDestroy"), 1);
    EXPECT_FALSE(SceneManager::GetSceneByName("First").IsValid());
}

TEST_F(SceneTest, PrefabInstancesAreIndependentCopiesWithTheirOwnLinks) {
    GameObject* a = Instantiate("crate");
    GameObject* b = e->Instantiate("crate", Vector3(5, 0, 0), 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->tag(), "CargoItem");
    auto* ra = a->GetComponent<Recorder>();
    auto* rb = b->GetComponent<Recorder>();
    EXPECT_EQ(ra->count, 3);
    EXPECT_EQ(ra->peer.get(), a->transform()->Find("Lid")->gameObject()->GetComponent<Recorder>());
    EXPECT_EQ(rb->peer.get(), b->transform()->Find("Lid")->gameObject()->GetComponent<Recorder>());
    EXPECT_EQ(b->transform()->Find("Lid")->position(), Vector3(5, 0.5f, 0));
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "crate.Awake"), 2);
    EXPECT_EQ(Instantiate("no_such_prefab"), nullptr);
    EXPECT_TRUE(Log::CapturedContains("no_such_prefab", LogLevel::Error));
}

TEST_F(SceneTest, CopyOfALiveObjectRemapsInsideLinksAndKeepsOutsideOnes) {
    GameObject* a = Instantiate("crate");
    auto* outside = GameObject::Create("Outside")->AddComponent<Recorder>();
    auto* ra = a->GetComponent<Recorder>();
    ra->peerObject = Ref<GameObject>(outside->gameObject());
    ra->count = 9;
    GameObject* copy = Instantiate(a);
    ASSERT_TRUE(copy);
    auto* rc = copy->GetComponent<Recorder>();
    EXPECT_EQ(copy->name(), "Crate(Clone)");
    EXPECT_EQ(rc->count, 9);
    EXPECT_EQ(rc->peer.get(), copy->transform()->Find("Lid")->gameObject()->GetComponent<Recorder>());
    EXPECT_EQ(rc->peerObject.get(), outside->gameObject());
}

TEST_F(SceneTest, CopyOfATemplateUnderAnInactiveParentComesUpWholeUnderAnActiveOne) {
    // Row templates are kept under a hidden holder and copied into a visible list.
    GameObject* holder = GameObject::Create("Templates");
    GameObject* row = Instantiate("crate", holder->transform());
    ASSERT_TRUE(row);
    holder->SetActive(false);
    GameObject* list = GameObject::Create("List");
    GameObject* copy = Instantiate(row, list->transform());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeInHierarchy());
    Transform* lid = copy->transform()->Find("Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_TRUE(lid->gameObject()->activeInHierarchy());
    EXPECT_TRUE(lid->gameObject()->GetComponent<Recorder>()->isActiveAndEnabled());
}

struct BadCase {
    const char* scene;
    const char* needle;  // what the error must name
};

class BadSceneTest : public SceneTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneTest, LoadFailsCleanlyWithAnErrorNamingTheFaultAndRunningScenesGoOn) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    Ref<GameObject> a(GameObject::Find("A"));
    auto op = SceneManager::LoadSceneAsync(GetParam().scene, LoadSceneMode::Single);
    ASSERT_TRUE(op);
    e->Run(0.016f, 5, 0);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(Log::CapturedContains(GetParam().needle, LogLevel::Error)) << GetParam().needle;
    EXPECT_TRUE(a);  // the running scene was not unloaded
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadSceneTest,
    ::testing::Values(BadCase{"Broken", "Broken.json is not valid JSON"},
                      BadCase{"UnknownType", "scenes/UnknownType.json: U/Deep: unknown component type \"NoSuchThing\""},
                      BadCase{"MissingLink", "scenes/MissingLink.json: M: Recorder.peer: links to a missing object"},
                      BadCase{"WrongType", "scenes/WrongType.json: W: Recorder.count: expected a number, got a string"},
                      BadCase{"BadMethod", "unknown method \"NoSuchMethod\" on Recorder"}));

TEST_F(SceneTest, UnknownSceneIsRefused) {
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));
    EXPECT_TRUE(Log::CapturedContains("\"Nope\" is not in the build list", LogLevel::Error));
}

}  // namespace
