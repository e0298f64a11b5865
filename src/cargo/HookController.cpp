/*
 * Carries one piece on two rope joints. The trigger callbacks remember the piece in reach and
 * whether hooking is possible; Close then adds the joints, shows the ropes and changes the piece's
 * physics, and Open takes these steps back. FixedUpdate sizes the main cable and frees the hook
 * through releaseLost if the piece disappears. _isOpen, hooked_ and _cargoItem must change
 * together, since the callbacks and FixedUpdate judge the hook's state by them.
 */
#include "cargo/HookController.h"

#include <algorithm>
#include <cmath>

#include "cargo/CargoItem.h"
#include "cargo/CargoLoadSpawner.h"
#include "cargo/GrapController.h"
#include "cargo/Manipulator.h"
#include "cargo/ManipulatorHead.h"
#include "cargo/PlatformController.h"
#include "cargo/SimpleCable.h"
#include "core/DataManager.h"
#include "core/Utils.h"
#include "core/Vibra.h"

namespace rivertow {

namespace {
engine::Transform* childNamed(const CargoItem* c, const char* name) {
    if (!c) return nullptr;
    return c->transform()->Find(name);
}

bool tutorialRuns(const DataManager* d) {
    return d && d->Tutorial.isTutorial();
}
}  // namespace

engine::GameObject* HookController::HookZoneOf(const CargoItem* c) {
    engine::Transform* t = childNamed(c, "HookZone");
    return t ? t->gameObject() : nullptr;
}

// Any k other than 1 selects "Point2"; a missing piece gives null.
engine::Transform* HookController::RopePointOf(const CargoItem* c, int k) {
    return childNamed(c, k == 1 ? "Point1" : "Point2");
}

void HookController::Reflect(engine::FieldVisitor& v) {
    v.field("RopePoint", RopePoint);
    v.field("HookRB", HookRB);
    v.field("Adapter", Adapter);
    v.field("GeneralRopeMinLenght", GeneralRopeMinLenght);
    v.field("GeneralRopeMaxLenght", GeneralRopeMaxLenght);
    v.field("DJointGeneral", DJointGeneral);
    v.field("RopeGeneral", RopeGeneral);
    v.field("Rope1", Rope1);
    v.field("Rope2", Rope2);
    v.field("speedMultiply", speedMultiply);
    v.field("speedMultiplyHook", speedMultiplyHook);
    v.field("GrappedPhysics", GrappedPhysics);
    v.field("_type", _type);
}

void HookController::Init(Manipulator* manipulator) {
    _generalManipulator = manipulator;
    mainRB = gameObject()->GetComponent<engine::Rigidbody2D>();
    // _data is filled by the callback and may be null until then, which tutorialRuns reads as no
    // tutorial.
    DataManager::getInstance([this](DataManager* d) { _data = d; });
    m_StartPosition = transform()->localPosition();
    if (Adapter) Adapter->SetActive(true);
}

engine::Vector2 HookController::Position() const {
    return HeadPosition(*this);
}

void HookController::move(float velocity) {
    // The step is per call, not scaled by time: length 2, speedMultiplyHook 0.1 and velocity 1
    // give 1.9. The clamp holds the rope between its two limits.
    newSizeTube.y =
        std::clamp(newSizeTube.y - speedMultiplyHook * velocity, GeneralRopeMinLenght, GeneralRopeMaxLenght);
    if (DJointGeneral) DJointGeneral->set_distance(newSizeTube.y);
}

void HookController::ResetManipulator() {
    ResetHeadTransform(*this, m_StartPosition);
    // Only the stored length changes here; the joint receives it, clamped, on the next move.
    newSizeTube.y = 0.6f;
    if (mainRB) {
        const engine::Vector3 p = transform()->position();
        mainRB->set_position({p.x, p.y});
        mainRB->set_rotation(0);
        mainRB->set_velocity({});
    }
}

void HookController::FixedUpdate() {
    // The hook holds its piece by weak handle: a piece destroyed while hooked frees the hook.
    if (hooked_ && !_cargoItem) releaseLost();
    if (RopeGeneral && DJointGeneral) {
        const float d = DJointGeneral->distance();
        // Between 0 and 5 the cable length grows with the square of the distance: 2.5 gives 0.5 *
        // 2.5 = 1.25, and 5 gives 5.
        RopeGeneral->cableLength = Utils::remap(0, 5, 0, 1, d) * d;
    }
}

void HookController::OnTriggerEnter2D(engine::Collider2D* other) {
    // A closed hook ignores new pieces, so _cargoItem cannot be swapped while one is being
    // carried.
    if (!other || !other->gameObject()->CompareTag("CargoItem") || !_isOpen) return;
    isSuitablePlace = true;
    if (_generalManipulator) _generalManipulator->set_isAvaiblePos(true);
    _cargoItem = other->gameObject()->GetComponentInParent<CargoItem>();
}

void HookController::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("CargoItem")) return;
    // _cargoItem stays set; it is this flag that makes Close refuse a piece out of reach.
    isSuitablePlace = false;
    if (_generalManipulator) _generalManipulator->set_isAvaiblePos(false);
}

