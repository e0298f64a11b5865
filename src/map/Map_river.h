#pragma once
// A river of the map: a spline (points relative to the river's own position) joining two
// stations, with the spline point where it passes into the next region (a river lock).
// Drawn through its LineRenderer as a smooth curve through the points, in its normal look or,
// while it is part of the highlighted route, in the route look.
#include <vector>

#include "platform/Platform.h"
#include "platform/render/LineRenderer.h"

namespace rivertow {

class Map_stantion;

class Map_river : public engine::Component {
  public:
    struct Profile {
        float width = 0.3f;
        engine::Color color{0.25f, 0.55f, 0.85f, 1};
        void Reflect(engine::FieldVisitor& v);
    };

    engine::Ref<Map_stantion> Start;
    engine::Ref<Map_stantion> Finish;
    std::vector<engine::Vector3> points;  // river-local spline points
    int PointToSwitchRegion = -1;         // -1: the river stays in one region
    bool m_IsWrongDirection = false;
    Profile NormalProfile;                                          // the river as drawn on the map
    Profile pointsProfile{0.45f, engine::Color{1, 0.6f, 0.1f, 1}};  // the river on the highlighted route
    engine::Vector3 m_CameraViewOffset{0, 0, 0};
    engine::Ref<engine::LineRenderer> line;      // this object's line when empty
    engine::Ref<engine::GameObject> LockMarker;  // placed on the region-switch point
    int SamplesPerSegment = 8;

    bool visible = false;  // shown as part of the highlighted route
    engine::Color color{1, 1, 1, 1};
    bool normalProfile = true;

    bool GetIsDirectionReverse() const { return m_IsWrongDirection; }

    // x = the river's length in map units; y = the distance from the end nearest to `start`
    // (a world position) to the region-switch point, or -1 when the river has no switch.
    engine::Vector2 getDistance(engine::Vector3 start) const;

    engine::Vector3 WorldPoint(size_t i) const;
    // The region-switch index names a spline point 1 .. count - 1.
    bool HasSwitchPoint() const;

    // The map camera's framing of this river: the centre of its points' box (plus the offset)
    // and the box's diagonal.
    void CaluculateCameraView(float& _maxDistance, engine::Vector3& _viewCenter) const;

    // The smooth curve through the points (river-local), as drawn.
    std::vector<engine::Vector3> SplinePoints() const;
    // Redraws the line in the look that fits its state (the curve is built once; call
    // RebuildSpline after changing the points).
    void Redraw();
    void RebuildSpline();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

  private:
    engine::LineRenderer* lineRenderer();
    bool splineBuilt_ = false;
};

}  // namespace rivertow
