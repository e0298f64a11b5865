#pragma once
// Internals of the tween engine (included by the tween sources only; game code uses
// Tween.h and Tweens.h).
//
// Every tween is a TweenCore owned through a shared_ptr: the Tweens module holds the running
// ones, handles hold them too, so a handle stays valid after its tween has ended (it then
// reads as inactive and its calls do nothing).
//
// Time model: a tween waits its delay, then its position runs from 0 to loops x duration.
// Within loop i the loop position runs 0..duration; the ease maps it to a value progress.
// Yoyo loops play the odd loops mirrored in time; incremental loops add the change of one
// loop for every loop done. A sequence holds children at fixed times of its own timeline and
// moves each of them to its local time whenever its own (eased) time moves; when one step
// crosses the start or end of children or a callback, it stops at each such time in order, so
// callbacks and completions fire in time order however long the frame.
//
// Re-entrancy: callbacks may kill, restart, complete or rebuild anything. Every control call
// bumps the root tween's generation; a running update checks it (through a Guard) after each
// callback and stops at once when it changed or the tween died.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/ShakePath.h"
#include "platform/tween/Tween.h"

namespace engine::detail {

class TweenCore;

struct Guard {
    TweenCore* root;
    unsigned gen;
    bool ok() const;
};

using CallbackPtr = std::shared_ptr<TweenCallback>;

class TweenCore : public std::enable_shared_from_this<TweenCore> {
  public:
    static constexpr double kInfinity = std::numeric_limits<double>::infinity();

    virtual ~TweenCore();

    // ---- settings (written by the handles and the factories)
    Ease ease = Ease::OutQuad;
    Ease defaultEase = Ease::OutQuad;  // what SetEase(Ease::Unset) goes back to
    float easeFlashes = Easing::kDefaultFlashes;
    float easePower = Easing::kDefaultFlashPower;
    std::shared_ptr<const AnimationCurve> easeCurve;
    double delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool realtime = false;
    bool manual = false;
    bool autoKill = true;
    bool relative = false;
    bool snapping = false;
    const Object* target = nullptr;
    std::shared_ptr<ObjectLife> targetLife;  // the current target's
    std::shared_ptr<ObjectLife> guardLife;   // the first target's: the object the accessors write
    std::shared_ptr<ObjectLife> linkLife;
    CallbackPtr onStart, onUpdate, onStepComplete, onComplete, onKill;

    // ---- state
    double position_ = 0;  // time since the delay ended, over all loops
    double delayElapsed_ = 0;
    int completedLoops_ = 0;
    bool startedUp_ = false;    // start values taken
    bool startFired_ = false;   // OnStart ran
    bool everUpdated_ = false;  // has run at least once (its timing is locked)
    bool playing_ = true;
    bool complete_ = false;
    bool killed_ = false;
    bool nested_ = false;
    bool applied_ = false;  // nested: has written values since its last rewind
    double lastUnits_ = 0;  // nested: increments passed by the parent at the last write
    unsigned gen_ = 0;
    TweenCore* parent_ = nullptr;

    // ---- durations
    virtual double LoopDuration() const = 0;
    double FullDuration() const;
    int LoopCount() const { return loops < 0 ? -1 : (loops == 0 ? 1 : loops); }
    bool CanChangeTiming(const char* what) const;
    bool TargetGone() const {
        return (guardLife && guardLife->destroyed) || (targetLife && targetLife->destroyed) ||
               (linkLife && linkLife->destroyed);
    }
    bool alive() const { return !killed_; }

    // ---- top-level control
    void Update(double dt);
    void Play();
    void Pause();
    void Restart(bool includeDelay);
    void Rewind(bool includeDelay);
    void Complete();
    void Kill(bool complete);
    void KillSilently();
    void Goto(double position, bool andPlay);
    virtual void From(bool /*relative*/) {}
    virtual class SequenceCore* AsSequence() { return nullptr; }
    // Drops callbacks and accessors (they may hold the handle of this very tween).
    virtual void ReleaseResources();

