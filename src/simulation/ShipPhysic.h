#pragma once
// ShipPhysic: turns the tug's engine power into motion on the water. Each fixed step it
// measures the speed, damps the roll, pushes the stern with the propeller while it is in the
// water, lets an approaching wave push the tug back and a passed wave push it forward, and,
// when the river lock or the finish asks the tug to stop at a point, brakes tug, barge and
// cargo to a standstill there.
//
// The automatic stop runs inside the fixed step (not from a real-time loop), so its braking
// lands exactly once per physics step whatever the frame rate.
#include "platform/Platform.h"
#include "simulation/ShipInterfaces.h"

namespace rivertow {

class ShipController;
class WaveGenerator;
struct DM_capitan;

class ShipPhysic : public engine::Component, public IShipPhysic {
  public:
    engine::Ref<ShipController> shipController;
    engine::Ref<engine::Transform> MotorPosition;  // scene
    float maxForce = 10;
    float maxSpeed = 10;
    float maxSpeedUp = -1;
    engine::Event<> onShipStop;
    float WaveForce = 3;
    IShipControllerPhysic* controller = nullptr;  // valid while shipController is alive
    float power = 0;
    float currentSpeed = 0;
    float lastFrameSpeed = 0;
    bool _setManual = false;
    engine::Ref<WaveGenerator> waveGen;
    bool isInit = false;
    bool isStopInvoked = false;
    float linerDrag = 0;
    float TurboSpeed = 1.1f;
    float TurboHeat = 4;
    float maxPowerSpeed = 0, maxPowerForce = 0;
    bool KickCargo = false;
    float kWaveP = 1, kWaveS = 1;
    float MaxDistance = 0;
    float minDelta = 10;
    bool DeselerateStopCor = false;  // an automatic stop runs
    engine::Vector3 addVelocity;

    void Init(ShipController* s, DM_capitan* _Capitan);
    void WaterGetted(WaveGenerator* hub);
    void ShipPhysUpdate() override;
    float ForceCurrent() const { return maxForce * power; }
    void setLineDrag(float k);
    // Arms an automatic stop 50 units ahead of the main body whose end only logs.
    void testStop();

    // One fixed step of the tug's physics (run by FixedUpdate).
    void Step();

    void Reflect(engine::FieldVisitor& v) override;
    void FixedUpdate() override;

  private:
    // The automatic stop, one fixed step of it; returns true when the stop has ended.
    bool DeselerateStopStep();
    void startStop(engine::Vector3 pos, std::function<void()> callback);
    void stopEnd();
    engine::Vector3 stopTarget_;
    std::function<void()> stopCallback_;
};

}  // namespace rivertow
