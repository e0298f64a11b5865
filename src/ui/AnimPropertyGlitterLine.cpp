/*
 * Builds one sweep of the line per cycle. CreateSequence draws the strength, which scales the
 * distance, the time and the size, including the start point set by ResetPieces. That reset runs
 * as the sequence's first step, so the draw has to come before it.
 */
#include "ui/AnimPropertyGlitterLine.h"

#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace rivertow {

void AnimPropertyGlitterLine::Reflect(engine::FieldVisitor& v) {
    v.field("image", image)
        .field("TimeAinm", TimeAinm)
        .field("TimeDelay", TimeDelay)
        .field("_moveX", _moveX)
        .field("Move", Move)
        .field("Alpha", Alpha)
        .field("Scale", Scale)
        .field("MinValue", MinValue)
        .field("MaxValue", MaxValue);
}

void AnimPropertyGlitterLine::ResetPieces() {
    engine::Image* img = image.get();
    if (!img) return;
    engine::Color c = img->color();
    c.a = 0;
    img->set_color(c);
    engine::Vector3 p = img->transform()->localPosition();
    p.x = -_moveX * CurrentValue;
    img->transform()->set_localPosition(p);
    img->transform()->set_localScale({0, 0, 1});
}

engine::Sequence AnimPropertyGlitterLine::ResetSequence() {
    engine::Ref<AnimPropertyGlitterLine> self(this);
    engine::Sequence s = engine::Tweens::Sequence();
    // Holds a Ref, not a bare this, so a callback that outlives the component finds null and does
    // nothing.
    s.AppendCallback([self] {
        if (AnimPropertyGlitterLine* g = self.get()) g->ResetPieces();
    });
    return s;
}

void AnimPropertyGlitterLine::CreateSequence() {
    Seq.Kill();
    CurrentValue = Between(MinValue, MaxValue);
    engine::Image* img = image.get();
    if (!img) return;
    // Distance and duration both scale with V, so the average speed stays the same: at the
    // defaults 0.6 goes from -120 to 120 in 0.6 s, 1.1 from -220 to 220 in 1.1 s.
    const float V = CurrentValue, d = V * TimeAinm;
    Seq = engine::Tweens::Sequence();
    Seq.Append(ResetSequence());
    Seq.Append(Curve(engine::Tweens::DOLocalMoveX(img->transform(), _moveX * V, d), Move));
    Seq.Join(Curve(engine::DOFade(img, 0.23f, d), Alpha));
    Seq.Join(Curve(engine::Tweens::DOScale(img->transform(), engine::Vector3{V, V, 1}, d), Scale));
    Seq.SetLink(this);
}

REGISTER_COMPONENT(AnimPropertyGlitterLine) {}

}  // namespace rivertow