    // ---- nested driving (used by SequenceCore)
    bool DriveTo(double local, double parentRuns, bool callbacks, const Guard& g);

  protected:
    virtual bool Startup() { return true; }
    // Writes the state at loopPos of loop loopIndex. False when this tween died or the root's
    // update was interrupted.
    virtual bool ApplyAt(double loopPos, int loopIndex, double parentRuns, bool callbacks,
                         const Guard& g) = 0;
    // Back to the start state without callbacks.
    virtual bool RewindValues(double parentRuns, const Guard& g) = 0;
    virtual bool PrepareNextLoop(int /*loopIndex*/, double /*parentRuns*/, const Guard& /*g*/) {
        return true;
    }
    virtual bool PrepareLoopBackward(int /*loopIndex*/, double /*parentRuns*/, const Guard& /*g*/) {
        return true;
    }
    virtual void KillChildren(bool /*fire*/) {}

    TweenCore* Root();
    bool Alive(const Guard& g) const { return g.ok() && !killed_; }
    double Increments(double parentRuns, int loopIndex) const;
    double NetRuns() const;
    float EaseAt(float u) const;
    bool EnsureStarted(const Guard& g, bool callbacks);
    bool GotoPosition(double newPos, double parentRuns, bool callbacks, const Guard& g);
    static void Fire(const CallbackPtr& cb);
    float ProgressAt(double loopPos, int loopIndex) const;
};

// ---------------------------------------------------------------------------------------------
// Value arithmetic per tweened type: the change is end - start; a value at k (in units of one
// change) is start + change * k; snapping rounds to whole units.

template <class T>
struct ValueOps;

template <>
struct ValueOps<float> {
    using D = float;
    static D Sub(float a, float b) { return a - b; }
    static float Add(float a, float b) { return a + b; }
    static float At(float s, D c, double k) { return static_cast<float>(s + c * k); }
    static float Snap(float v) { return std::round(v); }
};
template <>
struct ValueOps<double> {
    using D = double;
    static D Sub(double a, double b) { return a - b; }
    static double Add(double a, double b) { return a + b; }
    static double At(double s, D c, double k) { return s + c * k; }
    static double Snap(double v) { return std::round(v); }
};
template <class I>
struct IntOps {
    using D = double;
    static D Sub(I a, I b) { return static_cast<double>(a) - static_cast<double>(b); }
    static I Add(I a, I b) { return static_cast<I>(a + b); }
    static I At(I s, D c, double k) {
        // Whole numbers round to the nearest, halves to even (the engine's rounding).
        const double v = std::nearbyint(static_cast<double>(s) + c * k);
        constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
        constexpr double hi = static_cast<double>(std::numeric_limits<I>::max());
        if (!(v >= lo)) return std::numeric_limits<I>::min();
        if (v >= hi) return std::numeric_limits<I>::max();
        return static_cast<I>(v);
    }
    static I Snap(I v) { return v; }
};
template <>
struct ValueOps<int> : IntOps<int> {};
template <>
struct ValueOps<long long> : IntOps<long long> {};
template <>
struct ValueOps<long> : IntOps<long> {};
template <>
struct ValueOps<Vector2> {
    using D = Vector2;
    static D Sub(Vector2 a, Vector2 b) { return a - b; }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static Vector2 At(Vector2 s, D c, double k) { return s + c * static_cast<float>(k); }
    static Vector2 Snap(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
};
template <>
struct ValueOps<Vector3> {
    using D = Vector3;
    static D Sub(Vector3 a, Vector3 b) { return a - b; }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static Vector3 At(Vector3 s, D c, double k) { return s + c * static_cast<float>(k); }
    static Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
};
template <>
struct ValueOps<Color> {
    using D = Color;
    static D Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Add(Color a, Color b) { return a + b; }
    static Color At(Color s, D c, double k) { return s + c * static_cast<float>(k); }
    static Color Snap(Color v) { return v; }  // colours do not snap
};

// ---------------------------------------------------------------------------------------------
// A tween of one value through a getter and a setter.

template <class T>
class ValueTweener : public TweenCore {
  public:
    using Ops = ValueOps<T>;
    using D = typename Ops::D;

