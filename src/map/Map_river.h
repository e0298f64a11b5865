#pragma once
// A river of the map: a spline (points relative to the river's own position) joining two
// stations, with the spline point where it passes into the next region (a river lock).
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace rivertow {

class Map_stantion;

class Map_river : public engine::Component {
  public:
    Map_stantion* Start = nullptr;
    Map_stantion* Finish = nullptr;
    std::vector<engine::Vector3> points;  // river-local spline points
    int PointToSwitchRegion = -1;         // -1: the river stays in one region
    bool m_IsWrongDirection = false;
    bool visible = false;  // shown as part of the highlighted route
    engine::Color color{1, 1, 1, 1};
    bool normalProfile = true;

    bool GetIsDirectionReverse() const { return m_IsWrongDirection; }

    // x = the river's length in map units; y = the distance from the end nearest to `start`
    // (a world position) to the region-switch point, or -1 when the river has no switch.
    engine::Vector2 getDistance(engine::Vector3 start) const;

    engine::Vector3 WorldPoint(size_t i) const;

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
