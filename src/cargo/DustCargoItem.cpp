/*
 * Turns a collision with an object tagged "CargoItem" into two short-lived copies of the Dust
 * effect. The collision callback picks the two points, SpawnEffect places and starts a copy at
 * each, and EffectLifetime decides when that copy is destroyed.
 */
#include "cargo/DustCargoItem.h"

#include <algorithm>

#include "platform/Transform.h"

namespace rivertow {

void DustCargoItem::Reflect(engine::FieldVisitor& v) {
    v.field("Dust", Dust);
}

// A particle born at the very end of the duration still needs its full life: duration 1 with
// lifetimes from 0.5 to 2 gives 3 seconds.
float DustCargoItem::EffectLifetime(const engine::ParticleSystem& ps) {
    const auto& life = ps.main.startLifetime;
    const float longest = life.mode == engine::MinMaxCurve::Mode::Constant
                              ? life.constantMax
                              : std::max(life.constantMin, life.constantMax);
    return ps.main.duration + longest;
}

engine::ParticleSystem* DustCargoItem::SpawnEffect(const engine::ParticleSystem* model,
                                                   engine::Transform* parent, engine::Vector3 worldPos) {
    if (!model) return nullptr;
    engine::GameObject* copy = engine::Engine::Get().Instantiate(model->gameObject(), worldPos, 0.0f, parent);
    if (!copy) return nullptr;
    copy->transform()->set_position(worldPos);
    copy->transform()->set_angle(0);
    copy->SetActive(true);
    auto* ps = copy->GetComponent<engine::ParticleSystem>();
    if (!ps) {
        engine::Object::Destroy(copy);
        return nullptr;
    }
    ps->Play();
    // The copy is removed on a timer, so a caller must not use the returned pointer beyond this
    // time.
    engine::Object::Destroy(copy, EffectLifetime(*ps));
    return ps;
}

void DustCargoItem::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("CargoItem")) return;
    if (!Dust) return;
    // Three contacts give index 2; a single contact gives 0, so both copies start at the same
    // point.
    const int last = c.contactCount > 0 ? c.contactCount - 1 : 0;
    const engine::Vector2 a = c.GetContact(0).point;
    const engine::Vector2 b = c.GetContact(last).point;
    SpawnEffect(Dust.get(), transform(), {a.x, a.y, 0});
    SpawnEffect(Dust.get(), transform(), {b.x, b.y, 0});
}

REGISTER_COMPONENT(DustCargoItem) {}

}  // namespace rivertow
