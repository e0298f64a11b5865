/*
 * Moves and turns the jaws through joint motors, and grabs pieces by ray. Init stores the
 * manipulator, the body and the start position that the other methods rely on. Close starts the
 * animation and, in the same call, collects the pieces, changes their physics and welds them on;
 * Open disables the welds and restores the pieces. Cargos, CargoJoints and savedMaterials_ are
 * matched by index between the two calls, so they must be filled in the same order.
 */
#include "cargo/GrapController.h"

#include <algorithm>
#include <cmath>

#include "cargo/CargoItem.h"
#include "cargo/CargoLoadSpawner.h"
#include "cargo/Manipulator.h"
#include "cargo/ManipulatorCart.h"
#include "cargo/ManipulatorHead.h"
#include "cargo/PlatformController.h"
#include "core/Vibra.h"
#include "platform/physics/Physics2D.h"

namespace rivertow {

// Removes a piece taken by a head from the barge's list, so the barge's count drops at once.
void TakePieceFromBarge(PlatformController* barge, CargoItem* c) {
    if (!barge || !c) return;
    auto& list = barge->Cargos;
    const auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [c](const engine::Ref<CargoItem>& r) { return r.get() == c; }),
               list.end());
    // The barge is told only if the list really shrank, so a piece that was not aboard causes no
    // loss report.
    if (list.size() != before) barge->CargoItemLost(c);
}

int GrapController::CargoRayMask() {
    // A mask is a set of layer bits: the layer's number goes into a shift, never in as is.
    const int layer = engine::LayerMask::NameToLayer("CargoItem");
    // Layer 8 gives 1 << 8 = 256. A negative number cannot be used as a shift, hence the fallback.
    return layer >= 0 ? (1 << layer) : engine::Physics2D::AllLayers;
}

void GrapController::Reflect(engine::FieldVisitor& v) {
    v.field("TubeSR", TubeSR);
    v.field("Adapter", Adapter);
    v.field("AnimationSprites", AnimationSprites);
    v.field("TimeAnim", TimeAnim);
    v.field("speedMultiply", speedMultiply);
    v.field("GrappedPhysics", GrappedPhysics);
    v.field("_type", _type);
    v.field("VerticalSlideJoint", VerticalSlideJoint);
    v.field("HingeJoint", HingeJoint);
    v.field("Rays", Rays);
    v.field("lenghtRays", lenghtRays);
}

void GrapController::Init(Manipulator* manipulator) {
    _generalManipulator = manipulator;
    mainRB = gameObject()->GetComponent<engine::Rigidbody2D>();
    HangFromCart(VerticalSlideJoint.get(), manipulator);
    if (VerticalSlideJoint) motor = VerticalSlideJoint->motor();
    if (HingeJoint) motorHinge = HingeJoint->motor();
    if (Adapter) Adapter->SetActive(true);
    // A local position, so ResetManipulator can put the head back relative to its parent.
    m_StartPosition = transform()->localPosition();
}

void GrapController::OnDisable() {
    if (Adapter) Adapter->SetActive(false);
}

engine::Vector2 GrapController::Position() const {
    return HeadPosition(*this);
}

void GrapController::move(float velocity) {
    if (VerticalSlideJoint) {
        // Read back from the joint first, so that changing the speed leaves the motor's other
        // settings as they are.
        motor = VerticalSlideJoint->motor();
        motor.motorSpeed = speedMultiply * -velocity;
        VerticalSlideJoint->set_motor(motor);
    }
    if (TubeSR && _generalManipulator && _generalManipulator->Cart) {
        const engine::Vector3 cart = _generalManipulator->Cart->transform()->position();
        const engine::Vector3 head = transform()->position();
        newSizeTube = TubeSR->size;
        // The tube's length lies along its size.x. With the cart at y 5 and the head at y 2 it
        // becomes 3 long, centred at 3.5.
        newSizeTube.x = cart.y - head.y;
        TubeSR->size = newSizeTube;
        engine::Vector3 mid = TubeSR->transform()->position();
        mid.y = (cart.y + head.y) * 0.5f;
        TubeSR->transform()->set_position(mid);
    }
}

void GrapController::setRotate(float RotDir) {
    if (std::isnan(RotDir) || !HingeJoint) return;
    motorHinge = HingeJoint->motor();
    motorHinge.motorSpeed = RotDir < 0 ? 50.0f : (RotDir > 0 ? -50.0f : 0.0f);
    HingeJoint->set_motor(motorHinge);
}

void GrapController::ResetManipulator() {
    ResetHeadTransform(*this, m_StartPosition);
    // The body gets the same pose as the transform and loses its velocity, so the head does not
    // carry its old motion on after the reset.
    if (mainRB) {
        const engine::Vector3 p = transform()->position();
        mainRB->set_position({p.x, p.y});
        mainRB->set_rotation(0);
        mainRB->set_velocity({});
    }
    // The jaws' right direction points down.
    if (HingeJoint) {
        HingeJoint->transform()->set_angle(-90);
        if (auto* hb = HingeJoint->attachedRigidbody()) hb->set_rotation(-90);
    }
}

void GrapController::showFrame(int i, bool on) {
    if (i < 0 || i >= static_cast<int>(AnimationSprites.size())) return;
    if (AnimationSprites[i]) AnimationSprites[i]->SetActive(on);
}

// Steps through neighbouring frames: 3 frames and TimeAnim 0.6 give two steps of 0.2 s. With fewer
// than two frames the loop is skipped, so there is no wait and no division by zero. While it runs,
// isOpen() already reports the state being moved to.
engine::Routine GrapController::AnimOpen() {
    isChangingState = true;
    const int n = static_cast<int>(AnimationSprites.size());
    for (int i = 0; i <= n - 2; ++i) {
        showFrame(i, false);
        showFrame(i + 1, true);
        co_await engine::WaitForSeconds(TimeAnim / static_cast<float>(n));
    }
    _isOpen = true;
    isChangingState = false;
}

