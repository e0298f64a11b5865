/*
 * Plays animator states on real scene objects in steps of an eighth of a second and reads the
 * animated transform or sprite values back. Most tests build the object through Make, which fills
 * the animator from JSON before the object wakes, because by then the states have to be there for
 * the default one to start. The others push states in code, before or after waking. From there
 * Step moves the clock, while Play, Pause, StopPlayback and Rebind steer what is applied.
 */
#include "platform/tween/Animator.h"

#include <gtest/gtest.h>

#include "platform/Fields.h"
#include "platform/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenTestFixture.h"

namespace engine::test {
namespace {

class AnimatorTest : public TweenTest {
  protected:
    // An animator read from scene data on an object that wakes once its fields are set.
    Animator* Make(const char* json, GameObject** out = nullptr) {
        GameObject* go = GameObject::Create("Anim");
        // Inactive while it is set up: an animator added to an active object wakes at once and
        // would find no states. The Flag child also has to exist before waking, since a state
        // refers to it by path.
        go->SetActive(false);
        GameObject::Create("Flag", go->transform());
        auto* a = go->AddComponent<Animator>();
        Json j = Json::parse(json);
        LoadContext ctx;
        FieldVisitor v(true, j, ctx);
        a->Reflect(v);
        EXPECT_TRUE(ctx.errors.empty()) << (ctx.errors.empty() ? "" : ctx.errors[0]);
        go->SetActive(true);
        if (out) *out = go;
        return a;
    }
    // Both states last one second. Bob loops by default and moves the object itself; Grow runs
    // once and drives a child through its path as well.
    static constexpr const char* kStates = R"({
        "defaultState": "Bob",
        "states": [
          {"name": "Bob", "curves": [{"property": "localPosition.y", "curve": [[0, 0], [0.5, 1], [1, 0]]}]},
          {"name": "Grow", "loop": false,
           "curves": [{"property": "localScale.x", "curve": [[0, 1], [1, 3]]},
                      {"path": "Flag", "property": "localAngle", "curve": [[0, 0], [1, 90]]}]}
        ]})";
};

TEST_F(AnimatorTest, PlaysTheDefaultStateAndRestartsNamedStates) {
    GameObject* go;
    Animator* a = Make(kStates, &go);
    Transform* t = go->transform();
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->currentState(), "Bob");
    // Half a second, which is Bob's middle key.
    Step(4);
    EXPECT_FLOAT_EQ(t->localPosition().y, 1.0f);
    Step(4);  // looped once
    EXPECT_NEAR(t->localPosition().y, 0.0f, 1e-6f);

    a->Play("Grow");
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);  // restarted at its start at once
    a->speed = 2;
    // Two steps at double speed are 0.5 s: scale 1 + 2 * 0.5 = 2, angle 90 * 0.5 = 45.
    Step(2);
    EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(t->Find("Flag")->localAngle(), 45.0f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
    Step(4);  // a state that does not loop holds its last pose and stops
    EXPECT_FLOAT_EQ(t->localScale().x, 3.0f);
    EXPECT_FALSE(a->isPlaying());

    a->speed = 1;
    // The last argument is a normalized start time, applied without a step: 1 + 2 * 0.25 = 1.5.
    a->Play("Grow", -1, 0.25f);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.5f);
}

TEST_F(AnimatorTest, PauseStopPlayAndRebind) {
    GameObject* go;
    Animator* a = Make(kStates, &go);
    Transform* t = go->transform();
    t->set_localScale({1, 1, 1});
    a->Play("Grow");
    Step(2);
    a->Pause();
    Step(2);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.5f);
    a->Play();  // resumes
    // Play without a name goes on from 0.25 s, so two more steps reach 0.5 s; a restart would give
    // 1.5 again.
    Step(2);
    EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
    a->StopPlayback();
    Step(2);
    EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
    // Rebind: every animated property back to its rest value, the default state from its start.
    a->Rebind();
    // The scale and the angle belong to Grow, not to the state that starts now, so rest values
    // must be kept for properties outside the default state too.
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
    EXPECT_EQ(t->Find("Flag")->localAngle(), 0.0f);
    EXPECT_EQ(a->currentState(), "Bob");
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(AnimatorTest, MissingStatesChildrenAndPropertiesAreWarnedAbout) {
    GameObject* go;
    // No defaultState is given, so the first state plays.
    Animator* a = Make(R"({"states": [{"name": "S", "curves": [
        {"path": "Nope", "property": "localPosition.x", "curve": [[0, 0], [1, 1]]},
        {"property": "wobble", "curve": [[0, 0], [1, 1]]},
        {"property": "color.a", "curve": [[0, 0], [1, 1]]},
        {"property": "localPosition.x", "curve": [[0, 0], [1, 4]]}]}]})",
                       &go);
    EXPECT_TRUE(Log::CapturedContains("no child \"Nope\"", LogLevel::Warning));
    EXPECT_TRUE(Log::CapturedContains("no property \"wobble\"", LogLevel::Warning));
    EXPECT_TRUE(Log::CapturedContains("no property \"color.a\"", LogLevel::Warning));  // no colour component
    Step(4);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 2.0f);  // the good curve still runs
    a->Play("Missing");
    EXPECT_TRUE(Log::CapturedContains("no state \"Missing\"", LogLevel::Warning));
    // An unknown name leaves the running state alone.
    EXPECT_EQ(a->currentState(), "S");
}

