#pragma once
// Tween and Sequence: handles of running tweens.
//
// A handle is cheap to copy and always safe to use: once its tween has completed (and was
// auto-killed) or was killed, IsActive() is false and every call on it does nothing. Tweens
// are made by the Tweens module (Tweens::To, Tweens::DOMove, Tweens::Sequence, ...) and set up
// fluently, with -> or .:
//
//   Tween t = Tweens::DOMove(tr, {3, 0, 0}, 0.5f)->SetEase(Ease::OutCubic)->OnComplete([] { ... });
//   Sequence s = Tweens::Sequence();
//   s.Append(Tweens::DOScale(tr, 1.2f, 0.1f)).AppendInterval(0.2f).AppendCallback([] { ... });
//
// Settings that shape the timeline (delay, loops) are fixed once the tween has started or has
// been put into a sequence; tweens inside a sequence follow the sequence's clock and are
// driven by it (their own Play/Pause/Restart/Complete do nothing; Kill removes them from it).
// Callbacks run in this order when a tween ends: OnUpdate, OnStepComplete, OnComplete, OnKill.
#include <functional>
#include <memory>

#include "platform/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/ui/NamedEnum.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation reaches its end angle (degrees about z).
enum class RotateMode {
    Fast,           // the shortest way to the end angle
    FastBeyond360,  // the angle value itself, passing full turns (0 to -420 turns more than once)
    WorldAxisAdd,   // turn by the given angle
    LocalAxisAdd,   // turn by the given angle
};

ENGINE_ENUM_NAMES(LoopType, {"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo},
                  {"Incremental", LoopType::Incremental});
ENGINE_ENUM_NAMES(RotateMode, {"Fast", RotateMode::Fast}, {"FastBeyond360", RotateMode::FastBeyond360},
                  {"WorldAxisAdd", RotateMode::WorldAxisAdd}, {"LocalAxisAdd", RotateMode::LocalAxisAdd});

using TweenCallback = std::function<void()>;

namespace detail {
class TweenCore;
}

// The part of a handle shared by tweens and sequences.
class TweenHandle {
  public:
    bool IsActive() const;   // not killed (a completed tween with auto-kill off stays active)
    bool IsPlaying() const;  // active, not paused, not complete
    bool IsComplete() const;
    bool IsNested() const;  // held by a sequence
    // Duration without the delay; +infinity for endless loops.
    float Duration(bool includeLoops = true) const;
    // Time played since the delay ended.
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    float Delay() const;
    float ElapsedDelay() const;
    int CompletedLoops() const;
    int Loops() const;
    const Object* target() const;

    void Play();
    void Pause();
    void TogglePause();
    // Back to the start values (written at once) and playing again.
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind(bool includeDelay = true);
    // To the end values at once, with the end callbacks. Endless loops cannot complete.
    void Complete();
    void Kill(bool complete = false);
    // Jumps to a position (seconds after the delay, over all loops) without callbacks.
    void Goto(float position, bool andPlay = false);
    // Advances a tween set to manual update by dt seconds.
    void ManualUpdate(float dt);

    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenHandle& o) const { return core_ == o.core_; }
    bool empty() const { return !core_; }
    void reset() { core_.reset(); }
    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

  protected:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> c) : core_(std::move(c)) {}

    void setEase(Ease e);
    void setEase(Ease e, float flashesOrOvershoot, float power);
    void setEaseCurve(AnimationCurve curve);
    void setDelay(float seconds);
    void setLoops(int loops, LoopType type);
    void setRealtime(bool on);
    void setManual(bool on);
    void setAutoKill(bool on);
    void setTarget(const Object* t);
    void setLink(const Object* owner);
    void setRelative(bool on);
    void setSnapping(bool on);
    enum class Cb { Start, Update, StepComplete, Complete, Kill };
    void setCallback(Cb which, TweenCallback fn);

    std::shared_ptr<detail::TweenCore> core_;
};

template <class Self>
class TweenApi : public TweenHandle {
  public:
    Self& SetEase(Ease e) { return setEase(e), self(); }
    // Flash eases: number of flashes and power (-1..1); other eases ignore the two values.
    Self& SetEase(Ease e, float flashes, float power) { return setEase(e, flashes, power), self(); }
    // A designer curve as the ease (the progress 0..1 maps onto 0..the curve's last key time).
    Self& SetEase(const AnimationCurve& curve) { return setEaseCurve(curve), self(); }
    Self& SetDelay(float seconds) { return setDelay(seconds), self(); }
    // loops: -1 for endless.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return setLoops(loops, type), self(); }
    // Real time ignores the time scale (keeps moving while the game is paused).
    Self& SetRealtime(bool on = true) { return setRealtime(on), self(); }
    // Not advanced by the engine; the owner calls ManualUpdate.
    Self& SetManualUpdate(bool on = true) { return setManual(on), self(); }
    // Off: the tween stays (complete, restartable) after its end until killed.
    Self& SetAutoKill(bool on = true) { return setAutoKill(on), self(); }
    // The object the tween works on: checked before every write (a destroyed target stops the
    // tween without callbacks) and matched by Tweens::Kill(target).
    Self& SetTarget(const Object* t) { return setTarget(t), self(); }
    // An owner whose destruction stops the tween without callbacks (e.g. the component whose
    // members the callbacks use).
    Self& SetLink(const Object* owner) { return setLink(owner), self(); }
    // The end value is relative to the start value.
    Self& SetRelative(bool on = true) { return setRelative(on), self(); }
    // Values round to whole units.
    Self& SetSnapping(bool on = true) { return setSnapping(on), self(); }

    Self& OnStart(TweenCallback fn) { return setCallback(Cb::Start, std::move(fn)), self(); }
    Self& OnUpdate(TweenCallback fn) { return setCallback(Cb::Update, std::move(fn)), self(); }
    Self& OnStepComplete(TweenCallback fn) { return setCallback(Cb::StepComplete, std::move(fn)), self(); }
    Self& OnComplete(TweenCallback fn) { return setCallback(Cb::Complete, std::move(fn)), self(); }
    Self& OnKill(TweenCallback fn) { return setCallback(Cb::Kill, std::move(fn)), self(); }

    Self* operator->() { return &self(); }
    const Self* operator->() const { return static_cast<const Self*>(this); }

  protected:
    TweenApi() = default;
    explicit TweenApi(std::shared_ptr<detail::TweenCore> c) : TweenHandle(std::move(c)) {}

  private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenApi<Tween> {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> c) : TweenApi(std::move(c)) {}

    // Plays from the given end value to the current value instead: takes the current value
    // now, writes the given one at once. relative: from current + the given value.
    Tween& From(bool relative = false);
};

class Sequence : public TweenApi<Sequence> {
  public:
    Sequence() = default;
    // c must be a sequence made by Tweens::Sequence().
    explicit Sequence(std::shared_ptr<detail::TweenCore> c) : TweenApi(std::move(c)) {}

    // Children are tweens or sequences that have not run yet and belong to no sequence.
    Sequence& Append(const TweenHandle& t);
    // At the start time of the child added last.
    Sequence& Join(const TweenHandle& t);
    Sequence& Insert(float at, const TweenHandle& t);
    // At the start; everything else moves later by the child's length.
    Sequence& Prepend(const TweenHandle& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    // Callbacks run when the sequence's time passes them going forward.
    Sequence& AppendCallback(TweenCallback fn);
    Sequence& InsertCallback(float at, TweenCallback fn);
    Sequence& PrependCallback(TweenCallback fn);

    operator Tween() const { return Tween(core_); }
};

}  // namespace engine
