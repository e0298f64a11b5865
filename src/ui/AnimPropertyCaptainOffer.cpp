/*
 * Turns each entry of m_RaysData into its own looping sequence, then plays or pauses them all
 * together with the object. Lengths are drawn once, when the loops are built, so each ray keeps
 * its pace; changes to the data after that have no effect on the running loops.
 */
#include "ui/AnimPropertyCaptainOffer.h"

#include "platform/Random.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "ui/EffectRandom.h"

namespace rivertow {

void CORaysData::Reflect(engine::FieldVisitor& v) {
    v.field("Image", Image)
        .field("TimeAnim", TimeAnim)
        .field("Fade", Fade)
        .field("Scale", Scale)
        .field("Rotate", Rotate);
}

void AnimPropertyCaptainOffer::Reflect(engine::FieldVisitor& v) {
    v.field("m_RaysData", m_RaysData);
}

engine::Sequence AnimPropertyCaptainOffer::RaysAnimation(const CORaysData& _state) {
    engine::Sequence s = engine::Tweens::Sequence();
    // A ray without an image still yields an empty sequence, so Seq keeps the same order and count
    // as m_RaysData.
    engine::Image* img = _state.Image.get();
    if (!img) return s;
    float d;
    {
        EffectRandom own;  // the draw leaves the game's stream alone
        // One draw serves all four tweens, keeping a ray's fade, stretch and turn together: a
        // TimeAnim of 2 gives 1.6 to 2 s.
        d = engine::Random::Range(0.8f * _state.TimeAnim, _state.TimeAnim);
    }
    engine::Transform* t = img->transform();
    s.Insert(0, engine::DOFade(img, _state.Fade, d));
    s.Insert(0, engine::Tweens::DOScaleX(t, _state.Scale.x, d));
    s.Insert(0, engine::Tweens::DOScaleY(t, _state.Scale.y, d));
    s.Insert(0, engine::Tweens::DOLocalRotate(t, _state.Rotate, d, engine::RotateMode::Fast));
    s.SetEase(engine::Ease::InOutCubic).SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false).SetLink(this);
    return s;
}

void AnimPropertyCaptainOffer::CreateAnimation() {
    Seq.clear();
    for (const CORaysData& r : m_RaysData) Seq.push_back(RaysAnimation(r));
    // A separate flag, so that an empty ray list also counts as built.
    m_Built = true;
}

void AnimPropertyCaptainOffer::OnEnable() {
    if (!m_Built) CreateAnimation();
    for (engine::Sequence& s : Seq) s.Play();
}

void AnimPropertyCaptainOffer::OnDisable() {
    for (engine::Sequence& s : Seq) s.Pause();
}

REGISTER_COMPONENT(AnimPropertyCaptainOffer) {}

}  // namespace rivertow
