#pragma once
// FinishStopper: the three stop zones at the end of the river and the slider joint that brakes
// the tug there. While the tug runs through the finish it records the largest braking reaction
// per unit of tug mass, which the finish turns into a one-off hull damage.
#include <vector>

#include "platform/Platform.h"
#include "platform/physics/SliderJoint2D.h"

namespace rivertow {

class ShipController;

class FinishStopper : public engine::Component {
  public:
    struct Zone {
        engine::Ref<engine::Transform> PointStart, PointEnd;
        void Reflect(engine::FieldVisitor& v) {
            v.field("PointStart", PointStart).field("PointEnd", PointEnd);
        }
    };
    static constexpr int kZones = 3;

    std::vector<Zone> Zones = std::vector<Zone>(kZones);  // 2 at the river's end, 1 before it, 0 before that
    engine::Ref<engine::SliderJoint2D> Slide;
    bool isRun = false;
    float MaxForce = 0;
    engine::Ref<ShipController> ship;

    // All three zones have both points.
    bool hasZones() const;
    // x of a zone point; `fallback` when missing.
    float zoneStartX(int zone, float fallback = 0) const;
    float zoneEndX(int zone, float fallback = 0) const;
    // The braking measure of one physics step.
    void MeasureStep();

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace rivertow