TEST_F(AnimatorTest, ClocksAndLifetime) {
    GameObject* go;
    Animator* a = Make(kStates, &go);
    eng.set_timeScale(0);
    Step(2);
    EXPECT_EQ(go->transform()->localPosition().y, 0.0f);  // game time stands still
    a->realtime = true;
    // The flag takes effect in mid-play. The frames at time scale 0 added nothing, so four
    // real-time steps land exactly on the peak.
    Step(4);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 1.0f);
    eng.set_timeScale(1);
    a->set_enabled(false);
    Step(2);
    // Still at the peak: progress while disabled would have lowered it.
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 1.0f);
    // A destroyed child and then a destroyed animator are dropped without harm.
    a->set_enabled(true);
    a->Play("Grow");
    Object::DestroyImmediate(go->transform()->Find("Flag")->gameObject());
    Step(2);
    Object::DestroyImmediate(a);
    Step(3);
    // Grow had played for 0.25 s when the animator went, and the last pose stays: 1 + 2 * 0.25 =
    // 1.5.
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.5f);
}

TEST_F(AnimatorTest, AnimatesTheSpriteColour) {
    GameObject* go = GameObject::Create("Sprite");
    go->SetActive(false);
    auto* sr = go->AddComponent<SpriteRenderer>();
    auto* a = go->AddComponent<Animator>();
    AnimatorState st;
    st.name = "Blink";
    st.curves.push_back({"", "alpha", AnimationCurve::Linear(0, 1, 1, 0)});
    st.curves.push_back({"", "color.g", AnimationCurve::Linear(0, 1, 1, 0.5f)});
    a->states.push_back(st);
    go->SetActive(true);
    Step(4);
    EXPECT_FLOAT_EQ(sr->color().a, 0.5f);
    EXPECT_FLOAT_EQ(sr->color().g, 0.75f);
    EXPECT_EQ(sr->color().r, 1.0f);
}

TEST_F(AnimatorTest, StatesAddedByCodeAfterWakingAreBound) {
    GameObject* go = GameObject::Create("Late");
    auto* a = go->AddComponent<Animator>();  // awake and enabled with no states
    AnimatorState st;
    st.name = "Slide";
    st.curves.push_back({"", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 8)});
    a->states.push_back(st);
    // Play has to bind a state that did not exist when the animator woke; half a second then gives
    // 8 * 0.5 = 4.
    a->Play("Slide");
    Step(4);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 4.0f);
}

TEST_F(AnimatorTest, SceneBindingsReachItsMethods) {
    GameObject* go;
    Animator* a = Make(kStates, &go);
    const ComponentTypeInfo* info = ComponentRegistry::Get().Find("Animator");
    ASSERT_NE(info, nullptr);
    const MethodInvoker* play = info->FindMethod("Play");
    ASSERT_NE(play, nullptr);
    // The string argument must reach the form of Play that takes a name, as Play can also be
    // called without one.
    EXPECT_TRUE((*play)(a, CallArg(std::string("Grow"))));
    EXPECT_EQ(a->currentState(), "Grow");
    ASSERT_NE(info->FindMethod("StopPlayback"), nullptr);
    EXPECT_TRUE((*info->FindMethod("StopPlayback"))(a, CallArg{}));
    EXPECT_FALSE(a->isPlaying());
}

}  // namespace
}  // namespace engine::test
