/*
 * Supplies float-based value types and scalar helpers that are plain data, with no shared state
 * and no required order of calls. Vector2, Vector3 and Vector4 convert implicitly from one another
 * where a constructor allows it, so a 2D value can be passed where a 3D one is taken and the
 * reverse. Quaternion and Bounds are built on Vector3, Rect on Vector2. The angle, repeat and
 * interpolation helpers in Mathf are layered on its Clamp and Repeat, so a change to either
 * reaches most of them. Angles are in degrees at the interfaces and turned into radians just
 * around the trigonometric calls.
 */
#pragma once
// Small 2D/3D math vocabulary used by every component: vectors, colours, a z-rotation
// quaternion view, rectangles and the usual scalar helpers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Declared early because Vector2 has a constructor taking a Vector3 by reference, while Vector3 in
// turn needs the complete Vector2.
struct Vector3;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Implicit on purpose of use: a Vector3 passes straight into any Vector2 parameter, and
    // converting the result back gives z = 0, not the old z.
    constexpr Vector2(const Vector3& v);  // drops z

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares the components exactly, with no tolerance, so values that went through arithmetic
    // may differ in the last bit.
    constexpr bool operator==(const Vector2& o) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Vectors of length 1e-5 or less give the zero vector, which avoids dividing by zero; callers
    // can therefore not count on a result of length 1.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // t is held to 0..1, so t = 1.5 gives b. LerpUnclamped below carries on past the ends instead:
    // from 0 to 10 at t = 1.5 it gives 15.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Steps at most maxDelta along the straight line and lands exactly on the target when it is in
    // reach. From (0,0) to (3,4) with maxDelta 2 the distance is 5, so the result is (1.2, 1.6).
    static Vector2 MoveTowards(Vector2 cur, Vector2 target, float maxDelta) {
        Vector2 d = target - cur;
        float m = d.magnitude();
        // The m == 0 test matters when maxDelta is negative: the first test then fails, and the
        // division below would be by zero.
        if (m <= maxDelta || m == 0) return target;
        return cur + d / m * maxDelta;
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Signed angle in degrees from a to b.
    static float SignedAngle(Vector2 a, Vector2 b) {
        // The cross product over the dot product gives the tangent of the angle, so the lengths
        // cancel and neither input has to be normalized. Counterclockwise is positive: from (1,0)
        // to (0,1) the cross is 1 and the dot 0, giving +90.
        return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * 57.29577951308232f;
    }
    static float Angle(Vector2 a, Vector2 b) { return std::fabs(SignedAngle(a, b)); }
};
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // A 2D value enters 3D at z = 0, so assigning a Vector2 to a stored position resets its depth.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vector3& o) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    // Depth counts here: (0,0,0) and (3,4,12) are 13 apart, but 5 apart through Vector2::Distance.
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
        Vector3 d = target - cur;
        float m = d.magnitude();
        if (m <= maxDelta || m == 0) return target;
        return cur + d / m * maxDelta;
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
};
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}
// Defined down here because reading v.x and v.y needs the complete Vector3.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

// Four floats, as shader parameters take them.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_ = 0, float w_ = 0) : x(x_), y(y_), z(z_), w(w_) {}
    // w becomes 0, so a caller that needs another w must pass all four components.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0), w(0) {}
    static constexpr Vector4 zero() { return {}; }
    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr bool operator==(const Vector4&) const = default;
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
};

