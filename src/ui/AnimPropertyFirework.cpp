/*
 * Copies a spawn point on each enable and uses the copy as holder for a timed series of particle
 * bursts. SpawnObjects walks three parallel lists (delay, place, effect), cloning an effect under
 * the holder at each step. Every burst removes itself after its lifetime, and the holder follows
 * after the last step. A disable stops the series and destroys the holder with whatever is still
 * in it.
 */
#include "ui/AnimPropertyFirework.h"

#include <algorithm>

#include "platform/Random.h"
#include "platform/render/ParticleRandom.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/EffectRandom.h"

namespace rivertow {

void AnimPropertyFirework::Reflect(engine::FieldVisitor& v) {
    v.field("_spawnPoint", _spawnPoint)
        .field("_timeDelaySpawn", _timeDelaySpawn)
        .field("_spawnPointRect", _spawnPointRect)
        .field("_particleEffect", _particleEffect);
}

// Emission time plus the longest particle life, negatives counting as 0: a duration of 2 and a
// life of 1.5 give 3.5 s.
float AnimPropertyFirework::Lifetime(const engine::ParticleSystem& ps) {
    return std::max(0.0f, ps.main.duration) + std::max(0.0f, ps.main.startLifetime.constantMax);
}

void AnimPropertyFirework::DestroyAfter(engine::GameObject* go, float seconds) {
    if (!go) return;
    if (seconds <= 0) {
        engine::Object::Destroy(go);
        return;
    }
    engine::Ref<engine::GameObject> target(go);
    // Linked to the object itself, so the pending call ends if the object is destroyed sooner.
    engine::Tweens::DelayedCall(
        seconds,
        [target] {
            if (engine::GameObject* g = target.get()) engine::Object::Destroy(g);
        },
        true)
        .SetLink(go);
}

void AnimPropertyFirework::CreateCopySpawnPoint() {
    engine::GameObject* sp = _spawnPoint.get();
    if (!sp) return;
    engine::GameObject* copy = engine::Instantiate(sp, sp->transform()->parent());
    copy->SetActive(true);
    _spawnPointAdd = copy;
}

engine::Routine AnimPropertyFirework::SpawnObjects() {
    // The shortest list sets the count; surplus entries in the others are ignored.
    const std::size_t n = std::min({_timeDelaySpawn.size(), _spawnPointRect.size(), _particleEffect.size()});
    for (std::size_t i = 0; i < n; ++i) {
        // Each delay counts from the previous step, not from the start: 0.5 and 0.3 give bursts at
        // 0.5 and 0.8 s. An entry skipped below has still used up its delay.
        co_await engine::WaitForSecondsRealtime(_timeDelaySpawn[i]);
        // Looked up again after every wait, because the holder may have gone in the meantime;
        // without one the series ends.
        engine::GameObject* holder = _spawnPointAdd.get();
        if (!holder) co_return;
        const engine::ParticleSystem* tpl = _particleEffect[i].get();
        const engine::RectTransform* at = _spawnPointRect[i].get();
        if (!tpl || !at) continue;
        engine::GameObject* copy = engine::Instantiate(tpl->gameObject(), holder->transform());
        copy->SetActive(false);  // its stream is set before it can play
        // A rectangle places its object from its anchors when first used: settle that first, so
        // the burst's place below is not overwritten by the template's.
        if (engine::RectTransform* rt = engine::RectTransform::Find(copy)) rt->EnsureInit();
        // The place is taken in world space, since the copy hangs under the holder and not under
        // the target rectangle.
        engine::Vector3 p = at->transform()->position();
        p.z -= 0.2f;
        copy->transform()->set_position(p);
        copy->transform()->set_localEulerAngles({0, 0, 0});
        auto* ps = copy->GetComponent<engine::ParticleSystem>();
        if (ps) {
            std::uint64_t seed;
            {
                EffectRandom own;
                seed = engine::Random::NextBits();
            }
            engine::ParticleRandom::Use(*ps, seed);
        }
        copy->SetActive(true);
        if (ps) {
            ps->Play();
            DestroyAfter(copy, Lifetime(*ps));
        }
    }
    // The wait starts after the last step and is measured by the first effect: duration 2 and life
    // 1.5 give 4.5 s. With no entries the holder stays until the disable.
    if (n > 0 && _particleEffect[0]) {
        const engine::ParticleSystem& first = *_particleEffect[0];
        DestroyAfter(_spawnPointAdd.get(), 1.5f * std::max(0.0f, first.main.duration) +
                                               std::max(0.0f, first.main.startLifetime.constantMax));
    }
}

void AnimPropertyFirework::OnEnable() {
    // The holder must exist before the routine starts, as the routine ends when it finds none.
    CreateCopySpawnPoint();
    m_Spawning = StartCoroutine(SpawnObjects());
}

void AnimPropertyFirework::OnDisable() {
    // Stopped before the holder goes, so no further burst is spawned into it.
    StopCoroutine(m_Spawning);
    if (engine::GameObject* g = _spawnPointAdd.get()) engine::Object::Destroy(g);
    _spawnPointAdd = engine::Ref<engine::GameObject>();
}

REGISTER_COMPONENT(AnimPropertyFirework) {}

}  // namespace rivertow
