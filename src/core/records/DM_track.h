#pragma once
// Voyage hand-over records kept in the player record's memory (never saved): the route, one
// stored cargo piece of the barge's load, and the chosen delivery mission.
#include <vector>

#include "core/records/DM_cargo.h"
#include "platform/Math.h"

namespace rivertow {

struct DM_track {
    struct TrackPart {
        int id_start = 0;
        int id_finish = 0;  // -1 for the last part
        float Distance = 0;
        float ToChangeDistance = 0;  // negative when the leg has no region switch
        bool isGatewayToUp = false;
        region_type RegionType = region_type::Forest;
    };

    std::vector<TrackPart> Parts;

    // The sum of the parts' Distance (0 for no parts).
    float getAllDistance() const;
};

struct DM_CargoItem {
    int idCargo = 0;
    int variantPrefab = 0;
    float Mass = 0;
    DM_cargo::TypePhysic typePhysic = DM_cargo::TypePhysic::Rigid;
    engine::Vector2 LocalPosition;
    engine::Quaternion Angle;
    std::vector<float> SandArray;
    float progressFluid = 0;
    int layer = 0;
};

// One delivery mission (the map's mission generator names it Mission_generator::Mission).
struct DM_mission {
    enum class StatusType { Default = 0, Complete = 1, Current = 2 };

    StatusType StageStatus = StatusType::Default;
    int StartStantionID = -1;
    int EndStantionID = -1;
    float Distance = 0;
    int idCargo = -1;
    bool isAvaibleCraft = false;
    int ProgressRequest = 0;
    int ProgressCount = -1;
    int DefaultRequest = 0;
    float Count = -1;
};

}  // namespace rivertow
