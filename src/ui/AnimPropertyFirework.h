#pragma once
// AnimPropertyFirework: bursts of fireworks over a reward. On enable it copies its spawn point
// (under the same parent) and, one after another, waits each burst's delay of real time and
// fires a copy of that burst's particle effect under the copy, at its place's position; each
// copy is removed once its particles are gone, and the copied spawn point after the last. A
// disable stops the bursts and removes the copied spawn point, with every burst under it.
//
// The particles draw from a stream of their own, so a firework never moves the game's seeded
// stream, and the removals run on real time like the bursts (a window or a tutorial slide may
// stop game time while a prompt shows). Keep the particle templates inactive in the scene: a
// copy gets its stream before it wakes, and a template that played on its own would not.
#include <vector>

#include "platform/Platform.h"

namespace engine {
class ParticleSystem;
class RectTransform;
}  // namespace engine

namespace rivertow {

class AnimPropertyFirework : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _spawnPoint;
    engine::Ref<engine::GameObject> _spawnPointAdd;
    std::vector<float> _timeDelaySpawn;
    std::vector<engine::Ref<engine::RectTransform>> _spawnPointRect;
    std::vector<engine::Ref<engine::ParticleSystem>> _particleEffect;

    void CreateCopySpawnPoint();
    engine::Routine SpawnObjects();

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Removes `go` after `seconds` of real time (at once when it is 0 or less).
    void DestroyAfter(engine::GameObject* go, float seconds);
    // The time a copy of `ps` needs to play out: its duration plus its longest start lifetime.
    static float Lifetime(const engine::ParticleSystem& ps);
    engine::Coroutine m_Spawning;
};

}  // namespace rivertow