    std::function<T()> getter;
    std::function<void(T)> setter;
    T endInput{};
    T start{}, end{};
    D change{};
    double duration = 0;
    // Angle tweens (float only): how the end angle is reached.
    bool isAngle = false;
    RotateMode rotateMode = RotateMode::Fast;

    double LoopDuration() const override { return duration; }

    void From(bool rel) override {
        if (startedUp_ || everUpdated_ || killed_ || nested_) {
            Log::Warning("Tween: From() on a tween that already started; ignored");
            return;
        }
        if (TargetGone()) {
            KillSilently();
            return;
        }
        const T current = getter();
        const T from = rel ? Ops::Add(current, endInput) : endInput;
        start = from;
        end = current;
        if constexpr (std::is_same_v<T, float>) {
            if (isAngle && rotateMode == RotateMode::Fast) end = from + Mathf::DeltaAngle(from, current);
        }
        change = Ops::Sub(end, start);
        startedUp_ = true;
        setter(snapping ? Ops::Snap(start) : start);
    }

    void ReleaseResources() override {
        TweenCore::ReleaseResources();
        getter = nullptr;
        setter = nullptr;
    }

  protected:
    bool Startup() override {
        start = getter();
        end = relative ? Ops::Add(start, endInput) : endInput;
        if constexpr (std::is_same_v<T, float>) {
            if (isAngle) {
                switch (rotateMode) {
                    case RotateMode::Fast:
                        end = start + Mathf::DeltaAngle(start, relative ? start + endInput : endInput);
                        break;
                    case RotateMode::FastBeyond360:
                        break;
                    case RotateMode::WorldAxisAdd:
                    case RotateMode::LocalAxisAdd:
                        end = start + endInput;
                        break;
                }
            }
        }
        change = Ops::Sub(end, start);
        return true;
    }
    void Write(float e, double inc) {
        const T v = Ops::At(start, change, inc + static_cast<double>(e));
        setter(snapping ? Ops::Snap(v) : v);
    }
    bool ApplyAt(double loopPos, int loopIndex, double parentRuns, bool, const Guard&) override {
        if (TargetGone()) {
            KillSilently();
            return false;
        }
        Write(EaseAt(ProgressAt(loopPos, loopIndex)), Increments(parentRuns, loopIndex));
        return true;
    }
    bool RewindValues(double parentRuns, const Guard&) override {
        if (!startedUp_) return true;
        if (TargetGone()) {
            KillSilently();
            return false;
        }
        Write(EaseAt(0.0f), Increments(parentRuns, 0));
        return true;
    }
};

// Shakes and punches: an offset path around the value at the start.
class PathTweener : public TweenCore {
  public:
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    std::function<OffsetPath()> makePath;  // drawn when the tween starts
    OffsetPath path;
    Vector3 start{};
    double duration = 0;

    double LoopDuration() const override { return duration; }
    void ReleaseResources() override {
        TweenCore::ReleaseResources();
        getter = nullptr;
        setter = nullptr;
        makePath = nullptr;
    }

  protected:
    bool Startup() override {
        start = getter();
        path = makePath ? makePath() : OffsetPath{};
        return true;
    }
    void Write(float e) {
        const Vector3 v = start + path.Evaluate(e);
        setter(snapping ? ValueOps<Vector3>::Snap(v) : v);
    }
    bool ApplyAt(double loopPos, int loopIndex, double, bool, const Guard&) override {
        if (TargetGone()) {
            KillSilently();
            return false;
        }
        Write(EaseAt(ProgressAt(loopPos, loopIndex)));
        return true;
    }
    bool RewindValues(double, const Guard&) override {
        if (!startedUp_) return true;
        if (TargetGone()) {
            KillSilently();
            return false;
        }
        setter(start);
        return true;
    }
};

// Jumps: a straight move to the end with numJumps parabolic hops of height power along y.
class JumpTweener : public TweenCore {
  public:
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    Vector3 endInput{}, start{}, end{};
    float power = 0;
    int jumps = 1;
    double duration = 0;

