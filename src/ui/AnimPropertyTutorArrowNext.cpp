/*
 * Runs the arrow in two stages: a one-time sequence that waits, drops and fades in, then an
 * endless bob started when that sequence completes. Enabling and disabling both kill the two
 * tweens, so showing the arrow again starts from the beginning.
 */
#include "ui/AnimPropertyTutorArrowNext.h"

#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rivertow {

void AnimPropertyTutorArrowNext::Reflect(engine::FieldVisitor& v) {
    v.field("m_Time", m_Time)
        .field("m_TimeDalay", m_TimeDalay)
        .field("m_ArrowImage", m_ArrowImage)
        .field("m_ArrowRectTransform", m_ArrowRectTransform)
        .field("m_MoveX", m_MoveX);
}

void AnimPropertyTutorArrowNext::OnEnable() {
    m_seq.Kill();
    m_Bob.Kill();
    engine::RectTransform* rt = m_ArrowRectTransform.get();
    engine::Image* img = m_ArrowImage.get();
    if (rt) rt->set_anchoredPosition({rt->anchoredPosition().x, 0});
    if (img) img->set_color(img->color().withAlpha(0));
    engine::Ref<AnimPropertyTutorArrowNext> self(this);
    m_seq = engine::Tweens::Sequence();
    m_seq.AppendInterval(m_TimeDalay);
    // Inserting both tweens at the end of the delay makes them run together. With a delay of 0.5
    // and m_Time = 1 they run from 0.5 s to 1 s.
    const float at = m_seq.Duration(false);
    // Despite its name, m_MoveX is a vertical distance. The drop ends at -m_MoveX, the low point
    // from which the bob rises to +m_MoveX.
    if (rt) m_seq.Insert(at, engine::DOAnchorPosY(rt, -m_MoveX, 0.5f * m_Time));
    if (img) m_seq.Insert(at, engine::DOFade(img, 1, 0.5f * m_Time));
    m_seq.OnComplete([self] {
        if (AnimPropertyTutorArrowNext* c = self.get()) c->StartBob();
    });
    m_seq.SetRealtime().SetLink(this);
}

void AnimPropertyTutorArrowNext::StartBob() {
    engine::RectTransform* rt = m_ArrowRectTransform.get();
    // The arrow may have been disabled by the time the sequence completes.
    if (!rt || !isActiveAndEnabled()) return;
    m_Bob = engine::DOAnchorPosY(rt, m_MoveX, m_Time)
                ->SetLoops(-1, engine::LoopType::Yoyo)
                .SetRealtime()
                .SetLink(this);
}

void AnimPropertyTutorArrowNext::OnDisable() {
    m_seq.Kill();
    m_Bob.Kill();
}

REGISTER_COMPONENT(AnimPropertyTutorArrowNext) {}

}  // namespace rivertow
