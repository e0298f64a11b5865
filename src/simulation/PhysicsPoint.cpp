/*
 * Turns a point's depth below the water into an upward push on a rigid body. The water stores a
 * height in Depth, then ExecuteBody runs the PID on it and adds the result at the point. Gains and
 * the speed cap come from Init, while addMass and subMass move the body's mass between its two
 * bounds and report the fill.
 */
#include "simulation/PhysicsPoint.h"

#include "core/Utils.h"
#include "simulation/WaterRecords.h"

namespace rivertow {

PhysicsPoint::PhysicsPoint(engine::Rigidbody2D* rb, float /*maxMass*/, float OffsetPoint)
    : body(rb), offsetPoint(OffsetPoint), offsetPointStart(OffsetPoint) {
    if (rb) {
        point = engine::Ref<engine::Transform>(rb->transform());
        StandartMass = rb->mass();
        MaxMass = rb->mass() * 10000.0f;
    }
}

// StandartMass must be set first, because a cap of -1 is worked out from it here.
void PhysicsPoint::Init(float Kp_, float Ki_, float Kd_) {
    Kp = Kp_;
    Ki = Ki_;
    Kd = Kd_;
    if (ForceY == -1.0f) ForceY = MassBasedForceY(StandartMass);
}

// A mass of 15 gives 5; from 31 upwards the floor of 1 holds.
float PhysicsPoint::MassBasedForceY(float standartMass) {
    return engine::Mathf::Clamp((35.0f - standartMass) * 0.25f, 1.0f, 100.0f);
}

float PhysicsPoint::PID(float SetValue, float ActualValue) {
    const float dt = engine::Time::fixedDeltaTime();
    const float e = SetValue - ActualValue;
    P = e;
    float out = Kp * e;
    if (Ki > 0) {
        I += e * dt;
        out += Ki * I;
    }
    // Er still holds the previous call's error here, so it is updated only after this.
    if (Kd > 0) {
        D = (e - Er) / dt;
        out += Kd * D;
    }
    Er = e;
    return out;
}

void PhysicsPoint::ExecuteBody() {
    engine::Transform* tr = point.get();
    execute(tr, tr && Depth <= 0 ? engine::Vector2(tr->position()) : engine::Vector2());
}

void PhysicsPoint::ExecuteBody(engine::Vector2 at) {
    execute(point.get(), at);
}

void PhysicsPoint::execute(const engine::Transform* tr, engine::Vector2 at) {
    if (Depth > 0) {
        force = 0;
        return;
    }
    const float lift = PID(offsetPoint - 1.5f, Depth) * ForceK;
    force = lift;
    engine::Rigidbody2D* rb = body.get();
    if (!rb || !tr || !std::isfinite(lift)) return;
    // The cap is a gate: at or above ForceY no force is added, though `force` keeps the computed
    // lift.
    if (rb->velocity().y < ForceY) rb->AddForceAtPosition(engine::Vector2(0, lift), at);
}

void PhysicsPoint::changeMass(float delta) {
    engine::Rigidbody2D* rb = body.get();
    if (!rb) return;
    const float m = engine::Mathf::Clamp(rb->mass() + delta, StandartMass, MaxMass);
    rb->set_mass(m);
    onMassChange.Invoke(Utils::remap(StandartMass, MaxMass, 0, 1, m));
}

void PhysicsPoint::addMass(float aMass) {
    changeMass(aMass);
}
void PhysicsPoint::subMass(float sMass) {
    changeMass(-sMass);
}

void PhysicsPoint::Reflect(engine::FieldVisitor& v) {
    v.field("body", body)
        .field("point", point)
        .field("offsetPoint", offsetPoint)
        .field("offsetPointStart", offsetPointStart)
        .field("Depth", Depth)
        .field("StandartMass", StandartMass)
        .field("MaxMass", MaxMass)
        .field("isMassMaximum", isMassMaximum)
        .field("isSplashPoint", isSplashPoint)
        .field("ForceK", ForceK)
        .field("ForceY", ForceY)
        .field("isManualMassControl", isManualMassControl)
        .field("Kp", Kp)
        .field("Ki", Ki)
        .field("Kd", Kd)
        .field("I", I);
}

}  // namespace rivertow
