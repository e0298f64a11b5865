/*
 * Counts down two separate times on the joystick's movement reports and hides the hint and its
 * message as each runs out. Awake subscribes JoystickMoved to the stick and only OnDestroy takes
 * it off, so the message's time can still run down after the hint's own object has been hidden.
 * OnEnable's fade-in and the later fade-out share m_FadeJStick, so at most one of them works on
 * the hint's alpha at a time.
 */
#include "tutorial/TutorialArrowJStick.h"

#include "core/JStick_controller.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

namespace rivertow {

void TutorialArrowJStick::Reflect(engine::FieldVisitor& v) {
    v.field("m_MoveVisibleTimeJStick", m_MoveVisibleTimeJStick)
        .field("m_MoveVisibleTimeMessage", m_MoveVisibleTimeMessage)
        .field("m_TimeFade", m_TimeFade)
        .field("m_JStick", m_JStick)
        .field("m_MessageObject", m_MessageObject);
}

void TutorialArrowJStick::Awake() {
    JStick_controller* stick = m_JStick.get();
    // Without a stick the group references stay empty as well, so OnEnable has nothing to fade.
    if (!stick) return;
    if (auto* g = GetComponent<engine::CanvasGroup>())
        m_CanvasGroupJStick = engine::Ref<engine::CanvasGroup>(g);
    if (engine::GameObject* m = m_MessageObject.get())
        if (auto* g = m->GetComponent<engine::CanvasGroup>())
            m_CanvasGroupMessage = engine::Ref<engine::CanvasGroup>(g);
    stick->OnMoveDeltaAbs.AddListener(engine::Delegate<float>(this, &TutorialArrowJStick::JoystickMoved));
}

void TutorialArrowJStick::OnDestroy() {
    if (JStick_controller* stick = m_JStick.get())
        stick->OnMoveDeltaAbs.RemoveListener(
            engine::Delegate<float>(this, &TutorialArrowJStick::JoystickMoved));
}

void TutorialArrowJStick::OnEnable() {
    m_FadeJStick.Kill();
    if (engine::CanvasGroup* g = m_CanvasGroupJStick.get())
        m_FadeJStick = engine::DOFade(g, 1, m_TimeFade)->SetLink(this);
}

void TutorialArrowJStick::JoystickMoved(float delta) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(delta > 0)) return;
    const float dt = engine::Time::deltaTime();
    engine::Ref<TutorialArrowJStick> self(this);

    // Each report takes one frame's time off: at 0.02 s a frame, the default 2 s are used up after
    // about 100 reports.
    m_MoveVisibleTimeJStick -= dt;
    // A fade started anew on every report would begin again from where it had got to and
    // never reach 0 while the stick moves: the running fade is left to finish.
    if (m_MoveVisibleTimeJStick <= 0 && !m_FadeJStick.IsActive() && gameObject()->activeSelf()) {
        if (engine::CanvasGroup* g = m_CanvasGroupJStick.get()) {
            m_FadeJStick = engine::DOFade(g, 0, m_TimeFade)
                               ->OnComplete([self] {
                                   if (TutorialArrowJStick* c = self.get()) c->gameObject()->SetActive(false);
                               })
                               .SetLink(this);
        } else {
            gameObject()->SetActive(false);
        }
    }

    m_MoveVisibleTimeMessage -= dt;
    engine::GameObject* message = m_MessageObject.get();
    if (m_MoveVisibleTimeMessage <= 0 && message && message->activeSelf() && !m_FadeMessage.IsActive()) {
        engine::Ref<engine::GameObject> msg = m_MessageObject;
        m_FadeMessage = engine::Tweens::Sequence();
        if (engine::CanvasGroup* g = m_CanvasGroupMessage.get())
            m_FadeMessage.Insert(0, engine::DOFade(g, 0, m_TimeFade));
        // Fade and shrink both sit at 0 and so run together; the appended callback comes after
        // them.
        m_FadeMessage.Insert(0, engine::Tweens::DOScale(message->transform(), 0.5f, m_TimeFade));
        m_FadeMessage.AppendCallback([msg] {
            if (engine::GameObject* m = msg.get()) {
                // Undoes the shrink to 0.5, so that the message has its full scale if it is shown
                // again.
                m->transform()->set_localScale({1, 1, 1});
                m->SetActive(false);
            }
        });
        m_FadeMessage.SetLink(this);
    }
}

REGISTER_COMPONENT(TutorialArrowJStick) {
    t.method("JoystickMoved", &TutorialArrowJStick::JoystickMoved);
}

}  // namespace rivertow