void HookController::Close() {
    CargoItem* piece = _cargoItem.get();
    if (!_isOpen || isLock || !isSuitablePlace || !piece) return;
    engine::Transform* pts[2] = {RopePointOf(piece, 1), RopePointOf(piece, 2)};
    SimpleCable* ropes[2] = {Rope1.get(), Rope2.get()};
    engine::Ref<engine::DistanceJoint2D>* joints[2] = {&DJoint1, &DJoint2};
    const engine::Vector3 rp = RopePoint ? RopePoint->position() : transform()->position();
    // The joint needs its far anchor in the hook's own space. Without a RopePoint that is zero,
    // the hook's origin, which matches rp.
    const engine::Vector3 rpLocal = RopePoint ? transform()->InverseTransformPoint(rp) : engine::Vector3{};
    float L = 0;
    for (int k = 0; k < 2; ++k) {
        engine::Transform* p = pts[k];
        const engine::Vector3 pw = p ? p->position() : piece->transform()->position();
        auto* j = piece->gameObject()->AddComponent<engine::DistanceJoint2D>();
        // Automatic setup is switched off so that the anchors and the distance set here are kept.
        j->set_autoConfigureConnectedAnchor(false);
        j->set_autoConfigureDistance(false);
        // Limits only the greatest distance, so the joint behaves like a rope that may go slack.
        j->set_maxDistanceOnly(true);
        j->set_enableCollision(true);
        const engine::Vector3 a = piece->transform()->InverseTransformPoint(pw);
        j->set_anchor({a.x, a.y});
        j->set_connectedAnchor({rpLocal.x, rpLocal.y});
        j->set_connectedBody(mainRB.get());
        *joints[k] = j;
        if (ropes[k]) {
            ropes[k]->gameObject()->SetActive(true);
            if (p) ropes[k]->setEndPoint(p);
        }
        L = std::max(L, engine::Vector2::Distance({rp.x, rp.y}, {pw.x, pw.y}));
    }
    // A second loop, because L is known only after both points are measured. Distances 1.2 and 1.5
    // give both joints 1.5, so neither starts overstretched.
    for (int k = 0; k < 2; ++k) {
        if (ropes[k]) ropes[k]->cableLength = L;
        if (*joints[k]) (*joints[k])->set_distance(L);
    }
    _isOpen = false;
    hooked_ = true;

    if (tutorialRuns(_data)) {
        // During the tutorial, Open is ignored for one second after hooking.
        isLock = true;
        Invoke([this] { isLock = false; }, 1.0f);
    }

    piece->setManualMass(true);
    if (piece->rb) {
        piece->rb->set_mass(0.8f);
        piece->rb->set_collisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
        piece->rb->set_drag(25);
        piece->rb->set_angularDrag(10);
        piece->rb->set_gravityScale(50);
        // The piece starts with the hook's velocity, so the ropes are not jerked by a difference
        // in speed.
        piece->rb->set_velocity(mainRB ? mainRB->velocity() : engine::Vector2{});
    }
    if (engine::GameObject* zone = HookZoneOf(piece)) zone->SetActive(false);
    piece->gameObject()->set_tag("CargoItemGrapped");
    savedMaterials_.clear();
    for (auto& col : piece->colliders) {
        // Missing colliders get a slot too, keeping the list in step with piece->colliders for
        // Open.
        savedMaterials_.push_back(col ? col->sharedMaterial() : engine::PhysicsMaterial2D{});
        if (col) col->set_sharedMaterial(GrappedPhysics);
    }
    TakePieceFromBarge(engine::SceneRegistry::Of(this).FindAs<IPlatform, PlatformController>(), piece);
    Vibra::OneShot(Vibra::Type::Select, -1);
}

// Shared by Open and releaseLost, so it touches only the hook's own handles and ropes and works
// when the piece is already gone.
void HookController::cutRopes() {
    if (DJoint1) engine::Engine::Get().Destroy(DJoint1.get());
    if (DJoint2) engine::Engine::Get().Destroy(DJoint2.get());
    DJoint1.reset();
    DJoint2.reset();
    for (SimpleCable* r : {Rope1.get(), Rope2.get()}) {
        if (!r) continue;
        // Pointing the rope at itself stops it from following a point on the released piece.
        r->setEndPoint(r->transform());
        r->gameObject()->SetActive(false);
    }
}

// Unlike Open, there is no piece left to restore, and isLock is cleared instead of obeyed, so a
// tutorial lock cannot keep an empty hook closed.
void HookController::releaseLost() {
    cutRopes();
    _isOpen = true;
    hooked_ = false;
    isSuitablePlace = false;
    isLock = false;
    _cargoItem.reset();
    savedMaterials_.clear();
}

void HookController::Open() {
    if (_isOpen || isLock) return;
    cutRopes();
    _isOpen = true;
    hooked_ = false;
    if (CargoItem* piece = _cargoItem.get()) {
        if (engine::GameObject* zone = HookZoneOf(piece)) zone->SetActive(true);
        // With this flag and _cargoItem both cleared, a new trigger entry is needed before Close
        // can hook anything again.
        isSuitablePlace = false;
        piece->gameObject()->set_tag("CargoItem");
        piece->setManualMass(false);
        // Replaces the 0.8 used while hooked with the piece's own mass.
        if (piece->rb) piece->rb->set_mass(piece->mass);
        piece->isBodySleep = false;
        piece->isBodySleepOnce = true;
        piece->resetRidgid();
        // Bounded by both lists, so a collider added since the grab keeps the material it has.
        for (std::size_t k = 0; k < piece->colliders.size() && k < savedMaterials_.size(); ++k)
            if (piece->colliders[k]) piece->colliders[k]->set_sharedMaterial(savedMaterials_[k]);
    }
    savedMaterials_.clear();
    _cargoItem.reset();
}

REGISTER_COMPONENT(HookController) {
    t.method("Open", &HookController::Open);
    t.method("Close", &HookController::Close);
}

}  // namespace rivertow
