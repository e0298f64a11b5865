#pragma once
// What the loading yard needs of the voyage area's objects, as interfaces: the barge spawner
// (`PlatformSpawner`) serves both the yard and the voyage scene, so it lives above the yard and
// implements this one. It is a component base so that scene data can link it by path.
#include "core/records/DM_cargo.h"
#include "platform/Event.h"
#include "platform/Platform.h"

namespace rivertow {

class PlatformController;

// The barge spawner, as the loading yard sees it.
class IPlatformSpawner : public engine::Component {
  public:
    // Raised once the barge exists.
    virtual engine::Event<PlatformController*>& SpawnedEvent() = 0;
    // The spawned barge; null before the spawn.
    virtual PlatformController* getPlatform() const = 0;
    // The yard's GO: the barge writes its load into the player record.
    virtual void SaveCargo(DM_cargo::TypePhysic type) = 0;
};

}  // namespace rivertow
