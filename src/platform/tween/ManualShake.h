#pragma once
// A shake that its owner advances by hand (the gameplay camera's endless framing shake): it
// gives the offset from the rest point for the time passed so far and never touches an object.
//
//   ManualShake shake;
//   shake.SetLoops(-1).SetEase(Ease::InOutSine);
//   shake.Start(1.0f, {0.3f, 0.3f, 0}, 0, 50, false);
//   Vector3 offset = shake.Advance(Time::deltaTime());
//
// The path is drawn once at Start (from engine::Random); each loop replays it. Loops: 1 by
// default, -1 endless.
#include <memory>

#include "platform/Math.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/ShakePath.h"

namespace engine {

class ManualShake {
  public:
    void Start(float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
               bool fadeOut = true);
    void Start(float duration, float strength, int vibrato = 10, float randomness = 90, bool fadeOut = true) {
        Start(duration, Vector3{strength, strength, 0}, vibrato, randomness, fadeOut);
    }
    ManualShake& SetLoops(int loops);
    ManualShake& SetEase(Ease e);
    ManualShake& SetEase(const AnimationCurve& curve);

    // Moves the shake on by dt seconds and returns the offset from the rest point (zero once
    // it has ended or before it starts).
    Vector3 Advance(float dt);
    Vector3 offset() const { return offset_; }
    bool isPlaying() const { return playing_; }
    float elapsed() const { return static_cast<float>(time_); }
    // Stops at once; the offset goes back to zero.
    void Stop();

  private:
    Vector3 OffsetAt(double t) const;

    detail::OffsetPath path_;
    double duration_ = 0;
    double time_ = 0;
    int loops_ = 1;
    Ease ease_ = Ease::OutQuad;
    std::shared_ptr<const AnimationCurve> curve_;
    Vector3 offset_{};
    bool playing_ = false;
};

}  // namespace engine
