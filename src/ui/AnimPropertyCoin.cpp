#include "ui/AnimPropertyCoin.h"

#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace rivertow {

void AnimPropertyCoin::Reflect(engine::FieldVisitor& v) {
    v.field("TimeAnim", TimeAnim)
        .field("TimeDelay", TimeDelay)
        .field("Contour", Contour)
        .field("ScaleContour", ScaleContour)
        .field("ScaleContourCurve", ScaleContourCurve)
        .field("BlikUp", BlikUp)
        .field("BlikUpRange", BlikUpRange)
        .field("ScaleBlikUp", ScaleBlikUp)
        .field("RotateBlikUp", RotateBlikUp)
        .field("RotateBlikUpCurve", RotateBlikUpCurve)
        .field("BlikDown", BlikDown)
        .field("BlikDownRange", BlikDownRange)
        .field("ScaleBlikDown", ScaleBlikDown)
        .field("RotateBlikDown", RotateBlikDown)
        .field("RotateBlikDownCurve", RotateBlikDownCurve)
        .field("MinValue", MinValue)
        .field("MaxValue", MaxValue)
        .field("BlikUpRangeMinValue", BlikUpRangeMinValue)
        .field("BlikUpRangeMaxValue", BlikUpRangeMaxValue)
        .field("BlikDownRangeMinValue", BlikDownRangeMinValue)
        .field("BlikDownRangeMaxValue", BlikDownRangeMaxValue);
}

void AnimPropertyCoin::AnimationLifetime() {
    TimeAnimCurrentValue = Between(0.5f * TimeAnim, TimeAnim);
    TimeDelayCurrentValue = Between(0.5f * TimeDelay, TimeDelay);
}

void AnimPropertyCoin::resetNow() {
    SetScale(Contour.get(), 1);
    SetAlpha(Contour.get(), 0);
    for (engine::Image* b : {BlikUp.get(), BlikDown.get()}) {
        SetScale(b, 0);
        SetAlpha(b, 0);
    }
    SetAngle(BlikUpRange.get(), BlikUpRangeValue);
    SetAngle(BlikDownRange.get(), BlikDownRangeValue);
}

void AnimPropertyCoin::ResetPieces() {
    BlikUpRangeValue = BlikDownRangeValue = 0;
    resetNow();
}

engine::Sequence AnimPropertyCoin::ResetSequence() {
    engine::Ref<AnimPropertyCoin> self(this);
    engine::Sequence s = engine::Tweens::Sequence();
    s.AppendCallback([self] {
         if (AnimPropertyCoin* c = self.get()) c->resetNow();
     }).AppendInterval(0.01f);
    return s;
}

void AnimPropertyCoin::StartCycle() {
    AnimationLifetime();
    CreateSequenceContour();
}

void AnimPropertyCoin::CreateSequenceContour() {
    Seq.Kill();
    CurrentValue = Between(MinValue, MaxValue);
    BlikUpRangeValue = Between(BlikUpRangeMinValue, BlikUpRangeMaxValue);
    BlikDownRangeValue = Between(BlikDownRangeMinValue, BlikDownRangeMaxValue);
    const float T = TimeAnimCurrentValue, V = CurrentValue;
    constexpr float kStart = 0.01f;

    Seq = engine::Tweens::Sequence();
    Seq.Append(ResetSequence());
    if (engine::Image* c = Contour.get()) {
        Seq.Insert(kStart,
                   Curve(engine::Tweens::DOScale(c->transform(), V * ScaleContour, T), ScaleContourCurve));
        Seq.Insert(kStart, Curve(engine::DOFade(c, 0.35f * V, T), ScaleContourCurve));
    }
    if (engine::Image* b = BlikUp.get()) {
        Seq.Insert(kStart, Curve(engine::Tweens::DOScale(b->transform(), V * ScaleBlikUp, 0.85f * T),
                                 ScaleContourCurve));
        Seq.Insert(kStart, Curve(engine::Tweens::DOLocalRotate(b->transform(), V * RotateBlikUp, T,
                                                               engine::RotateMode::LocalAxisAdd),
                                 RotateBlikUpCurve));
        Seq.Insert(kStart, Curve(engine::DOFade(b, 0.35f * V, T), ScaleContourCurve));
    }
    if (engine::Image* b = BlikDown.get()) {
        const float d = 0.6f * T;
        Seq.Insert(kStart,
                   Curve(engine::Tweens::DOScale(b->transform(), V * ScaleBlikDown, d), ScaleContourCurve));
        Seq.Insert(kStart, Curve(engine::DOFade(b, 0.35f * V, d), ScaleContourCurve));
        Seq.Insert(kStart, Curve(engine::Tweens::DOLocalRotate(b->transform(), V * RotateBlikDown, d,
                                                               engine::RotateMode::LocalAxisAdd),
                                 RotateBlikDownCurve));
    }
    engine::Ref<AnimPropertyCoin> self(this);
    Seq.InsertCallback(kStart + T, [self] {
        if (AnimPropertyCoin* c = self.get()) {
            SetAngle(c->BlikUpRange.get(), 0);
            SetAngle(c->BlikDownRange.get(), 0);
        }
    });
    Seq.SetLink(this);
}

REGISTER_COMPONENT(AnimPropertyCoin) {}

}  // namespace rivertow
