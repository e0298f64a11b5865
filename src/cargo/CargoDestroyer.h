#pragma once
// CargoDestroyer: a trigger at the edge of the loading yard that removes the solid pieces
// reaching it (fallen off the yard or the crane); the yard tops itself up again later.
#include <string>

#include "platform/Platform.h"
#include "platform/physics/Collider2D.h"

namespace rivertow {

class CargoLoadSpawner;

class CargoDestroyer : public engine::Component {
  public:
    engine::Ref<CargoLoadSpawner> Spawner;
    std::string Tag = "CargoItem";

    void Reflect(engine::FieldVisitor& v) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace rivertow
