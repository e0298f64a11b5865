#pragma once
// TutorialArrowJStick: the hint over the on-screen joystick. It fades in when shown; once the
// player has moved the joystick for its visible time (game time, counted only while the stick
// is actually moved), the hint fades out and goes, and its message shrinks away after its own
// time. Neither comes back by itself: enabling the hint again fades it in, but the time it has
// used stays used.
#include "platform/Platform.h"
#include "platform/tween/Tween.h"

namespace engine {
class CanvasGroup;
}

namespace rivertow {

class JStick_controller;

class TutorialArrowJStick : public engine::Component {
  public:
    float m_MoveVisibleTimeJStick = 2;
    float m_MoveVisibleTimeMessage = 2;
    float m_TimeFade = 2;
    engine::Ref<JStick_controller> m_JStick;
    engine::Ref<engine::GameObject> m_MessageObject;

    void JoystickMoved(float delta);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::CanvasGroup> m_CanvasGroupJStick;
    engine::Ref<engine::CanvasGroup> m_CanvasGroupMessage;
    engine::Tween m_FadeJStick;
    engine::Sequence m_FadeMessage;
};

}  // namespace rivertow
