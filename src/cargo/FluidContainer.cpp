/*
 * Keeps one fill value, progress, and mirrors it in the shader, the body mass and the optional
 * bar. Init comes first: it copies the material, subscribes to the filling area's relay and welds
 * the tank to the platform's body. After that setProgress and AddProgress change the fill and call
 * showFill, while openHatch and closeHatch drive the hinge motor and switch the filling area, with
 * isOpen keeping repeated calls from acting twice. A knock drains fluid, frees the hinge and
 * closes the hatch through a delayed callback.
 */
#include "cargo/FluidContainer.h"

#include <algorithm>
#include <cmath>

#include "cargo/Manipulator.h"
#include "cargo/PlatformController.h"
#include "core/HPBarRound.h"
#include "core/Utils.h"
#include "platform/Random.h"

namespace rivertow {

REGISTER_COMPONENT(TriggerTransmitter) {}

void FluidContainer::Reflect(engine::FieldVisitor& v) {
    v.field("Hatch", Hatch)
        .field("Trigger", Trigger)
        .field("KMass", KMass)
        .field("AnimTime", AnimTime)
        .field("OpenAngle", OpenAngle)
        .field("sprite", sprite)
        .field("FluidMaterial", FluidMaterial)
        .field("MaskSprite", MaskSprite)
        .field("hpBar", hpBar)
        .field("Hinge", Hinge)
        .field("FX", FX)
        .field("Tag", Tag)
        .field("DepthContainer", DepthContainer)
        .field("progress", progress)
        .field("HatchCloseDelay", HatchCloseDelay);
}

void FluidContainer::Init(PlatformController* p) {
    platform = p;
    // An own copy of the fluid material: every tank shows its own fill.
    if (FluidMaterial) {
        FluidMaterial = engine::Material::Copy(*FluidMaterial);
    } else {
        FluidMaterial = engine::Material::Create(gameObject()->name() + " fluid");
    }
    if (engine::SpriteRenderer* s = sprite.get()) s->set_material(FluidMaterial);
    // The tank's shape mask: its rectangle in the sprite sheet, as UV (x, y, width, height).
    if (MaskSprite && MaskSprite->textureSize.x > 0 && MaskSprite->textureSize.y > 0) {
        const engine::Rect& r = MaskSprite->rect;
        const float w = MaskSprite->textureSize.x, h = MaskSprite->textureSize.y;
        // Cut to whole pixels before dividing: x 128.6 in a sheet 512 wide becomes 128 / 512 =
        // 0.25.
        croppedTexture = engine::Vector4(std::trunc(r.x) / w, std::trunc(r.y) / h, std::trunc(r.width) / w,
                                         std::trunc(r.height) / h);
        FluidMaterial->SetVector("_UVDistortShaderMask", croppedTexture);
    }
    if (engine::Transform* h = Hatch.get()) {
        // fmod keeps the sign of its input, so -90 stays -90 and the next line turns it into 270;
        // the stored angle is therefore within 0..360.
        float a = std::fmod(h->angle(), 360.0f);
        if (a < 0) a += 360;
        CloseAngle = engine::Vector3(0, 0, a);
    }
    if (engine::GameObject* t = Trigger.get()) {
        auto* relay = t->GetComponent<TriggerTransmitter>();
        if (!relay) relay = t->AddComponent<TriggerTransmitter>();
        // Dropping this tank's old handlers first keeps a repeated Init from subscribing twice.
        relay->onTriggerEnter.RemoveOwner(this);
        relay->onTriggerExit.RemoveOwner(this);
        relay->onTriggerEnter.Add(this, &FluidContainer::TriggerEnter);
        relay->onTriggerExit.Add(this, &FluidContainer::TriggerExit);
        t->SetActive(false);
    }
    if (p) {
        PhysicsPointPtr g = p->getGeneralRB();
        // setRB adds a new joint on each call, so the test on Body keeps a repeated Init from
        // welding the tank a second time.
        if (g && g->body && !Body) setRB(g->body.get());
    }
    showFill();
}

void FluidContainer::OnDestroy() {
    if (engine::GameObject* t = Trigger.get())
        if (auto* relay = t->GetComponent<TriggerTransmitter>()) {
            relay->onTriggerEnter.RemoveOwner(this);
            relay->onTriggerExit.RemoveOwner(this);
        }
}

void FluidContainer::setRB(engine::Rigidbody2D* _body) {
    auto* rb = GetComponent<engine::Rigidbody2D>();
    if (!rb) rb = gameObject()->AddComponent<engine::Rigidbody2D>();
    rb->set_mass(0.001f);
    Body = engine::Ref<engine::Rigidbody2D>(rb);
    auto* j = gameObject()->AddComponent<engine::FixedJoint2D>();
    j->set_connectedBody(_body);
    Fixed = engine::Ref<engine::FixedJoint2D>(j);
}

float FluidContainer::fraction() const {
    // Maps 0..DepthContainer to 0..1: progress 0.5 with a depth of 2 gives 0.25.
    return Utils::remap(0, DepthContainer, 0, 1, progress);
}

// The shader fill and the body mass for the current fill.
void FluidContainer::showFill() {
    if (FluidMaterial) FluidMaterial->SetFloat("_Fullnes", fraction());
    // A body cannot have zero mass; an empty tank keeps the light placeholder mass.
    if (engine::Rigidbody2D* b = Body.get()) b->set_mass(std::max(0.001f, KMass * progress));
}

void FluidContainer::setProgress(float V, bool isHatchOpen, bool isShowHPbar) {
    // Stored because AddProgress later uses the same flag to decide whether to update the bar.
    _isShowHPbar = isShowHPbar;
    progress = V;
    if (HPBarRound* bar = hpBar.get()) {
        bar->gameObject()->SetActive(_isShowHPbar);
        if (_isShowHPbar) bar->Init(fraction() * 100, true);
    }
    if (isHatchOpen)
        openHatch();
    else
        closeHatch();
    showFill();
}

float FluidContainer::AddProgress(float V) {
    const float before = progress;
    progress += V;
    // Tested before the clamp, which would hide the overflow. With depth 1, fill 0.9 and V 0.3 the
    // sum 1.2 closes the hatch, the fill becomes 1 and the result is 0.1. Landing exactly on the
    // depth does not close it.
    if (progress > DepthContainer) {
        AvaiblePosition(false);
        closeHatch();
    }
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    progress = std::clamp(progress, 0.0f, std::max(0.0f, DepthContainer));
    if (_isShowHPbar)
        if (HPBarRound* bar = hpBar.get()) bar->set_Heals(fraction() * 100);
    showFill();
    return progress - before;
}

void FluidContainer::TriggerEnter(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag(Tag)) return;
    // A full tank does not offer itself as a filling place, whereas leaving the area withdraws the
    // offer whatever the fill.
    if (progress < DepthContainer) AvaiblePosition(true);
}

