#include "voyage/FinishStopper.h"

#include "simulation/ShipController.h"
#include "simulation/SimulationLinks.h"

namespace rivertow {

using namespace engine;

void FinishStopper::Reflect(FieldVisitor& v) {
    v.field("Zones", Zones).field("Slide", Slide);
}

void FinishStopper::Start() {
    if (Zones.size() != kZones)
        Log::Errorf("FinishStopper: {} stop zones where the finish needs {}.", Zones.size(), kZones);
    SimulationLinks::GetShip(this, [self = Ref<FinishStopper>(this)](ShipController* s) {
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

void FinishStopper::MeasureStep() {
    if (!isRun || !Slide || !ship || !(ship->mass > 0)) return;
    float r = Slide->reactionForce().x / ship->mass;
    if (r > MaxForce) MaxForce = r;
}

void FinishStopper::FixedUpdate() {
    MeasureStep();
}

REGISTER_COMPONENT(FinishStopper) {}

}  // namespace rivertow
