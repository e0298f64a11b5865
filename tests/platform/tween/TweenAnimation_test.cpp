/*
 * Exercises tween components configured through public fields, first on objects built in code,
 * then on objects loaded from a scene. In the code-built tests the object is inactive while its
 * component is filled in, activation lets the tween start, and stepping the engine in 1/8 s frames
 * moves the values being compared. Control calls such as play, pause, rewind and restart act
 * between frames. The scene test mixes a real-time tween with game-time ones and follows a
 * completion event from one object to another.
 */
#include "platform/tween/TweenAnimation.h"

#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Animator.h"
#include "platform/tween/TweenTestFixture.h"

namespace engine::test {
namespace {

using TweenAnimationTest = TweenTest;

// The object is switched off before the component is added, so the component first wakes with its
// fields complete instead of with defaults. Callers may still add listeners after this returns,
// because movement begins with the next stepped frame.
TweenAnimation* AddMover(GameObject* go, Vector3 to, float duration, bool autoPlay) {
    go->SetActive(false);
    auto* a = go->AddComponent<TweenAnimation>();
    a->animationType = TweenAnimationType::LocalMove;
    a->endValue = to;
    a->duration = duration;
    a->ease = Ease::Linear;
    a->autoPlay = autoPlay;
    go->SetActive(true);
    return a;
}

TEST_F(TweenAnimationTest, PlaysAtStartAndRestartsFromTheSameStart) {
    GameObject* go = GameObject::Create("M");
    go->transform()->set_localPosition({1, 0, 0});
    TweenAnimation* a = AddMover(go, {5, 0, 0}, 0.5f, true);
    int completes = 0;
    a->onComplete.AddListener([&] { ++completes; });
    Step(2);
    // Two frames are 0.25 s of a 0.5 s linear move: 1 + (5 - 1) * 0.5 = 3.
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 3.0f);
    Step(4);
    EXPECT_EQ(go->transform()->localPosition().x, 5.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(a->tween().IsActive());  // held for another run
    a->DORestart();
    // The restart writes the first run's start value, 1, without waiting for a frame. The current
    // position, 5, is not taken as a new start.
    EXPECT_EQ(go->transform()->localPosition().x, 1.0f);
    Step(4);
    EXPECT_EQ(go->transform()->localPosition().x, 5.0f);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenAnimationTest, HeldUntilPlayedThenPausedAndResumed) {
    GameObject* go = GameObject::Create("M");
    // With autoPlay off the tween waits. Once played it covers 4 units in 8 frames, so each
    // running frame adds 0.5.
    TweenAnimation* a = AddMover(go, {4, 0, 0}, 1, false);
    Step(4);
    EXPECT_EQ(go->transform()->localPosition().x, 0.0f);
    EXPECT_FALSE(a->isPlaying());
    a->DOPlay();
    Step(2);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 1.0f);
    a->DOPause();
    Step(2);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 1.0f);
    a->DOTogglePause();
    Step(2);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 2.0f);
    a->DOComplete();
    EXPECT_EQ(go->transform()->localPosition().x, 4.0f);
    // A completed tween can still be rewound, which puts the start value back at once.
    a->DORewind();
    EXPECT_EQ(go->transform()->localPosition().x, 0.0f);
    a->DOKill();
    a->DOPlay();  // builds a new tween from where the object is
    Step(8);
    EXPECT_EQ(go->transform()->localPosition().x, 4.0f);
}

TEST_F(TweenAnimationTest, FromFadeAndTargets) {
    GameObject* go = GameObject::Create("F");
    go->SetActive(false);
    auto* sr = go->AddComponent<SpriteRenderer>();
    GameObject* other = GameObject::Create("Other");
    auto* fade = go->AddComponent<TweenAnimation>();
    fade->animationType = TweenAnimationType::Fade;
    fade->endFloat = 0;
    fade->duration = 1;
    fade->ease = Ease::Linear;
    fade->isFrom = true;  // from transparent to the current alpha
    auto* move = go->AddComponent<TweenAnimation>();
    move->animationType = TweenAnimationType::LocalMove;
    // A target redirects the tween to another object: `other` moves while the component's own
    // object stays at the origin.
    move->target = other;
    move->endValue = {0, 4, 0};
    move->duration = 1;
    move->ease = Ease::Linear;
    go->SetActive(true);
    Step(1);
    Step(3);
    // Four frames are half of the 1 s run, so the reversed fade has climbed from 0 to 0.5.
    EXPECT_FLOAT_EQ(sr->color().a, 0.5f);
    EXPECT_FLOAT_EQ(other->transform()->localPosition().y, 2.0f);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{}));
}

