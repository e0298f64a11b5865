/*
 * Counts time in Update and, once the drawn threshold is passed, picks one light, fades it and
 * spawns the effect at its first child. The times must be drawn before the blink, because the fade
 * uses the same TimeAnimCurrentValue as its duration.
 */
#include "cargo/LightCargoLoad.h"

#include "cargo/DustCargoItem.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/tween/TweenShortcuts.h"

namespace rivertow {

void LightCargoLoad::Reflect(engine::FieldVisitor& v) {
    v.field("TimeAnim", TimeAnim).field("TimeDelay", TimeDelay).field("AnimAlpha", AnimAlpha);
    v.field("AnimatedSpriteRenderers", AnimatedSpriteRenderers).field("ParticleEffect", ParticleEffect);
}

void LightCargoLoad::Update() {
    AnimationLifeTime();
    Timer += engine::Time::deltaTime();
    // With TimeAnim 1 and TimeDelay 3 the threshold lies between 3.2 and 4.8 seconds.
    if (Timer >= TimeAnimCurrentValue + TimeDelayCurrentValue) {
        RamdomSprite();
        Timer = 0;
    }
}

void LightCargoLoad::AnimationLifeTime() {
    // Both are drawn anew every frame, so the threshold wanders between 0.8 and 1.2 times
    // the nominal sum and a blink usually comes soon after the lower bound.
    TimeAnimCurrentValue = engine::Random::Range(0.8f, 1.2f) * TimeAnim;
    TimeDelayCurrentValue = engine::Random::Range(0.8f, 1.2f) * TimeDelay;
}

void LightCargoLoad::RamdomSprite() {
    // Counted even when there are no lights to blink.
    ++blinks_;
    if (AnimatedSpriteRenderers.empty()) return;
    // The list is indexed below without a check, so this relies on Range leaving out its upper
    // bound.
    spawnIndex = engine::Random::Range(0, static_cast<int>(AnimatedSpriteRenderers.size()));
    SpriteAnim(spawnIndex);
    engine::SpriteRenderer* light = AnimatedSpriteRenderers[static_cast<std::size_t>(spawnIndex)].get();
    if (light && light->transform()->childCount() > 0) SpavnVFX(light->transform()->GetChild(0));
}

void LightCargoLoad::SpriteAnim(int index) {
    if (index < 0 || index >= static_cast<int>(AnimatedSpriteRenderers.size())) return;
    engine::SpriteRenderer* light = AnimatedSpriteRenderers[static_cast<std::size_t>(index)].get();
    if (!light) return;
    // Ends a fade still running on this light, so that two tweens never drive its alpha together.
    engine::Tweens::Kill(light);
    auto tw = engine::DOFade(light, 0.0f, TimeAnimCurrentValue);
    if (AnimAlpha.length() > 0) tw.SetEase(AnimAlpha);
}

void LightCargoLoad::SpavnVFX(engine::Transform* spawnPoint) {
    if (!spawnPoint) return;
    DustCargoItem::SpawnEffect(ParticleEffect.get(), spawnPoint, spawnPoint->position());
}

REGISTER_COMPONENT(LightCargoLoad) {}

}  // namespace rivertow
