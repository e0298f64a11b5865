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
    // The armed finish lets the brake take the tug; the brake joins the tug's main body once the
    // tug's stern reaches the first stop zone, so the joint never holds the tug out on the river.
    bool isBrakeArmed = false;
    bool isBraking = false;
    // The brake's largest force (world force units). From the stern's entry into zone 0 the
    // joint's motor slows the tug evenly, to rest with the stern at zone 2's start.
    float BrakeForce = 3000;
    float MinPlanSpeed = 1;  // lowest entry speed of the plan (world units per second)

    // All three zones have both points.
    bool hasZones() const;
    // x of a zone point; `fallback` when missing.
    float zoneStartX(int zone, float fallback = 0) const;
    float zoneEndX(int zone, float fallback = 0) const;
    // Joins the brake joint to the tug's main body (the tug is spawned at run time, so scene
    // data cannot name it); false when there is no joint or no tug body.
    bool ConnectShip();
    // x of the tug's body `i` (clamped to its last body); false when it has no such body.
    bool shipX(std::size_t i, float& x) const;
    // Connects the brake when the armed tug's stern has reached the first stop zone, then sets
    // the joint's motor to the speed plan.
    void CheckBrake();
    // The braking measure of one physics step.
    void MeasureStep();

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;

  private:
    float entrySpeed_ = -1;  // the tug's speed when the brake took it
    float axisSign_ = 1;     // the joint's speed sign against the tug's forward speed
};

}  // namespace rivertow