struct Vector2Int {
    int x = 0, y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

struct Color {
    // The default is opaque white rather than zeros, which makes a default Color the neutral
    // factor for the component-wise product below.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled along with the colour, and nothing here clamps to 0..1; use withAlpha to put
    // a chosen alpha back.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color a, Color b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// Rotation about z only, with the quaternion components the game reads.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    static constexpr Quaternion identity() { return {}; }
    // The x and y angles are ignored, so a rotation about those axes is lost.
    static Quaternion Euler(float, float, float zDeg) { return FromAngle(zDeg); }
    static Quaternion FromAngle(float zDeg) {
        float h = zDeg * 0.008726646259971648f;  // half angle in radians
        return {0, 0, std::sin(h), std::cos(h)};
    }
    // Reads the angle back from z and w alone. The result can lie anywhere from -360 to 360, as
    // atan2 spans a full turn before doubling: an input of 450 has a half angle of 225, which
    // atan2 reports as -135, so the angle comes back as -270.
    float angle() const { return 2.0f * std::atan2(z, w) * 57.29577951308232f; }
    Vector3 eulerAngles() const {
        // Brings the angle to the 0..360 range: -270 becomes 90 and -90 becomes 270.
        float a = std::fmod(angle(), 360.0f);
        if (a < 0) a += 360.0f;
        return {0, 0, a};
    }
    // With a single axis, combining rotations is adding their angles, so the order of the operands
    // doesn't matter as it would for general quaternions.
    Quaternion operator*(const Quaternion& o) const { return FromAngle(angle() + o.angle()); }
    // Rotates v counterclockwise about the origin and keeps its z: 90 degrees takes (1,0,0) to
    // (0,1,0), within rounding.
    Vector3 operator*(const Vector3& v) const {
        float r = angle() * 0.017453292519943295f, c = std::cos(r), s = std::sin(r);
        return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
    }
};

// x and y are the low corner, given non-negative width and height; a negative size puts xMax below
// xMin, and Contains then finds no point.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr bool Contains(Vector2 p) const {
        // All four edges are inside, so a point on the border shared by two adjacent rectangles
        // belongs to both.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

// Axis-aligned box in world space (collider and renderer bounds).
struct Bounds {
    // The box is stored as centre and full size; extents are half of that, and min and max are
    // worked out on each call.
    Vector3 center{}, size{};
    constexpr Bounds() = default;
    constexpr Bounds(Vector3 c, Vector3 s) : center(c), size(s) {}
    constexpr Vector3 extents() const { return size * 0.5f; }
    constexpr Vector3 min() const { return center - extents(); }
    constexpr Vector3 max() const { return center + extents(); }
    // Expects lo to be at or below hi on each axis, as the size is their plain difference and
    // would turn negative otherwise.
    constexpr void SetMinMax(Vector3 lo, Vector3 hi) {
        center = (lo + hi) * 0.5f;
        size = hi - lo;
    }
    void Encapsulate(Vector3 p) {
        // Both corners are taken before SetMinMax overwrites centre and size. A box from -1 to 1
        // on x that takes in x = 3 gets centre 1 and size 4. A default box is a point at the
        // origin, so growing one keeps the origin inside.
        Vector3 lo = min(), hi = max();
        SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                  {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
    }
    constexpr bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    constexpr bool Intersects(const Bounds& o) const {
        Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        // Boxes that merely touch count as intersecting. The z ranges must meet as well, so two
        // flat boxes at different depths don't intersect even when they overlap in x and y.
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
};

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal positive float, not the spacing of floats near 1, so it is far too small to
// serve as a general tolerance.
constexpr float Epsilon = std::numeric_limits<float>::min();
constexpr float Infinity = std::numeric_limits<float>::infinity();

// Clamp with defined behaviour when lo > hi: the low bound wins.
constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? (hi < lo ? lo : hi) : v);
}
constexpr int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? (hi < lo ? lo : hi) : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}
constexpr float InverseLerp(float a, float b, float v) {
    // Equal ends give 0 instead of a division by zero. Reversed ends work: a = 20, b = 10, v = 15
    // gives -5 / -10 = 0.5.
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline float Repeat(float t, float length) {
    // floor rather than truncation makes negative input wrap upwards: -30 with length 360 gives
    // 330. The clamp catches rounding that would land just outside the range. length must not be
    // 0.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    // A full cycle is twice the length, up and back down: t = 7 with length 5 stays 7 in the cycle
    // of 10, and 5 - |7 - 5| = 3.
    t = Repeat(t, length * 2);
    return length - std::fabs(t - length);
}
inline float DeltaAngle(float current, float target) {
    // Finds the shortest signed turn. From 350 to 10, -340 wraps to 20; from 10 to 350, 340
    // becomes -20. An exact half turn stays +180.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
inline float LerpAngle(float a, float b, float t) {
    // The result isn't wrapped: halfway from 350 to 10 is 360, not 0.
    return a + DeltaAngle(a, b) * Clamp01(t);
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
constexpr float Sign(float v) {
    // Zero counts as positive, so the result is never 0.
    return v >= 0 ? 1.0f : -1.0f;
}
inline bool Approximately(float a, float b) {
    // The tolerance scales with the larger operand. The tiny Epsilon term lets 0 match 0 under the
    // strict comparison, but 0 and 1e-7 still differ.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Eases in and out with 3t² - 2t³: t = 0.25 becomes 0.15625, so going from 0 to 10 gives
    // 1.5625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// Moves current towards target like a critically damped spring. velocity is both input and output:
// the caller keeps it between steps and passes the same variable each time.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A polynomial approximation of exp(-x), the decay over this step.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits the distance still to cover, which bounds the speed; the target is then shifted to
    // match, and the real one stays in original.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has passed the real target, whichever side it came from; the result is
    // then pinned to it.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = (out - original) / deltaTime;
    }
    return out;
}
inline int RoundToInt(float v) {
    // nearbyint follows the current rounding mode, by default 2.5 to 2 and 3.5 to 4. As in the two
    // conversions below, the value must fit in an int.
    return static_cast<int>(std::nearbyint(v));
}  // halves to even
inline int FloorToInt(float v) {
    // The cast alone would truncate towards zero, turning -1.5 into -1 instead of -2.
    return static_cast<int>(std::floor(v));
}
inline int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
inline bool IsFinite(float v) {
    return std::isfinite(v);
}
}  // namespace Mathf

inline bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
inline bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace engine
