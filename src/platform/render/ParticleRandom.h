#pragma once
// Particle systems that draw from a random stream of their own instead of the game's.
// Decorations that run on real time (the interface's fireworks) must not move the game's
// seeded stream: how many particles a menu emitted would otherwise change the next voyage.
// The stream lives as long as its system.
//
// (A particle system inside an interface tree, an object with a rectangle under a canvas, draws
// with the interface: in screen pixels through its rectangle, faded with its canvas groups and
// in hierarchy order at the place of the nearest image at or above it. Give the emitter a clear
// image of its own to draw it exactly where it sits among its siblings.)
#include <cstdint>

namespace engine {

class ParticleSystem;

namespace ParticleRandom {
// From now on `p` draws from its own stream, seeded with `seed`.
void Use(const ParticleSystem& p, std::uint64_t seed);
bool Uses(const ParticleSystem& p);
}  // namespace ParticleRandom

}  // namespace engine
