/*
 * Builds the waypoint lists for shakes and punches and turns a progress value into an offset along
 * them. The three makers share one plan: SegmentCount fixes the number of waypoints, a loop fills
 * all but the last, scaled by Decay, and the last is set to zero. Random draws happen only while a
 * path is built, so Evaluate gives the same offset for the same progress.
 */
#include "platform/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"

namespace engine::detail {

namespace {

// At least two waypoints, one swing and the rest point; this also keeps the divisor n - 1 in Decay
// above zero.
int SegmentCount(float duration, int vibrato) {
    const float n = static_cast<float>(std::max(0, vibrato)) * std::max(0.0f, duration);
    // Bounded so a silly vibrato cannot allocate without end.
    return std::clamp(static_cast<int>(n), 2, 10000);
}

// With n = 5 and fadeOut, waypoints 0 to 3 get 1, 0.75, 0.5 and 0.25.
float Decay(int i, int n, bool fadeOut) {
    // Waypoint i of n (the last, index n-1, is the rest point).
    return fadeOut ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 1.0f;
}

float NextAngle(float previous, float randomness) {
    return previous + 180.0f + Random::Range(-randomness, randomness);
}

}  // namespace

Vector3 OffsetPath::Evaluate(float p) const {
    if (points.empty()) return {};
    p = std::clamp(std::isfinite(p) ? p : 0.0f, 0.0f, 1.0f);
    const int n = static_cast<int>(points.size());
    // With 4 points and p = 0.6, s is 2.4: the result lies 0.4 of the way from points[1] to
    // points[2].
    const float s = p * static_cast<float>(n);
    // At p = 1, s equals n, one past the last index; the cap keeps k on the last point with f = 1.
    const int k = std::min(n - 1, static_cast<int>(s));
    const float f = s - static_cast<float>(k);
    const Vector3 from = k == 0 ? Vector3{} : points[static_cast<std::size_t>(k - 1)];
    return Vector3::LerpUnclamped(from, points[static_cast<std::size_t>(k)], f);
}

OffsetPath MakeShakePath(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    OffsetPath path;
    const int n = SegmentCount(duration, vibrato);
    // A turn of 180 degrees either way already covers every direction. NaN or infinity counts as
    // 0, a strict back and forth.
    randomness = std::clamp(std::isfinite(randomness) ? randomness : 0.0f, 0.0f, 180.0f);
    path.points.resize(static_cast<std::size_t>(n));
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < n - 1; ++i) {
        if (i > 0) angle = NextAngle(angle, randomness);
        const float d = Decay(i, n, fadeOut);
        const float r = angle * Mathf::Deg2Rad;
        path.points[static_cast<std::size_t>(i)] = {std::cos(r) * strength.x * d,
                                                    std::sin(r) * strength.y * d,
                                                    strength.z * d * Random::Range(-1.0f, 1.0f)};
    }
    path.points.back() = {};
    return path;
}

OffsetPath MakeAngleShakePath(float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    OffsetPath path;
    const int n = SegmentCount(duration, vibrato);
    randomness = std::clamp(std::isfinite(randomness) ? randomness : 0.0f, 0.0f, 180.0f);
    path.points.resize(static_cast<std::size_t>(n));
    // Start along the axis (full swing) to one side or the other; each next swing heads back
    // through the rest angle, its size varied by the random turn of the direction.
    float angle = Random::value() < 0.5f ? 0.0f : 180.0f;
    for (int i = 0; i < n - 1; ++i) {
        if (i > 0) angle = NextAngle(angle, randomness);
        const float d = Decay(i, n, fadeOut);
        path.points[static_cast<std::size_t>(i)] = {0, 0, std::cos(angle * Mathf::Deg2Rad) * strength * d};
    }
    path.points.back() = {};
    return path;
}

OffsetPath MakePunchPath(float duration, Vector3 punch, int vibrato, float elasticity) {
    OffsetPath path;
    const int n = SegmentCount(duration, vibrato);
    elasticity = std::clamp(std::isfinite(elasticity) ? elasticity : 1.0f, 0.0f, 1.0f);
    path.points.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n - 1; ++i) {
        const float d = Decay(i, n, true);
        // With elasticity 0.5 and n = 5 the factors d * side are 1, -0.375, 0.5 and -0.125.
        const float side = (i % 2 == 0) ? 1.0f : -elasticity;
        path.points[static_cast<std::size_t>(i)] = punch * (d * side);
    }
    path.points.back() = {};
    return path;
}

}  // namespace engine::detail
