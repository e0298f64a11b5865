/*
 * Moves tweens along their timeline and gives handles their access to that state. A tween outside
 * a sequence advances through Update, a nested one through DriveTo; both take the start values in
 * EnsureStarted and then let GotoPosition write values and fire callbacks. A callback may kill or
 * restart the very tween that is running, so each step carries a Guard and unwinds as soon as a
 * call returns false. The handle methods at the end check for a missing or killed core and then
 * forward to it or change its settings.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

#include "platform/Log.h"
#include "platform/tween/TweenCore.h"

namespace engine {
namespace detail {

// A single update never replays more loops than this (a tiny looping tween after a long
// stall); the rest are skipped without their step callbacks.
constexpr int kMaxLoopsPerStep = 1000;

// Kill, KillSilently, Restart, Complete and Goto all raise gen_, so a step that began before one
// of them sees a different number here and stops instead of writing over the new state.
bool Guard::ok() const {
    return !root->killed_ && root->gen_ == gen;
}

TweenCore::~TweenCore() = default;

double TweenCore::FullDuration() const {
    const double d = LoopDuration();
    // Tested before the loops, so a tween without length has a full duration of 0 even when it
    // loops endlessly. The negated form also catches NaN.
    if (!(d > 0)) return 0;
    if (std::isinf(d) || loops < 0) return kInfinity;
    return d * LoopCount();
}

// Refuses once the timeline is in use, because positions and loop counts already taken depend on
// the old delay and loops. A killed tween is refused without a warning.
bool TweenCore::CanChangeTiming(const char* what) const {
    if (killed_) return false;
    if (nested_ || everUpdated_) {
        Log::Warningf("Tween: {} after the tween started or joined a sequence; ignored", what);
        return false;
    }
    return true;
}

TweenCore* TweenCore::Root() {
    TweenCore* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// How many times the whole change remains after all loops: 3 Incremental loops leave 3, 3 Yoyo
// loops leave 1, 2 Yoyo loops leave 0 as they end where they began. Endless loops count as 0.
double TweenCore::NetRuns() const {
    const int n = LoopCount();
    if (n < 0) return 0;
    switch (loopType) {
        case LoopType::Incremental:
            return n;
        case LoopType::Yoyo:
            return n % 2;
        case LoopType::Restart:
            return 1;
    }
    return 1;
}

// Whole changes to add on top of the current loop. For parentRuns 2 and an Incremental tween of 3
// loops in loop index 1, that is 2 * 3 + 1 = 7.
double TweenCore::Increments(double parentRuns, int loopIndex) const {
    const double own = loopType == LoopType::Incremental ? static_cast<double>(loopIndex) : 0.0;
    return parentRuns == 0 ? own : parentRuns * NetRuns() + own;
}

float TweenCore::EaseAt(float u) const {
    if (easeCurve) {
        // Stretches progress over the curve's time: with the last key at 2, u = 0.5 reads the
        // curve at 1.
        const float span = easeCurve->endTime();
        return easeCurve->Evaluate(span > 0 ? u * span : u);
    }
    return Easing::Evaluate(ease, u, easeFlashes, easePower);
}

float TweenCore::ProgressAt(double loopPos, int loopIndex) const {
    const double d = LoopDuration();
    float u = d > 0 ? static_cast<float>(std::clamp(loopPos / d, 0.0, 1.0)) : 1.0f;
    // Odd Yoyo loops run backwards: a quarter into loop 1 gives 0.75. The flip comes before
    // easing, so the way back retraces the same eased values.
    if (loopType == LoopType::Yoyo && (loopIndex & 1)) u = 1.0f - u;
    return u;
}

// Exceptions end here and are logged, so a failing callback does not cut short the step that fired
// it.
void TweenCore::Fire(const CallbackPtr& cb) {
    if (!cb || !*cb) return;
    CallbackPtr keep = cb;  // the callback may replace or clear itself while it runs
    try {
        (*keep)();
    } catch (const std::exception& e) {
        Log::Errorf("Tween: a callback threw: {}", e.what());
    } catch (...) {
        Log::Error("Tween: a callback threw");
    }
}

void TweenCore::ReleaseResources() {
    onStart.reset();
    onUpdate.reset();
    onStepComplete.reset();
    onComplete.reset();
    onKill.reset();
}

// Two flags, because Goto starts a tween without callbacks: the start values are then taken, and
// OnStart still fires on the first later step that allows callbacks.
bool TweenCore::EnsureStarted(const Guard& g, bool callbacks) {
    if (!startedUp_) {
        if (TargetGone() || !Startup()) {
            KillSilently();
            return false;
        }
        startedUp_ = true;
    }
    if (!startFired_ && callbacks) {
        // Set before the call, so a callback that drives the tween again cannot fire OnStart
        // twice.
        startFired_ = true;
        Fire(onStart);
        if (!Alive(g)) return false;
    }
    return true;
}

// Moves to newPos, counted over all loops without the delay; false means the caller must stop at
// once. With d = 1 and 3 loops, going from 0 to 2.5 applies the ends of loops 0 and 1, each
// followed by OnStepComplete, and then 0.5 into loop 2.
bool TweenCore::GotoPosition(double newPos, double parentRuns, bool callbacks, const Guard& g) {
    const double d = LoopDuration();
    if (!(d > 0)) {
        // Instant: straight to the end, whatever the loops.
        if (complete_) return true;
        position_ = 0;
        if (!ApplyAt(0, 0, parentRuns, callbacks, g)) return false;
        if (callbacks) {
            Fire(onUpdate);
            if (!Alive(g)) return false;
        }
        // Endless loops have a negative count, so an instant tween reports at least one completed
        // loop.
        completedLoops_ = std::max(1, LoopCount());
        complete_ = true;
        if (callbacks) {
            Fire(onStepComplete);
            if (!Alive(g)) return false;
            Fire(onComplete);
            if (!Alive(g)) return false;
        }
        return true;
    }

    const bool endless = LoopCount() < 0 || std::isinf(d);
    const int nLoops = endless ? INT_MAX : LoopCount();
    const double total = endless ? kInfinity : d * nLoops;
    // Only NaN fails both tests and becomes 0; infinity passes and is clamped to the end.
    newPos = std::clamp(std::isfinite(newPos) || std::isinf(newPos) ? newPos : 0.0, 0.0, total);
    const bool forward = newPos >= position_;
    int loop;
    // The very end belongs to the last loop, not to one past it: d = 1, 3 loops and newPos 3 give
    // loop 2 at its full length.
    if (newPos >= total) {
        loop = nLoops - 1;
    } else {
        const double l = std::floor(newPos / d);
        // Compared as a double before the cast, so a huge quotient on an endless tween cannot
        // overflow the int.
        loop = l >= static_cast<double>(nLoops - 1) ? nLoops - 1 : static_cast<int>(l);
    }

    if (forward) {
        // With no loops completed and loop = 5000, the count jumps to 4000 and the last 1000 are
        // replayed.
        if (loop - completedLoops_ > kMaxLoopsPerStep) completedLoops_ = loop - kMaxLoopsPerStep;
        while (completedLoops_ < loop) {
            // Each passed loop is written at its end first, so OnStepComplete sees the end values
            // even when the update jumped past them.
            if (!ApplyAt(d, completedLoops_, parentRuns, callbacks, g)) return false;
            ++completedLoops_;
            if (callbacks) {
                Fire(onStepComplete);
                if (!Alive(g)) return false;
            }
            if (!PrepareNextLoop(completedLoops_, parentRuns, g)) return false;
        }
    } else if (loop < completedLoops_) {
        // Going back sets the count directly: the loops in between are not replayed and fire no
        // OnStepComplete.
        completedLoops_ = loop;
        if (!PrepareLoopBackward(loop, parentRuns, g)) return false;
    }
    if (newPos < total) complete_ = false;
    position_ = newPos;
    // An infinite loop length would make 0 * d NaN, so the position is used as it is.
    const double loopPos =
        endless && std::isinf(d) ? newPos : std::clamp(newPos - static_cast<double>(loop) * d, 0.0, d);
    if (!ApplyAt(loopPos, loop, parentRuns, callbacks, g)) return false;
    if (callbacks) {
        Fire(onUpdate);
        if (!Alive(g)) return false;
    }
    // Without the complete_ test, arriving at the end again would repeat OnStepComplete and
    // OnComplete. The state is set before they fire, so they already find the tween complete.
    if (newPos >= total && !complete_) {
        completedLoops_ = nLoops;
        complete_ = true;
        if (callbacks) {
            Fire(onStepComplete);
            if (!Alive(g)) return false;
            Fire(onComplete);
            if (!Alive(g)) return false;
        }
    }
    return true;
}

void TweenCore::Update(double dt) {
    if (killed_ || nested_ || !playing_ || complete_) return;
    if (!(dt >= 0)) dt = 0;  // negative or NaN
    if (TargetGone()) {
        KillSilently();
        return;
    }
    if (delayElapsed_ < delay) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay) return;
        // Time beyond the delay goes into the tween: delay 0.5 with 0.4 elapsed and dt 0.3 leaves
        // 0.2 to play.
        dt = delayElapsed_ - delay;
        // An instant tween is let past the next test even with dt 0, since it needs no time to
        // finish.
        delayElapsed_ = delay;
    } else if (dt <= 0 && LoopDuration() > 0) {
        return;  // its clock stands still
    }
    const Guard g{this, gen_};
    everUpdated_ = true;
    if (!EnsureStarted(g, true)) return;
    if (!GotoPosition(position_ + dt, 0, true, g)) return;
    if (complete_ && autoKill) Kill(false);
}

void TweenCore::Play() {
    if (killed_ || nested_ || complete_) return;
    playing_ = true;
}

void TweenCore::Pause() {
    if (killed_ || nested_) return;
    playing_ = false;
}

void TweenCore::Restart(bool includeDelay) {
    if (killed_ || nested_) return;
    // Makes a step in progress stop, so Restart can be called from one of the tween's own
    // callbacks.
    ++gen_;
    const Guard g{this, gen_};
    if (TargetGone()) {
        KillSilently();
        return;
    }
    // Before startup no start values have been taken, so there is nothing to write back.
    if (startedUp_ && !RewindValues(0, g)) return;
    position_ = 0;
    completedLoops_ = 0;
    complete_ = false;
    // Without the delay it is marked as fully served, which is what Update tests.
    delayElapsed_ = includeDelay ? 0 : delay;
    playing_ = true;
}

void TweenCore::Rewind(bool includeDelay) {
    if (killed_ || nested_) return;
    Restart(includeDelay);
    // Restart leaves the tween playing, unless it found the target gone and killed it.
    if (!killed_) playing_ = false;
}

void TweenCore::Complete() {
    if (killed_ || nested_ || complete_) return;
    if (std::isinf(FullDuration())) return;  // endless loops have no end to go to
    ++gen_;
    const Guard g{this, gen_};
    if (TargetGone()) {
        KillSilently();
        return;
    }
    delayElapsed_ = delay;
    everUpdated_ = true;
    // OnStart still fires here if the tween had not begun, ahead of the end callbacks.
    if (!EnsureStarted(g, true)) return;
    if (!GotoPosition(FullDuration(), 0, true, g)) return;
    if (complete_ && autoKill) Kill(false);
}

void TweenCore::Goto(double pos, bool andPlay) {
    if (killed_ || nested_) return;
    ++gen_;
    const Guard g{this, gen_};
    if (TargetGone()) {
        KillSilently();
        return;
    }
    delayElapsed_ = delay;
    everUpdated_ = true;
    if (!EnsureStarted(g, false)) return;
    if (!GotoPosition(std::max(0.0, pos), 0, false, g)) return;
    // A jump onto the end leaves the tween stopped, whatever andPlay says.
    playing_ = andPlay && !complete_;
}

void TweenCore::Kill(bool complete) {
    if (killed_) return;
    if (complete && !nested_) {
        Complete();
        // Complete may already have come back here through autoKill and fired OnKill; going on
        // would fire it twice.
        if (killed_) return;  // completed and auto-killed
    }
    // Marked dead before the children and OnKill run, so a Kill from inside them returns at once.
    killed_ = true;
    ++gen_;
    KillChildren(true);
    Fire(onKill);
}

// For a tween whose target is gone or whose startup failed: no OnKill, since the callback might
// use what no longer exists.
void TweenCore::KillSilently() {
    if (killed_) return;
    killed_ = true;
    ++gen_;
    KillChildren(false);
}

// Places a nested tween at a time local to its parent, delay included. The result tells whether
// the root may go on, not whether this tween lives, so a child that dies does not stop its
// sequence.
bool TweenCore::DriveTo(double local, double parentRuns, bool callbacks, const Guard& g) {
    if (killed_) return g.ok();
    if (local < delay) {
        // Before its start (or in its delay): back to the start values if it had run.
        if (applied_) {
            applied_ = false;
            RewindValues(parentRuns, g);
        }
        position_ = 0;
        completedLoops_ = 0;
        complete_ = false;
        return g.ok();
    }
    if (TargetGone()) {
        KillSilently();
        return g.ok();
    }
    // Past its end the child is held there: delay 0.5, full duration 1 and local 2 give p = 1.
    const double p = std::min(local - delay, FullDuration());
    // Nothing moved, so no write and no callbacks. parentRuns is compared too, because a new
    // parent loop can shift the values at the same position.
    if (applied_ && p == position_ && parentRuns == lastUnits_) return true;
    everUpdated_ = true;
    if (!EnsureStarted(g, callbacks)) return g.ok();
    applied_ = true;
    lastUnits_ = parentRuns;
    GotoPosition(p, parentRuns, callbacks, g);
    return g.ok();
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Handles

bool TweenHandle::IsActive() const {
    return core_ && !core_->killed_;
}
bool TweenHandle::IsPlaying() const {
    return IsActive() && core_->playing_ && !core_->complete_;
}
bool TweenHandle::IsComplete() const {
    return core_ && core_->complete_;
}
bool TweenHandle::IsNested() const {
    return core_ && core_->nested_;
}

float TweenHandle::Duration(bool includeLoops) const {
    if (!core_) return 0;
    return static_cast<float>(includeLoops ? core_->FullDuration() : core_->LoopDuration());
}

float TweenHandle::Elapsed(bool includeLoops) const {
    if (!core_) return 0;
    if (includeLoops) return static_cast<float>(core_->position_);
    const double d = core_->LoopDuration();
    if (!(d > 0)) return 0;
    if (std::isinf(d)) return static_cast<float>(core_->position_);
    // At the end the remainder below would come out as 0, while the last loop has been played in
    // full.
    if (core_->complete_) return static_cast<float>(d);
    // Position 5 with loops of length 2 gives 5 - 2 * 2 = 1.
    return static_cast<float>(core_->position_ - std::floor(core_->position_ / d) * d);
}

float TweenHandle::ElapsedPercentage(bool includeLoops) const {
    if (!core_) return 0;
    const double full = includeLoops ? core_->FullDuration() : core_->LoopDuration();
    // Endless time has no meaningful share, so it reports 0 throughout.
    if (std::isinf(full)) return 0;
    if (!(full > 0)) return core_->complete_ ? 1.0f : 0.0f;
    return static_cast<float>(std::clamp(Elapsed(includeLoops) / full, 0.0, 1.0));
}

float TweenHandle::Delay() const {
    return core_ ? static_cast<float>(core_->delay) : 0.0f;
}
float TweenHandle::ElapsedDelay() const {
    return core_ ? static_cast<float>(core_->delayElapsed_) : 0.0f;
}
int TweenHandle::CompletedLoops() const {
    return core_ ? core_->completedLoops_ : 0;
}
int TweenHandle::Loops() const {
    return core_ ? core_->LoopCount() : 0;
}
const Object* TweenHandle::target() const {
    return core_ ? core_->target : nullptr;
}

void TweenHandle::Play() {
    if (core_) core_->Play();
}
void TweenHandle::Pause() {
    if (core_) core_->Pause();
}
void TweenHandle::TogglePause() {
    if (!core_) return;
    if (core_->playing_)
        core_->Pause();
    else
        core_->Play();
}
void TweenHandle::Restart(bool includeDelay) {
    if (core_) core_->Restart(includeDelay);
}
void TweenHandle::Rewind(bool includeDelay) {
    if (core_) core_->Rewind(includeDelay);
}
void TweenHandle::Complete() {
    if (core_) core_->Complete();
}
void TweenHandle::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}
void TweenHandle::Goto(float position, bool andPlay) {
    if (core_) core_->Goto(position, andPlay);
}
void TweenHandle::ManualUpdate(float dt) {
    // Ignored unless the tween is set to manual, so it is not advanced by two clocks.
    if (core_ && core_->manual) core_->Update(dt);
}

void TweenHandle::setEase(Ease e) {
    if (!IsActive()) return;
    core_->ease = e == Ease::Unset ? core_->defaultEase : e;
    core_->easeFlashes = Easing::kDefaultFlashes;
    core_->easePower = Easing::kDefaultFlashPower;
    // EaseAt prefers a curve, so one left here would hide the new ease.
    core_->easeCurve.reset();
}
void TweenHandle::setEase(Ease e, float flashes, float power) {
    if (!IsActive()) return;
    // Must come first: it resets the flash values to their defaults.
    setEase(e);
    core_->easeFlashes = flashes;
    core_->easePower = power;
}
void TweenHandle::setEaseCurve(AnimationCurve curve) {
    if (!IsActive()) return;
    if (curve.empty()) {
        Log::Warning("Tween: an ease curve without keys; the ease stays as it was");
        return;
    }
    core_->easeCurve = std::make_shared<const AnimationCurve>(std::move(curve));
}
void TweenHandle::setDelay(float seconds) {
    if (!IsActive() || !core_->CanChangeTiming("SetDelay")) return;
    core_->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}
void TweenHandle::setLoops(int loops, LoopType type) {
    if (!IsActive() || !core_->CanChangeTiming("SetLoops")) return;
    // Any negative count means endless and is stored as -1; 0 becomes a single loop.
    core_->loops = loops < 0 ? -1 : std::max(1, loops);
    core_->loopType = type;
}
void TweenHandle::setRealtime(bool on) {
    if (IsActive()) core_->realtime = on;
}
void TweenHandle::setManual(bool on) {
    if (IsActive()) core_->manual = on;
}
void TweenHandle::setAutoKill(bool on) {
    if (IsActive()) core_->autoKill = on;
}
void TweenHandle::setTarget(const Object* t) {
    if (!IsActive()) return;
    core_->target = t;
    // The life object is kept beside the pointer; a null target clears both.
    core_->targetLife = t ? t->life() : nullptr;
    // The first target is what a shortcut's accessors write: it stays guarded when the target
    // is changed later.
    if (t && !core_->guardLife) core_->guardLife = t->life();
}
void TweenHandle::setLink(const Object* owner) {
    if (!IsActive()) return;
    core_->linkLife = owner ? owner->life() : nullptr;
}
void TweenHandle::setRelative(bool on) {
    if (!IsActive()) return;
    if (core_->startedUp_) {
        Log::Warning("Tween: SetRelative after the start values were taken; ignored");
        return;
    }
    core_->relative = on;
}
void TweenHandle::setSnapping(bool on) {
    if (IsActive()) core_->snapping = on;
}
void TweenHandle::setCallback(Cb which, TweenCallback fn) {
    if (!IsActive()) return;
    // An empty function is stored as null, which removes the callback set before.
    auto p = fn ? std::make_shared<TweenCallback>(std::move(fn)) : nullptr;
    switch (which) {
        case Cb::Start:
            core_->onStart = std::move(p);
            break;
        case Cb::Update:
            core_->onUpdate = std::move(p);
            break;
        case Cb::StepComplete:
            core_->onStepComplete = std::move(p);
            break;
        case Cb::Complete:
            core_->onComplete = std::move(p);
            break;
        case Cb::Kill:
            core_->onKill = std::move(p);
            break;
    }
}

Tween& Tween::From(bool relative) {
    if (IsActive()) core_->From(relative);
    return *this;
}

}  // namespace engine
