// The joystick hint: only movement counts, then it fades away for good; its message shrinks
// away after its own time.
#include "tutorial/TutorialArrowJStick.h"

#include "core/JStick_controller.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineRig.h"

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
