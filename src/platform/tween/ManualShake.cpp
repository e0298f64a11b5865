/*
 * Plays a prebuilt shake path against a clock that only Advance moves. Start builds the path and
 * resets the clock; each Advance then eases the position within the current loop and looks up the
 * offset there. Reaching the last loop's end, or Stop, zeroes the offset.
 */
#include "platform/tween/ManualShake.h"

#include <cmath>

namespace engine {

void ManualShake::Start(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    duration_ = std::isfinite(duration) && duration > 0 ? duration : 0.0;
    path_ = detail::MakeShakePath(static_cast<float>(duration_), strength, vibrato, randomness, fadeOut);
    time_ = 0;
    offset_ = {};
    playing_ = duration_ > 0;
}

ManualShake& ManualShake::SetLoops(int loops) {
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    return *this;
}

ManualShake& ManualShake::SetEase(Ease e) {
    ease_ = e;
    // A stored curve wins over ease_ in OffsetAt, so it must go.
    curve_.reset();
    return *this;
}

ManualShake& ManualShake::SetEase(const AnimationCurve& curve) {
    if (!curve.empty()) curve_ = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

// Needs duration_ above 0, which playing_ guarantees. With duration 2, t = 5 gives loopPos 1 and u
// = 0.5.
Vector3 ManualShake::OffsetAt(double t) const {
    const double loopPos = t - std::floor(t / duration_) * duration_;
    const float u = static_cast<float>(loopPos / duration_);
    float e;
    if (curve_) {
        const float span = curve_->endTime();
        // Stretches u over the curve's own time span.
        e = curve_->Evaluate(span > 0 ? u * span : u);
    } else {
        e = Easing::Evaluate(ease_, u);
    }
    return path_.Evaluate(e);
}

Vector3 ManualShake::Advance(float dt) {
    if (!playing_) return offset_;
    if (std::isfinite(dt) && dt > 0) time_ += dt;
    if (loops_ > 0 && time_ >= duration_ * loops_) {
        time_ = duration_ * loops_;
        playing_ = false;
        offset_ = {};
        return offset_;
    }
    if (loops_ < 0 && time_ >= duration_)
        time_ = std::fmod(time_, duration_);  // keeps endless shakes precise
    offset_ = OffsetAt(time_);
    return offset_;
}

void ManualShake::Stop() {
    playing_ = false;
    offset_ = {};
}

}  // namespace engine
