#pragma once
// ShipController: the tug. It owns what the player manages during a voyage: engine power
// (throttle with inertia glides), engine temperature with cooling, health, fuel, the turbo
// gauge, the broken state, and whether the player drives or an automatic stop steers. It
// hands power to its physics part (`ShipPhysic`), receives the measured speed back, and
// reports every change through events.
//
// Tuning rates are signed and added as they are each fixed step: for fuel to fall, cold and
// heat to damage and the cooling slider to cool, the consumptions, kHealsMinTemp,
// kHealsMaxTemp and kCooling are negative in the ship's data.
#include <vector>

#include "core/ShipFuelSource.h"
#include "core/records/DM_ship.h"
#include "platform/Platform.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "simulation/PhysicsPoint.h"
#include "simulation/ShadowObject.h"
#include "simulation/ShipInterfaces.h"
#include "simulation/TugStep.h"

namespace rivertow {

class DataManager;
class ShipPhysic;
class WaveGenerator;
class IPlatform;
class ICableComponent;
class IShipDamageAnimator;
struct DM_capitan;
struct DM_player;

class ShipController : public ShadowObject,
                       public IShipControllerUI,
                       public IShipControllerPhysic,
                       public IShipFuelSource {
  public:
    bool isManualControllReturn = false;  // scene
    engine::Coroutine SmoothStopCor, SmoothStartCor;
    IPlatform* _platform = nullptr;  // valid while _platformObject is alive
    engine::Ref<engine::Object> _platformObject;
    int Id_data = 0;                             // scene
    std::vector<PhysicsPointPtr> Bodys;          // scene: stern (0) to bow; entry 2 is the main body
    engine::Ref<engine::Component> TargetPoint;  // the camera's follow target among the children
    engine::Ref<engine::GameObject> MeshFlagE, MeshFlagS, MeshFlagC;  // scene
    engine::Ref<ShipPhysic> shipPhysic;                               // scene
    engine::Ref<engine::Component> m_ShipDamageAnimator;              // scene (IShipDamageAnimator)
    engine::Ref<WaveGenerator> Water;
    engine::Ref<engine::Text> NameShipText;         // scene
    engine::Ref<engine::Component> TextNameWarper;  // scene
    engine::Ref<engine::Component> Rope;            // scene (ICableComponent)
    engine::Ref<engine::Transform> MotorPosition;   // scene; not read
    engine::Ref<engine::Component> SplashAnim;
    std::vector<engine::Ref<engine::GameObject>> Skins;  // scene
    int CurrentSkin = 0;
    bool isImmortal = false;
    bool isPauseCalculate = false;                        // scene
    engine::Ref<engine::GameObject> CanvasForButtonMenu;  // scene
    engine::Ref<engine::Button> ButtonForMenu;            // scene
    engine::Ref<engine::Component> TriggerForMenu;        // scene; not read
    bool _manualControll = true;
    engine::Vector3 _pointToMove;
    std::vector<IShipUI*> shipUI;
    engine::Event<> UIUpdate, PhysUpdate;
    bool _isBroken = false;
    float _heals = 100;
    float kHealsMinTemp = 0, kHealsMaxTemp = 0;  // scene
    float _temperature = 35;
    float minTemp = 0, maxTemp = 0;  // scene
    float kUpTemp = 1;
    float kWaveTemp = 1;
    float CollingSystem = 0;
    float kCooling = 5;
    float IdleConsumption = 1, DriveConsumption = 2;
    float EngineInertion = 5;
    float AccelerationCoef = 1;
    float kHeals = 1;
    float kRopeHeals = 1;
    float kCargoHeals = 1;
    float kFuelConsumption = 1;
    float _fuel = 0;
    bool isDrown = false;
    float massDrown = 10;
    float mass = 25;
    float power = 0;
    float offsetWater = 0;         // scene
    float offsetWaterForMenu = 0;  // scene
    float StartCameraOrtoPercent = 0.5f;
    engine::Ref<engine::Transform> SpawnPointMenu;  // scene
    bool isInit = false;
    bool isRopeBroken = false;
    engine::Vector4 SplashScale;  // scene
    float SplashOffset = 0;       // scene
    engine::Event<> onInit;
    engine::Event<bool> onManualControl;
    engine::Event<> onStopped;
    engine::Event<bool> onBroken;
    engine::Event<bool> onCoolingChange;
    engine::Event<float> onForceChange;
    engine::Event<float> onFuelchange;
    engine::Event<float>& FuelChanged() override { return onFuelchange; }
    float CurrentFuel() const override { return Fuel(); }
    engine::Event<float> onTurboCountChange;
    engine::Event<bool> onAnimTurbo;
    engine::Event<bool> onTurboEnable;
    engine::Event<> onFuelLoss;
    engine::Event<> onDamageKeep;
    engine::Event<> onDamageKeepFrozz;
    engine::Event<> onDamageKeepOverheap;
    engine::Event<> OnDamaged;
    bool isTurbo = false;
    bool isTurboEnable = false;
    float TurboConsumableX = -0.5f;
    float TurboRechargeX = 0.5f;
    engine::Ease TurboRechargeEase = engine::Ease::Linear;  // scene
    float TurboHeat = 5;
    float TurboFuelConsumable = 2;
    float TurboCount = 1;
    DM_ship* dm_ship = nullptr;
    DM_ship::Skin _currentSkin;
    DataManager* _data = nullptr;
    DM_capitan* _Capitan = nullptr;
    float currentSpeed = 0;
    float currentRope = 0;
    engine::Coroutine TikTikVibrationCor;  // not set
    bool OnceTurbo = false;

    // ---- IShip / IShipControllerUI / IShipControllerPhysic ----
    bool ManualControll() const override { return _manualControll; }
    void set_ManualControll(bool value) override;
    float PointToMove() const override { return _pointToMove.x; }
    void set_PointToMove(float value) override;
    float UIPower() const override { return power; }
    void set_UIPower(float value) override;  // the throttle
    float UIRope() const override { return currentRope; }
    void set_UIRope(float value) override;
    float UICurrentSpeed() const override { return currentSpeed; }
    void ShipUIInit(IShipUI* ui) override;
    void ShipUIDelete(IShipUI* ui) override;
    float PhysPower() const override { return power; }
    void set_PhysSpeed(float value) override;
    engine::Vector3 PointToMoveVector() const override { return _pointToMove; }
    void set_PointToMoveVector(engine::Vector3 value) override { _pointToMove = value; }
    void ShipPhysInit(IShipPhysic* p) override;
    void ShipPhysDelete(IShipPhysic* p) override;

    float MainPower() const { return power; }
    void set_MainPower(float value);
    float MainSpeed() const { return currentSpeed; }
    void set_MainSpeed(float value) { set_PhysSpeed(value); }

    // ---- State ----
    // The main body's point (Bodys[2]); null when the hull has fewer bodies.
    PhysicsPoint* getGeneralRB() const;
    // The main body's x (0 without a main body).
    float GeneralX() const;
    bool isBroken() const { return _isBroken; }
    void set_isBroken(bool value);
    float Heals() const { return _heals; }
    void set_Heals(float value);
    float Temperature() const { return _temperature; }
    void set_Temperature(float value);
    float Fuel() const { return isInit ? _fuel : 1.0f; }
    void set_Fuel(float value);
    float GetTurboCount() const { return TurboCount; }
    void SetCoolingSystem(float v);
    void SetTurbo(bool value) { isTurboEnable = value; }
    void SetWaveBust(bool IsPerfect);
    void repair();
    float GetDamageCoef() const;
    // Writes the tug's fuel back into the player's bank at the end of a voyage; a tug that ran
    // dry stores 0, never a negative bank.
    void StoreFuel(DM_player& player) const;

    // ---- Set-up ----
    void Init(DataManager* data, IPlatform* platform, DM_ship* _dm_s);
    void WaterGetted(WaveGenerator* hub);
    void setData(DataManager* _d, DM_ship* dms);
    void setWinches(int id = 0);
    void setFlags();
    void SetSkin(int id);
    void setNameOnAbort(const DM_ship* _dm_s);
    void setButtonMenu(std::function<void()> onClick);

    // ---- Per step ----
    // The per-step update (turbo, heat, damage, cooling, fuel, protection); run by FixedUpdate.
    void StepUpdate(float step);

    // Scene bindings: throttle press/release and turbo button.
    void ThrottlePress() { set_UIPower(1); }
    void ThrottleRelease() { set_UIPower(0); }

    void Reflect(engine::FieldVisitor& v) override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    // The gauges and tuning as the tug's rules (TugStep) take them, and their results put back
    // with the events they report raised in order.
    TugGauges gauges() const;
    TugTuning tuning() const;
    void applyGauges(const TugGauges& g, const TugNotices& notices);
    engine::Routine SmoothChange(float t, float value);
    void setSkills();
    void handlerMassChange(float);
    ICableComponent* rope() const;
    IShipDamageAnimator* damageAnimator() const;
    bool coolingSliderActive() const;
    bool mainTutorial() const;
    float waveDistance() const;
    mutable bool flagSlotWarned_ = false;
    // The damage animator's interface, cast once for the object m_ShipDamageAnimator names (held
    // by its life token, so another object can never be taken for it).
    mutable std::shared_ptr<engine::ObjectLife> damageAnimatorLife_;
    mutable const engine::Component* damageAnimatorOf_ = nullptr;
    mutable IShipDamageAnimator* damageAnimator_ = nullptr;
    std::vector<IShipPhysic*> physListeners_;
};

}  // namespace rivertow
