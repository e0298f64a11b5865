/*
 * Plays a feedback word as a chain: AnimateText sets the text, colour and start spot, a delayed
 * call enters firstPhase, its closing callback enters secondPhase, and that one ends in StartPos,
 * which hides the word again. The running phase is held in _seq, while the delayed starts wait in
 * starts_, so stopping a phase does not cancel a start. Update notes how much of the running phase
 * is left, and the next first phase is shortened by it.
 */
#include "ui/AnimPropertyTextWave.h"

#include <algorithm>

#include "platform/Localization.h"
#include "platform/Random.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace rivertow {

using namespace engine;

namespace {
// Reads a Vector2 field as a range from x to y, so the default _endScale of {1, 1} gives 1.
float Pick(Vector2 range) {
    return Random::Range(range.x, range.y);
}
}  // namespace

void AnimPropertyTextWave::Reflect(FieldVisitor& v) {
    v.field("_TextUp", _TextUp)
        .field("_textDown", _textDown)
        .field("m_GoodKey", m_GoodKey)
        .field("m_PerfectKey", m_PerfectKey)
        .field("_colors", _colors)
        .field("_timeAnim", _timeAnim)
        .field("_timeDelay", _timeDelay)
        .field("_timeDelayStart", _timeDelayStart)
        .field("_rotate", _rotate)
        .field("_endMoveX", _endMoveX)
        .field("_endMoveY", _endMoveY)
        .field("_endScale", _endScale)
        .field("_shakeStrength", _shakeStrength)
        .field("_shakeVibrato", _shakeVibrato)
        .field("_shakeRandomness", _shakeRandomness)
        .field("fadeOut", fadeOut)
        .field("_startPosX", _startPosX)
        .field("_startPosY", _startPosY)
        .field("_particleSystemDustUp", _particleSystemDustUp)
        .field("_particleSystemDustDown", _particleSystemDustDown)
        .field("_particleSystemSparks", _particleSystemSparks)
        .field("_defCurve", _defCurve);
}

// Fills just the empty references, so repeated calls cost little. AnimateText calls it too, as a
// word may be asked for before Start has run.
void AnimPropertyTextWave::find() {
    if (!_textUpLocal && _TextUp) _textUpLocal = _TextUp->GetComponent<Text>();
    if (!_textDownLocal && _textDown) _textDownLocal = _textDown->GetComponent<Text>();
    if (!_rectTransform) _rectTransform = GetComponent<RectTransform>();
}

void AnimPropertyTextWave::Start() {
    find();
    StartPos();
}

// Puts the word back to hidden and centred. Tweens are killed before the values are written, since
// a live one would overwrite them on its next step. Clearing _remainingTime gives the next word a
// full first phase.
void AnimPropertyTextWave::StartPos() {
    _seq.Kill();
    _remainingTime = 0;
    if (RectTransform* d = _textDown.get()) {
        Tweens::Kill(d);
        d->transform()->set_localScale({0, 0, 0});
        d->transform()->set_localAngle(0);
    }
    if (RectTransform* r = _rectTransform.get()) {
        Tweens::Kill(r);
        // Depth is kept; x and y alone return to zero.
        const Vector3 p = r->transform()->localPosition();
        r->transform()->set_localPosition({0, 0, p.z});
    }
    for (Text* t : {_textUpLocal.get(), _textDownLocal.get()}) {
        if (!t) continue;
        Tweens::Kill(t);
        t->set_alpha(0);
    }
}

void AnimPropertyTextWave::Update() {
    // Kept while no phase runs: a word that stops a running one starts its first phase short
    // by what the stopped one had left.
    if (_seq.IsActive()) _remainingTime = std::max(0.0f, _seq.Duration() - _seq.Elapsed());
}

void AnimPropertyTextWave::AnimateText(bool _isPerfect) {
    find();
    // Stops the phase without calling StartPos, so the lower text's scale and angle and
    // _remainingTime stay as they are for the next first phase to go on from.
    _seq.Kill();
    const std::string word = Utf8::ToUpper(Localization::Translate(_isPerfect ? m_PerfectKey : m_GoodKey));
    for (Text* t : {_textUpLocal.get(), _textDownLocal.get()})
        if (t) t->set_text(word);
    const std::size_t i = _isPerfect ? 0 : 1;
    // A list that is too short falls back to white instead of reading past its end: with one
    // colour set, "good" is white.
    const Color colour = i < _colors.size() ? _colors[i] : Color::white();
    if (ParticleSystem* s = _particleSystemSparks.get()) s->main.startColor = colour;
    // The start step is not the running phase: a second word during it leaves it running, and
    // both lead into a first phase.
    if (Text* up = _textUpLocal.get()) up->set_color(colour);
    if (RectTransform* r = _rectTransform.get())
        r->set_anchoredPosition({Pick(_startPosX), Pick(_startPosY)});
    // Drops the handles that are done, so the list does not grow with the number of words; the
    // ones kept are still waiting and must be killable in OnDisable.
    std::erase_if(starts_, [](const Tween& t) { return !t.IsActive(); });
    // _remainingTime is read when the delay ends, not here. With _timeAnim = 1, a phase stopped
    // with 0.6 s left gives a first phase of 0.4 s; one stopped with 1.8 s left would give -0.8,
    // which is clamped to 0.
    Tween start = Tweens::DelayedCall(_timeDelayStart,
                                      [this] { firstPhase(std::max(0.0f, _timeAnim - _remainingTime)); });
    start.SetLink(this);
    starts_.push_back(start);
}

