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

void AnimPropertyAdsButton::StartCycle() {
    StopSequences();
    const float T = TimeAnim;
    auto scale = [](engine::Image* img, float to, float d) {
        return engine::Tweens::DOScale(img->transform(), to, d);
    };
    if (engine::Image* up = ImageUp.get()) {
        SeqUp = engine::Tweens::Sequence();
        SeqUp.AppendInterval(0.05f * T)
            .Append(Curve(scale(up, ScaleUp, 0.2f * T), ScaleUpCurve))
            .AppendInterval(0.075f * T)
            .Append(Curve(scale(up, 1.1f * ScaleUp, 0.25f * T), ScaleUpCurve))
            .AppendInterval(0.05f * T)
            .Append(Curve(scale(up, 0.975f * ScaleUp, 0.1f * T), ScaleUpCurve))
            .Append(scale(up, 1, 0.02f * T).SetEase(engine::Ease::Linear));
        SeqUp.SetLink(this);
    }
    if (engine::Image* down = ImageDown.get()) {
        SeqDown = engine::Tweens::Sequence();
        SeqDown.AppendInterval(0.015f * T)
            .Append(Curve(scale(down, ScaleDown, 0.2f * T), ScaleDownCurve))
            .AppendInterval(0.075f * T)
            .Append(Curve(scale(down, 1.07f * ScaleDown, 0.25f * T), ScaleDownCurve))
            .AppendInterval(0.05f * T)
            .Append(Curve(scale(down, 0.975f * ScaleDown, 0.1f * T), ScaleUpCurve))
            .Append(scale(down, 1, 0.02f * T).SetEase(engine::Ease::Linear));
        SeqDown.SetLink(this);
    }
}

REGISTER_COMPONENT(AnimPropertyAdsButton) {}

}  // namespace rivertow
