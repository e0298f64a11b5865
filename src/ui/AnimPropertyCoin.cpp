/*
 * Draws a strength and two holder angles per cycle, then builds a sequence that resets the pieces,
 * plays the shared glint and straightens the holders. The angles pass through fields:
 * CreateSequenceContour writes them, and resetNow applies them to the holders.
 */
#include "ui/AnimPropertyCoin.h"

#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace rivertow {

void AnimPropertyCoin::Reflect(engine::FieldVisitor& v) {
    SparkleGlintEffect::Reflect(v);
    v.field("BlikUpRange", BlikUpRange)
        .field("BlikDownRange", BlikDownRange)
        .field("BlikUpRangeMinValue", BlikUpRangeMinValue)
        .field("BlikUpRangeMaxValue", BlikUpRangeMaxValue)
        .field("BlikDownRangeMinValue", BlikDownRangeMinValue)
        .field("BlikDownRangeMaxValue", BlikDownRangeMaxValue);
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

// Zeroes the angles before resetNow, so a reset outside a cycle leaves the holders straight
// instead of at the last drawn angles.
void AnimPropertyCoin::ResetPieces() {
    BlikUpRangeValue = BlikDownRangeValue = 0;
    resetNow();
}

engine::Sequence AnimPropertyCoin::ResetSequence() {
    return InstantSteps(&AnimPropertyCoin::resetNow);
}

void AnimPropertyCoin::CreateSequenceContour() {
    Seq.Kill();
    CurrentValue = Between(MinValue, MaxValue);
    // Both angles must be drawn before the reset steps run, since resetNow reads them from the
    // fields.
    BlikUpRangeValue = Between(BlikUpRangeMinValue, BlikUpRangeMaxValue);
    BlikDownRangeValue = Between(BlikDownRangeMinValue, BlikDownRangeMaxValue);
    // Only read here, so the cycle's length must be set before this call.
    const float T = TimeAnimCurrentValue;

    Seq = engine::Tweens::Sequence();
    Seq.Append(ResetSequence());
    InsertGlint(0.85f, 1.0f);
    engine::Ref<AnimPropertyCoin> self(this);
    // Straightens the holders once T has passed since kStart; the Ref covers a component that is
    // gone by then.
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
