#include "ui/AnimPropertyFortuneButton.h"

#include "platform/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/EffectRandom.h"

namespace rivertow {

void AnimPropertyFortuneButton::Reflect(engine::FieldVisitor& v) {
    v.field("m_BackgrountRT", m_BackgrountRT).field("m_ArrowRT", m_ArrowRT);
}

void AnimPropertyFortuneButton::AnimateButton() {
    EffectRandom own;  // the draw and the pointer's shake leave the game's stream alone
    m_Aniamtion.Kill();
    const int k = engine::Random::Range(0, 6);
    engine::Sequence spin = engine::Tweens::Sequence();
    if (engine::RectTransform* bg = m_BackgrountRT.get()) {
        // The angle value itself is tweened, so the turn passes through full circles.
        spin.Insert(0, engine::Tweens::DOLocalRotate(bg->transform(), TurnFor(k), 2.0f,
                                                     engine::RotateMode::FastBeyond360)
                           .SetEase(engine::Ease::OutCubic));
    }
    engine::Transform* arrow = m_ArrowRT ? m_ArrowRT->transform() : nullptr;
    if (arrow) spin.Insert(0, engine::Tweens::DOShakeRotation(arrow, 0.3f, 20, 10, 90, true).SetLoops(5));
    spin.SetEase(engine::Ease::OutCubic);

    m_Aniamtion = engine::Tweens::Sequence();
    m_Aniamtion.Append(spin).AppendInterval(0.15f);
    if (arrow) m_Aniamtion.Append(engine::Tweens::DOLocalJump(arrow, arrow->localPosition(), -5, 1, 0.35f));
    m_Aniamtion.SetLoops(-1, engine::LoopType::Incremental).SetLink(this);
}

void AnimPropertyFortuneButton::OnEnable() {
    AnimateButton();
}

void AnimPropertyFortuneButton::OnDisable() {
    m_Aniamtion.Kill();
}

REGISTER_COMPONENT(AnimPropertyFortuneButton) {}

}  // namespace rivertow
