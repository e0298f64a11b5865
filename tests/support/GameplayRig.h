#pragma once
// The real "Gameplay" scene on the shipped data: a scene rig with the data store kept across
// loads, every tutorial skipped, and the hand-over a voyage needs written as the map and the
// loading yard write it in play (a mission, its track and the stored solid load). Shared by the
// end-to-end voyage tests and the voyage benchmark.
#include <cstdint>
#include <vector>

#include "core/Scene_manager.h"
#include "support/SceneRig.h"

namespace voyagescene {

struct VoyagePlan {
    int ship = 2;             // beaver
    int barge = 1;            // deck barge
    int cargo = 1;            // logs
    int start = 1;            // the timber mill
    int dest = 4;             // the brickworks
    float routeLength = 320;  // the weather plans the water in 300-unit legs: a route needs one
    float missionDistance = 1.5f;
    int pieces = 3;
    int perRow = 3;
    float spacing = 1.8f;
    float fuel = 100;
};

inline void WriteVoyage(rivertow::DataManager& d, const VoyagePlan& v) {
    using namespace rivertow;
    DM_player& p = d.player;
    p.CurrentShip = v.ship;
    p.CurrentPlatform = v.barge;
    p.CurrentCapitan = 0;
    p.Fuel = v.fuel;
    p.MaxFuel = 200;
    p.mission.StartStantionID = v.start;
    p.mission.EndStantionID = v.dest;
    p.mission.Distance = v.missionDistance;
    p.mission.idCargo = v.cargo;
    p.mission.Count = static_cast<float>(v.pieces);
    p.Cargos.clear();
    const DM_cargo* rec = d.getCargo(v.cargo);
    const int variants = rec && !rec->prefab.empty() ? static_cast<int>(rec->prefab.size()) : 1;
    for (int i = 0; i < v.pieces; ++i) {
        const int col = i % v.perRow, row = i / v.perRow;
        DM_CargoItem c;
        c.idCargo = v.cargo;
        c.variantPrefab = i % variants;
        c.Mass = 1;
        c.LocalPosition = {(static_cast<float>(col) - 0.5f * static_cast<float>(v.perRow - 1)) * v.spacing,
                           0.45f + 0.5f * static_cast<float>(row)};
        c.layer = 3 + i;
        p.Cargos.push_back(c);
    }
    DM_track::TrackPart a;
    a.id_start = v.start;
    a.id_finish = v.dest;
    a.Distance = v.routeLength;
    a.ToChangeDistance = -500;
    a.RegionType = region_type::Forest;
    DM_track::TrackPart b;
    b.id_start = v.dest;
    b.id_finish = -1;
    b.Distance = 0;
    b.RegionType = region_type::Forest;
    p.Track.Parts = {a, b};
    for (auto& c : d.Capitans) c.CurrentSkills.clear();
    for (auto& f : d.FlagSlots) f.IsActivated = false;
}

class GameplayRig : public rigs::SceneRig {
  public:
    // The engine seeded with `seed`, the store on the shipped data with `plan` written.
    // `quiet`: the console off and the log captured, as the tests have it; the benchmark keeps
    // the console off only.
    void StartGameplay(std::uint64_t seed, const VoyagePlan& plan = {}, bool capture = true) {
        rivertow::Scene_manager::ResetState();
        rigs::EngineSetup s;
        s.seed = seed;
        s.random = seed;
        s.capture = capture;
        s.fixedClock = capture;
        StartEngine(s);
        data = MakeAwakeStore("Store");
        data->SkipAllTutorial();
        WriteVoyage(*data, plan);
    }

    rivertow::DataManager* data = nullptr;
};

}  // namespace voyagescene
