#pragma once
// HookController: the crane's hook for heavy solid pieces. A hook hangs from the cart on a main
// rope of variable length; when it touches a piece's hook zone, closing ties the piece to the
// hook with two ropes to the piece's rope points, and opening cuts them. The hook holds its
// piece by weak handle: a piece destroyed while hooked (instant loading, the destroyer) frees
// the hook.
#include <vector>

#include "cargo/IManipulator.h"
#include "platform/Platform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"

namespace rivertow {

class CargoItem;
class Manipulator;
class SimpleCable;
class DataManager;

class HookController : public engine::Component, public IManipulator {
  public:
    engine::Ref<engine::Transform> RopePoint;
    engine::Ref<engine::Rigidbody2D> HookRB;
    engine::Ref<engine::GameObject> Adapter;
    float GeneralRopeMinLenght = 0.6f;
    float GeneralRopeMaxLenght = 30;
    engine::Ref<engine::DistanceJoint2D> DJointGeneral;
    engine::Ref<engine::DistanceJoint2D> DJoint1, DJoint2;
    engine::Ref<SimpleCable> RopeGeneral, Rope1, Rope2;
    float speedMultiply = 1;
    float speedMultiplyHook = 1;
    engine::PhysicsMaterial2D GrappedPhysics{};
    DM_cargo::TypeManipulator _type = DM_cargo::TypeManipulator::Crane;
    bool _isOpen = true;
    bool isSuitablePlace = false;
    bool isLock = false;
    engine::Ref<engine::Rigidbody2D> mainRB;
    engine::Ref<CargoItem> _cargoItem;
    engine::Ref<Manipulator> _generalManipulator;
    DataManager* _data = nullptr;
    engine::Vector3 m_StartPosition{};
    engine::Vector2 newSizeTube{};

    // IManipulator
    void Init(Manipulator* manipulator) override;
    void Open() override;
    void Close() override;
    void move(float velocity) override;
    bool isOpen() const override { return _isOpen; }
    bool isCargo() const override { return _cargoItem.alive(); }
    void setAvaiblePos(bool) override {}
    float SpeedMultiplay() const override { return speedMultiply; }
    engine::Vector2 Position() const override;
    DM_cargo::TypeManipulator type() const override { return _type; }
    bool IsEmpty() const override { return _isOpen; }
    void ResetManipulator() override;

    // A solid piece's hook parts, children of its object by name: the hook zone (a trigger the
    // hook touches, "HookZone") and the two rope points ("Point1", "Point2"). Null when absent.
    static engine::GameObject* HookZoneOf(const CargoItem* c);
    static engine::Transform* RopePointOf(const CargoItem* c, int k);

    void Reflect(engine::FieldVisitor& v) override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

  private:
    // A hooked piece was destroyed: cut the ropes and free the hook.
    void releaseLost();
    void cutRopes();
    bool hooked_ = false;  // a piece was tied at the last close
    // Collider materials of the hooked piece before it was tied, restored on open.
    std::vector<engine::PhysicsMaterial2D> savedMaterials_;
};

}  // namespace rivertow
