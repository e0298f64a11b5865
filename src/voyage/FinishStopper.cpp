#include "voyage/FinishStopper.h"

#include <algorithm>
#include <cmath>

#include "simulation/ShipController.h"

namespace rivertow {

using namespace engine;

void FinishStopper::Reflect(FieldVisitor& v) {
    v.field("Zones", Zones)
        .field("Slide", Slide)
        .field("BrakeForce", BrakeForce)
        .field("MinPlanSpeed", MinPlanSpeed);
}

void FinishStopper::Start() {
    if (Zones.size() != kZones)
        Log::Errorf("FinishStopper: {} stop zones where the finish needs {}.", Zones.size(), kZones);
    SceneRegistry::Of(this).Ask<ShipController>(this, [self = Ref<FinishStopper>(this)](ShipController* s) {
        if (self) self->ship = s;
    });
}

bool FinishStopper::hasZones() const {
    if (Zones.size() != kZones) return false;
    for (const Zone& z : Zones)
        if (!z.PointStart || !z.PointEnd) return false;
    return true;
}

float FinishStopper::zoneStartX(int zone, float fallback) const {
    if (zone < 0 || zone >= static_cast<int>(Zones.size()) || !Zones[zone].PointStart) return fallback;
    return Zones[zone].PointStart->position().x;
}

float FinishStopper::zoneEndX(int zone, float fallback) const {
    if (zone < 0 || zone >= static_cast<int>(Zones.size()) || !Zones[zone].PointEnd) return fallback;
    return Zones[zone].PointEnd->position().x;
}

bool FinishStopper::ConnectShip() {
    ShipController* s = ship.get();
    SliderJoint2D* joint = Slide.get();
    if (!s || !joint) return false;
    PhysicsPoint* main = s->getGeneralRB();
    Rigidbody2D* rb = main ? main->body.get() : nullptr;
    if (!rb) {
        Log::Error("FinishStopper: the tug has no main body to brake.");
        return false;
    }
    joint->set_connectedBody(rb);
    joint->set_enabled(true);
    isBraking = true;
    return true;
}

bool FinishStopper::shipX(std::size_t i, float& x) const {
    if (!ship) return false;
    const auto& bodies = ship->Bodys;
    if (bodies.empty()) return false;
    const PhysicsPoint* p = bodies[std::min(i, bodies.size() - 1)].get();
    if (!p) return false;
    if (p->point)
        x = p->point->position().x;
    else if (p->body)
        x = p->body->transform()->position().x;
    else
        return false;
    return true;
}

void FinishStopper::CheckBrake() {
    if (!isBrakeArmed || !ship || !Slide || !hasZones()) return;
    float stern = 0;
    if (!shipX(0, stern)) return;
    const float from = zoneStartX(0), to = zoneStartX(2);
    if (!isBraking) {
        if (stern < from) return;
        if (!ConnectShip()) return;
    }
    // Speed plan of an even deceleration: the entry speed at zone 0's start, 0 with the stern
    // at zone 2's start. The motor holds a faster tug back to the planned speed and leaves a
    // slower one free, so it only ever holds the tug back.
    // A tug that crawls in is still let through to zone 2 at MinPlanSpeed.
    if (entrySpeed_ < 0) entrySpeed_ = std::max(MinPlanSpeed, ship->currentSpeed);
    const float k = to > from ? Mathf::Clamp01((to - stern) / (to - from)) : 0.0f;
    const float plan = entrySpeed_ * std::sqrt(k);
    const float v = ship->currentSpeed;
    const float js = Slide->jointSpeed();
    // The joint measures the tug's speed along its own axis, which may point the other way.
    if (v != 0 && js != 0) axisSign_ = (js > 0) == (v > 0) ? 1.0f : -1.0f;
    JointMotor2D m = Slide->motor();
    m.maxMotorTorque = BrakeForce;
    if (plan <= 0) {
        m.motorSpeed = 0;  // at the end of the plan: hold the tug where it is
    } else if (v < 0) {
        // Drifting back (the rope and the barge pull it): draw it on at a crawl. Holding it
        // where it stands would keep it short of the arrival zone for good.
        m.motorSpeed = axisSign_ * std::min(plan, MinPlanSpeed);
    } else if (v > plan) {
        m.motorSpeed = axisSign_ * plan;  // faster than planned: hold it back to the plan
    } else {
        // Slower than planned: let it be. A motor set to the tug's own speed would freeze that
        // speed, so a tug slowed by its barge could never pick up again.
        m.motorSpeed = js;
        m.maxMotorTorque = 0;
    }
    Slide->set_motor(m);
    if (!Slide->useMotor()) Slide->set_useMotor(true);
}

void FinishStopper::MeasureStep() {
    if (!isRun || !Slide || !ship || !(ship->mass > 0)) return;
    float r = Slide->reactionForce().x / ship->mass;
    if (r > MaxForce) MaxForce = r;
}

void FinishStopper::FixedUpdate() {
    CheckBrake();
    MeasureStep();
}

REGISTER_COMPONENT(FinishStopper) {}

}  // namespace rivertow
