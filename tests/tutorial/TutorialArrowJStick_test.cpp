// The joystick hint: only movement counts, then it fades away for good; its message shrinks
// away after its own time. And the yard's hint on the crane's own joystick.
#include "tutorial/TutorialArrowJStick.h"

#include "cargo/Manipulator.h"
#include "core/JStick_controller.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/EngineRig.h"
#include "support/YardSceneRig.h"

namespace {

using rivertow::TutorialArrowJStick;

class TutorialArrowJStickTest : public rigs::RigTest<rigs::EngineRig> {
  protected:
    void SetUp() override {
        StartEngine();
        stick = engine::GameObject::Create("JStick")->AddComponent<rivertow::JStick_controller>();
        hint = engine::GameObject::Create("Hint");
        hint->SetActive(false);
        hintGroup = hint->AddComponent<engine::CanvasGroup>();
        hintGroup->set_alpha(0);
        message = engine::GameObject::Create("Message", hint->transform());
        messageGroup = message->AddComponent<engine::CanvasGroup>();
        arrow = hint->AddComponent<TutorialArrowJStick>();
        arrow->m_JStick = stick;
        arrow->m_MessageObject = message;
        arrow->m_MoveVisibleTimeJStick = 2;
        arrow->m_MoveVisibleTimeMessage = 1;
        arrow->m_TimeFade = 0.5f;
        hint->SetActive(true);
    }
    // `seconds` of frames, the stick reporting `delta` in each.
    void Move(float seconds, float delta) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            stick->OnMoveDeltaAbs.Invoke(delta);
            Step();
        }
    }
    rivertow::JStick_controller* stick = nullptr;
    engine::GameObject *hint = nullptr, *message = nullptr;
    engine::CanvasGroup *hintGroup = nullptr, *messageGroup = nullptr;
    TutorialArrowJStick* arrow = nullptr;
};

TEST_F(TutorialArrowJStickTest, FadesInAndStaysWhileTheStickIsHeldStill) {
    Move(5, 0);  // the stick held, not moved: reports of 0
    EXPECT_NEAR(hintGroup->alpha(), 1, 1e-4f);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_TRUE(message->activeSelf());
}

TEST_F(TutorialArrowJStickTest, MovementUsesUpTheVisibleTimesThenBothGo) {
    Move(1.1f, 0.4f);
    EXPECT_LT(messageGroup->alpha(), 1) << "the message's second is up: it fades";
    EXPECT_TRUE(hint->activeSelf());
    Move(0.5f, 0.4f);
    EXPECT_FALSE(message->activeSelf());
    EXPECT_NEAR(message->transform()->localScale().x, 1, 1e-4f) << "its scale put back for next time";
    EXPECT_NEAR(hintGroup->alpha(), 1, 1e-4f) << "the hint itself has time left";
    // The fade is left to run while the stick keeps moving: started anew every frame it
    // would never get to 0.
    Move(1.2f, 0.4f);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_NEAR(hintGroup->alpha(), 0, 1e-4f);
}

TEST_F(TutorialArrowJStickTest, ShownAgainItFadesInButItsTimeStaysUsed) {
    Move(2.6f, 0.4f);
    ASSERT_FALSE(hint->activeSelf());
    hint->SetActive(true);
    Move(0.6f, 0);
    EXPECT_NEAR(hintGroup->alpha(), 1, 1e-4f);
    Move(0.6f, 0.4f);  // the first move starts the fade-out again
    EXPECT_FALSE(hint->activeSelf());
}

}  // namespace

// The yard's hint, as a slide shows it: linked to the joystick the crane listens to, it goes
// once the player has dragged the stick for its time.

namespace {

class YardJoystickHintTest : public YardSceneTest {
  protected:
    YardJoystickHintTest() : YardSceneTest(5, "yard-hint") {}
};

TEST_F(YardJoystickHintTest, TheHintGoesAfterThePlayerHasSteeredTheCrane) {
    Mission(1, 12.0f, 1, 6);
    LoadYard();
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    engine::Transform* found = canvas->transform()->Find("JoystickHint");
    ASSERT_NE(found, nullptr);
    engine::GameObject* hint = found->gameObject();
    EXPECT_FALSE(hint->activeSelf()) << "a slide shows it";
    auto* stick = engine::GameObject::Find("Canvas/Joystick")->GetComponent<rivertow::JStick_controller>();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(rivertow::Manipulator::instance->Joystick.get(), stick) << "the crane uses the scene's stick";

    hint->SetActive(true);
    Seconds(2.5f);
    EXPECT_NEAR(hint->GetComponent<engine::CanvasGroup>()->alpha(), 1, 1e-3f);

    // The thumb on the stick, moving back and forth.
    engine::UISystem::Current()->Update();
    const engine::Vector2 c = engine::RectTransform::Of(stick->gameObject())->screenRect().center();
    engine::InputFeed::MouseMove(c);
    engine::InputFeed::MouseButton(0, true);
    Step();
    for (int i = 0; i < 200 && hint->activeSelf(); ++i) {
        engine::InputFeed::MouseMove(c + engine::Vector2{i % 2 ? 90.0f : 60.0f, 0});
        Step();
    }
    engine::InputFeed::MouseButton(0, false);
    Step();
    EXPECT_FALSE(hint->activeSelf()) << "2 s of steering and a 2 s fade";
}

}  // namespace
