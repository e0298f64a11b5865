/*
 * Keeps one stream state, seeded on first use and shared by every EffectRandom scope.
 */
#include "ui/EffectRandom.h"

namespace rivertow {

namespace {
engine::Random::State& effectStream() {
    static engine::Random::State s = engine::Random::StateFor(0xeff3c75);
    return s;
}
}  // namespace

EffectRandom::EffectRandom() : scope_(effectStream()) {}

EffectRandom::~EffectRandom() = default;

}  // namespace rivertow
