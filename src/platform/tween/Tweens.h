#pragma once
// The tween engine's loop service: makes tweens and sequences, runs them every frame in the
// engine's tween phase (after routines, before LateUpdate), each on game time (default; stops
// at time scale 0) or on real time (SetRealtime), and finds them by target.
//
//   Tweens::DOMove(transform(), {0, 2, 0}, 0.4f)->SetEase(Ease::OutBack)->OnComplete([this] { Done(); })
//       ->SetLink(this);
//   Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 1.5f);
//
// Tweens start (take their start values) on their first update after any delay, in the frame
// they were made when made before the tween phase; tweens made during the tween phase (in a
// callback) start on the next frame. A duration of 0 or less completes on the first update,
// whatever the clock. A tween on a target (the shortcuts set it) checks that the target still
// lives before every write: a destroyed target stops the tween at once, without callbacks; a
// sequence holding such a tween goes on with its other children.
// Shortcuts for interface, sprite and audio components are in TweenShortcuts.h.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/tween/Tween.h"

namespace engine {

class Transform;
class Animator;

namespace detail {
class TweenCore;
}

class Tweens : public EngineModule {
  public:
    explicit Tweens(Engine&);
    ~Tweens() override;
    // The module of the running engine (made on first use).
    static Tweens& Get();

    // Settings for tweens made from now on.
    Ease defaultEase = Ease::OutQuad;  // sequences and delayed calls default to linear
    bool defaultAutoKill = true;
    bool defaultRealtime = false;

    // ---- value tweens through a getter and a setter (float, double, int, long, long long,
    // Vector2, Vector3, Color; the type is the getter's).
    template <class G, class S, class E>
    static Tween To(G&& getter, S&& setter, const E& endValue, float duration) {
        using T = std::decay_t<std::invoke_result_t<G&>>;
        return MakeTo<T>(std::function<T()>(std::forward<G>(getter)),
                         std::function<void(T)>(std::forward<S>(setter)), T(endValue), duration);
    }
    template <class T>
    static Tween MakeTo(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration);

    // An empty sequence, ready to be filled.
    static engine::Sequence Sequence();
    // Calls fn after delay seconds (of real time when realtime is set). Kill(true) calls it at once.
    static Tween DelayedCall(float delay, TweenCallback fn, bool realtime = false);

    // ---- transforms (the transform is the target)
    static Tween DOMove(Transform* t, Vector3 to, float duration, bool snapping = false);
    static Tween DOMoveX(Transform* t, float to, float duration, bool snapping = false);
    static Tween DOMoveY(Transform* t, float to, float duration, bool snapping = false);
    static Tween DOMoveZ(Transform* t, float to, float duration, bool snapping = false);
    static Tween DOLocalMove(Transform* t, Vector3 to, float duration, bool snapping = false);
    static Tween DOLocalMoveX(Transform* t, float to, float duration, bool snapping = false);
    static Tween DOLocalMoveY(Transform* t, float to, float duration, bool snapping = false);
    static Tween DOLocalMoveZ(Transform* t, float to, float duration, bool snapping = false);
    static Tween DOScale(Transform* t, Vector3 to, float duration);
    static Tween DOScale(Transform* t, float to, float duration);  // all three axes
    static Tween DOScaleX(Transform* t, float to, float duration);
    static Tween DOScaleY(Transform* t, float to, float duration);
    static Tween DOScaleZ(Transform* t, float to, float duration);
    // Rotation about z in degrees (world angle; the Local forms use the local angle). A vector
    // gives its z.
    static Tween DORotate(Transform* t, float zDegrees, float duration, RotateMode mode = RotateMode::Fast);
    static Tween DORotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween DOLocalRotate(Transform* t, float zDegrees, float duration,
                               RotateMode mode = RotateMode::Fast);
    static Tween DOLocalRotate(Transform* t, Vector3 euler, float duration,
                               RotateMode mode = RotateMode::Fast);

    // Punches swing around the current value and come back to it (local position, scale,
    // local angle). vibrato: swings per second; elasticity 0..1: how far the back swings go.
    static Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                 float elasticity = 1, bool snapping = false);
    static Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                              float elasticity = 1);
    static Tween DOPunchRotation(Transform* t, float punchDegrees, float duration, int vibrato = 10,
                                 float elasticity = 1);
    // Shakes of the local position, local angle (degrees) and scale. randomness 0..180:
    // deviation of each new direction; fadeOut: the shake shrinks to nothing at its end.
    static Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                 float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween DOShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                                 float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween DOShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10,
                                 float randomness = 90, bool fadeOut = true);
    static Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);
    static Tween DOShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);
    // A move to `to` in numJumps hops of height jumpPower (negative hops go down). Linear by
    // default: the hops themselves are parabolas.
    static Tween DOJump(Transform* t, Vector3 to, float jumpPower, int numJumps, float duration,
                        bool snapping = false);
    static Tween DOLocalJump(Transform* t, Vector3 to, float jumpPower, int numJumps, float duration,
                             bool snapping = false);

    // ---- by target (tweens whose target is `target`, also inside sequences for Kill).
    // Returns how many tweens were affected.
    static int Kill(const Object* target, bool complete = false);
    static int Complete(const Object* target);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    static int Restart(const Object* target);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target, bool alsoCheckIfPlaying = false);
    // Running top-level tweens and sequences.
    int activeCount() const;
    int playingCount() const;

    // ---- engine loop
    void OnTweens(float dt, float unscaledDt) override;

    // ---- internal
    void Register(const std::shared_ptr<detail::TweenCore>& t, bool sequenceLike);
    void AddAnimator(Animator* a);
    void RemoveAnimator(Animator* a);

  private:
    template <class F>
    int ForEachTopLevel(F&& fn);
    void Compact();

    std::vector<std::shared_ptr<detail::TweenCore>> active_;
    std::vector<std::shared_ptr<detail::TweenCore>> pending_;  // made during the tween phase
    std::vector<Animator*> animators_;                         // null = removed
    bool updating_ = false;
};

}  // namespace engine
