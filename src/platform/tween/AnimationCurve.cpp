/*
 * Evaluates keyframe curves and converts them to and from JSON. Everything rests on the keys being
 * sorted by time: set_keys sorts, AddKey inserts in place, and Evaluate searches by halves. When
 * reading, left-out tangents are first marked with NaN, then the keys are sorted, and last the
 * marks are replaced by slopes between neighbours.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    set_keys(std::move(keys));
}

void AnimationCurve::set_keys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    // Stable, so keys with equal times keep their given order and can form a jump. With (0, 0),
    // (1, 0), (1, 5), (2, 5) the curve reads 5 from time 1 on.
    std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero. The outer tangents stay 0 because Evaluate holds the end
    // values and does not use them.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // Flat tangents at both ends give a slow start and stop: from 0 to 1, a quarter of the way in
    // time reads 0.15625.
    return AnimationCurve({Keyframe(t0, v0, 0, 0), Keyframe(t1, v1, 0, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({Keyframe(t0, v, 0, 0), Keyframe(t1, v, 0, 0)});
}

int AnimationCurve::AddKey(const Keyframe& k) {
    // Places the key after those with the same time, the same order a stable sort would give.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), k, ByTime);
    it = keys_.insert(it, k);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    // An index out of range is ignored.
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1 || !(t > keys_.front().time)) return keys_.front().value;  // NaN reads the start
    if (t >= keys_.back().time) return keys_.back().value;
    // First key after t; t lies strictly inside (keys_[i-1].time, keys_[i].time].
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float x, const Keyframe& k) { return x < k.time; });
    // Both neighbours exist: t is past the first key and before the last, so the search stops
    // neither at the beginning nor at the end.
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float dt = b.time - a.time;
    if (!(dt > 0.0f)) return b.value;
    // An infinite tangent holds the value until the next key (a stepped curve).
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    // Tangents are slopes per unit of time, so they are multiplied by dt to fit s, which runs
    // 0..1. Keys (0, 0) and (2, 4) with slopes of 2 give at t = 1: 0.5 + 2 - 0.5 = 2.
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// ---- scene data ----

namespace {

// Marks a tangent as left out. ReadNumber refuses values that are not finite, so scene data cannot
// produce the mark itself.
constexpr float kAuto = std::numeric_limits<float>::quiet_NaN();

float ReadNumber(const Json& j, const char* what) {
    if (!j.is_number()) throw std::runtime_error(std::string("a curve key's ") + what + " must be a number");
    const double d = j.get<double>();
    if (!std::isfinite(d)) throw std::runtime_error(std::string("a curve key's ") + what + " must be finite");
    return static_cast<float>(d);
}

Keyframe ReadKey(const Json& j) {
    Keyframe k(0, 0, kAuto, kAuto);
    if (j.is_array()) {
        if (j.size() != 2 && j.size() != 4)
            throw std::runtime_error("a curve key is [time, value] or [time, value, in, out]");
        k.time = ReadNumber(j[0], "time");
        k.value = ReadNumber(j[1], "value");
        if (j.size() == 4) {
            k.inTangent = ReadNumber(j[2], "inTangent");
            k.outTangent = ReadNumber(j[3], "outTangent");
        }
        return k;
    }
    if (!j.is_object() || !j.contains("time") || !j.contains("value"))
        throw std::runtime_error("a curve key needs \"time\" and \"value\"");
    k.time = ReadNumber(j["time"], "time");
    k.value = ReadNumber(j["value"], "value");
    if (j.contains("inTangent")) k.inTangent = ReadNumber(j["inTangent"], "inTangent");
    if (j.contains("outTangent")) k.outTangent = ReadNumber(j["outTangent"], "outTangent");
    return k;
}

// Tangents left out follow the neighbours: the slope from the previous to the next key (the
// adjacent segment's slope at the ends).
void ResolveAutoTangents(std::vector<Keyframe>& keys) {
    auto slope = [](const Keyframe& a, const Keyframe& b) {
        const float dt = b.time - a.time;
        return dt > 0 ? (b.value - a.value) / dt : 0.0f;
    };
    const std::size_t n = keys.size();
    // Keys (0, 0), (1, 1), (3, 1) get slopes 1, 1/3 and 0. A lone key gets 0.
    for (std::size_t i = 0; i < n; ++i) {
        float s = 0;
        if (n >= 2) {
            if (i == 0)
                s = slope(keys[0], keys[1]);
            else if (i == n - 1)
                s = slope(keys[n - 2], keys[n - 1]);
            else
                s = slope(keys[i - 1], keys[i + 1]);
        }
        // The two sides are tested apart, so a key with one tangent given keeps it and has the
        // other filled in.
        if (std::isnan(keys[i].inTangent)) keys[i].inTangent = s;
        if (std::isnan(keys[i].outTangent)) keys[i].outTangent = s;
    }
}

}  // namespace

void FieldIO<AnimationCurve>::read(const Json& j, AnimationCurve& v, LoadContext&, const char*) {
    const Json* arr = &j;
    if (j.is_object()) {
        if (!j.contains("keys")) throw std::runtime_error("a curve needs \"keys\"");
        arr = &j["keys"];
    }
    if (!arr->is_array()) detail::ThrowType("a curve (an array of keys)", j);
    std::vector<Keyframe> keys;
    keys.reserve(arr->size());
    for (const Json& k : *arr) keys.push_back(ReadKey(k));
    // Must come before the tangents are resolved, since neighbours are taken by position in the
    // list. The target curve is assigned last, so an error in a key leaves it unchanged.
    std::stable_sort(keys.begin(), keys.end(), ByTime);
    ResolveAutoTangents(keys);
    v.set_keys(std::move(keys));
}

Json FieldIO<AnimationCurve>::write(const AnimationCurve& v, LoadContext&) {
    Json keys = Json::array();
    for (const Keyframe& k : v.keys()) {
        // JSON has no infinity or NaN, and ReadNumber would refuse them, so such tangents are
        // written as 0.
        auto finite = [](float x) { return std::isfinite(x) ? x : 0.0f; };
        keys.push_back({{"time", k.time},
                        {"value", k.value},
                        {"inTangent", finite(k.inTangent)},
                        {"outTangent", finite(k.outTangent)}});
    }
    return Json{{"keys", keys}};
}

}  // namespace engine
