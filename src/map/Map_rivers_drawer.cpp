/*
 * Turns a list of stations into highlighted rivers and their measurements. Active_path finds the
 * river for each consecutive pair, marks it visible, moves the markers and has the river redraw
 * itself; deactiv_Path undoes this by scanning for the `visible` flag, with no separate list of
 * highlighted rivers.
 */
#include "map/Map_rivers_drawer.h"

#include "map/Map_river.h"
#include "map/Map_stantion.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

namespace rivertow {

bool Map_rivers_drawer::Equal_river(const Map_river* road, const Map_stantion* st1, const Map_stantion* st2) {
    // The lambda reads `road` untested; the return line checks it first, and && stops before the
    // calls when it is null.
    auto on = [road](const Map_stantion* s) { return road->Start.get() == s || road->Finish.get() == s; };
    return road && on(st1) && on(st2);
}

Map_river* Map_rivers_drawer::Equal_rivers(const Map_stantion* st1, const Map_stantion* st2) const {
    // When several rivers join the same two stations, the first in list order is chosen.
    for (Map_river* r : Rivers)
        if (r && Equal_river(r, st1, st2)) return r;
    return nullptr;
}

void Map_rivers_drawer::Awake() {
    Instance = this;
    for (Map_river* r : Rivers)
        if (r) r->Redraw();
}

void Map_rivers_drawer::Reflect(engine::FieldVisitor& v) {
    v.field("Rivers", Rivers).field("m_StartMarker", m_StartMarker).field("m_EndMarker", m_EndMarker);
}

void Map_rivers_drawer::deactiv_Path() {
    // m_CurrentRiver is left alone, so GetActiveRiver still gives the last river after the route
    // is hidden.
    for (Map_river* r : Rivers)
        if (r && r->visible) {
            r->visible = false;
            r->Redraw();
        }
    if (m_StartMarker) m_StartMarker->SetActive(false);
    if (m_EndMarker) m_EndMarker->SetActive(false);
}

void Map_rivers_drawer::SetMarkers(Map_river* river) {
    if (!river || river->points.empty()) return;
    engine::GameObject* first = m_StartMarker.get();
    engine::GameObject* last = m_EndMarker.get();
    // Only the local pointers are swapped, so the next river starts again from the normal marker
    // roles.
    if (river->m_IsWrongDirection) std::swap(first, last);
    const engine::Vector3 base = river->transform()->position();
    if (first) {
        first->transform()->set_position(base + river->points.front());
        first->SetActive(true);
    }
    if (last) {
        last->transform()->set_position(base + river->points.back());
        last->SetActive(true);
    }
}

std::optional<std::vector<engine::Vector2>> Map_rivers_drawer::Active_path(
    const std::vector<Map_stantion*>& path, engine::Color roadColor, bool /*comerce*/, bool isNormal,
    bool HideOld) {
    if (HideOld) deactiv_Path();
    // Tested after the hiding, so an empty path can still clear the old route. A single station
    // returns an empty list instead.
    if (path.empty()) return std::nullopt;
    std::vector<engine::Vector2> out;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        Map_river* r = Equal_rivers(path[i], path[i + 1]);
        if (!r) {
            engine::Log::Info("Map_rivers_drawer: river not found");
            // A skipped pair adds no entry, so the result can be shorter than path.size() - 1 and
            // its indexes may not match the legs.
            continue;
        }
        r->visible = true;
        m_CurrentRiver = r;
        // This runs for each river found, so after several legs the markers rest on the last one.
        SetMarkers(r);
        out.push_back(r->getDistance(path[i]->transform()->position()));
        r->color = roadColor;
        r->normalProfile = isNormal;
        // Redraw reads `visible`, so it has to follow that assignment.
        r->Redraw();
    }
    return out;
}

REGISTER_COMPONENT(Map_rivers_drawer) {}

}  // namespace rivertow
