#pragma once
// The game's random source: one seedable generator (xoshiro256**, seeded through splitmix64),
// so a run is the same for the same seed on every compiler and standard library.
//
// Integer ranges exclude their upper bound, float ranges include it. PerlinNoise does not
// depend on the seed: the same point gives the same value in every run.
#include <cstdint>
#include <type_traits>

#include "platform/Math.h"

namespace engine {

class Random {
  public:
    // The generator's whole state; saving and restoring it replays the same sequence.
    struct State {
        std::uint64_t s[4];
        bool operator==(const State&) const = default;
    };

    static void InitState(std::uint64_t seed);
    // The state InitState(seed) would set, leaving the current one alone.
    static State StateFor(std::uint64_t seed);
    static State state();
    static void set_state(const State& st);

    // A whole number in [min, maxExclusive); min when maxExclusive <= min.
    static int Range(int min, int maxExclusive);
    // A number in [min, maxInclusive] (either order of the bounds).
    static float Range(float min, float maxInclusive);
    // Mixed int/float bounds go to the float range, as with a float literal.
    template <class A, class B>
    requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B> &&
             (std::is_floating_point_v<A> ||
              std::is_floating_point_v<B>)) static float Range(A min, B maxInclusive) {
        return Range(static_cast<float>(min), static_cast<float>(maxInclusive));
    }
    // A number in [0, 1], both ends included.
    static float value();
    // A point inside (or on) the unit circle, uniformly spread over its area.
    static Vector2 insideUnitCircle();

    // 2D gradient noise in [0, 1], smooth in x and y, 0.5 at whole-number points.
    static float PerlinNoise(float x, float y);

    // Raw 64 random bits (for callers that need their own mapping).
    static std::uint64_t NextBits();
};

// While one stands, Random draws from `own` (a stream kept by its owner, for example one made
// with Random::StateFor) and the current stream waits untouched; at the end `own` keeps where
// it got to and the current stream comes back. Decorations use one so that how much they drew
// never changes what a seeded run plays.
class RandomStreamScope {
  public:
    explicit RandomStreamScope(Random::State& own) : own_(own), outer_(Random::state()) {
        Random::set_state(own_);
    }
    ~RandomStreamScope() {
        own_ = Random::state();
        Random::set_state(outer_);
    }
    RandomStreamScope(const RandomStreamScope&) = delete;
    RandomStreamScope& operator=(const RandomStreamScope&) = delete;

  private:
    Random::State& own_;
    Random::State outer_;
};

}  // namespace engine
