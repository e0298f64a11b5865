// The per-scene registry: callbacks answered at once or on registration, first registration
// wins, destroyed objects count as empty, one registry per scene.
#include "core/SceneConteiner.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace {

using namespace rivertow;

// The registry is added in the constructor body, after the eng member exists, so every test starts
// with a fresh engine and one empty registry in it.
class RegistryTest : public ::testing::Test {
  protected:
    RegistryTest() {
        registry = engine::GameObject::Create("SceneConteiner")->AddComponent<SceneConteiner>();
    }
    engine::Camera* MakeCamera(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Camera>();
    }
    engine::Engine eng;
    SceneConteiner* registry = nullptr;
};

TEST_F(RegistryTest, WaitingCallersAreAnsweredInAskingOrderOnRegistration) {
    std::vector<std::pair<int, engine::Camera*>> answers;
    // Three requests wait together, each carrying its own index, so the answers show both who was
    // called and in what order: {0, cam}, {1, cam}, {2, cam}.
    for (int i = 0; i < 3; ++i)
        registry->GetMainCamera([&answers, i](engine::Camera* c) { answers.push_back({i, c}); });
    EXPECT_TRUE(answers.empty());
    engine::Camera* cam = MakeCamera("Camera");
    registry->set_MainCamera(cam);
    ASSERT_EQ(answers.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(answers[i], std::make_pair(i, cam));
    // A fourth caller is answered at once.
    engine::Camera* got = nullptr;
    registry->GetMainCamera([&got](engine::Camera* c) { got = c; });
    EXPECT_EQ(got, cam);
}

TEST_F(RegistryTest, FirstRegistrationWinsUntilItsObjectIsDestroyed) {
    engine::Camera* first = MakeCamera("First");
    engine::Camera* second = MakeCamera("Second");
    registry->set_MainCamera(first);
    int calls = 0;
    // The slot is already filled, so this callback runs at once and is used up. The count staying
    // at 1 below shows that the refused second registration does not call it again.
    registry->GetMainCamera([&calls](engine::Camera*) { ++calls; });
    ASSERT_EQ(calls, 1);
    registry->set_MainCamera(second);
    EXPECT_EQ(registry->MainCamera(), first);
    EXPECT_EQ(calls, 1);

    engine::Object::Destroy(first->gameObject());
    // Destroy takes effect when a frame runs, so the registry is read only after this step.
    eng.Frame(0.02f);
    EXPECT_EQ(registry->MainCamera(), nullptr);
    engine::Camera* answered = nullptr;
    registry->GetMainCamera([&answered](engine::Camera* c) { answered = c; });
    EXPECT_EQ(answered, nullptr);  // waits again
    // The destroyed camera left the slot empty, so the registration refused earlier is now
    // accepted and answers the waiting caller.
    registry->set_MainCamera(second);
    EXPECT_EQ(answered, second);
}

TEST_F(RegistryTest, CallbackThatAsksAgainIsAnsweredAtOnce) {
    std::vector<engine::Camera*> seen;
    registry->GetMainCamera([&](engine::Camera* c) {
        seen.push_back(c);
        // This request is made while the outer one is being answered. Getting cam twice means the
        // camera is already readable when waiting callers run, and that a callback may call back
        // into the registry.
        registry->GetMainCamera([&](engine::Camera* again) { seen.push_back(again); });
    });
    engine::Camera* cam = MakeCamera("Camera");
    registry->set_MainCamera(cam);
    EXPECT_EQ(seen, (std::vector<engine::Camera*>{cam, cam}));
}

TEST_F(RegistryTest, DestroyedAskerIsNeverCalled) {
    engine::GameObject* asker = engine::GameObject::Create("Asker");
    int calls = 0;
    // The second argument ties the request to the asker's lifetime. Without it the callback would
    // still be waiting when the camera arrives.
    registry->GetMainCamera([&calls](engine::Camera*) { ++calls; }, asker);
    engine::Object::Destroy(asker);
    eng.Frame(0.02f);
    registry->set_MainCamera(MakeCamera("Camera"));
    EXPECT_EQ(calls, 0);
}

TEST_F(RegistryTest, SecondRegistryDestroysItselfAndTheFirstStays) {
    // A Ref reads as empty once its object is destroyed, so it can be tested after the frame where
    // a raw pointer would dangle.
    engine::Ref<engine::GameObject> other(engine::GameObject::Create("Other"));
    other->AddComponent<SceneConteiner>();
    eng.Frame(0.02f);
    EXPECT_FALSE(other);
    EXPECT_EQ(SceneConteiner::Conteiner(), registry);
    engine::Object::Destroy(registry->gameObject());
    eng.Frame(0.02f);
    EXPECT_EQ(SceneConteiner::Conteiner(), nullptr);
}

TEST_F(RegistryTest, MainCanvasIsFoundByItsTagWhenNobodyRegisteredOne) {
    // The untagged canvas is created first, so a search that took the first canvas found would
    // return the wrong one.
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    plain->AddComponent<engine::Canvas>();
    engine::GameObject* main = engine::GameObject::Create("Main");
    main->set_tag("MainCanvas");
    auto* canvas = main->AddComponent<engine::Canvas>();
    engine::Canvas* got = nullptr;
    registry->GetMainCanvas([&got](engine::Canvas* c) { got = c; });
    EXPECT_EQ(got, canvas);
    EXPECT_EQ(registry->MainCanvas(), canvas);
}

TEST_F(RegistryTest, MainCanvasWaitsWhenNoCanvasCarriesTheTag) {
    engine::GameObject::Create("Plain")->AddComponent<engine::Canvas>();
    engine::Canvas* got = nullptr;
    registry->GetMainCanvas([&got](engine::Canvas* c) { got = c; });
    EXPECT_EQ(got, nullptr);
    // This canvas has no tag either: an explicit registration is enough to answer the waiting
    // caller.
    auto* later = engine::GameObject::Create("Later")->AddComponent<engine::Canvas>();
    registry->set_MainCanvas(later);
    EXPECT_EQ(got, later);
}

}  // namespace