void AnimPropertyTextWave::firstPhase(float t) {
    // Needed although AnimateText kills too: with two starts pending, the second arrives while the
    // phase begun by the first may be running.
    _seq.Kill();
    for (ParticleSystem* p : {_particleSystemDustUp.get(), _particleSystemDustDown.get()}) {
        if (!p) continue;
        // Rewinds the dust before playing it, so an interrupting word gets its burst from the
        // beginning.
        p->Simulate(0, true, true);
        p->Play();
    }
    // The exit is drawn here and handed on as one vector: x and y are the place to drift to, z is
    // the final scale.
    const Vector3 end{Pick(_endMoveX), Pick(_endMoveY), Pick(_endScale)};
    Sequence s = Tweens::Sequence();
    if (RectTransform* d = _textDown.get()) {
        s.Join(Tweens::DOScale(d->transform(), 1.0f, t));
        s.Join(Tweens::DOLocalRotate(d->transform(), Pick(_rotate), t));
    }
    for (Text* x : {_textUpLocal.get(), _textDownLocal.get()})
        if (x) s.Join(DOFade(x, 1, t));
    // The joined tweens share the length t, so this runs once the grow, turn and fade in are done.
    s.AppendCallback([this, end] { secondPhase(end); });
    s.SetLink(this);
    _seq = s;
}

void AnimPropertyTextWave::secondPhase(Vector3 end) {
    const float A = _timeAnim, W = _timeDelay;
    // The exit must wait for both the turn (W) and the shake (A), or two tweens would drive the
    // same scale or angle. With A = W = 1 it starts at 1.3 s and ends at 2.3 s; with A = 2 and W =
    // 1 it starts at 2.3 s.
    const float late = std::max(W, A) + 0.3f * W;
    Sequence s = Tweens::Sequence();
    if (RectTransform* d = _textDown.get()) {
        s.Insert(0,
                 Tweens::DOLocalRotate(d->transform(), Random::Range(_rotate.x * 0.5f, _rotate.y * 0.5f), W)
                     ->SetEase(_defCurve));
        s.Insert(0, Tweens::DOShakeScale(d->transform(), A,
                                         Vector3{_shakeStrength, _shakeStrength, _shakeStrength},
                                         _shakeVibrato, _shakeRandomness, fadeOut));
        s.Insert(late, Tweens::DOScale(d->transform(), end.z, A));
        s.Insert(late, Tweens::DOLocalRotate(d->transform(), Pick(_rotate), A));
    }
    if (RectTransform* r = _rectTransform.get()) {
        const float z = r->transform()->localPosition().z;
        s.Insert(late, Tweens::DOLocalMove(r->transform(), {end.x, end.y, z}, A));
    }
    // Shorter than the drift, so the word is invisible before it stops moving: with A = W = 1 the
    // fade runs from 1.3 s to 1.75 s.
    for (Text* x : {_textUpLocal.get(), _textDownLocal.get()})
        if (x) s.Insert(late, DOFade(x, 0, 0.45f * A));
    s.AppendCallback([this] { StartPos(); });
    s.SetLink(this);
    _seq = s;
}

void AnimPropertyTextWave::OnDisable() {
    // Pending starts go first; one left alive could begin a phase on a disabled object.
    for (Tween& t : starts_) t.Kill();
    starts_.clear();
    StartPos();
}

// Kills the tweens without StartPos, as there is no need to reset a word that is going away.
void AnimPropertyTextWave::OnDestroy() {
    for (Tween& t : starts_) t.Kill();
    _seq.Kill();
}

REGISTER_COMPONENT(AnimPropertyTextWave) {
    t.method("AnimateText", &AnimPropertyTextWave::AnimateText)
        .method("Click", &AnimPropertyTextWave::Click)
        .method("StartPos", &AnimPropertyTextWave::StartPos);
}

}  // namespace rivertow
