#include "ui/AnimPropertyStar.h"

#include "platform/Random.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace rivertow {

void AnimPropertyStar::Reflect(engine::FieldVisitor& v) {
    v.field("TimeAnim", TimeAnim)
        .field("TimeDelay", TimeDelay)
        .field("Contour", Contour)
        .field("ScaleContour", ScaleContour)
        .field("ScaleContourCurve", ScaleContourCurve)
        .field("BlikUp", BlikUp)
        .field("ScaleBlikUp", ScaleBlikUp)
        .field("RotateBlikUp", RotateBlikUp)
        .field("RotateBlikUpCurve", RotateBlikUpCurve)
        .field("BlikDown", BlikDown)
        .field("ScaleBlikDown", ScaleBlikDown)
        .field("RotateBlikDown", RotateBlikDown)
        .field("RotateBlikDownCurve", RotateBlikDownCurve)
        .field("BlikUpPosOneX", BlikUpPosOneX)
        .field("BlikUpPosOneY", BlikUpPosOneY)
        .field("BlikUpRotatePosOne", BlikUpRotatePosOne)
        .field("BlikUpPosTwoX", BlikUpPosTwoX)
        .field("BlikUpPosTwoY", BlikUpPosTwoY)
        .field("BlikUpRotatePosTwo", BlikUpRotatePosTwo)
        .field("BlikDownPosOneX", BlikDownPosOneX)
        .field("BlikDownPosOneY", BlikDownPosOneY)
        .field("BlikDownRotatePosOne", BlikDownRotatePosOne)
        .field("BlikDownPosTwoX", BlikDownPosTwoX)
        .field("BlikDownPosTwoY", BlikDownPosTwoY)
        .field("BlikDownRotatePosTwo", BlikDownRotatePosTwo)
        .field("MinValue", MinValue)
        .field("MaxValue", MaxValue);
}

void AnimPropertyStar::AnimationLifetime() {
    TimeAnimCurrentValue = Between(0.5f * TimeAnim, TimeAnim);
    TimeDelayCurrentValue = Between(0.5f * TimeDelay, TimeDelay);
}

void AnimPropertyStar::ResetPieces() {
    SetScale(Contour.get(), 1);
    SetAlpha(Contour.get(), 0);
    for (engine::Image* b : {BlikUp.get(), BlikDown.get()}) {
        SetScale(b, 0);
        SetAlpha(b, 0);
    }
}

engine::Sequence AnimPropertyStar::ResetSequence() {
    engine::Ref<AnimPropertyStar> self(this);
    engine::Sequence s = engine::Tweens::Sequence();
    s.AppendCallback([self] {
         if (AnimPropertyStar* c = self.get()) c->ResetPieces();
     }).AppendInterval(0.01f);
    return s;
}

void AnimPropertyStar::StartCycle() {
    AnimationLifetime();
    CreateSequenceContour();
}

void AnimPropertyStar::CreateSequenceContour() {
    Seq.Kill();
    CurrentValue = Between(MinValue, MaxValue);
    // Where each sparkle goes when the cycle ends: preset One or Two, one flip each.
    const bool upOne = engine::Random::Range(0, 2) == 0;
    const bool downOne = engine::Random::Range(0, 2) == 0;
    const float upX = upOne ? BlikUpPosOneX : BlikUpPosTwoX, upY = upOne ? BlikUpPosOneY : BlikUpPosTwoY;
    const float upAngle = upOne ? BlikUpRotatePosOne : BlikUpRotatePosTwo;
    const float downX = downOne ? BlikDownPosOneX : BlikDownPosTwoX;
    const float downY = downOne ? BlikDownPosOneY : BlikDownPosTwoY;
    const float downAngle = downOne ? BlikDownRotatePosOne : BlikDownRotatePosTwo;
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
        Seq.Insert(kStart,
                   Curve(engine::Tweens::DOScale(b->transform(), V * ScaleBlikUp, T), ScaleContourCurve));
        Seq.Insert(kStart, Curve(engine::Tweens::DOLocalRotate(b->transform(), V * RotateBlikUp, T,
                                                               engine::RotateMode::LocalAxisAdd),
                                 RotateBlikUpCurve));
        Seq.Insert(kStart, Curve(engine::DOFade(b, 0.35f * V, 0.8f * T), ScaleContourCurve));
    }
    if (engine::Image* b = BlikDown.get()) {
        const float d = 0.6f * T;
        Seq.Insert(kStart,
                   Curve(engine::Tweens::DOScale(b->transform(), V * ScaleBlikDown, d), ScaleContourCurve));
        Seq.Insert(kStart, Curve(engine::Tweens::DOLocalRotate(b->transform(), V * RotateBlikDown, d,
                                                               engine::RotateMode::LocalAxisAdd),
                                 RotateBlikDownCurve));
        Seq.Insert(kStart, Curve(engine::DOFade(b, 0.35f * V, d), ScaleContourCurve));
    }
    // The jump to the presets is its own 0.01 s step after the turns, so the upper sparkle's
    // turn (which ends at 0.01 s + T too) cannot overwrite the preset angle.
    engine::Ref<AnimPropertyStar> self(this);
    Seq.InsertCallback(kStart + T + 0.01f, [=] {
        if (AnimPropertyStar* c = self.get()) {
            SetAngle(c->BlikUp.get(), upAngle);
            SetLocalXY(c->BlikUp.get(), upX, upY);
            SetAngle(c->BlikDown.get(), downAngle);
            SetLocalXY(c->BlikDown.get(), downX, downY);
        }
    });
    Seq.SetLink(this);
}

REGISTER_COMPONENT(AnimPropertyStar) {}

}  // namespace rivertow
