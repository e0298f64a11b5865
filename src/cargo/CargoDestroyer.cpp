/*
 * Hands a tagged cargo piece that enters this trigger to the linked yard, or to the current yard
 * instance if none is linked, so the yard's lists are updated along with the removal.
 */
#include "cargo/CargoDestroyer.h"

#include "cargo/CargoItem.h"
#include "cargo/CargoLoadSpawner.h"

namespace rivertow {

void CargoDestroyer::Reflect(engine::FieldVisitor& v) {
    v.field("Spawner", Spawner).field("Tag", Tag);
}

void CargoDestroyer::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag(Tag)) return;
    auto* piece = other->GetComponentInParent<CargoItem>();
    if (!piece) return;
    CargoLoadSpawner* yard = Spawner ? Spawner.get() : CargoLoadSpawner::instance;
    if (yard) yard->RemoveCargo(piece);
}

REGISTER_COMPONENT(CargoDestroyer) {}

}  // namespace rivertow
