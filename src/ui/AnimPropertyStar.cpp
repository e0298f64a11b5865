/*
 * Builds and replays the glint cycle over the star. CreateSequenceContour makes its random choices
 * up front, then fills the inherited Seq in time order: the instant reset through ResetPieces, the
 * glint from the base class, and a last callback that moves the sparkles. That callback applies
 * values captured while building, so a cycle's end places are settled before it starts.
 */
#include "ui/AnimPropertyStar.h"

#include "platform/Random.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace rivertow {

void AnimPropertyStar::Reflect(engine::FieldVisitor& v) {
    SparkleGlintEffect::Reflect(v);
    v.field("BlikUpPosOneX", BlikUpPosOneX)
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
        .field("BlikDownRotatePosTwo", BlikDownRotatePosTwo);
}

// Leaves positions and angles alone on purpose: the jump made at the end of one cycle must survive
// the reset that opens the next.
void AnimPropertyStar::ResetPieces() {
    SetScale(Contour.get(), 1);
    SetAlpha(Contour.get(), 0);
    for (engine::Image* b : {BlikUp.get(), BlikDown.get()}) {
        SetScale(b, 0);
        SetAlpha(b, 0);
    }
}

engine::Sequence AnimPropertyStar::ResetSequence() {
    return InstantSteps(&AnimPropertyStar::ResetPieces);
}

void AnimPropertyStar::CreateSequenceContour() {
    // The old cycle has to stop first, or two sequences would drive the same pieces.
    Seq.Kill();
    CurrentValue = Between(MinValue, MaxValue);
    // Where each sparkle goes when the cycle ends: preset One or Two, one flip each.
    const bool upOne = engine::Random::Range(0, 2) == 0;
    const bool downOne = engine::Random::Range(0, 2) == 0;
    // Both coordinates and the angle follow the same flip, so a place is not paired with the other
    // preset's angle. With the default fields, preset One puts the upper sparkle at (-5, 16) with
    // angle 42.
    const float upX = upOne ? BlikUpPosOneX : BlikUpPosTwoX, upY = upOne ? BlikUpPosOneY : BlikUpPosTwoY;
    const float upAngle = upOne ? BlikUpRotatePosOne : BlikUpRotatePosTwo;
    const float downX = downOne ? BlikDownPosOneX : BlikDownPosTwoX;
    const float downY = downOne ? BlikDownPosOneY : BlikDownPosTwoY;
    const float downAngle = downOne ? BlikDownRotatePosOne : BlikDownRotatePosTwo;
    const float T = TimeAnimCurrentValue;

    Seq = engine::Tweens::Sequence();
    Seq.Append(ResetSequence());
    InsertGlint(1.0f, 0.8f);
    // The jump to the presets is its own 0.01 s step after the turns, so the upper sparkle's
    // turn (which ends at 0.01 s + T too) cannot overwrite the preset angle.
    engine::Ref<AnimPropertyStar> self(this);
    // With T = 2 this runs at kStart + 2.01. The Ref is checked because the component may be gone
    // by then.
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
