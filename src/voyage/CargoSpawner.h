#pragma once
// CargoSpawner: re-creates on the voyage barge the load that the loading yard stored in the
// player record: solid pieces with their stored masses, places and sorting, tank fills, or the
// sand column profile. Nothing of the stored load is consumed, so a restart or a cargo repair
// spawns the same load again.
#include <string>

#include "core/records/DM_cargo.h"
#include "platform/Platform.h"

namespace rivertow {

class DataManager;
class PlatformController;

// Creates a model from its prefab as a child of `parent`, keeping the prefab's pose as its
// local pose. The model is made whole first and parented after, so every part of it is live
// in the scene by the time the caller sets it up.
engine::GameObject* SpawnModel(const std::string& prefab, engine::Transform* parent);

class CargoSpawner : public engine::Component {
  public:
    DataManager* _data = nullptr;
    const DM_cargo* cargo = nullptr;  // the mission's cargo record of the last spawn

    // Re-creates the stored load; returns the number of solid pieces created.
    int SpawnCargo(DataManager* d, PlatformController* platform);
};

}  // namespace rivertow
