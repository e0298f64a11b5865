/*
 * Runs two arrow sequences that are rebuilt each time UpdateItem has counted a full period.
 * OnEnable registers the object with the real-time ticker and starts the first rise itself;
 * OnDisable takes it off the ticker again. m_IsBreakAnimation decides whether a disable cuts the
 * arrows off and the next enable starts them afresh, or whether running sequences are left alone.
 */
#include "ui/AnimPropertyArrowTutor.h"

#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace rivertow {

void AnimPropertyArrowTutor::Reflect(engine::FieldVisitor& v) {
    v.field("_timeAnim", _timeAnim)
        .field("_arrowOne", _arrowOne)
        .field("_arrowOneStart", _arrowOneStart)
        .field("_arrowOneTo", _arrowOneTo)
        .field("_arrowTwo", _arrowTwo)
        .field("_arrowTwoStart", _arrowTwoStart)
        .field("_arrowTwoTo", _arrowTwoTo)
        .field("_arrowScaleMin", _arrowScaleMin)
        .field("_arrowScaleMax", _arrowScaleMax)
        .field("m_DelayTimer", m_DelayTimer)
        .field("m_IsBreakAnimation", m_IsBreakAnimation);
}

// Move and growth end at 0.83 T after the hold, full opacity comes at 0.55 T, and the fade-out
// runs from T to 1.17 T. With the second arrow's hold of 0.5 it ends at 1.67 T, still inside the 2
// T period.
engine::Sequence AnimPropertyArrowTutor::Rise(engine::Image* arrow, float start, float to, float hold) {
    const float T = _timeAnim;
    engine::Transform* t = arrow->transform();
    engine::Ref<engine::Image> ref(arrow);
    const float scaleMin = _arrowScaleMin;
    engine::Sequence s = engine::Tweens::Sequence();
    // Added first so that the rise leaves from this pose. Without it a repeated cycle would find
    // the arrow already at `to` and full size, with nothing left to travel. The Ref is checked
    // because the image may be gone when the callback runs.
    s.AppendCallback([ref, start, scaleMin] {
        engine::Image* a = ref.get();
        if (!a) return;
        a->set_color(a->color().withAlpha(0));
        const engine::Vector3 p = a->transform()->localPosition();
        a->transform()->set_localPosition({p.x, start, p.z});
        a->transform()->set_localScale({scaleMin, scaleMin, scaleMin});
    });
    s.AppendInterval(hold * T);
    const float at = hold * T;
    s.Insert(at, engine::Tweens::DOLocalMoveY(t, to, 0.83f * T).SetEase(engine::Ease::InCubic));
    s.Insert(at, engine::Tweens::DOScale(t, _arrowScaleMax, 0.83f * T).SetEase(engine::Ease::InCubic));
    s.Insert(at, engine::DOFade(arrow, 1, 0.55f * T)->SetEase(engine::Ease::InCubic));
    s.Insert(at + T, engine::DOFade(arrow, 0, 0.17f * T)->SetEase(engine::Ease::InCubic));
    s.SetRealtime().SetLink(this);
    return s;
}

void AnimPropertyArrowTutor::CreateSequenceArrowOne() {
    _seqArrowOne.Kill();
    if (engine::Image* a = _arrowOne.get()) _seqArrowOne = Rise(a, _arrowOneStart, _arrowOneTo, 0);
}

void AnimPropertyArrowTutor::CreateSequenceArrowTwo() {
    _seqArrowTwo.Kill();
    if (engine::Image* a = _arrowTwo.get()) _seqArrowTwo = Rise(a, _arrowTwoStart, _arrowTwoTo, 0.5f);
}

void AnimPropertyArrowTutor::OnEnable() {
    if (UnscaledTimeController* t = UnscaledTimeController::Instance()) t->AddItem(this);
    _timer = 0;
    // With the flag off, a sequence that is still active is kept rather than restarted.
    if (m_IsBreakAnimation || (!_seqArrowOne.IsActive() && !_seqArrowTwo.IsActive())) {
        // Hides both arrows at once, so the second does not show its old state before its sequence
        // starts.
        for (engine::Image* a : {_arrowOne.get(), _arrowTwo.get()})
            if (a) a->set_color({1, 1, 1, 0});
        CreateSequenceArrowOne();
        CreateSequenceArrowTwo();
    }
}

void AnimPropertyArrowTutor::OnDisable() {
    if (m_IsBreakAnimation) {
        _seqArrowOne.Kill();
        _seqArrowTwo.Kill();
    }
    if (UnscaledTimeController* t = UnscaledTimeController::Instance()) t->RemoveItem(this);
}

bool AnimPropertyArrowTutor::IsActive() {
    return gameObject()->activeInHierarchy();
}

void AnimPropertyArrowTutor::UpdateItem(float _time) {
    // The delay holds back only the counting of cycles, not the rise started in OnEnable. The tick
    // that ends it is used up whole: with 0.3 s left, a 0.5 s tick just returns, and _timer starts
    // with the next one.
    if (m_DelayTimer > 0) {
        m_DelayTimer -= _time;
        return;
    }
    _timer += _time;
    if (_timer >= CyclePeriod()) {
        CreateSequenceArrowOne();
        CreateSequenceArrowTwo();
        _timer = 0;
    }
}

REGISTER_COMPONENT(AnimPropertyArrowTutor) {}

}  // namespace rivertow
