#pragma once
// Designer curves: keyframes (time, value, in and out tangent) joined by cubic Hermite
// segments, held at the first and last value outside the keys. A curve serves as a tween
// ease (progress 0..1 is mapped onto 0..the last key's time) and on its own (Evaluate).
//
// Scene data:
//   {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]}
// or the short form, an array of keys, each an object as above or [time, value] /
// [time, value, inTangent, outTangent]. A tangent left out is set from the neighbouring keys,
// so [[0, 0], [1, 1]] is a straight line. Keys are kept sorted by time.
#include <vector>

#include "platform/Fields.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    Keyframe() = default;
    Keyframe(float t, float v, float in = 0, float out = 0)
        : time(t), value(v), inTangent(in), outTangent(out) {}
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);

    // The value at time t; 0 for a curve without keys.
    float Evaluate(float t) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    const Keyframe& operator[](int i) const { return keys_[static_cast<std::size_t>(i)]; }
    // Inserts a key in time order; returns its index.
    int AddKey(const Keyframe& k);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int index);
    void set_keys(std::vector<Keyframe> keys);

    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    bool operator==(const AnimationCurve&) const = default;

  private:
    std::vector<Keyframe> keys_;
};

template <>
struct FieldIO<AnimationCurve> {
    static void read(const Json& j, AnimationCurve& v, LoadContext& c, const char* n);
    static Json write(const AnimationCurve& v, LoadContext&);
};

}  // namespace engine
