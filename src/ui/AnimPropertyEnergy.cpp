/*
 * Makes all of a cycle's random choices up front, then builds one sequence from them: reset,
 * outline swell with two group fades, and a final step that moves the sparkles. The chosen lower
 * group is kept in a field, because the reset steps need it as well. The sparkles' new places are
 * applied only after the glint, so a cycle shows the places set by the one before it, and the
 * first shows those the scene gave them.
 */
#include "ui/AnimPropertyEnergy.h"

#include "platform/Random.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace rivertow {

void AnimPropertyEnergy::Reflect(engine::FieldVisitor& v) {
    DrawnCycleEffect::Reflect(v);
    v.field("BlikGroupUp", BlikGroupUp)
        .field("Contour", Contour)
        .field("ScaleContour", ScaleContour)
        .field("ScaleContourCurve", ScaleContourCurve)
        .field("BlikOne", BlikOne)
        .field("PosOneBlikOne", PosOneBlikOne)
        .field("BlikOneRotateOne", BlikOneRotateOne)
        .field("PosTwoBlikOne", PosTwoBlikOne)
        .field("BlikOneRotateTwo", BlikOneRotateTwo)
        .field("BlikTwo", BlikTwo)
        .field("PosOneBlikTwo", PosOneBlikTwo)
        .field("BlikTwoRotateOne", BlikTwoRotateOne)
        .field("PosTwoBlikTwo", PosTwoBlikTwo)
        .field("BlikTwoRotateTwo", BlikTwoRotateTwo)
        .field("BlikGroupDownOne", BlikGroupDownOne)
        .field("BlikGroupDownTwo", BlikGroupDownTwo);
}

// Before the first cycle no lower group is selected, so both are left as they are.
void AnimPropertyEnergy::ResetPieces() {
    SetScale(Contour.get(), 1);
    if (engine::CanvasGroup* g = BlikGroupUp.get()) g->set_alpha(0);
    // Only the group this cycle picked: the other lower group keeps what it shows.
    if (engine::CanvasGroup* g = BlikGroupDownSelected.get()) g->set_alpha(0);
}

engine::Sequence AnimPropertyEnergy::ResetSequence() {
    return InstantSteps(&AnimPropertyEnergy::ResetPieces);
}

void AnimPropertyEnergy::CreateSequenceContour() {
    Seq.Kill();
    CurrentValue = Between(MinValue, MaxValue);
    // E is the alpha both groups are tweened towards, while CurrentValue scales only the outline.
    const float E = Between(0.8f, 1.0f);
    const bool first = engine::Random::Range(0, 2) == 0;   // BlikOne's place and both angles
    const bool second = engine::Random::Range(0, 2) == 0;  // BlikTwo's place
    const bool third = engine::Random::Range(0, 2) == 0;   // which lower group glints
    // Has to be set before the sequence is built, so that the reset and the fade work on the same
    // group.
    BlikGroupDownSelected = third ? BlikGroupDownOne : BlikGroupDownTwo;
    const engine::Vector2 onePos = first ? PosOneBlikOne : PosTwoBlikOne;
    const float oneAngle = first ? BlikOneRotateOne : BlikOneRotateTwo;
    // BlikTwo's angle follows `first` while its place follows `second`. With `first` true and
    // `second` false it goes to PosTwoBlikTwo at the angle BlikTwoRotateOne, -115 by default.
    const float twoAngle = first ? BlikTwoRotateOne : BlikTwoRotateTwo;
    const engine::Vector2 twoPos = second ? PosOneBlikTwo : PosTwoBlikTwo;
    // Each group fades over its own half to whole share of T, so neither outlasts the swell. With
    // T = 1 and r1 = 0.6 the upper group is done at 0.61 s and the outline at 1.01 s.
    const float r1 = Between(0.5f, 1.0f), r2 = Between(0.5f, 1.0f);
    const float T = TimeAnimCurrentValue, V = CurrentValue;
    // A small gap that puts the tweens after the reset at the head of the sequence.
    constexpr float kStart = 0.01f;

    Seq = engine::Tweens::Sequence();
    Seq.Append(ResetSequence());
    if (engine::Image* c = Contour.get())
        Seq.Insert(kStart,
                   Curve(engine::Tweens::DOScale(c->transform(), V * ScaleContour, T), ScaleContourCurve));
    if (engine::CanvasGroup* g = BlikGroupUp.get())
        Seq.Insert(kStart, Curve(engine::DOFade(g, E, T * r1), ScaleContourCurve));
    if (engine::CanvasGroup* g = BlikGroupDownSelected.get())
        Seq.Insert(kStart, Curve(engine::DOFade(g, E, T * r2), ScaleContourCurve));
    engine::Ref<AnimPropertyEnergy> self(this);
    // The chosen angles and places are captured by value, so the step uses this cycle's choices;
    // the component is reached through the Ref, which may have become empty.
    Seq.InsertCallback(kStart + T, [=] {
        if (AnimPropertyEnergy* c = self.get()) {
            SetAngle(c->BlikOne.get(), oneAngle);
            SetLocalXY(c->BlikOne.get(), onePos.x, onePos.y);
            SetAngle(c->BlikTwo.get(), twoAngle);
            SetLocalXY(c->BlikTwo.get(), twoPos.x, twoPos.y);
        }
    });
    Seq.SetLink(this);
}

REGISTER_COMPONENT(AnimPropertyEnergy) {}

}  // namespace rivertow
