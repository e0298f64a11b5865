#include "map/Map_stantions_controller.h"

#include "core/DataManager.h"
#include "map/Map_path_finder.h"
#include "map/Map_rivers_drawer.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Transform.h"

namespace rivertow {

void Map_stantions_controller::Reflect(engine::FieldVisitor& v) {
    v.field("ID_AES_stantion", ID_AES_stantion);
    v.field("ID_Fuel_stantion", ID_Fuel_stantion);
    v.field("k_distance_stantion", k_distance_stantion);
}

Map_stantion* Map_stantions_controller::getStantion(int id) const {
    for (Map_stantion* s : Stantions)
        if (s && s->id_data == id) return s;
    return nullptr;
}

void Map_stantions_controller::Select_stantion(Map_stantion* st, bool /*isTouch*/) {
    if (!st) return;
    selected_stantion = st;
}

void Map_stantions_controller::set_current_stantion(Map_stantion* st) {
    if (!st) st = selected_stantion;
    current_stantion = st;
    if (st && data) data->player.CurrentStantion = st->id_data;
}

void Map_stantions_controller::savePathToDataManager() {
    if (!current_stantion) return;
    for (Map_stantion* s : Stantions)
        if (s) s->setCircle(false);
    current_stantion->setCircle(true);
    if (selected_stantion) selected_stantion->setCircle(true);

    std::vector<Map_stantion*> route;
    if (Path_finder) route = Path_finder->FindPath(current_stantion, selected_stantion);
    std::vector<engine::Vector2> distances;
    if (Path_Drawer) {
        if (auto d = Path_Drawer->Active_path(route, {1, 1, 1, 1}, true, true, true)) distances = *d;
    }
    DataManager* store = data;
    auto height = [store](region_type t) {
        DM_region* r = store ? store->getRegion(t) : nullptr;
        return r ? r->Height : 0.0f;
    };
    DM_track track = BuildTrack(route, distances, k_distance_stantion, height);
    if (data) data->player.Track = std::move(track);
}

void Map_stantions_controller::ApplyStartAllowance(DM_track& track) {
    if (track.Parts.empty()) return;
    auto& first = track.Parts.front();
    if (first.ToChangeDistance > -1) {
        first.Distance += kStartAllowance;
        first.ToChangeDistance += kStartAllowanceLock;
    }
}

bool Map_stantions_controller::WriteMissionTrack(int startId, int endId) {
    Map_stantion* start = getStantion(startId);
    Map_stantion* end = getStantion(endId);
    if (!start || !end || start == end || !data) return false;
    set_current_stantion(start);
    Select_stantion(end, false);
    savePathToDataManager();
    if (data->player.Track.Parts.size() < 2) {
        engine::Log::Warningf("Map: no route from station {} to {}", startId, endId);
        return false;
    }
    ApplyStartAllowance(data->player.Track);
    return true;
}

REGISTER_COMPONENT(Map_stantions_controller) {}

}  // namespace rivertow
