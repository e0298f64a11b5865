#pragma once
// Gateway: the river lock where the route passes from one region into the next. The tug is
// stopped automatically in front of the entrance gate, in the chamber and at the exit; the
// panel's lock buttons open the entrance gate, raise or lower the water and open the exit
// gate. The background switches to the next region on the way through, the water is calm
// inside the lock, and the camera is framed on the lock and handed back at the end.
// Four trigger zones (GatewayCollider) tell the lock where the tug is; the moving parts are
// GatewayAnimation.
//
// LocationSwitcher is an older marker of a region edge: it keeps its circle trigger and
// takes no part in the lock.
#include <string>

#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"

namespace rivertow {

class DataManager;
class ShipController;
class ParallaxController;
class WaveGenerator;
class CameraCollider;
class CMSwipeCam;
class ShipController_UI;
class WeatherController;
class GatewayAnimation;
class GatewayCollider;

class Gateway : public engine::Component {
  public:
    enum class ColliderIndex { EnterWeather = 0, EnterGate = 1, MiddleWater = 2, ExitGate = 3 };

    // Scene references
    engine::Ref<GatewayCollider> _colliderLarge, _colliderEnterBox, _colliderMiddleBox, _colliderExitBox;
    engine::Ref<GatewayAnimation> _gatewayAnimation;
    engine::Ref<engine::GameObject> _UpParticles, _DownParticles, _smallNumbers, _bigNumbers;
    engine::Ref<engine::AudioSource> GateSound;

    engine::Event<> onStopLeftGate, onStopWaterLevel, onStopRightGate;

    // Run-time
    bool waterUp = false;
    region_type regionToSwitch = region_type::Forest;
    float Volume = 1;
    engine::Ref<ParallaxController> _parallax;
    engine::Ref<ShipController> _ship;
    engine::Ref<WaveGenerator> _waterController;
    engine::Ref<DataManager> _data;
    engine::Ref<CameraCollider> _CamCollider;
    engine::Ref<CMSwipeCam> _camCM;
    engine::Ref<ShipController_UI> UI_controller;
    engine::Ref<WeatherController> _weatherController;
    bool isPlaced = false;  // a leg of the route took the lock

    // The first leg the lock may stand in, or -1: the first leg whose start lies past the
    // lock's own x + 10 and that holds a region switch (the last leg never counts).
    static int EligibleLeg(const std::vector<float>& distances, const std::vector<float>& toChange, float x0);
    void calculateGatewayPoint();
    void resetGateway();
    void openAll();
    void CloseAll();
    void ColliderEnter(ColliderIndex index);
    void ColliderExit(ColliderIndex index);
    void EnterToLeftGate();
    void EnterToMiddleGateway();
    void EnterToRightGate();
    void OpenLeftGate();
    void ChangeWaterLevel();
    void OpenRightGate();
    void onStopShipLeftListener() { onStopLeftGate.Invoke(); }
    void onStopWaterLevelListener() { onStopWaterLevel.Invoke(); }
    void onOpenRightGateListener() { onStopRightGate.Invoke(); }
    // x of a zone (0 when it is missing).
    float zoneX(const engine::Ref<GatewayCollider>& zone) const;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void onVolumeChange(float v);
    void glow(int which, bool on);
    void giveControlLater(float seconds);
    engine::Routine GiveControl(float seconds);
    engine::Routine PlaceWhenReady();
    // Stops the tug at x and keeps it there until the lock gives control back.
    void hold(float x);
    bool holding_ = false;
    engine::Coroutine controlCor_;
};

class GatewayCollider : public engine::Component {
  public:
    engine::Ref<Gateway> gateway;
    Gateway::ColliderIndex index = Gateway::ColliderIndex::EnterWeather;
    bool isEnterSet = false;
    bool isExitSet = false;

    void resetBools() { isEnterSet = isExitSet = false; }
    // The collider belongs to the tug: its object or one above it is tagged "Ship".
    static bool IsShip(const engine::Collider2D* other);

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};

class LocationSwitcher : public engine::Component {
  public:
    engine::Ref<engine::Transform> leftGate, rightGate;
    bool weatherInGateway = false;
    engine::SceneEvent<> onSwitched;
    engine::Ref<engine::Collider2D> RadiusCollider;
    bool isStart = false;
    float dist = 0;

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D*) override {}
    void OnTriggerExit2D(engine::Collider2D*) override {}
};

}  // namespace rivertow
