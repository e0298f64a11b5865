/*
 * Produces repeatable random numbers from one generator state shared by the whole program, plus a
 * noise function that stays apart from it. Seeding or restoring replaces that state, and next()
 * advances it. Bounded draws go through below(), value() builds on that, and the float range and
 * the circle points build on value() in turn. Adding, dropping or reordering draws therefore
 * shifts what later callers get for the same seed. PerlinNoise reads only constant tables, so
 * calling it leaves the sequence alone.
 */
#include "platform/Random.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must stay within 1 to 63, since k = 0 would shift by 64, which is undefined.
constexpr std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

Random::State seeded(std::uint64_t seed) {
    Random::State st{};
    // splitmix64 advances the local seed by reference, so the four words come from four different
    // counters. Its mixing is one-to-one, so at most one word can be zero and even seed 0 gives a
    // usable state.
    for (auto& w : st.s) w = splitmix64(seed);
    return st;
}

Random::State g_state = seeded(0);

// xoshiro256**.
std::uint64_t next() {
    auto& s = g_state.s;
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] is overwritten below; the xor steps depend on their order, and changing it
    // gives another sequence.
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

// An unbiased number in [0, n) (Lemire's multiply-and-reject).
std::uint64_t below(std::uint64_t n) {
    unsigned __int128 m = static_cast<unsigned __int128>(next()) * n;
    std::uint64_t low = static_cast<std::uint64_t>(m);
    if (low < n) {
        // This is 2^64 mod n: for n = 6 it is 4, so low halves under 4 are redrawn. It is always
        // less than n, so the outer test skips the costly division for most draws when n is small.
        const std::uint64_t threshold = (0 - n) % n;
        while (low < threshold) {
            m = static_cast<unsigned __int128>(next()) * n;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<std::uint64_t>(m >> 64);
}

// Ken Perlin's reference permutation, repeated so corner lookups need no wrap.
constexpr std::array<std::uint8_t, 256> kPerm = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

int perm(int i) {
    // The mask wraps any index, so callers may pass sums above 255: perm(256) equals perm(0), 151.
    return kPerm[static_cast<std::size_t>(i & 255)];
}

// Eight unit gradients, 45 degrees apart. With unit gradients the 2D noise stays within
// [-sqrt(2)/2, sqrt(2)/2], which maps exactly onto [0, 1] below.
constexpr double kDiag = 0.70710678118654752;
constexpr double kGrad[8][2] = {{1, 0},  {kDiag, kDiag},   {0, 1},  {-kDiag, kDiag},
                                {-1, 0}, {-kDiag, -kDiag}, {0, -1}, {kDiag, -kDiag}};

double corner(int hash, double dx, double dy) {
    const double* g = kGrad[hash & 7];
    return g[0] * dx + g[1] * dy;
}

double fade(double t) {
    // Slope and curvature are zero at t = 0 and t = 1, so neighbouring cells join without visible
    // creases.
    return t * t * t * (t * (t * 6 - 15) + 10);
}
double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// The lattice cell of a coordinate, reduced to the table's period, and the offset in it.
void cell(double v, int& i, double& f) {
    const double fl = std::floor(v);
    f = v - fl;
    // Reduced while still a double, because a large coordinate would not fit an int. For v =
    // -0.25, fl is -1, the offset is 0.75 and the cell is 255.
    i = static_cast<int>(fl - 256.0 * std::floor(fl / 256.0)) & 255;
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    g_state = seeded(seed);
}
Random::State Random::StateFor(std::uint64_t seed) {
    return seeded(seed);
}
Random::State Random::state() {
    return g_state;
}
void Random::set_state(const State& st) {
    // An all-zero state would make xoshiro return zeros for ever.
    g_state = (st.s[0] | st.s[1] | st.s[2] | st.s[3]) ? st : seeded(0);
}

std::uint64_t Random::NextBits() {
    return next();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first because the span can exceed an int: the full int range gives 4294967295.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(below(span)));
}

float Random::value() {
    // 2^24 + 1 equally likely steps from 0 to 1 inclusive; every step is exact in a float.
    constexpr std::uint64_t kSteps = (1ULL << 24) + 1;
    return static_cast<float>(below(kSteps)) / static_cast<float>(1 << 24);
}

float Random::Range(float min, float maxInclusive) {
    const float r = min + (maxInclusive - min) * value();
    // Rounding may step one ulp past a bound; keep the result inside [lo, hi].
    const float lo = std::fmin(min, maxInclusive), hi = std::fmax(min, maxInclusive);
    return std::fmin(std::fmax(r, lo), hi);
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f);
        // Points in the square's corners are redrawn, which keeps the spread even but makes the
        // number of draws vary.
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

float Random::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    int xi, yi;
    double xf, yf;
    cell(x, xi, xf);
    cell(y, yi, yf);
    // Hashes x first, then adds y, so adjacent cells agree on their shared corners.
    const int a = perm(xi) + yi, b = perm(xi + 1) + yi;
    const double n00 = corner(perm(a), xf, yf);
    const double n10 = corner(perm(b), xf - 1, yf);
    const double n01 = corner(perm(a + 1), xf, yf - 1);
    const double n11 = corner(perm(b + 1), xf - 1, yf - 1);
    const double u = fade(xf), v = fade(yf);
    const double n = lerp(lerp(n00, n10, u), lerp(n01, n11, u), v);
    // Scales n from ±0.7071 to ±0.5 around the middle; the clamp below absorbs rounding.
    const double r = 0.5 + n * kDiag;
    return static_cast<float>(r < 0 ? 0 : (r > 1 ? 1 : r));
}

}  // namespace engine
