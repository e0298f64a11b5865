#include "ui/EffectRandom.h"

namespace rivertow {

namespace {
engine::Random::State& effectStream() {
    static engine::Random::State s = [] {
        const engine::Random::State game = engine::Random::state();
        engine::Random::InitState(0xeff3c75);
        const engine::Random::State own = engine::Random::state();
        engine::Random::set_state(game);
        return own;
    }();
    return s;
}
}  // namespace

EffectRandom::EffectRandom() : game_(engine::Random::state()) {
    engine::Random::set_state(effectStream());
}

EffectRandom::~EffectRandom() {
    effectStream() = engine::Random::state();
    engine::Random::set_state(game_);
}

}  // namespace rivertow
