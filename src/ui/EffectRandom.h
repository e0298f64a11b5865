#pragma once
// EffectRandom: while one stands, random draws come from the interface effects' own stream.
// The effects start their cycles on real time, so their draws would otherwise move the game's
// seeded stream by however many frames a window or a slow machine took, and a seeded run would
// no longer play the same voyage.
#include "platform/Random.h"

namespace rivertow {

class EffectRandom {
  public:
    EffectRandom();
    ~EffectRandom();
    EffectRandom(const EffectRandom&) = delete;
    EffectRandom& operator=(const EffectRandom&) = delete;

  private:
    engine::RandomStreamScope scope_;
};

}  // namespace rivertow
