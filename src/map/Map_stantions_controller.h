#pragma once
// Registry of the map's stations: the current and selected station, the route between them
// and the voyage track written into the player record.
#include <vector>

#include "core/records/DM_track.h"
#include "platform/Platform.h"

namespace rivertow {

class DataManager;
class Map_path_finder;
class Map_rivers_drawer;
class Map_stantion;
class WindowButton;

class Map_stantions_controller : public engine::Component {
  public:
    static inline Map_stantions_controller* instance = nullptr;

    // Extra track units added before the first river's lock, and how far the lock moves.
    static constexpr float kStartAllowance = 400;
    static constexpr float kStartAllowanceLock = 200;

    std::vector<engine::Ref<Map_stantion>> Stantions;
    Map_stantion* current_stantion = nullptr;
    Map_stantion* selected_stantion = nullptr;
    engine::Ref<engine::GameObject> cursor_image;  // moved onto the current station
    int ID_AES_stantion = 16;
    int ID_Fuel_stantion = 3;
    float k_distance_stantion = 500;  // track units per map unit
    engine::Ref<Map_rivers_drawer> Path_Drawer;
    engine::Ref<Map_path_finder> Path_finder;
    // The windows a tap opens: station window, construction stages, fuel port, missions.
    engine::Ref<WindowButton> OpenStantionWButton, OpenStagesWButton, OpenFuelWButton, MissionWButton;
    bool m_IsOpenMissionsAfterExit = false;
    int willSelectCargo = -1;  // the cargo the station window's crafting panel preselects
    float OpenDelay = 0.1f;    // seconds from a tap to its window
    DataManager* data = nullptr;

    // Set-up: waits for the data store, then sets up every station (a tap selects it).
    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

    // The station graph from the drawer's rivers: each river joins its two stations both ways.
    void BuildConnections();
    // Presses the window button that suits the selected station.
    void OpenAction();
    void StantionClosed();
    void setProductSelected(int id) { willSelectCargo = id; }
    void clearCirclesStantions();

    Map_stantion* getStantion(int id) const;
    // Stores the selection; a tap (isTouch) opens the station's window a moment later, which
    // the window layer hooks into through the scene.
    void Select_stantion(Map_stantion* st, bool isTouch);
    // A missing station means the selected one.
    void set_current_stantion(Map_stantion* st);
    void TutorialSetShortTrack(float mToKm) { k_distance_stantion = mToKm; }

    // Writes the route from the current to the selected station into DM_player::Track.
    void savePathToDataManager();

    // Makes the track of `route` from the per-river (length, switch distance) pairs.
    // heightOf(region) gives a region's height for the lock direction.
    template <class HeightOf>
    static DM_track BuildTrack(const std::vector<Map_stantion*>& route,
                               const std::vector<engine::Vector2>& distances, float factor,
                               HeightOf&& heightOf);

    // Lengthens the first river of a mission track whose first part holds a lock.
    static void ApplyStartAllowance(DM_track& track);

    // The flow of a caller that starts or measures a mission: route from start to end, the
    // track with its start allowance. Returns false, and applies no allowance, when either
    // station is missing from the map, when start is the destination or when no route joins
    // them: such a mission must be neither offered nor started.
    bool WriteMissionTrack(int startId, int endId);
};

}  // namespace rivertow

#include "map/Map_stantion.h"

namespace rivertow {

template <class HeightOf>
DM_track Map_stantions_controller::BuildTrack(const std::vector<Map_stantion*>& route,
                                              const std::vector<engine::Vector2>& distances, float factor,
                                              HeightOf&& heightOf) {
    DM_track track;
    track.Parts.resize(route.size());
    for (size_t i = 0; i < route.size(); ++i) {
        auto& p = track.Parts[i];
        p.id_start = route[i]->id_data;
        p.id_finish = i + 1 < route.size() ? route[i + 1]->id_data : -1;
        p.RegionType = route[i]->region;
        if (i < distances.size()) {
            p.ToChangeDistance = distances[i].y * factor;
            p.Distance = distances[i].x * factor;
        }
    }
    for (size_t i = 0; i + 1 < track.Parts.size(); ++i) {
        auto& p = track.Parts[i];
        if (p.ToChangeDistance > 0)
            p.isGatewayToUp = heightOf(p.RegionType) < heightOf(track.Parts[i + 1].RegionType);
    }
    return track;
}

}  // namespace rivertow
