/*
 * Turns the fields of a component into one live tween and passes control calls on to it. Build
 * picks the tween for animationType, CreateTween puts the shared settings on it, and tween_ keeps
 * the handle that the controls act on. DOPlay, DOTogglePause and DORestart build a tween when that
 * handle is inactive; the other controls never build one. Values such as endValue and duration are
 * read while building, so a later change shows only after the next CreateTween.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"

namespace engine {

GameObject* TweenAnimation::targetObject() const {
    return target ? target.get() : gameObject();
}

// Needs a non-null go, which CreateTween checks. A case that finds no fitting component breaks out
// to the warning and returns an empty handle.
Tween TweenAnimation::Build(GameObject* go) {
    Transform* t = go->transform();
    switch (animationType) {
        case TweenAnimationType::Move:
            return Tweens::DOMove(t, endValue, duration, snapping);
        case TweenAnimationType::LocalMove:
            return Tweens::DOLocalMove(t, endValue, duration, snapping);
        case TweenAnimationType::Rotate:
            return Tweens::DORotate(t, endValue.z, duration, rotateMode);
        case TweenAnimationType::LocalRotate:
            return Tweens::DOLocalRotate(t, endValue.z, duration, rotateMode);
        case TweenAnimationType::Scale:
            return Tweens::DOScale(t, endValue, duration);
        case TweenAnimationType::UniformScale:
            return Tweens::DOScale(t, endFloat, duration);
        case TweenAnimationType::Color: {
            ColorChannel ch = FindColorChannel(go);
            if (!ch) break;
            // The accessors hold a raw component pointer. With that component as target, the tween
            // stops once it is destroyed instead of writing through the pointer.
            return Tweens::To(ch.get, ch.set, endColor, duration)->SetTarget(ch.owner);
        }
        case TweenAnimationType::Fade: {
            // The group's alpha wins: on an object with both a group and a colour, the colour
            // stays untouched.
            if (AlphaChannel g = FindGroupAlpha(go))
                return Tweens::To(g.get, g.set, endFloat, duration)->SetTarget(g.owner);
            ColorChannel ch = FindColorChannel(go);
            if (!ch) break;
            return Tweens::To([get = ch.get] { return get().a; },
                              [get = ch.get, set = ch.set](float a) {
                                  // Reads the colour again at each write, so red, green and blue
                                  // changes made by others during the fade survive.
                                  Color c = get();
                                  c.a = a;
                                  set(c);
                              },
                              endFloat, duration)
                ->SetTarget(ch.owner);
        }
        case TweenAnimationType::AnchorPos: {
            Vector2Channel ch = FindAnchoredPosition(go);
            if (!ch) break;
            return Tweens::To(ch.get, ch.set, Vector2{endValue.x, endValue.y}, duration)
                ->SetTarget(ch.owner)
                .SetSnapping(snapping);
        }
        case TweenAnimationType::PunchPosition:
            return Tweens::DOPunchPosition(t, endValue, duration, vibrato, elasticity, snapping);
        case TweenAnimationType::PunchScale:
            return Tweens::DOPunchScale(t, endValue, duration, vibrato, elasticity);
        case TweenAnimationType::PunchRotation:
            return Tweens::DOPunchRotation(t, endValue.z, duration, vibrato, elasticity);
        case TweenAnimationType::ShakePosition:
            return Tweens::DOShakePosition(t, duration, endValue, vibrato, randomness, snapping, fadeOut);
        case TweenAnimationType::ShakeRotation:
            return Tweens::DOShakeRotation(t, duration, endValue.z, vibrato, randomness, fadeOut);
        case TweenAnimationType::ShakeScale:
            return Tweens::DOShakeScale(t, duration, endValue, vibrato, randomness, fadeOut);
    }
    Log::Warningf("TweenAnimation: {} has nothing to animate for \"{}\"", go->path(),
                  EnumName(animationType));
    return {};
}

void TweenAnimation::CreateTween(bool play) {
    // The old tween goes first, or two tweens would write the same value.
    tween_.Kill();
    GameObject* go = targetObject();
    if (!go) {
        Log::Warningf("TweenAnimation: {}: the target object is gone",
                      gameObject() ? gameObject()->path() : "?");
        tween_ = {};
        return;
    }
    tween_ = Build(go);
    if (!tween_.IsActive()) return;
    // The link ends the tween with this component, which the callbacks capture; the target alone
    // would not do, as it may sit on another object.
    tween_.SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetRealtime(realtime)
        .SetAutoKill(autoKill)
        .SetRelative(relative)
        .SetLink(this)
        .OnStart([this] { onStart.Invoke(); })
        .OnComplete([this] { onComplete.Invoke(); });
    if (curve.empty())
        tween_.SetEase(ease);
    else
        tween_.SetEase(curve);
    // Must precede the first update, since From is refused on a started tween. It writes the start
    // value at once, even with a delay or when paused: a Fade with endFloat 0 on alpha 1 drops to
    // 0 here, then runs back to 1.
    if (isFrom) tween_.From(relative);
    // A new tween starts out playing, so it is paused before any update can move it.
    if (!play) tween_.Pause();
}

void TweenAnimation::DOPlay() {
    if (!tween_.IsActive())
        CreateTween(true);
    else
        tween_.Play();
}
void TweenAnimation::DOPause() {
    tween_.Pause();
}
void TweenAnimation::DOTogglePause() {
    if (!tween_.IsActive())
        CreateTween(true);
    else
        tween_.TogglePause();
}
// An active tween replays from its stored start; an inactive one is rebuilt from the current
// value. A relative move by 2 from 0 runs 0 to 2 again in the first case, but 2 to 4 in the
// second.
void TweenAnimation::DORestart() {
    if (!tween_.IsActive())
        CreateTween(true);
    else
        tween_.Restart();
}
void TweenAnimation::DORewind() {
    tween_.Rewind();
}
void TweenAnimation::DOComplete() {
    tween_.Complete();
}
void TweenAnimation::DOKill() {
    tween_.Kill();
    tween_ = {};
}

void TweenAnimation::Start() {
    // Keeps a tween that code already built before Start, whatever autoPlay says.
    if (!tween_.IsActive()) CreateTween(autoPlay);
}

void TweenAnimation::OnDestroy() {
    DOKill();
}

void TweenAnimation::Reflect(FieldVisitor& v) {
    // These strings are the scene data keys, so renaming one cuts off the values saved under it.
    v.field("animationType", animationType)
        .field("target", target)
        .field("endValue", endValue)
        .field("endFloat", endFloat)
        .field("endColor", endColor)
        .field("duration", duration)
        .field("delay", delay)
        .field("ease", ease)
        .field("curve", curve)
        .field("loops", loops)
        .field("loopType", loopType)
        .field("rotateMode", rotateMode)
        .field("autoPlay", autoPlay)
        .field("autoKill", autoKill)
        .field("realtime", realtime)
        .field("relative", relative)
        .field("isFrom", isFrom)
        .field("snapping", snapping)
        .field("vibrato", vibrato)
        .field("elasticity", elasticity)
        .field("randomness", randomness)
        .field("fadeOut", fadeOut)
        .field("onStart", onStart)
        .field("onComplete", onComplete);
}

REGISTER_COMPONENT(TweenAnimation) {
    t.method("DOPlay", &TweenAnimation::DOPlay)
        .method("DOPause", &TweenAnimation::DOPause)
        .method("DOTogglePause", &TweenAnimation::DOTogglePause)
        .method("DORestart", &TweenAnimation::DORestart)
        .method("DORewind", &TweenAnimation::DORewind)
        .method("DOComplete", &TweenAnimation::DOComplete)
        .method("DOKill", &TweenAnimation::DOKill);
}

}  // namespace engine
