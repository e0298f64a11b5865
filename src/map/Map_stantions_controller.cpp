/*
 * Joins the map's stations into a graph along the drawer's rivers, tracks which station is current
 * and which is selected, and turns the route between them into the player's track. Awake waits for
 * the data store before it builds the graph and hooks up taps. A tap runs Select_stantion and,
 * after OpenDelay, OpenAction. WriteMissionTrack sets both ends and then runs
 * savePathToDataManager, so even measuring a mission changes the selection, the circles and the
 * stored track.
 */
#include "map/Map_stantions_controller.h"

#include "core/DataManager.h"
#include "map/Map_path_finder.h"
#include "map/Map_river.h"
#include "map/Map_rivers_drawer.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "ui/WindowButton.h"

namespace rivertow {

void Map_stantions_controller::Reflect(engine::FieldVisitor& v) {
    v.field("Stantions", Stantions)
        .field("cursor_image", cursor_image)
        .field("ID_AES_stantion", ID_AES_stantion)
        .field("ID_Fuel_stantion", ID_Fuel_stantion)
        .field("k_distance_stantion", k_distance_stantion)
        .field("Path_Drawer", Path_Drawer)
        .field("Path_finder", Path_finder)
        .field("OpenStantionWButton", OpenStantionWButton)
        .field("OpenStagesWButton", OpenStagesWButton)
        .field("OpenFuelWButton", OpenFuelWButton)
        .field("MissionWButton", MissionWButton)
        .field("OpenDelay", OpenDelay);
}

void Map_stantions_controller::Awake() {
    engine::Ref<Map_stantions_controller> self(this);
    DataManager::getInstance([self](DataManager* d) {
        // The store may arrive after this component is gone, hence the test. instance stays null
        // until then, so code that finds it set also finds data assigned.
        Map_stantions_controller* c = self.get();
        if (!c) return;
        c->data = d;
        instance = c;
        c->BuildConnections();
        for (Map_stantion* st : c->Stantions)
            if (st)
                st->Init(d, [self](Map_stantion* tapped) {
                    if (self) self->Select_stantion(tapped, true);
                });
    });
}

void Map_stantions_controller::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Old links are cleared first, so a second run doesn't double them. Without a drawer the existing
// links stay.
void Map_stantions_controller::BuildConnections() {
    if (!Path_Drawer) return;
    for (Map_stantion* st : Stantions)
        if (st) st->connections.clear();
    for (Map_river* r : Path_Drawer->Rivers) {
        if (!r || !r->Start || !r->Finish) {
            engine::Log::Warning("Map_stantions_controller: a river without both stations joins nothing");
            continue;
        }
        r->Start->connections.push_back({r->Finish.get(), r});
        r->Finish->connections.push_back({r->Start.get(), r});
    }
}

void Map_stantions_controller::OpenAction() {
    if (!selected_stantion) return;
    // The selection is read when the delay ends, so a second tap inside it wins. A special station
    // whose button is unset opens nothing: there is no fallback to the station window.
    WindowButton* b = OpenStantionWButton.get();
    if (selected_stantion->id_data == ID_AES_stantion)
        b = OpenStagesWButton.get();
    else if (selected_stantion->id_data == ID_Fuel_stantion)
        b = OpenFuelWButton.get();
    if (b) b->click();
}

void Map_stantions_controller::StantionClosed() {
    if (!m_IsOpenMissionsAfterExit) return;
    // Lowered before the click, so one request opens the missions once.
    m_IsOpenMissionsAfterExit = false;
    if (MissionWButton) MissionWButton->click();
}

void Map_stantions_controller::clearCirclesStantions() {
    for (Map_stantion* s : Stantions)
        if (s) s->setCircle(false);
}

Map_stantion* Map_stantions_controller::getStantion(int id) const {
    for (Map_stantion* s : Stantions)
        if (s && s->id_data == id) return s;
    return nullptr;
}

void Map_stantions_controller::Select_stantion(Map_stantion* st, bool isTouch) {
    if (!st) return;
    selected_stantion = st;
    if (isTouch) Invoke([this] { OpenAction(); }, OpenDelay);
}

void Map_stantions_controller::set_current_stantion(Map_stantion* st) {
    // With neither station set, current_stantion becomes null while the cursor and the player's
    // record keep their last values.
    if (!st) st = selected_stantion;
    current_stantion = st;
    if (st && cursor_image) {
        const engine::Vector3 p = st->transform()->position();
        cursor_image->transform()->set_position({p.x, p.y, 0});
        cursor_image->SetActive(true);
    }
    if (st && data) data->player.CurrentStantion = st->id_data;
}

void Map_stantions_controller::savePathToDataManager() {
    if (!current_stantion) return;
    clearCirclesStantions();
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
    // The track gets one part per station: for A, B, C the third part closes it with id_finish -1.
    // With factor 500, a river of length 2.5 with its lock at 1 gives Distance 1250 and
    // ToChangeDistance 500. The lock leads up when the next region is higher, and an unknown
    // region counts as height 0.
    DM_track track = BuildTrack(route, distances, k_distance_stantion, height);
    if (data) data->player.Track = std::move(track);
}

void Map_stantions_controller::ApplyStartAllowance(DM_track& track) {
    if (track.Parts.empty()) return;
    auto& first = track.Parts.front();
    // Distance 1250 with the lock at 500 becomes 1650 and 700, so half of the added 400 lies
    // before the lock and half after it. A second call would add it again, so run this once per
    // fresh track.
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
    // Two joined stations give two parts, so fewer means no route. By now the selection and the
    // track are already overwritten, and a false result doesn't restore them.
    if (data->player.Track.Parts.size() < 2) {
        engine::Log::Warningf("Map: no route from station {} to {}", startId, endId);
        return false;
    }
    ApplyStartAllowance(data->player.Track);
    return true;
}

REGISTER_COMPONENT(Map_stantions_controller) {
    t.method("StantionClosed", &Map_stantions_controller::StantionClosed)
        .method("OpenAction", &Map_stantions_controller::OpenAction)
        .method("clearCirclesStantions", &Map_stantions_controller::clearCirclesStantions);
}

}  // namespace rivertow