TEST_F(TweenAnimationTest, NothingToAnimateAndDestroyedComponents) {
    GameObject* go = GameObject::Create("Plain");
    go->SetActive(false);
    auto* c = go->AddComponent<TweenAnimation>();
    // The object has no renderer, so a Color tween finds nothing to write; it leaves an inactive
    // handle and a warning.
    c->animationType = TweenAnimationType::Color;
    go->SetActive(true);
    Step(1);
    EXPECT_TRUE(Log::CapturedContains("nothing to animate for \"Color\"", LogLevel::Warning));
    EXPECT_FALSE(c->tween().IsActive());

    GameObject* m = GameObject::Create("M");
    TweenAnimation* a = AddMover(m, {4, 0, 0}, 1, true);
    bool called = false;
    a->onComplete.AddListener([&] { called = true; });
    Step(2);
    Object::DestroyImmediate(a);
    const Vector3 at = m->transform()->localPosition();
    // Ten frames outlast the 0.75 s the move had left, so a surviving tween would have moved the
    // object and called the listener.
    Step(10);
    EXPECT_EQ(m->transform()->localPosition(), at);
    EXPECT_FALSE(called);
}

// Builds its own engine because the scene lives under a data directory passed in the options.
// Members are initialised before the constructor body, so the log capture begins once the engine
// exists.
class TweenSceneTest : public ::testing::Test {
  protected:
    TweenSceneTest() {
        Log::SetConsole(false);
        Log::StartCapture();
        Log::ClearCaptured();
    }
    ~TweenSceneTest() override { Log::StopCapture(); }
    static EngineOptions Options() {
        EngineOptions o;
        o.dataDir = RIVERTOW_FIXTURES_DIR "/tween";
        return o;
    }
    void Step(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) eng.Frame(dt);
    }
    Engine eng{Options()};
};

TEST_F(TweenSceneTest, DesignerTweensFromSceneData) {
    ASSERT_TRUE(SceneManager::LoadScene("TweenScene"));
    Transform* mover = GameObject::Find("Mover")->transform();
    Transform* pulse = GameObject::Find("Pulse")->transform();
    Transform* bob = GameObject::Find("Bob")->transform();
    auto* panel = GameObject::Find("Panel")->GetComponent<SpriteRenderer>();
    auto* moverAnim = mover->GetComponent<TweenAnimation>();
    EXPECT_EQ(moverAnim->loopType, LoopType::Yoyo);
    EXPECT_TRUE(moverAnim->realtime);

    eng.set_timeScale(0);  // the mover runs on real time, the rest on game time
    Step(2);
    EXPECT_FLOAT_EQ(mover->localPosition().x, 3.0f);
    Step(4);
    EXPECT_FLOAT_EQ(mover->localPosition().x, 3.0f);  // on its way back
    EXPECT_EQ(panel->color().a, 1.0f);
    EXPECT_EQ(pulse->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(bob->localPosition().y, 0.0f);
    Step(2);  // the mover ends; its scene-bound onComplete restarts the panel's fade
    // The mover's values fit two 0.5 s loops between 1 and 5: 3 after two frames, 3 again after
    // six, and back at 1 after eight.
    EXPECT_EQ(mover->localPosition().x, 1.0f);

    eng.set_timeScale(1);
    Step(4);
    // The fade was restarted while game time stood still, so it has had just these four frames,
    // half of its run.
    EXPECT_FLOAT_EQ(panel->color().a, 0.5f);
    EXPECT_FLOAT_EQ(pulse->localScale().x, 2.0f);  // the curve peaks half-way
    EXPECT_FLOAT_EQ(bob->localPosition().y, 1.0f);
    Step(4);
    EXPECT_FLOAT_EQ(pulse->localScale().x, 1.0f);  // and comes back, looping
    EXPECT_EQ(panel->color().a, 0.0f);
    Step(4);
    EXPECT_FLOAT_EQ(pulse->localScale().x, 2.0f);
}

}  // namespace
}  // namespace engine::test