    double LoopDuration() const override { return duration; }
    void ReleaseResources() override {
        TweenCore::ReleaseResources();
        getter = nullptr;
        setter = nullptr;
    }

  protected:
    bool Startup() override {
        start = getter();
        end = relative ? start + endInput : endInput;
        return true;
    }
    void Write(float e, double inc) {
        const float p = Mathf::Clamp01(e);
        const float s = p * static_cast<float>(jumps);
        const int k = std::min(jumps - 1, static_cast<int>(s));
        const float f = s - static_cast<float>(k);
        const float hop = 4.0f * f * (1.0f - f);
        const Vector3 change = end - start;
        Vector3 v = start + change * static_cast<float>(inc + e);
        v.y += power * hop;
        setter(snapping ? ValueOps<Vector3>::Snap(v) : v);
    }
    bool ApplyAt(double loopPos, int loopIndex, double parentRuns, bool, const Guard&) override {
        if (TargetGone()) {
            KillSilently();
            return false;
        }
        Write(EaseAt(ProgressAt(loopPos, loopIndex)), Increments(parentRuns, loopIndex));
        return true;
    }
    bool RewindValues(double parentRuns, const Guard&) override {
        if (!startedUp_) return true;
        if (TargetGone()) {
            KillSilently();
            return false;
        }
        Write(0.0f, Increments(parentRuns, 0));
        return true;
    }
};

// A stretch of time with no value (delayed calls).
class IntervalTweener : public TweenCore {
  public:
    double duration = 0;
    double LoopDuration() const override { return duration; }

  protected:
    bool ApplyAt(double, int, double, bool, const Guard&) override { return true; }
    bool RewindValues(double, const Guard&) override { return true; }
};

// ---------------------------------------------------------------------------------------------

class SequenceCore : public TweenCore {
  public:
    struct Entry {
        double at = 0;
        std::shared_ptr<TweenCore> child;  // null for a callback
        CallbackPtr fn;
    };

    double LoopDuration() const override { return duration_; }
    void ReleaseResources() override;
    SequenceCore* AsSequence() override { return this; }

    // Building (before the sequence first runs).
    void Insert(double at, const std::shared_ptr<TweenCore>& child, const char* what);
    void Append(const std::shared_ptr<TweenCore>& child) { Insert(duration_, child, "Append"); }
    void Join(const std::shared_ptr<TweenCore>& child) { Insert(lastInsertAt_, child, "Join"); }
    void Prepend(const std::shared_ptr<TweenCore>& child);
    void AppendInterval(double d);
    void PrependInterval(double d);
    void InsertCallback(double at, TweenCallback fn);
    void AppendCallback(TweenCallback fn) { InsertCallback(duration_, std::move(fn)); }
    void PrependCallback(TweenCallback fn);

    const std::vector<Entry>& entries() const { return entries_; }
    // Kills every child (at any depth) whose target is `t`; returns how many.
    int KillChildrenOf(const Object* t, bool complete);

  protected:
    bool Startup() override;
    bool ApplyAt(double loopPos, int loopIndex, double parentRuns, bool callbacks, const Guard& g) override;
    bool RewindValues(double parentRuns, const Guard& g) override;
    bool PrepareNextLoop(int loopIndex, double parentRuns, const Guard& g) override;
    bool PrepareLoopBackward(int loopIndex, double parentRuns, const Guard& g) override;
    void KillChildren(bool fire) override;

  private:
    bool CanBuild(const char* what) const;
    bool Adopt(const std::shared_ptr<TweenCore>& child, const char* what);
    bool DriveChildren(double t, double inc, bool callbacks, const Guard& g);
    bool Step(double t, double inc, bool callbacks, bool forward, const Guard& g);
    void Shift(double by);

    std::vector<Entry> entries_;
    std::vector<double> bounds_;  // sorted start, delay-end and end times of children and callbacks
    double duration_ = 0;
    double lastInsertAt_ = 0;
    double lastT_ = -1;  // last applied internal time; -1 = before the start
    double lastInc_ = 0;
};

}  // namespace engine::detail
