#pragma once
// TubeController: the crane head for liquid cargo (and for solid cargo delivered by tube).
// While open over a tank it fills the barge's current tank from the start station's stock of
// the mission cargo, and closes by itself when the stock is used up; for solid cargo it drops
// a new piece from its outlet at a fixed rate while open, as long as the station has pieces
// left. It opens only while the crane stands over a place that accepts delivery and closes
// when the crane leaves it.
#include "cargo/IManipulator.h"
#include "core/records/DM_cargo.h"
#include "platform/Platform.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/SpriteRenderer.h"

namespace rivertow {

class Manipulator;
class DataManager;
struct DM_stantion;

class TubeController : public engine::Component, public IManipulator {
  public:
    engine::Ref<engine::SpriteRenderer> TubeSR;
    engine::Ref<engine::Transform> Cart;
    engine::Ref<engine::Transform> SpawnPoint;
    float speedMultiply = 1;
    float speedFluid = 0.01f;
    float SpeedRigide = 3;
    float CountFluid = 0;
    engine::Ref<engine::SliderJoint2D> VerticalSlideJoint;
    DM_cargo::TypeManipulator _type = DM_cargo::TypeManipulator::Tube;
    engine::Ref<engine::AudioSource> LiquidSource;
    bool _isOpen = false;
    engine::Ref<engine::Rigidbody2D> mainRB;
    DM_cargo::TypePhysic FType = DM_cargo::TypePhysic::Fluid;
    // The stream object at the outlet (the yard's liquid source), switched on while flowing.
    engine::Ref<engine::GameObject> liquidCargo;
    DataManager* _data = nullptr;
    DM_stantion* _stantion = nullptr;
    engine::Vector3 m_StartPosition{};
    engine::JointMotor2D motor{};
    engine::Vector2 newSizeTube{};
    engine::Coroutine SpawnerWhileCorutine;
    float CountINStantion = 0;

    Manipulator* GeneralManipulator() const;
    void set_GeneralManipulator(Manipulator* m);

    // The liquid the station can give: its stock of the mission cargo times the units of
    // liquid per stock unit.
    float AvailableLiquid() const;
    // Solid pieces the station can still give: its stock of the mission cargo (whole units)
    // less the pieces already out in the yard, on the crane or on the barge.
    int RemainingPieces() const;
    // Pieces dropped in this scene.
    int droppedCount() const { return dropped_; }

    // IManipulator
    void Init(Manipulator* manipulator) override;
    void Open() override;
    void Close() override;
    void move(float velocity) override;
    bool isOpen() const override { return _isOpen; }
    bool isCargo() const override { return !_isOpen; }
    void setAvaiblePos(bool avaible) override;
    float SpeedMultiplay() const override { return speedMultiply; }
    engine::Vector2 Position() const override;
    DM_cargo::TypeManipulator type() const override { return _type; }
    bool IsEmpty() const override { return _isOpen; }
    void ResetManipulator() override;

    // One physics step of the liquid flow (called from FixedUpdate while open).
    void FlowStep(float dt);

    void Reflect(engine::FieldVisitor& v) override;
    void FixedUpdate() override;

  private:
    engine::Routine SpawnerWhile();
    void setStream(bool on);
    int missionCargoId() const;

    engine::Ref<Manipulator> _generalManipulator;
    int dropped_ = 0;
};

}  // namespace rivertow
