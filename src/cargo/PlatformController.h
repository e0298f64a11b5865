#pragma once
// PlatformController: the towed barge. It floats on a few buoyancy bodies, carries the solid
// cargo pieces (`Cargos`), reports the cargo amount and weight, levels itself against tilt,
// passes the knocks on its hull to the load as damage, is pushed back by approaching waves,
// sinks gradually while overweight with no pump running, and writes the stored load into the
// player record when the loading yard's GO is pressed.
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/DM_cargo.h"
#include "core/records/DM_platform.h"
#include "platform/Platform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/SpriteRenderer.h"
#include "simulation/PhysicsPoint.h"
#include "simulation/ShadowObject.h"
#include "simulation/SimulationInterfaces.h"

namespace rivertow {

class CargoItem;
class FluidContainer;
class SandShaderController;
class DataManager;
class WaveGenerator;

// What the barge needs of the voyage's flow objects (pump timer readout, result screen);
// absent in the loading yard and in tests that do not provide one.
class IPlatformVoyageHooks {
  public:
    virtual ~IPlatformVoyageHooks() = default;
    virtual bool IsFinishOpen() const = 0;
    virtual void SetPumpTime(float seconds) = 0;
};

class PlatformController : public ShadowObject, public IPlatform {
  public:
    // The upward-speed cap the bodies of a barge model get, read from the model's prefab data
    // without building it: its maxSpeedUp, or, where that is -1, the cap each body derives
    // from its share of the barge's mass. 0 when the model or its controller is missing.
    static float ModelMaxSpeedUp(const std::string& prefab);

    DM_platform* dm_platform = nullptr;
    std::vector<PhysicsPointPtr> Bodys;
    std::vector<engine::Ref<CargoItem>> Cargos;
    std::vector<engine::Ref<engine::Collider2D>> Collider;
    engine::Ref<SandShaderController> Sand;
    std::vector<engine::Ref<FluidContainer>> FluidContainers;  // the tanks; may be empty
    engine::Ref<FluidContainer> CurrentFluidContainer;         // the tank under the tube head
    engine::Ref<engine::BoxCollider2D> RigidCargoTrigger;
    engine::Ref<engine::BoxCollider2D> CargoPlaceAds;
    engine::Ref<engine::Transform> RopePoint;
    engine::Ref<engine::Transform> SpawnPoint, SpawnPoint2;
    engine::Ref<engine::SpriteRenderer> SkinRenderer;
    bool isDrown = false;
    float massDrown = 10;
    float offsetWater = 0;
    float offsetWaterInMenu = 0;
    float minJointForce = 0, maxJointForce = 0;
    float linerDrag = 0.8f;
    float mass = 5;
    DM_cargo::TypePhysic CurrentType = DM_cargo::TypePhysic::Rigid;
    DM_cargo::TypeManipulator CurrentMType = DM_cargo::TypeManipulator::Manipulator;
    float LoadCapacity = 1;
    float maxSpeedUp = -1;
    float MaxDepth = 1;
    bool isImmortal = false;
    engine::Event<> onCargoDamage;
    engine::Event<float> onCargoChange;
    engine::Event<float> onCargoDepth;
    engine::Event<> onPlatformDown;
    bool isCargoLoad = false;
    float WaveForce = 3;
    float StartDetph = 999;
    float CargoMass = 0;
    DataManager* _data = nullptr;
    WaveGenerator* waveGen = nullptr;
    ShipController* _shipController = nullptr;
    bool isInit = false;
    float PumpTimer = 90;
    float PumpTimerCur = 0;
    float m_AllMass = 0;
    bool isPump = false;
    bool isPumpDisabled = false;
    bool _isUpdateCargoLoad = false;
    int _prevCargoCount = 0;
    float CargoMassK = 1;
    bool isDownOffset = false;
    float angle = 0;
    float MaxDistance = 0;
    float minDelta = 10;
    float Depth = 0;
    float TimeDownWindow = 25;
    float TimeDownWindowCur = 25;
    IPlatformVoyageHooks* voyageHooks = nullptr;  // set by the voyage flow; may stay null

    float GetAllMAss() const { return m_AllMass; }
    bool getPumpStatus() const { return isPump; }
    engine::Vector2 middlePoint() const;

    void Init(DataManager* d);
    bool setType(DM_cargo::TypePhysic type, DM_cargo::TypeManipulator MType);
    PhysicsPointPtr getGeneralRB() const { return Bodys.size() > 2 ? Bodys[2] : nullptr; }
    float getCargoCount();
    float getCargoWeigth();
    void SaveCargo(DataManager* data, DM_cargo::TypePhysic type);
    void KickCargos(float force);
    float GetDamageCoef() const;
    void StartPump();
    void SetPump(bool act) { isPumpDisabled = !act; }
    void ResetTimers();
    void DownOffset();
    void UPOffset();
    void SetMassCargoSmooth(float mass, float time);
    void setMassCargo(float multiply);
    void CargoItemLost(CargoItem* CI);
    void BrakeJointsCargo();
    void setJoint(float v, float WinchForce);
    void setLinerDrag(float k);
    float calcDepth() const;
    // The tube head's current tank: enabling makes `container` current, disabling clears it
    // only when it is the current one.
    void setContainer(FluidContainer* container, bool isEnable);
    // Pours f into the current tank (nothing without one).
    // Pours f into the current tank; returns what the tank took (0 without one).
    float addFluid(float f);
    // The barge has at least one tank.
    bool hasTanks() const;
    // The cargo-area entry handling (trigger entry, and the automatic loading).
    void CargoAreaEnter(engine::Collider2D* other);
    void CargoAreaExit(engine::Collider2D* other);

    // The running mass-multiplier tween (the yard's flooding tween, or the voyage's smooth
    // change); a new one replaces the old.
    bool isMassTweenRunning() const { return massTween_.active; }

    // IPlatform
    const std::vector<PhysicsPointPtr>& PlatformBodys() const override { return Bodys; }
    engine::Transform* PlatformMiddlePoint() const override;
    ShadowObject* PlatformShadow() override { return this; }
    float PlatformAllMass() const override { return m_AllMass; }
    engine::Rigidbody2D* PlatformLastBody() const override;
    std::vector<engine::Rigidbody2D*> PlatformCargoBodies() const override;
    engine::Event<>* PlatformCargoDamage() override { return &onCargoDamage; }
    float PlatformFirstCargoOriginMass() const override;
    PhysicsPointPtr PlatformGeneralPoint() const override { return getGeneralRB(); }
    engine::Transform* PlatformRopePoint() const override { return RopePoint.get(); }
    void PlatformSetJoint(float closeness, float winchForce) override { setJoint(closeness, winchForce); }

    void Reflect(engine::FieldVisitor& v) override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    // Re-checks the overweight state after the load changed (also after a cargo repair).
    void onCargoCountChange(float c);

  private:
    struct MassTween {
        bool active = false;
        float from = 0, to = 0, duration = 0, elapsed = 0;
    };
    // Relays the cargo area's trigger entries here when the area lives on another object.
    void listenCargoArea();
    void dropDestroyed();
    bool isSolidCase() const;
    bool isSandActive() const;
    void onPieceSleep(CargoItem* ci);
    void handlerMassChange(float m);
    void onHullCollision(const engine::Collision2D& c);
    void startMassTween(float from, float to, float time);
    void stepMassTween(float dt);
    void startSinkingCycle();
    bool isOverweightRecord() const;
    bool isFinishOpen() const;

    MassTween massTween_;
    float massMultiplier_ = -1;  // multiplier last applied by setMassCargo; -1 before any
};

}  // namespace rivertow
