#pragma once
// Finish_item: the finish of one river region. The placed one watches the tug, the tow rope and
// the barge for the four ways a voyage can fail and reports each as a voyage result code; when
// the tug enters its trigger it calms the water, frames the finish, runs its stop zones and
// reports arrival once the tug has stopped in them.
#include <functional>

#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace rivertow {

class DataManager;
class FinishController;
class FinishStopper;
class ShipController;
class PlatformController;
class WaveGenerator;

class Finish_item : public engine::Component {
  public:
    // Scene settings
    region_type Region_type = region_type::Forest;
    engine::Ref<engine::PolygonCollider2D> CameraCollider;  // camera bounds at the finish
    engine::Ref<FinishStopper> Stopper;
    engine::Ref<engine::SpriteRenderer> Flag;    // shows the destination station's small icon
    engine::Ref<engine::Transform> PointToStop;  // not read
    // The tug counts as stopped below this forward speed (world units per second), or when
    // its stop countdown has run out.
    float StopSpeed = 15000;
    float LayoutDelay = 10;  // real seconds before the stop zones are laid out

    // Run-time
    engine::Ref<FinishController> finishController;
    engine::Ref<ShipController> ship;
    engine::Ref<PlatformController> platform;
    engine::Ref<WaveGenerator> water;
    std::function<void(int)> Callback;
    bool isOnce = true;
    bool isOnceStopper = true;
    float timer = 0;
    float ShipLength = 0;  // L of the zone layout
    bool isArmed = false;
    bool isLaidOut = false;

    void Init(DataManager* d, FinishController* _finish, std::function<void(int)> _Callback);
    // The zone layout from the finish's end point and the tug's length.
    void LayoutZones(float L, bool tutorial);
    bool isStopRunning() const { return stopCor_ && IsCoroutineRunning(stopCor_); }
    // Starts the stop check unless one is already running; returns whether it started.
    bool StartStopCheck();

    void Reflect(engine::FieldVisitor& v) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  private:
    void armWithShip(ShipController* s);
    void armWithBarge(PlatformController* p);
    void report(int code);
    void onCargoChange(float v);
    void onBroken(bool broken);
    void onCrack();
    void onFuelLoss();
    engine::Routine StopCheck();

    DataManager* _data = nullptr;
    engine::Coroutine stopCor_;
};

}  // namespace rivertow
