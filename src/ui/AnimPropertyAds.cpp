/*
 * Builds two tween sequences per cycle, one for each picture, from freshly drawn lengths T and D.
 * StartCycle draws for the upper picture, builds it, then draws again into the same two fields for
 * the lower one. The period is computed from those fields, so it follows the second draw. Each
 * builder kills its old sequence before starting another, and a picture that is not set is
 * skipped.
 */
#include "ui/AnimPropertyAds.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace rivertow {

void AnimPropertyAds::Reflect(engine::FieldVisitor& v) {
    v.field("TimeAnim", TimeAnim)
        .field("TimeDelay", TimeDelay)
        .field("ImageUp", ImageUp)
        .field("ScaleUp", ScaleUp)
        .field("ScaleUpCurve", ScaleUpCurve)
        .field("RotateUp", RotateUp)
        .field("RotateUpCurve", RotateUpCurve)
        .field("ImageDown", ImageDown)
        .field("RotateDown", RotateDown)
        .field("RotateDownCurve", RotateDownCurve);
}

// With the defaults, T falls between 0.8 and 1.2 s and D between 2.55 and 3.6 s.
void AnimPropertyAds::AnimationLifetime() {
    TimeAnimCurrentValue = Between(0.8f * TimeAnim, 1.2f * TimeAnim);
    TimeDelayCurrentValue = Between(0.85f * TimeDelay, 1.2f * TimeDelay);
}

void AnimPropertyAds::StopSequences() {
    SeqUp.Kill();
    SeqDown.Kill();
}

void AnimPropertyAds::StartCycle() {
    AnimationLifetime();
    CreateSequenceUp();
    // Must come after CreateSequenceUp, which has already copied its own T and D; this draw
    // overwrites both fields.
    AnimationLifetime();  // the lower picture's draw, which also sets the period
    CreateSequenceDown();
}

namespace {
engine::Tween turnBy(engine::Image* img, float degrees, float duration) {
    return engine::Tweens::DOLocalRotate(img->transform(), degrees, duration,
                                         engine::RotateMode::LocalAxisAdd);
}
}  // namespace

void AnimPropertyAds::CreateSequenceUp() {
    SeqUp.Kill();
    engine::Image* up = ImageUp.get();
    if (!up) return;
    const float T = TimeAnimCurrentValue, D = TimeDelayCurrentValue;
    engine::Transform* t = up->transform();
    SeqUp = engine::Tweens::Sequence();
    // The zero-degree turn serves as a lead-in hold. The steps add up to T + 0.45 D: with T = 1
    // and D = 3 that is 2.35 s, inside a period of 4.2 s.
    SeqUp.Append(Curve(turnBy(up, 0, 0.1f * D), RotateUpCurve))
        .Append(Curve(engine::Tweens::DOScale(t, ScaleUp, 0.2f * T), ScaleUpCurve))
        .Append(engine::Tweens::DOScale(t, 1, 0.15f * T))
        .Append(Curve(engine::Tweens::DOScale(t, ScaleUp, 0.25f * T), ScaleUpCurve))
        .AppendInterval(0.2f * D)
        .Append(Curve(turnBy(up, RotateUp, 0.25f * T), RotateUpCurve))
        .AppendInterval(0.15f * D)
        .Append(Curve(turnBy(up, 0.4f * RotateUp, 0.15f * T), RotateUpCurve));
    SeqUp.SetLink(this);
}

void AnimPropertyAds::CreateSequenceDown() {
    SeqDown.Kill();
    engine::Image* down = ImageDown.get();
    if (!down) return;
    const float T = TimeAnimCurrentValue;
    SeqDown = engine::Tweens::Sequence();
    // The lead-in is a fixed 0.1 s, not a share of D, so the whole runs 0.1 s + 0.95 T.
    SeqDown.Append(Curve(turnBy(down, 0, 0.1f), RotateDownCurve))
        .Append(Curve(turnBy(down, RotateDown, 0.75f * T), RotateDownCurve))
        .Append(Curve(turnBy(down, 0.65f * RotateDown, 0.2f * T), RotateDownCurve));
    SeqDown.SetLink(this);
}

REGISTER_COMPONENT(AnimPropertyAds) {}

}  // namespace rivertow
