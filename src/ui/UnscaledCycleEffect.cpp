/*
 * Runs repeating interface effects from ticks that carry elapsed time. Enabling joins the ticker
 * and disabling stops the sequences and leaves it. Each tick with the gate open adds to Timer, and
 * reaching CyclePeriod starts a cycle and sets Timer back to zero. Drawn effects choose their
 * times before building the sequence, so later ticks compare Timer with the period of the cycle
 * then running.
 */
#include "ui/UnscaledCycleEffect.h"

#include "platform/Random.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "ui/EffectRandom.h"

namespace rivertow {

void UnscaledCycleEffect::Awake() {
    if (auto* b = GetComponentInParent<engine::Button>()) m_ParentButton = engine::Ref<engine::Button>(b);
}

void UnscaledCycleEffect::OnEnable() {
    if (UnscaledTimeController* t = UnscaledTimeController::Instance()) t->AddItem(this);
    // A drawn effect that has not run yet has T and D at 0, so its period here is 0.2 s; Timer
    // takes that value and the next tick with the gate open passes the test.
    if (StartsAtOnce()) Timer = CyclePeriod();
}

void UnscaledCycleEffect::OnDisable() {
    StopSequences();
    if (UnscaledTimeController* t = UnscaledTimeController::Instance()) t->RemoveItem(this);
}

bool UnscaledCycleEffect::IsActive() {
    return gameObject()->activeInHierarchy();
}

// An effect with no parent button counts as open, as does one that opts out through HasButtonGate.
bool UnscaledCycleEffect::GateClosed() const {
    const engine::Button* b = m_ParentButton.get();
    return HasButtonGate() && b && !b->interactable();
}

void UnscaledCycleEffect::UpdateItem(float _time) {
    if (GateClosed()) {
        if (Timer != 0) {
            StopSequences();
            ResetPieces();
            Timer = 0;
        }
        return;
    }
    Timer += _time;
    if (Timer >= CyclePeriod()) {
        {
            EffectRandom own;  // the cycle's draws leave the game's stream alone
            StartCycle();
        }
        // The excess is dropped, not carried over: with a period of 2.2 s and Timer at 2.25 s, the
        // next count starts at 0, so one long frame starts one cycle and not several.
        Timer = 0;
    }
}

void DrawnCycleEffect::Reflect(engine::FieldVisitor& v) {
    v.field("TimeAnim", TimeAnim)
        .field("TimeDelay", TimeDelay)
        .field("MinValue", MinValue)
        .field("MaxValue", MaxValue);
}

// With TimeAnim 1 and TimeDelay 3, T falls in 0.5 to 1 and D in 1.5 to 3, which gives periods from
// 2.2 to 4.2 s. CurrentValue is not drawn here.
void DrawnCycleEffect::AnimationLifetime() {
    TimeAnimCurrentValue = Between(0.5f * TimeAnim, TimeAnim);
    TimeDelayCurrentValue = Between(0.5f * TimeDelay, TimeDelay);
}

void DrawnCycleEffect::StartCycle() {
    // The draw must come first: the sequence is built from these times, and CyclePeriod reads the
    // same values.
    AnimationLifetime();
    CreateSequenceContour();
}

void SparkleGlintEffect::Reflect(engine::FieldVisitor& v) {
    // This override replaces the base one, so without this call the shared timing and strength
    // fields would not be visited.
    DrawnCycleEffect::Reflect(v);
    v.field("Contour", Contour)
        .field("ScaleContour", ScaleContour)
        .field("ScaleContourCurve", ScaleContourCurve)
        .field("BlikUp", BlikUp)
        .field("ScaleBlikUp", ScaleBlikUp)
        .field("RotateBlikUp", RotateBlikUp)
        .field("RotateBlikUpCurve", RotateBlikUpCurve)
        .field("BlikDown", BlikDown)
        .field("ScaleBlikDown", ScaleBlikDown)
        .field("RotateBlikDown", RotateBlikDown)
        .field("RotateBlikDownCurve", RotateBlikDownCurve);
}

// All tweens are inserted at kStart and so run side by side, each with its own length. With T 0.8,
// V 1 and ScaleContour 1.2, the outline reaches scale 1.2 after 0.8 s, while the lower sparkle is
// done after 0.48 s. Seq is neither created nor cleared here, so the caller must have a fresh one
// ready. An image that is not set is left out.
void SparkleGlintEffect::InsertGlint(float upScale, float upFade) {
    const float T = TimeAnimCurrentValue, V = CurrentValue;
    auto turn = [](engine::Image* img, float by, float d) {
        // The turn is added to the angle the piece already has, so a piece not set back between
        // cycles would go on from its last angle.
        return engine::Tweens::DOLocalRotate(img->transform(), by, d, engine::RotateMode::LocalAxisAdd);
    };
    if (engine::Image* c = Contour.get()) {
        Seq.Insert(kStart,
                   Curve(engine::Tweens::DOScale(c->transform(), V * ScaleContour, T), ScaleContourCurve));
        Seq.Insert(kStart, Curve(engine::DOFade(c, 0.35f * V, T), ScaleContourCurve));
    }
    if (engine::Image* b = BlikUp.get()) {
        Seq.Insert(kStart, Curve(engine::Tweens::DOScale(b->transform(), V * ScaleBlikUp, upScale * T),
                                 ScaleContourCurve));
        Seq.Insert(kStart, Curve(turn(b, V * RotateBlikUp, T), RotateBlikUpCurve));
        Seq.Insert(kStart, Curve(engine::DOFade(b, 0.35f * V, upFade * T), ScaleContourCurve));
    }
    if (engine::Image* b = BlikDown.get()) {
        const float d = 0.6f * T;
        Seq.Insert(kStart,
                   Curve(engine::Tweens::DOScale(b->transform(), V * ScaleBlikDown, d), ScaleContourCurve));
        Seq.Insert(kStart, Curve(turn(b, V * RotateBlikDown, d), RotateBlikDownCurve));
        Seq.Insert(kStart, Curve(engine::DOFade(b, 0.35f * V, d), ScaleContourCurve));
    }
}

float UnscaledCycleEffect::Between(float a, float b) {
    return a <= b ? engine::Random::Range(a, b) : engine::Random::Range(b, a);
}

void UnscaledCycleEffect::SetAlpha(engine::Graphic* g, float a) {
    if (!g) return;
    // The colour is read back first so that only the alpha changes and the tint stays.
    engine::Color c = g->color();
    c.a = a;
    g->set_color(c);
}

void UnscaledCycleEffect::SetScale(engine::Component* c, float s) {
    if (c) c->transform()->set_localScale({s, s, 1});
}

void UnscaledCycleEffect::SetAngle(engine::Component* c, float zDegrees) {
    if (c) c->transform()->set_localEulerAngles({0, 0, zDegrees});
}

void UnscaledCycleEffect::SetLocalXY(engine::Component* c, float x, float y) {
    // Depth is set to 0 too, so a local z given in the scene does not survive this call.
    if (c) c->transform()->set_localPosition({x, y, 0});
}

}  // namespace rivertow
