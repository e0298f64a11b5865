#include "map/Map_river.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

namespace rivertow {

engine::Vector3 Map_river::WorldPoint(size_t i) const {
    return transform()->position() + points[i];
}

engine::Vector2 Map_river::getDistance(engine::Vector3 start) const {
    const size_t n = points.size();
    if (n < 2) {
        engine::Log::Warning("Map_river: a river needs at least two spline points");
        return {0, -1};
    }
    const float a = engine::Vector3::Distance(start, WorldPoint(0));
    const float b = engine::Vector3::Distance(start, WorldPoint(n - 1));
    const bool forwards = a < b;  // a tie counts as backwards

    float length = 0;
    float toSwitch = -1;
    for (size_t i = 1; i < n; ++i) {
        length += engine::Vector3::Distance(points[i - 1], points[i]);
        if (PointToSwitchRegion == static_cast<int>(i)) toSwitch = length;
    }
    // An index that names no inner point means no switch whichever way the river is
    // travelled (mirroring -1 backwards would put a lock past the river's end).
    if (PointToSwitchRegion >= 0 && toSwitch < 0)
        engine::Log::Warningf("Map_river {}: region-switch point {} is not a point index 1..{}",
                              gameObject()->name(), PointToSwitchRegion, n - 1);
    if (!forwards && toSwitch >= 0) toSwitch = length - toSwitch;
    return {length, toSwitch};
}

void Map_river::Reflect(engine::FieldVisitor& v) {
    v.field("PointToSwitchRegion", PointToSwitchRegion);
    v.field("m_IsWrongDirection", m_IsWrongDirection);
}

REGISTER_COMPONENT(Map_river) {}

}  // namespace rivertow
