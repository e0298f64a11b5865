/*
 * Builds tweens over getter and setter functions, keeps them in two shared lists and advances them
 * once per tween phase. The shortcuts refuse a null transform, then fill in a core through a few
 * helpers and hand it to Register, which writes the current defaults and picks the list. While
 * OnTweens runs, new cores wait in pending_ and killed ones stay in active_ as flagged entries;
 * Compact merges and drops them afterwards. The by-target calls walk both lists through
 * ForEachTopLevel. A setting that Register also writes has to be made after it has run, or it is
 * lost.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/tween/Animator.h"
#include "platform/tween/TweenCore.h"

namespace engine {

using detail::TweenCore;

namespace {

// The result is finite and not negative. NaN and infinity are logged and become 0, while a
// negative value becomes 0 silently: -2 gives 0, 0.4 passes through.
double CleanDuration(float d, const char* what) {
    if (std::isnan(d) || std::isinf(d)) {
        Log::Errorf("Tweens: {} with a duration of {}; it completes at once", what, d);
        return 0;
    }
    return d > 0 ? d : 0;
}

// With a null target the three target fields keep their defaults, which is how To() makes a tween
// bound to no object.
template <class Core>
std::shared_ptr<Core> New(const Object* target) {
    auto c = std::make_shared<Core>();
    if (target) {
        c->target = target;
        c->targetLife = target->life();
        c->guardLife = c->targetLife;
    }
    return c;
}

// Registers before the handle goes back, so settings the caller chains onto the handle come after
// the defaults and win over them.
Tween Finish(const std::shared_ptr<TweenCore>& c, bool sequenceLike = false) {
    Tweens::Get().Register(c, sequenceLike);
    return Tween(c);
}

// Only stores the functions. The getter is not called here, so the start value is not fixed at
// creation and may still change until the tween starts.
template <class T>
Tween Value(const Object* target, std::function<T()> g, std::function<void(T)> s, T to, float dur, bool snap,
            const char* what) {
    auto c = New<detail::ValueTweener<T>>(target);
    c->getter = std::move(g);
    c->setter = std::move(s);
    c->endInput = to;
    c->duration = CleanDuration(dur, what);
    c->snapping = snap;
    return Finish(c);
}

// A float value tween marked as an angle, with the rotate mode stored beside it. The flag picks
// between parent space and world space; both forms work on one number, in degrees.
Tween Angle(Transform* t, bool local, float to, float dur, RotateMode mode) {
    auto c = New<detail::ValueTweener<float>>(t);
    if (local) {
        c->getter = [t] { return t->localAngle(); };
        c->setter = [t](float a) { t->set_localAngle(a); };
    } else {
        c->getter = [t] { return t->angle(); };
        c->setter = [t](float a) { t->set_angle(a); };
    }
    c->endInput = to;
    c->duration = CleanDuration(dur, "DORotate");
    c->isAngle = true;
    c->rotateMode = mode;
    return Finish(c);
}

// A shake's path is drawn when the tween starts, which can be frames after it was made and
// outside whatever random stream its maker chose. So the maker's stream gives the shake a
// stream of its own at once (one draw), and every path it draws comes from that.
std::function<detail::OffsetPath()> ShakeDraws(std::function<detail::OffsetPath()> make) {
    // The capture initialiser runs now and the body on each later call. The lambda is mutable
    // because the scope works on the stream stored inside it.
    return [make = std::move(make), own = Random::StateFor(Random::NextBits())]() mutable {
        // Has to stand before make(), so the draws happen inside the scope. The scope ends only
        // after the returned path has been built.
        RandomStreamScope scope(own);
        return make();
    };
}

// The path maker is stored and not run, so nothing about the path is computed at creation.
Tween Path(Transform* t, std::function<Vector3()> g, std::function<void(Vector3)> s, float dur,
           std::function<detail::OffsetPath()> make, bool snap, const char* what) {
    auto c = New<detail::PathTweener>(t);
    c->getter = std::move(g);
    c->setter = std::move(s);
    c->duration = CleanDuration(dur, what);
    c->makePath = std::move(make);
    c->snapping = snap;
    return Finish(c);
}

// This and the accessors below hold the bare pointer and do not check it. They depend on the tween
// having the same transform as its target, because that is what stops writes once the transform is
// gone.
std::function<Vector3()> LocalPos(Transform* t) {
    return [t] { return t->localPosition(); };
}
std::function<void(Vector3)> SetLocalPos(Transform* t) {
    return [t](Vector3 v) { t->set_localPosition(v); };
}
std::function<Vector3()> Scale(Transform* t) {
    return [t] { return t->localScale(); };
}
std::function<void(Vector3)> SetScale(Transform* t) {
    return [t](Vector3 v) { t->set_localScale(v); };
}
// Path tweens work on Vector3, so the local angle travels in z: 30 degrees is read as {0, 0, 30},
// and SetAngleFromZ takes z back and ignores x and y.
std::function<Vector3()> AngleAsZ(Transform* t) {
    return [t] { return Vector3{0, 0, t->localAngle()}; };
}
std::function<void(Vector3)> SetAngleFromZ(Transform* t) {
    return [t](Vector3 v) { t->set_localAngle(v.z); };
}

Tween Jump(Transform* t, bool local, Vector3 to, float power, int jumps, float dur, bool snap) {
    auto c = New<detail::JumpTweener>(t);
    if (local) {
        c->getter = LocalPos(t);
        c->setter = SetLocalPos(t);
    } else {
        c->getter = [t] { return t->position(); };
        c->setter = [t](Vector3 v) { t->set_position(v); };
    }
    c->endInput = to;
    // A NaN or infinite power would spread into every position computed from it, so it becomes a
    // height of 0.
    c->power = std::isfinite(power) ? power : 0.0f;
    // At least one hop: 0 or -3 both give 1.
    c->jumps = std::max(1, jumps);
    c->duration = CleanDuration(dur, "DOJump");
    c->snapping = snap;
    Tween tw = Finish(c);
    // Register, called inside Finish, has just written both ease fields from the defaults. Set any
    // earlier, Linear would be overwritten.
    c->defaultEase = c->ease = Ease::Linear;
    return tw;
}

// True means the caller must stop; the shortcuts then return a Tween made without a core.
bool NullTarget(const Transform* t, const char* what) {
    if (t) return false;
    Log::Errorf("Tweens: {} on no transform", what);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

Tweens::Tweens(Engine&) {}

// Both lists are covered, since a core made during a tween phase may still be waiting in pending_.
Tweens::~Tweens() {
    // The engine is going away: no callbacks any more (the objects they use are gone).
    for (auto* list : {&active_, &pending_})
        for (auto& c : *list) {
            c->KillSilently();
            c->ReleaseResources();
        }
}

// The pointer is dereferenced as it comes, relying on the module being made on first use.
Tweens& Tweens::Get() {
    return *Engine::Get().GetModule<Tweens>();
}

// The defaults are copied into the core here, so changing them later leaves existing tweens as
// they are. During OnTweens the core goes to pending_, which keeps active_ at a fixed size for the
// loop and delays the new tween to the next phase.
void Tweens::Register(const std::shared_ptr<TweenCore>& t, bool sequenceLike) {
    t->defaultEase = sequenceLike ? Ease::Linear : defaultEase;
    t->ease = t->defaultEase;
    t->autoKill = defaultAutoKill;
    t->realtime = defaultRealtime;
    (updating_ ? pending_ : active_).push_back(t);
}

template <class T>
Tween Tweens::MakeTo(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    // Calling an empty std::function throws, so both are checked here and not in the middle of a
    // frame.
    if (!getter || !setter) {
        Log::Error("Tweens: To() without a getter or a setter");
        return Tween();
    }
    // There is no target to watch, so whatever the two functions capture by reference must outlive
    // the tween, or the caller must tie it to an object with SetLink.
    return Value<T>(nullptr, std::move(getter), std::move(setter), endValue, duration, false, "To()");
}

// The template body lives in this file, so To() links only for the types instantiated here. A new
// value type needs its own line.
template Tween Tweens::MakeTo<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::MakeTo<double>(std::function<double()>, std::function<void(double)>, double, float);
template Tween Tweens::MakeTo<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween Tweens::MakeTo<long>(std::function<long()>, std::function<void(long)>, long, float);
template Tween Tweens::MakeTo<long long>(std::function<long long()>, std::function<void(long long)>,
                                         long long, float);
template Tween Tweens::MakeTo<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2,
                                       float);
template Tween Tweens::MakeTo<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3,
                                       float);
template Tween Tweens::MakeTo<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

// Does not use Finish, because the caller needs a Sequence handle and not a plain Tween. The core
// has no target at this point; Kill finds its children through KillChildrenOf.
engine::Sequence Tweens::Sequence() {
    auto c = std::make_shared<detail::SequenceCore>();
    Get().Register(c, true);
    return engine::Sequence(c);
}

// An interval that changes no value; the call is its completion callback. A delay of 0 or less
// therefore runs fn on the first update and not inside this function.
Tween Tweens::DelayedCall(float delay, TweenCallback fn, bool realtime) {
    auto c = std::make_shared<detail::IntervalTweener>();
    c->duration = CleanDuration(delay, "DelayedCall");
    Tween t = Finish(c, true);
    // The explicit flag replaces what Register copied from defaultRealtime. Left at false, the
    // call runs on game time even when defaultRealtime is true.
    return t.SetRealtime(realtime).OnComplete(std::move(fn));
}

// ---- transforms

Tween Tweens::DOMove(Transform* t, Vector3 to, float d, bool snap) {
    if (NullTarget(t, "DOMove")) return {};
    return Value<Vector3>(
        t, [t] { return t->position(); }, [t](Vector3 v) { t->set_position(v); }, to, d, snap, "DOMove");
}
Tween Tweens::DOMoveX(Transform* t, float to, float d, bool snap) {
    if (NullTarget(t, "DOMoveX")) return {};
    return Value<float>(
        t, [t] { return t->position().x; },
        [t](float x) {
            // The whole position is read again on each write and only x is replaced. That lets
            // DOMoveX and DOMoveY run together on one transform, or other code move it along y; a
            // position saved at the start would undo their work. The other single-axis shortcuts
            // do the same.
            Vector3 p = t->position();
            p.x = x;
            t->set_position(p);
        },
        to, d, snap, "DOMoveX");
}
Tween Tweens::DOMoveY(Transform* t, float to, float d, bool snap) {
    if (NullTarget(t, "DOMoveY")) return {};
    return Value<float>(
        t, [t] { return t->position().y; },
        [t](float y) {
            Vector3 p = t->position();
            p.y = y;
            t->set_position(p);
        },
        to, d, snap, "DOMoveY");
}
Tween Tweens::DOMoveZ(Transform* t, float to, float d, bool snap) {
    if (NullTarget(t, "DOMoveZ")) return {};
    return Value<float>(
        t, [t] { return t->position().z; },
        [t](float z) {
            Vector3 p = t->position();
            p.z = z;
            t->set_position(p);
        },
        to, d, snap, "DOMoveZ");
}
// The end value is in the parent's space, so a parent that moves meanwhile carries the object
// along.
Tween Tweens::DOLocalMove(Transform* t, Vector3 to, float d, bool snap) {
    if (NullTarget(t, "DOLocalMove")) return {};
    return Value<Vector3>(t, LocalPos(t), SetLocalPos(t), to, d, snap, "DOLocalMove");
}
Tween Tweens::DOLocalMoveX(Transform* t, float to, float d, bool snap) {
    if (NullTarget(t, "DOLocalMoveX")) return {};
    return Value<float>(
        t, [t] { return t->localPosition().x; },
        [t](float x) {
            Vector3 p = t->localPosition();
            p.x = x;
            t->set_localPosition(p);
        },
        to, d, snap, "DOLocalMoveX");
}
Tween Tweens::DOLocalMoveY(Transform* t, float to, float d, bool snap) {
    if (NullTarget(t, "DOLocalMoveY")) return {};
    return Value<float>(
        t, [t] { return t->localPosition().y; },
        [t](float y) {
            Vector3 p = t->localPosition();
            p.y = y;
            t->set_localPosition(p);
        },
        to, d, snap, "DOLocalMoveY");
}
Tween Tweens::DOLocalMoveZ(Transform* t, float to, float d, bool snap) {
    if (NullTarget(t, "DOLocalMoveZ")) return {};
    return Value<float>(
        t, [t] { return t->localPosition().z; },
        [t](float z) {
            Vector3 p = t->localPosition();
            p.z = z;
            t->set_localPosition(p);
        },
        to, d, snap, "DOLocalMoveZ");
}

Tween Tweens::DOScale(Transform* t, Vector3 to, float d) {
    if (NullTarget(t, "DOScale")) return {};
    return Value<Vector3>(t, Scale(t), SetScale(t), to, d, false, "DOScale");
}
// Leaves the null check to the Vector3 form, as the other forwarding overloads do.
Tween Tweens::DOScale(Transform* t, float to, float d) {
    return DOScale(t, Vector3{to, to, to}, d);
}
Tween Tweens::DOScaleX(Transform* t, float to, float d) {
    if (NullTarget(t, "DOScaleX")) return {};
    return Value<float>(
        t, [t] { return t->localScale().x; },
        [t](float x) {
            Vector3 s = t->localScale();
            s.x = x;
            t->set_localScale(s);
        },
        to, d, false, "DOScaleX");
}
Tween Tweens::DOScaleY(Transform* t, float to, float d) {
    if (NullTarget(t, "DOScaleY")) return {};
    return Value<float>(
        t, [t] { return t->localScale().y; },
        [t](float y) {
            Vector3 s = t->localScale();
            s.y = y;
            t->set_localScale(s);
        },
        to, d, false, "DOScaleY");
}
Tween Tweens::DOScaleZ(Transform* t, float to, float d) {
    if (NullTarget(t, "DOScaleZ")) return {};
    return Value<float>(
        t, [t] { return t->localScale().z; },
        [t](float z) {
            Vector3 s = t->localScale();
            s.z = z;
            t->set_localScale(s);
        },
        to, d, false, "DOScaleZ");
}

Tween Tweens::DORotate(Transform* t, float z, float d, RotateMode mode) {
    if (NullTarget(t, "DORotate")) return {};
    return Angle(t, false, z, d, mode);
}
Tween Tweens::DORotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
    return DORotate(t, euler.z, d, mode);
}
Tween Tweens::DOLocalRotate(Transform* t, float z, float d, RotateMode mode) {
    if (NullTarget(t, "DOLocalRotate")) return {};
    return Angle(t, true, z, d, mode);
}
Tween Tweens::DOLocalRotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
    return DOLocalRotate(t, euler.z, d, mode);
}

// The lambda copies its arguments, because it runs after this function has returned. Capturing by
// reference would leave it reading dead parameters.
Tween Tweens::DOPunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity,
                              bool snap) {
    if (NullTarget(t, "DOPunchPosition")) return {};
    return Path(
        t, LocalPos(t), SetLocalPos(t), d,
        [=] { return detail::MakePunchPath(d, punch, vibrato, elasticity); }, snap, "DOPunchPosition");
}
Tween Tweens::DOPunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    if (NullTarget(t, "DOPunchScale")) return {};
    return Path(
        t, Scale(t), SetScale(t), d, [=] { return detail::MakePunchPath(d, punch, vibrato, elasticity); },
        false, "DOPunchScale");
}
Tween Tweens::DOPunchRotation(Transform* t, float punch, float d, int vibrato, float elasticity) {
    if (NullTarget(t, "DOPunchRotation")) return {};
    return Path(
        t, AngleAsZ(t), SetAngleFromZ(t), d,
        [=] {
            // The punch goes into z to match AngleAsZ and SetAngleFromZ; in x or y it would have
            // no effect.
            return detail::MakePunchPath(d, Vector3{0, 0, punch}, vibrato, elasticity);
        },
        false, "DOPunchRotation");
}

// Unlike the punches, the shakes wrap their maker in ShakeDraws. Each call thus takes one draw
// from the current random stream, even if the tween never starts.
Tween Tweens::DOShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness,
                              bool snap, bool fadeOut) {
    if (NullTarget(t, "DOShakePosition")) return {};
    return Path(t, LocalPos(t), SetLocalPos(t), d,
                ShakeDraws([=] { return detail::MakeShakePath(d, strength, vibrato, randomness, fadeOut); }),
                snap, "DOShakePosition");
}
Tween Tweens::DOShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool snap,
                              bool fadeOut) {
    // z gets no strength, so a strength of 1 becomes {1, 1, 0} and the object keeps its depth. The
    // single-number DOShakeScale shakes all three axes instead.
    return DOShakePosition(t, d, Vector3{strength, strength, 0}, vibrato, randomness, snap, fadeOut);
}
Tween Tweens::DOShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness,
                              bool fadeOut) {
    if (NullTarget(t, "DOShakeRotation")) return {};
    return Path(t, AngleAsZ(t), SetAngleFromZ(t), d, ShakeDraws([=] {
                    return detail::MakeAngleShakePath(d, strength, vibrato, randomness, fadeOut);
                }),
                false, "DOShakeRotation");
}
Tween Tweens::DOShakeScale(Transform* t, float d, Vector3 strength, int vibrato, float randomness,
                           bool fadeOut) {
    if (NullTarget(t, "DOShakeScale")) return {};
    return Path(t, Scale(t), SetScale(t), d,
                ShakeDraws([=] { return detail::MakeShakePath(d, strength, vibrato, randomness, fadeOut); }),
                false, "DOShakeScale");
}
Tween Tweens::DOShakeScale(Transform* t, float d, float strength, int vibrato, float randomness,
                           bool fadeOut) {
    return DOShakeScale(t, d, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween Tweens::DOJump(Transform* t, Vector3 to, float power, int jumps, float d, bool snap) {
    if (NullTarget(t, "DOJump")) return {};
    return Jump(t, false, to, power, jumps, d, snap);
}
Tween Tweens::DOLocalJump(Transform* t, Vector3 to, float power, int jumps, float d, bool snap) {
    if (NullTarget(t, "DOLocalJump")) return {};
    return Jump(t, true, to, power, jumps, d, snap);
}

// ---- by target

template <class F>
int Tweens::ForEachTopLevel(F&& fn) {
    // Sums what fn returns, so fn decides how much a core counts for: 0 for no match, 1 for
    // itself, or more for children of a sequence.
    int n = 0;
    // By index with a fresh size each time: a callback may add tweens to either list.
    for (auto* list : {&active_, &pending_})
        for (std::size_t i = 0; i < list->size(); ++i) {
            // A copy and not a reference: fn may run callbacks that append to this list, and a
            // reallocation would leave a reference dangling. The copy also keeps the core alive
            // until fn returns.
            std::shared_ptr<TweenCore> c = (*list)[i];
            // A nested core is run by its sequence, and can still stand in a list until the next
            // Compact.
            if (c->killed_ || c->nested_) continue;
            n += fn(c);
        }
    return n;
}

// Null is refused first, so it cannot serve to match tweens that have no target.
int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return Get().ForEachTopLevel([&](const std::shared_ptr<TweenCore>& c) {
        if (c->target == target) {
            c->Kill(complete);
            return 1;
        }
        // Reached only when the sequence itself has another target. A sequence on this target was
        // killed whole above and counts as 1; otherwise it lives on and only its matching children
        // are killed and counted.
        if (auto* s = c->AsSequence()) return s->KillChildrenOf(target, complete);
        return 0;
    });
}

// Compares top-level targets only. A matching tween inside a sequence is left alone, here and in
// Pause, Play and Restart, because the sequence controls its time.
int Tweens::Complete(const Object* target) {
    if (!target) return 0;
    return Get().ForEachTopLevel([&](const std::shared_ptr<TweenCore>& c) {
        if (c->target != target) return 0;
        c->Complete();
        return 1;
    });
}

// Counts matches and not changes: a tween that was paused already still adds 1.
int Tweens::Pause(const Object* target) {
    if (!target) return 0;
    return Get().ForEachTopLevel([&](const std::shared_ptr<TweenCore>& c) {
        if (c->target != target) return 0;
        c->Pause();
        return 1;
    });
}

int Tweens::Play(const Object* target) {
    if (!target) return 0;
    return Get().ForEachTopLevel([&](const std::shared_ptr<TweenCore>& c) {
        if (c->target != target) return 0;
        c->Play();
        return 1;
    });
}

int Tweens::Restart(const Object* target) {
    if (!target) return 0;
    return Get().ForEachTopLevel([&](const std::shared_ptr<TweenCore>& c) {
        if (c->target != target) return 0;
        c->Restart(true);
        return 1;
    });
}

// Tweens that callbacks make during the walk land in a list that is still being walked, so they
// are killed and counted too.
int Tweens::KillAll(bool complete) {
    return Get().ForEachTopLevel([&](const std::shared_ptr<TweenCore>& c) {
        c->Kill(complete);
        return 1;
    });
}

bool Tweens::IsTweening(const Object* target, bool alsoCheckIfPlaying) {
    if (!target) return false;
    return Get().ForEachTopLevel([&](const std::shared_ptr<TweenCore>& c) {
        // A completed tween that is kept for reuse does not count as tweening. A paused one does,
        // unless alsoCheckIfPlaying is set.
        if (c->target != target || c->complete_) return 0;
        return (!alsoCheckIfPlaying || c->playing_) ? 1 : 0;
    }) > 0;
}

// Paused and completed tweens count as long as they are held. With one running, one paused and one
// completed, this gives 3 and playingCount gives 1.
int Tweens::activeCount() const {
    int n = 0;
    for (auto* list : {&active_, &pending_})
        for (const auto& c : *list)
            if (!c->killed_ && !c->nested_) ++n;
    return n;
}

int Tweens::playingCount() const {
    int n = 0;
    for (auto* list : {&active_, &pending_})
        for (const auto& c : *list)
            if (!c->killed_ && !c->nested_ && c->playing_ && !c->complete_) ++n;
    return n;
}

// ---- loop

void Tweens::OnTweens(float dt, float unscaledDt) {
    // Must be set before the first update, since callbacks may register tweens from there on.
    updating_ = true;
    // Nothing is added to or removed from active_ while it runs (new tweens wait in pending_,
    // killed ones are only flagged), so plain pointers are safe here.
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenCore* c = active_[i].get();
        if (c->killed_ || c->nested_) continue;
        // A manual tween is not advanced here, whatever its state.
        if (c->manual || !c->playing_ || c->complete_) {
            // Not running, but held: dropped once its target is gone.
            if (c->TargetGone()) c->KillSilently();
            continue;
        }
        // The clock is chosen per tween, so game-time and real-time tweens can share one list.
        c->Update(c->realtime ? unscaledDt : dt);
    }
    // Animators run after the tweens. AddAnimator appends directly, so the size is read on each
    // pass and an animator added during a Tick still runs this frame. Removed ones are null here.
    for (std::size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) a->Tick(dt, unscaledDt);
    updating_ = false;
    Compact();
}

// Must not run while OnTweens walks active_, because it moves the entries that the loop reaches by
// index.
void Tweens::Compact() {
    auto gone = [](const std::shared_ptr<TweenCore>& c) {
        if (c->killed_) {
            c->ReleaseResources();
            return true;
        }
        return c->nested_;  // owned by its sequence now
    };
    // Old cores are filtered before pending ones are added, and order is kept: active A, B
    // (killed), C with pending D, E (nested) becomes A, C, D.
    std::erase_if(active_, gone);
    if (!pending_.empty()) {
        // A pending core may already be finished with: a callback can make a tween and kill it, or
        // put it in a sequence, within the same phase.
        for (auto& c : pending_)
            if (!gone(c)) active_.push_back(std::move(c));
        pending_.clear();
    }
    std::erase(animators_, nullptr);
}

// Null and duplicates are ignored; a second entry would tick the animator twice per frame.
void Tweens::AddAnimator(Animator* a) {
    if (a && std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

// Clears the slot instead of erasing it, so indexes stay valid when a Tick removes an animator.
// The list owns nothing, so an animator must be removed before it is destroyed.
void Tweens::RemoveAnimator(Animator* a) {
    for (auto& x : animators_)
        if (x == a) x = nullptr;
}

}  // namespace engine
