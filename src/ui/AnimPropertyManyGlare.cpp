/*
 * Keeps one endless outline sequence and one self-renewing run per glare. CreateAnimation builds
 * them on the first enable; from then on GlareAnimation replaces a glare's slot in m_Runs each
 * time its run completes. OnEnable and OnDisable play and pause Seq and the slots together, so a
 * new run has to be stored there to follow them.
 */
#include "ui/AnimPropertyManyGlare.h"

#include "platform/Random.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "ui/EffectRandom.h"

namespace rivertow {

namespace {
// Returns a reference to the tween it was given, a temporary in the calls below, so the result has
// to be used within the same expression. An empty curve means linear.
template <class T>
T& Curve(T&& tween, const engine::AnimationCurve& c) {
    if (c.empty())
        tween.SetEase(engine::Ease::Linear);
    else
        tween.SetEase(c);
    return tween;
}
}  // namespace

void AnimPropertyManyGlare::Glare::Reflect(engine::FieldVisitor& v) {
    v.field("GlareImage", GlareImage)
        .field("PosOne", PosOne)
        .field("RotatePosOne", RotatePosOne)
        .field("PosTwo", PosTwo)
        .field("RotatePosTwo", RotatePosTwo);
}

void AnimPropertyManyGlare::Reflect(engine::FieldVisitor& v) {
    v.field("TimeAnim", TimeAnim)
        .field("TimeDelay", TimeDelay)
        .field("Contour", Contour)
        .field("ContourFade", ContourFade)
        .field("ContourCurve", ContourCurve)
        .field("m_Glare", m_Glare)
        .field("GlareCurveFade", GlareCurveFade)
        .field("GlareCurveRotate", GlareCurveRotate);
}

void AnimPropertyManyGlare::CreateAnimation() {
    Seq = engine::Tweens::Sequence();
    if (engine::Image* c = Contour.get())
        Seq.Insert(0, Curve(engine::DOFade(c, ContourFade, 10), ContourCurve));
    Seq.SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false).SetLink(this);
    // The slots must exist before the runs are built, since GlareAnimation returns at an index
    // beyond them.
    m_Runs.assign(m_Glare.size(), engine::Sequence());
    for (std::size_t i = 0; i < m_Glare.size(); ++i) GlareAnimation(i);
    m_Built = true;
}

void AnimPropertyManyGlare::GlareAnimation(std::size_t index) {
    if (index >= m_Glare.size() || index >= m_Runs.size()) return;
    engine::Image* img = m_Glare[index].GlareImage.get();
    if (!img) return;
    const Glare& g = m_Glare[index];
    float d, w, angle;
    int spin;
    engine::Vector2 at;
    {
        EffectRandom own;  // the draws leave the game's stream alone
        // With the defaults the swell takes 0.3 to 1 s after a pause of 0.9 to 3 s; the integer
        // draws leave out their upper end, so spin is 5 to 14 degrees.
        d = engine::Random::Range(0.3f * TimeAnim, TimeAnim);
        w = engine::Random::Range(0.3f * TimeDelay, TimeDelay);
        const bool one = engine::Random::Range(0, 2) == 0;
        at = one ? g.PosOne : g.PosTwo;
        angle = one ? g.RotatePosOne : g.RotatePosTwo;
        spin = engine::Random::Range(5, 15);
    }
    engine::Transform* t = img->transform();
    engine::Sequence run = engine::Tweens::Sequence();
    // Scale 0 hides the glare at its new place during the pause that follows.
    run.AppendCallback([t, at, angle] {
        t->set_localPosition({at.x, at.y, 0});
        t->set_localScale({0, 0, 1});
        t->set_localEulerAngles({0, 0, angle});
    });
    run.AppendInterval(w);
    run.Append(Curve(engine::Tweens::DOScale(t, 1.0f, d), GlareCurveRotate));
    run.Join(
        Curve(engine::Tweens::DOLocalRotate(t, static_cast<float>(spin), d, engine::RotateMode::LocalAxisAdd),
              GlareCurveRotate));
    run.Join(Curve(engine::DOFade(img, 1, d), GlareCurveFade));
    engine::Ref<AnimPropertyManyGlare> self(this);
    run.OnComplete([self, index] {
        if (AnimPropertyManyGlare* m = self.get()) m->GlareAnimation(index);
    });
    run.SetLink(this);
    // A run built while the component is off waits for the next OnEnable to play it.
    if (!isActiveAndEnabled()) run.Pause();
    m_Runs[index] = run;
}

void AnimPropertyManyGlare::OnEnable() {
    if (!m_Built) CreateAnimation();
    Seq.Play();
    for (engine::Sequence& r : m_Runs) r.Play();
}

void AnimPropertyManyGlare::OnDisable() {
    Seq.Pause();
    for (engine::Sequence& r : m_Runs) r.Pause();
}

REGISTER_COMPONENT(AnimPropertyManyGlare) {}

}  // namespace rivertow
