/*
 * Drives the belt from one speed factor, CurSpeed, which setRun ramps between 0 and 1 and
 * FixedUpdate advances step by step. The trigger callbacks scale their push by that factor and
 * Update scales the movement of the belt runs and rotor by it, so a factor of 0 stills both.
 * Stopper events reach setRun through a relay that Start subscribes to and OnDestroy leaves. Awake
 * has to run before Update, because it records the home positions the animation snaps back to.
 */
#include "cargo/AssamblyLine.h"

#include <algorithm>

#include "cargo/FluidContainer.h"
#include "platform/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace rivertow {

void AssamblyLine::Reflect(engine::FieldVisitor& v) {
    v.field("LineUp", LineUp).field("LineDown", LineDown).field("Rotor", Rotor);
    v.field("RotorRadius", RotorRadius).field("PartDist", PartDist).field("ScaleAnim", ScaleAnim);
    v.field("SmoothStartTime", SmoothStartTime).field("velocity", velocity);
    v.field("mainCollider", mainCollider).field("Trigger", Trigger);
    v.field("runMaterial", runMaterial).field("StopMaterial", StopMaterial);
    v.field("Tag", Tag).field("TagGrapped", TagGrapped);
    v.field("Stopper", Stopper);
    v.field("CurSpeed", CurSpeed).field("delPos", delPos);
}

void AssamblyLine::Awake() {
    if (LineUp) {
        startPosUp = LineUp->transform()->localPosition();
        startWidth = LineUp->size.x;
    }
    if (LineDown) startPosDown = LineDown->transform()->localPosition();
}

void AssamblyLine::Start() {
    bindStopper();
}

void AssamblyLine::OnDestroy() {
    unbindStopper();
}

bool AssamblyLine::isTracked(const engine::Collider2D* c) const {
    return c && (c->CompareTag(Tag) || c->CompareTag(TagGrapped));
}

void AssamblyLine::setRun(bool run) {
    const float target = run ? 1.0f : 0.0f;
    // The stopper's stay event repeats the same request, and restarting here would put t back to 0
    // each time, so the belt would never slow down.
    if (ramp_.active && ramp_.target == target) return;
    ramp_.active = true;
    ramp_.from = CurSpeed;
    ramp_.target = target;
    ramp_.t = 0;
    const float step = engine::Time::fixedDeltaTime();
    // Share of the ramp covered per physics step: a step of 0.02 with SmoothStartTime 5 gives
    // 0.004, so 250 steps. A zero or negative time gives 1, which avoids the division.
    ramp_.dt = SmoothStartTime > 0 ? step / SmoothStartTime : 1.0f;
    if (target > 0 && mainCollider) mainCollider->set_sharedMaterial(runMaterial);
    // The ramp's first step runs at once, as a routine would up to its first wait.
    stepRamp();
}

void AssamblyLine::stepRamp() {
    if (!ramp_.active) return;
    // The end is noticed on the call after the target was reached. StopMaterial therefore goes on
    // once the belt stands still, while runMaterial is set as soon as it starts to speed up.
    if (CurSpeed == ramp_.target) {
        ramp_.active = false;
        if (ramp_.target == 0 && mainCollider) mainCollider->set_sharedMaterial(StopMaterial);
        return;
    }
    CurSpeed = ramp_.from + (ramp_.target - ramp_.from) * std::clamp(ramp_.t, 0.0f, 1.0f);
    ramp_.t += ramp_.dt;
}

void AssamblyLine::manualUse(bool run) {
    isManualRun = run;
}

void AssamblyLine::OnTriggerStopperEnter(engine::Collider2D* collision) {
    if (isTracked(collision)) setRun(false);
}

void AssamblyLine::OnTriggerStopperStay(engine::Collider2D* collision) {
    if (isTracked(collision)) setRun(false);
}

void AssamblyLine::OnTriggerStopperExit(engine::Collider2D* collision) {
    if (isTracked(collision)) setRun(true);
}

