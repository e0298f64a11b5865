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

class CargoSpawner : public engine::Component {
  public:
    DataManager* _data = nullptr;
    const DM_cargo* cargo = nullptr;  // the mission's cargo record of the last spawn

    // Re-creates the stored load; returns the number of solid pieces created.
    int SpawnCargo(DataManager* d, PlatformController* platform);
    // Switches off the barge's yard-only trigger (the area the yard's instant loading lays the
    // load in, read there by its bounds alone): in a voyage it would only overlap every piece.
    static void YardTriggersOff(PlatformController& platform);
};

}  // namespace rivertow
