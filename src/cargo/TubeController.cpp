#include "cargo/TubeController.h"

#include <algorithm>
#include <cmath>

#include "cargo/CargoItem.h"
#include "cargo/CargoLoadSpawner.h"
#include "cargo/Manipulator.h"
#include "cargo/ManipulatorCart.h"
#include "cargo/ManipulatorHead.h"
#include "core/DataManager.h"
#include "core/Vibra.h"
#include "platform/Random.h"
#include "platform/Transform.h"

namespace rivertow {

void TubeController::Reflect(engine::FieldVisitor& v) {
    v.field("TubeSR", TubeSR).field("Cart", Cart).field("SpawnPoint", SpawnPoint);
    v.field("speedMultiply", speedMultiply).field("speedFluid", speedFluid).field("SpeedRigide", SpeedRigide);
    v.field("VerticalSlideJoint", VerticalSlideJoint)
        .field("_type", _type)
        .field("LiquidSource", LiquidSource);
}

Manipulator* TubeController::GeneralManipulator() const {
    return _generalManipulator.get();
}
void TubeController::set_GeneralManipulator(Manipulator* m) {
    _generalManipulator = m;
}

int TubeController::missionCargoId() const {
    return _data ? _data->player.mission.idCargo : -1;
}

float TubeController::AvailableLiquid() const {
    if (!_data || !_stantion) return 0;
    return _stantion->getInventoryCount(missionCargoId(), false) * static_cast<float>(_data->Fuel_In_PCB);
}

int TubeController::RemainingPieces() const {
    if (!_data || !_stantion) return 0;
    const int stock = static_cast<int>(_stantion->getInventoryCount(missionCargoId(), false));
    const CargoLoadSpawner* yard = _generalManipulator ? _generalManipulator->Spawner.get() : nullptr;
    const int out = yard ? yard->liveCargoCount() : dropped_;
    return std::max(0, stock - out);
}

void TubeController::Init(Manipulator* manipulator) {
    _generalManipulator = manipulator;
    CargoLoadSpawner* yard = manipulator ? manipulator->Spawner.get() : nullptr;
    if (yard) FType = yard->Ftype;
    mainRB = GetComponent<engine::Rigidbody2D>();
    // A head made from its own prefab cannot link the crane's cart: it takes it from the crane.
    if (!Cart && manipulator && manipulator->Cart) Cart = manipulator->Cart->transform();
    if (VerticalSlideJoint) motor = VerticalSlideJoint->motor();
    HangFromCart(VerticalSlideJoint.get(), manipulator);
    // The yard makes the stream at the outlet only for liquid cargo; a solid model there
    // would be a stray piece nothing uses.
    if (yard && FType == DM_cargo::TypePhysic::Fluid && SpawnPoint)
        liquidCargo = yard->SpawnLiquid(SpawnPoint.get());
    setStream(false);
    DataManager::getInstance([this](DataManager* d) {
        _data = d;
        _stantion = d ? d->getStantion(d->player.mission.StartStantionID) : nullptr;
        CountFluid = 0;
    });
    m_StartPosition = transform()->localPosition();
}

engine::Vector2 TubeController::Position() const {
    return HeadPosition(*this);
}

void TubeController::ResetManipulator() {
    ResetHeadTransform(*this, m_StartPosition);
}

void TubeController::move(float velocity) {
    if (VerticalSlideJoint) {
        motor = VerticalSlideJoint->motor();
        motor.motorSpeed = speedMultiply * -velocity;
        VerticalSlideJoint->set_motor(motor);
    }
    if (TubeSR && Cart) {
        const float cartY = Cart->position().y;
        const engine::Vector3 me = transform()->position();
        newSizeTube = TubeSR->size;
        newSizeTube.y = cartY - me.y;
        TubeSR->size = newSizeTube;
        engine::Transform* t = TubeSR->transform();
        const engine::Vector3 tp = t->position();
        t->set_position({tp.x, (cartY + me.y) * 0.5f, tp.z});
    }
}

void TubeController::setAvaiblePos(bool avaible) {
    if (!avaible) Close();
}

void TubeController::setStream(bool on) {
    if (liquidCargo) liquidCargo->SetActive(on);
}

void TubeController::Open() {
    if (!_generalManipulator || !_generalManipulator->isAvaiblePos()) return;
    if (FType == DM_cargo::TypePhysic::Fluid) {
        // Everything the station holds has been delivered: the tube stays shut.
        if (CountFluid >= AvailableLiquid()) return;
    } else if (RemainingPieces() <= 0) {
        return;
    }
    _isOpen = true;
    if (FType == DM_cargo::TypePhysic::Fluid) {
        setStream(true);
    } else if (!IsCoroutineRunning(SpawnerWhileCorutine)) {
        SpawnerWhileCorutine = StartCoroutine(SpawnerWhile());
    }
    if (LiquidSource) LiquidSource->Play();
    Vibra::OneShot(Vibra::Type::Select, -1);
}

void TubeController::Close() {
    _isOpen = false;
    StopCoroutine(SpawnerWhileCorutine);
    SpawnerWhileCorutine = {};
    if (FType == DM_cargo::TypePhysic::Fluid) setStream(false);
    if (LiquidSource) LiquidSource->Stop();
}

void TubeController::FixedUpdate() {
    if (_isOpen && FType == DM_cargo::TypePhysic::Fluid) FlowStep(engine::Time::fixedDeltaTime());
}

void TubeController::FlowStep(float dt) {
    CountINStantion = AvailableLiquid();
    float step = speedFluid * dt;
    // The last step delivers exactly what is left, so the barge never gets more than the
    // station holds.
    if (CountFluid + step > CountINStantion) step = std::max(0.0f, CountINStantion - CountFluid);
    // Only what the tank took counts as delivered: the step that fills a tank spills the rest.
    if (step > 0 && _generalManipulator) step = _generalManipulator->useFluid(step);
    CountFluid += step;
    if (CountFluid >= CountINStantion) Close();
}

engine::Routine TubeController::SpawnerWhile() {
    while (_isOpen) {
        CargoLoadSpawner* yard = _generalManipulator ? _generalManipulator->Spawner.get() : nullptr;
        if (!yard || RemainingPieces() <= 0) break;
        if (CargoItem* piece = yard->SpawnRigid(SpawnPoint ? SpawnPoint.get() : transform(), false)) {
            ++dropped_;
            // Made at the outlet, then handed to the yard so it falls free of the moving head.
            piece->transform()->SetParent(yard->transform(), true);
            if (piece->rb) {
                const float kick = piece->rb->mass() * engine::Random::Range(6.0f, 10.0f);
                piece->rb->AddForce({0, -kick}, engine::ForceMode2D::Impulse);
            }
        }
        co_await engine::WaitForSeconds(1.0f / SpeedRigide);
    }
    // The station has no pieces left (or the yard is gone): the tube shuts like a drained one.
    if (_isOpen) {
        SpawnerWhileCorutine = {};
        Close();
    }
}

REGISTER_COMPONENT(TubeController) {
    t.method("Open", &TubeController::Open);
    t.method("Close", &TubeController::Close);
}

}  // namespace rivertow
