/*
 * Measures, frames and draws a river from one list of local points. Distances follow the straight
 * segments between those points, while the denser curve from SplinePoints goes only to the line
 * renderer. Redraw picks the look from `visible` and builds the curve the first time it finds a
 * renderer; later calls change just the style.
 */
#include "map/Map_river.h"

#include <algorithm>
#include <cmath>

#include "map/Map_stantion.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

namespace rivertow {

void Map_river::Profile::Reflect(engine::FieldVisitor& v) {
    v.field("width", width).field("color", color);
}

engine::Vector3 Map_river::WorldPoint(size_t i) const {
    // Only the position is added, so the result assumes a river object without rotation or scale.
    return transform()->position() + points[i];
}

bool Map_river::HasSwitchPoint() const {
    // Awake relies on this range before it uses the index on `points`.
    return PointToSwitchRegion >= 1 && PointToSwitchRegion < static_cast<int>(points.size());
}

engine::Vector2 Map_river::getDistance(engine::Vector3 start) const {
    const size_t n = points.size();
    // The length of 0 returned here makes such a river free of cost in the route search.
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
        // With segments of 3, 4 and 5 and a switch index of 1, toSwitch is 3. Travelled from the
        // other end, it becomes 12 - 3 = 9 below.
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

void Map_river::CaluculateCameraView(float& _maxDistance, engine::Vector3& _viewCenter) const {
    const engine::Vector3 base = transform()->position();
    if (points.empty()) {
        _maxDistance = 0;
        _viewCenter = base + m_CameraViewOffset;
        return;
    }
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const auto& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Local points (0,0) and (6,8) with the river at (10,0) and no offset give a centre of (13,4)
    // and a distance of 10. The points' own z plays no part.
    _viewCenter = {(minX + maxX) / 2 + base.x + m_CameraViewOffset.x,
                   (minY + maxY) / 2 + base.y + m_CameraViewOffset.y, base.z + m_CameraViewOffset.z};
    _maxDistance = std::hypot(maxX - minX, maxY - minY);
}

std::vector<engine::Vector3> Map_river::SplinePoints() const {
    const size_t n = points.size();
    // Two points have nothing to bend, and fewer than two samples would add nothing between the
    // points.
    if (n < 3 || SamplesPerSegment < 2) return points;
    // Centripetal-free (uniform) Catmull-Rom through every point, ends repeated.
    std::vector<engine::Vector3> out;
    out.reserve((n - 1) * static_cast<size_t>(SamplesPerSegment) + 1);
    auto at = [&](long i) {
        // The index is signed because the first segment asks for point -1, which is clamped to 0;
        // the last segment's overshoot is clamped the same way.
        return points[static_cast<size_t>(std::clamp<long>(i, 0, static_cast<long>(n) - 1))];
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        const engine::Vector3 p0 = at(static_cast<long>(i) - 1), p1 = at(static_cast<long>(i)),
                              p2 = at(static_cast<long>(i) + 1), p3 = at(static_cast<long>(i) + 2);
        // t starts at 0 and stops short of 1, so a segment emits its first point but leaves its
        // end to the next segment. The very last point is therefore added after the loop: 3 points
        // at 8 samples give 2 * 8 + 1 = 17 positions.
        for (int s = 0; s < SamplesPerSegment; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(SamplesPerSegment);
            const float t2 = t * t, t3 = t2 * t;
            out.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                           (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                          0.5f);
        }
    }
    out.push_back(points.back());
    return out;
}

engine::LineRenderer* Map_river::lineRenderer() {
    // A renderer assigned in the scene takes precedence; otherwise the one on this object is
    // looked up and kept.
    if (!line) line = GetComponent<engine::LineRenderer>();
    return line.get();
}

void Map_river::Redraw() {
    engine::LineRenderer* lr = lineRenderer();
    if (!lr) return;
    const Profile& p = visible ? pointsProfile : NormalProfile;
    lr->useWorldSpace = false;
    lr->startWidth = lr->endWidth = p.width;
    lr->startColor = lr->endColor = p.color;
    if (!splineBuilt_) RebuildSpline();
}

void Map_river::RebuildSpline() {
    if (engine::LineRenderer* lr = lineRenderer()) {
        lr->useWorldSpace = false;
        lr->SetPositions(SplinePoints());
        // Set only once a renderer has received the positions, so a Redraw without one leaves the
        // build to a later call.
        splineBuilt_ = true;
    }
}

void Map_river::Awake() {
    Redraw();
    if (LockMarker) {
        // The curve passes through its control points, so a marker placed on one sits on the drawn
        // line.
        LockMarker->SetActive(HasSwitchPoint());
        if (HasSwitchPoint())
            LockMarker->transform()->set_position(WorldPoint(static_cast<size_t>(PointToSwitchRegion)));
    }
}

void Map_river::Reflect(engine::FieldVisitor& v) {
    v.field("Start", Start)
        .field("Finish", Finish)
        .field("points", points)
        .field("PointToSwitchRegion", PointToSwitchRegion)
        .field("m_IsWrongDirection", m_IsWrongDirection)
        .field("NormalProfile", NormalProfile)
        .field("pointsProfile", pointsProfile)
        .field("m_CameraViewOffset", m_CameraViewOffset)
        .field("line", line)
        .field("LockMarker", LockMarker)
        .field("SamplesPerSegment", SamplesPerSegment);
}

REGISTER_COMPONENT(Map_river) {}

}  // namespace rivertow
