/*
 * Plays one fixed pulse on each of two pictures per cycle, both built by Pulse and differing only
 * in first hold, target size, overshoot and curve. StartCycle kills the previous pair before
 * building the new one, so two pulses never drive the same picture's scale.
 */
#include "ui/AnimPropertyAdsButton.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace rivertow {

void AnimPropertyAdsButton::Reflect(engine::FieldVisitor& v) {
    v.field("TimeAnim", TimeAnim)
        .field("TimeDelay", TimeDelay)
        .field("ImageUp", ImageUp)
        .field("ScaleUp", ScaleUp)
        .field("ScaleUpCurve", ScaleUpCurve)
        .field("RotateUp", RotateUp)
        .field("RotateUpCurve", RotateUpCurve)
        .field("ImageDown", ImageDown)
        .field("ScaleDown", ScaleDown)
        .field("ScaleDownCurve", ScaleDownCurve);
}

void AnimPropertyAdsButton::StopSequences() {
    SeqUp.Kill();
    SeqDown.Kill();
}

// After the first hold the steps take 0.695 T, so the upper picture is done at 0.745 T and the
// lower at 0.71 T, well before the period ends. With `scale` 1.1 and `overshoot` 1.1 the targets
// run 1.1, 1.21, 1.0725 and 1.
engine::Sequence AnimPropertyAdsButton::Pulse(engine::Image* img, float scale, float firstHold,
                                              float overshoot, const engine::AnimationCurve& curve) {
    const float T = TimeAnim;
    engine::Transform* t = img->transform();
    engine::Sequence s = engine::Tweens::Sequence();
    s.AppendInterval(firstHold * T)
        .Append(Curve(engine::Tweens::DOScale(t, scale, 0.2f * T), curve))
        .AppendInterval(0.075f * T)
        .Append(Curve(engine::Tweens::DOScale(t, overshoot * scale, 0.25f * T), curve))
        .AppendInterval(0.05f * T)
        // Both pictures settle with the upper picture's curve.
        .Append(Curve(engine::Tweens::DOScale(t, 0.975f * scale, 0.1f * T), ScaleUpCurve))
        .Append(engine::Tweens::DOScale(t, 1, 0.02f * T).SetEase(engine::Ease::Linear));
    s.SetLink(this);
    return s;
}

void AnimPropertyAdsButton::StartCycle() {
    StopSequences();
    // The longer first hold lets the lower picture start 0.035 T earlier.
    if (engine::Image* up = ImageUp.get()) SeqUp = Pulse(up, ScaleUp, 0.05f, 1.1f, ScaleUpCurve);
    if (engine::Image* down = ImageDown.get())
        SeqDown = Pulse(down, ScaleDown, 0.015f, 1.07f, ScaleDownCurve);
}

REGISTER_COMPONENT(AnimPropertyAdsButton) {}

}  // namespace rivertow