void FluidContainer::TriggerExit(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag(Tag)) return;
    AvaiblePosition(false);
}

void FluidContainer::AvaiblePosition(bool isAvaible) {
    if (platform) platform->setContainer(this, isAvaible);
    if (Manipulator* m = Manipulator::instance) m->set_isAvaiblePos(isAvaible);
}

void FluidContainer::setMotor(bool on, float speed) {
    engine::HingeJoint2D* h = Hinge.get();
    if (!h) return;
    if (on) {
        motor.motorSpeed = speed;
        // The torque limit comes from the joint's own motor, because the motor field starts zeroed
        // and would otherwise overwrite it with 0.
        motor.maxMotorTorque = h->motor().maxMotorTorque;
        h->set_motor(motor);
    }
    h->set_useMotor(on);
}

void FluidContainer::openHatch() {
    if (isOpen) return;
    setMotor(true, -300);
    if (engine::GameObject* t = Trigger.get()) t->SetActive(true);
    isOpen = true;
}

void FluidContainer::closeHatch() {
    if (!isOpen) return;
    setMotor(true, 300);
    if (engine::GameObject* t = Trigger.get()) t->SetActive(false);
    isOpen = false;
}

void FluidContainer::knockHatch(float f) {
    AddProgress(-f);
    setMotor(false, 0);
    if (engine::ParticleSystem* fx = FX.get()) {
        // The spill was taken off above, so a shown bar already holds the new value and a tank
        // just emptied plays no effect. Without a bar the effect plays regardless.
        const HPBarRound* bar = hpBar.get();
        if (!bar || bar->Heals() > 0) fx->Play();
    }
    // Set directly instead of through openHatch, so the motor stays off and the filling area is
    // not switched on. Without it the delayed closeHatch would return early.
    isOpen = true;
    // The divisor runs from 1 to 25, so it cannot reach zero: f = 0.5 gives an impulse between 0.5
    // and 0.02.
    if (engine::HingeJoint2D* h = Hinge.get())
        if (engine::Rigidbody2D* hb = h->attachedRigidbody())
            hb->AddTorque(f / (engine::Random::Range(-4.0f, 20.0f) + 5), engine::ForceMode2D::Impulse);
    delay(HatchCloseDelay, [this] { closeHatch(); });
}

void FluidContainer::delay(float t, std::function<void()> callback) {
    StartCoroutine(delayRoutine(t, std::move(callback)));
}

// The callback is taken by value so that it lives in the coroutine's frame; a reference would
// dangle once delay returns.
engine::Routine FluidContainer::delayRoutine(float t, std::function<void()> callback) {
    Utils::DebugLog(fmt::format("Delay {}", t));
    co_await engine::WaitForSeconds(t);
    if (callback) callback();
}

REGISTER_COMPONENT(FluidContainer) {
    t.method("openHatch", &FluidContainer::openHatch).method("closeHatch", &FluidContainer::closeHatch);
}

}  // namespace rivertow
