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
    EffectRandom own;  // the draw leaves the game's stream alone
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
    // The pointer swings 20 degrees, ten times a second, dying out, five times over. A punch rather
    // than a random shake: a shake draws its path when it first runs, outside this effect's own
    // random stream, and would move the game's seeded stream with every round.
    if (arrow) spin.Insert(0, engine::Tweens::DOPunchRotation(arrow, 20, 0.3f, 10).SetLoops(5));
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