void AssamblyLine::FixedUpdate() {
    // The ramp started in the previous step's callbacks advances first, then the zone
    // trembles so resting pieces keep reporting their stay.
    stepRamp();
    if (Trigger) {
        engine::Transform* t = Trigger->transform();
        // The zone goes up by delPos in one step and down by it in the next, so it does not drift
        // away.
        t->set_position(t->position() + (toUp ? delPos : delPos * -1.0f));
        toUp = !toUp;
    }
}

void AssamblyLine::OnTriggerStay2D(engine::Collider2D* other) {
    // Pieces tagged TagGrapped are left out here, so the belt does not push what the crane holds.
    if (!other || !other->CompareTag(Tag)) return;
    isCargoOnLine = true;
    engine::Rigidbody2D* body = other->attachedRigidbody();
    if (!body) return;
    force = velocity * (body->mass() * CurSpeed * 10.0f);
    const float beltX = velocity.x * CurSpeed;
    const float vx = body->velocity().x;
    // With velocity.x 2, CurSpeed 1 and mass 3 the force is 60. A piece at 1.5 is pushed, one at
    // 3.5 is braked, and one at 2.5 is left alone because it is within 1 of the belt speed.
    if (vx < beltX) {
        body->AddForce({force.x, force.y});
    } else if (vx - 1 > beltX) {
        body->AddForce({-force.x, -force.y});
    }
}

void AssamblyLine::OnTriggerExit2D(engine::Collider2D* other) {
    // A piece still lying in the zone sets the flag again with its next stay callback.
    if (isTracked(other)) isCargoOnLine = false;
}

void AssamblyLine::Update() {
    if (!((CurSpeed != 0 && isCargoOnLine) || isManualRun)) return;
    if (LineUp) {
        dist = engine::Vector3::Distance(LineUp->transform()->localPosition(), startPosUp);
        // Both runs jump home together, which makes a short movement look endless. At 0.042 per
        // frame and PartDist 0.1, the third move reaches 0.126 and the fourth frame starts from
        // home.
        if (dist > PartDist) {
            LineUp->transform()->set_localPosition(startPosUp);
            if (LineDown) LineDown->transform()->set_localPosition(startPosDown);
        }
    }
    Deltapos = velocity * (CurSpeed * ScaleAnim * engine::Time::deltaTime());
    if (LineUp) LineUp->transform()->set_localPosition(LineUp->transform()->localPosition() + Deltapos);
    if (LineDown) LineDown->transform()->set_localPosition(LineDown->transform()->localPosition() - Deltapos);
    if (Rotor) {
        engine::Transform* r = Rotor->transform();
        r->set_localAngle(r->localAngle() + CurSpeed * velocity.x * RotorRadius * engine::Time::deltaTime());
    }
}

// Scene calls cannot carry a collider, so the belt subscribes to the stopper's relay itself.
void AssamblyLine::bindStopper() {
    if (stopperBound_ || !Stopper) return;
    auto* relay = Stopper->GetComponent<TriggerTransmitter>();
    if (!relay) {
        engine::Log::Warning("AssamblyLine: the stopper has no TriggerTransmitter; the belt never stops");
        return;
    }
    relay->onTriggerEnter.Add(this, &AssamblyLine::OnTriggerStopperEnter);
    relay->onTriggerStay.Add(this, &AssamblyLine::OnTriggerStopperStay);
    relay->onTriggerExit.Add(this, &AssamblyLine::OnTriggerStopperExit);
    stopperBound_ = true;
}

void AssamblyLine::unbindStopper() {
    if (!stopperBound_) return;
    // Cleared before the lookups, so a second call does nothing even if the stopper or its relay
    // is already gone.
    stopperBound_ = false;
    if (!Stopper) return;
    if (auto* relay = Stopper->GetComponent<TriggerTransmitter>()) {
        relay->onTriggerEnter.Remove(this, &AssamblyLine::OnTriggerStopperEnter);
        relay->onTriggerStay.Remove(this, &AssamblyLine::OnTriggerStopperStay);
        relay->onTriggerExit.Remove(this, &AssamblyLine::OnTriggerStopperExit);
    }
}

REGISTER_COMPONENT(AssamblyLine) {
    t.method("setRun", &AssamblyLine::setRun);
    t.method("manualUse", &AssamblyLine::manualUse);
}

}  // namespace rivertow
