#pragma once
// GrapController: the crane's grab for solid pieces. A pair of jaws on a vertical slider under
// the cart, turnable on a hinge. Closing casts short rays from the jaws, takes every cargo piece
// they touch and welds it to the jaws with a fixed joint; opening lets the pieces go with their
// physics restored.
#include <vector>

#include "cargo/IManipulator.h"
#include "platform/Platform.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/SpriteRenderer.h"

namespace rivertow {

class CargoItem;
class Manipulator;
class PlatformController;

class GrapController : public engine::Component, public IManipulator {
  public:
    engine::Ref<engine::SpriteRenderer> TubeSR;
    engine::Ref<engine::GameObject> Adapter;
    // Jaw frames from closed (first) to open (last); one is shown at a time.
    std::vector<engine::Ref<engine::GameObject>> AnimationSprites;
    float TimeAnim = 0.5f;
    float speedMultiply = 1;
    engine::PhysicsMaterial2D GrappedPhysics{};
    DM_cargo::TypeManipulator _type = DM_cargo::TypeManipulator::Manipulator;
    engine::Ref<Manipulator> _generalManipulator;
    engine::Ref<engine::SliderJoint2D> VerticalSlideJoint;
    engine::Ref<engine::HingeJoint2D> HingeJoint;
    std::vector<engine::Ref<engine::Transform>> Rays;
    float lenghtRays = 0.7f;
    bool _isOpen = true;
    bool _IsCatchStart = false;
    bool isChangingState = false;
    engine::Ref<engine::Rigidbody2D> mainRB;
    std::vector<engine::Ref<engine::FixedJoint2D>> CargoJoints;
    std::vector<engine::Ref<CargoItem>> Cargos;
    engine::Vector3 m_StartPosition{};
    engine::JointMotor2D motor{}, motorHinge{};
    engine::Vector2 newSizeTube{};

    // IManipulator
    void Init(Manipulator* manipulator) override;
    void Open() override;
    void Close() override;
    void move(float velocity) override;
    bool isOpen() const override { return isChangingState ? !_isOpen : _isOpen; }
    bool isCargo() const override { return !Cargos.empty(); }
    void setAvaiblePos(bool) override {}
    float SpeedMultiplay() const override { return speedMultiply; }
    engine::Vector2 Position() const override;
    DM_cargo::TypeManipulator type() const override { return _type; }
    bool IsEmpty() const override { return !(_IsCatchStart && !Cargos.empty()); }
    void ResetManipulator() override;

    // Turns the jaws: hinge motor speed 50 for a negative value, -50 for a positive one,
    // 0 for 0; a NaN changes nothing.
    void setRotate(float RotDir);

    // The ray mask: the bit of the "CargoItem" layer (all layers when it is not defined).
    static int CargoRayMask();

    void Reflect(engine::FieldVisitor& v) override;
    void OnDisable() override;

  private:
    engine::Routine AnimOpen();
    engine::Routine AnimClose();
    void showFrame(int i, bool on);
    // Collider materials of each held piece before the grab took it, restored on open.
    std::vector<std::vector<engine::PhysicsMaterial2D>> savedMaterials_;
};

// Takes a piece off the barge's list (the barge's count drops and its load event fires).
void TakePieceFromBarge(PlatformController* barge, CargoItem* c);

}  // namespace rivertow