engine::Routine GrapController::AnimClose() {
    isChangingState = true;
    const int n = static_cast<int>(AnimationSprites.size());
    for (int i = n - 2; i >= 0; --i) {
        showFrame(i + 1, false);
        showFrame(i, true);
        co_await engine::WaitForSeconds(TimeAnim / static_cast<float>(n));
    }
    _isOpen = false;
    isChangingState = false;
}

void GrapController::Close() {
    // A call during either animation is dropped, not queued, so two animations cannot switch the
    // same frames at once.
    if (!_isOpen || isChangingState) return;
    StartCoroutine(AnimClose());
    // The animation may finish at once (no frames); either way the jaws are closing now.
    Cargos.clear();
    savedMaterials_.clear();

    engine::Transform* hingeT = HingeJoint ? HingeJoint->transform() : transform();
    // The rays follow the hinge's right direction, so they turn with the jaws.
    const engine::Vector3 r3 = hingeT->right();
    const engine::Vector2 dir{r3.x, r3.y};
    const int mask = CargoRayMask();
    const engine::Vector2 headVel = mainRB ? mainRB->velocity() : engine::Vector2{};
    PlatformController* barge = engine::SceneRegistry::Of(this).FindAs<IPlatform, PlatformController>();

    for (auto& rayT : Rays) {
        if (!rayT) continue;
        const engine::Vector3 o = rayT->position();
        for (const engine::RaycastHit2D& hit :
             engine::Physics2D::RaycastAll({o.x, o.y}, dir, lenghtRays, mask)) {
            if (!hit.transform || !hit.transform->gameObject()->CompareTag("CargoItem")) continue;
            CargoItem* c = hit.transform->gameObject()->GetComponent<CargoItem>();
            if (!c) continue;
            if (c->physicsPoint) c->physicsPoint->ForceK = 0;
            const bool held = std::any_of(Cargos.begin(), Cargos.end(),
                                          [c](const engine::Ref<CargoItem>& r) { return r.get() == c; });
            if (hit.rigidbody && !held) {
                Cargos.emplace_back(c);
                hit.rigidbody->set_mass(0.5f);
                hit.rigidbody->set_velocity(headVel);
                std::vector<engine::PhysicsMaterial2D> mats;
                for (auto& col : c->colliders) {
                    // A missing collider still gets a slot, because Open matches the materials to
                    // c->colliders by index.
                    mats.push_back(col ? col->sharedMaterial() : engine::PhysicsMaterial2D{});
                    if (col) col->set_sharedMaterial(GrappedPhysics);
                }
                savedMaterials_.push_back(std::move(mats));
            }
            TakePieceFromBarge(barge, c);
            // The new tag makes later ray hits on this object fail the tag test above. Together
            // with the held check this keeps a piece from being recorded twice, which would save
            // GrappedPhysics as its original material.
            hit.transform->gameObject()->set_tag("CargoItemGrapped");
        }
    }

    // Welding to the hinge's body makes the pieces turn with the jaws; without a hinge they hang
    // on the head itself.
    engine::Rigidbody2D* hingeBody = HingeJoint ? HingeJoint->attachedRigidbody() : mainRB.get();
    CargoJoints.clear();
    for (auto& cr : Cargos) {
        CargoItem* c = cr.get();
        if (!c) continue;
        // Open only disables the joint, so a piece grabbed again reuses it instead of gathering
        // one more per grab.
        engine::FixedJoint2D* j = c->gameObject()->GetComponent<engine::FixedJoint2D>();
        if (!j) j = c->gameObject()->AddComponent<engine::FixedJoint2D>();
        j->set_enabled(true);
        j->set_connectedBody(hingeBody);
        CargoJoints.emplace_back(j);
        if (c->rb) {
            c->rb->set_gravityScale(0);
            c->rb->set_collisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
        }
    }
    if (!Cargos.empty()) Vibra::OneShot(Vibra::Type::Select, -1);
    // Set even when nothing was caught; IsEmpty() therefore also looks at Cargos.
    _IsCatchStart = true;
}

void GrapController::Open() {
    if (_isOpen || isChangingState) return;
    // The pieces are let go below in this same call, without waiting for the animation to finish.
    StartCoroutine(AnimOpen());
    for (std::size_t i = 0; i < Cargos.size() && i < CargoJoints.size(); ++i) {
        engine::FixedJoint2D* j = CargoJoints[i].get();
        CargoItem* c = Cargos[i].get();
        if (!j || !c) continue;  // the piece (and its joint) is gone
        j->set_enabled(false);
        if (c->physicsPoint) c->physicsPoint->ForceK = 1;
        c->gameObject()->set_tag("CargoItem");
        c->isBodySleep = false;
        c->isBodySleepOnce = true;
        c->resetRidgid();
        if (i < savedMaterials_.size()) {
            const auto& mats = savedMaterials_[i];
            for (std::size_t k = 0; k < c->colliders.size() && k < mats.size(); ++k)
                if (c->colliders[k]) c->colliders[k]->set_sharedMaterial(mats[k]);
        }
    }
    // Cargos keeps its entries until the next Close, so isCargo() can still be true after opening,
    // while IsEmpty() turns true through _IsCatchStart.
    CargoJoints.clear();
    _IsCatchStart = false;
}

REGISTER_COMPONENT(GrapController) {
    t.method("Open", &GrapController::Open);
    t.method("Close", &GrapController::Close);
    t.method("setRotate", &GrapController::setRotate);
}

}  // namespace rivertow
