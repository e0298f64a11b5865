#pragma once
// LightCargoLoad: blinking lights of the loading yard. Every few seconds one light of the set,
// chosen at random, fades along a designer curve (a curve that rises and falls back makes it
// flash and return) and plays a particle effect at its first child.
#include <vector>

#include "platform/Platform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/AnimationCurve.h"

namespace rivertow {

class LightCargoLoad : public engine::Component {
  public:
    float TimeAnim = 1;
    float TimeAnimCurrentValue = 0;
    float TimeDelay = 3;
    float TimeDelayCurrentValue = 0;
    engine::AnimationCurve AnimAlpha;
    // The lights; each has at least one child transform (the effect's spawn point).
    std::vector<engine::Ref<engine::SpriteRenderer>> AnimatedSpriteRenderers;
    int spawnIndex = 0;
    engine::Ref<engine::ParticleSystem> ParticleEffect;
    float Timer = 0;

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;

    // Blink times, and the number of blinks so far (for the scene's debug view and tests).
    void AnimationLifeTime();
    void RamdomSprite();
    void SpriteAnim(int index);
    void SpavnVFX(engine::Transform* spawnPoint);
    int blinkCount() const { return blinks_; }

  private:
    int blinks_ = 0;
};

}  // namespace rivertow
