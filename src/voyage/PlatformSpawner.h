#pragma once
// PlatformSpawner: creates the player's chosen barge under its own object. In the voyage scene
// the ship spawner asks it for the barge; in the loading scene it spawns the empty barge by
// itself at start-up and tethers it in place for the crane. It also carries the barge's
// overweight alert (a blinking image while the load outweighs the capacity) and the offer to
// run the barge pump for an interstitial advert when the barge starts to sink.
#include "cargo/CargoInterfaces.h"
#include "cargo/PlatformController.h"
#include "core/records/DM_cargo.h"
#include "platform/Platform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace rivertow {

class DataManager;
class GyroscopeIndicator;
class WindowButton;
class ProgressBar;

class PlatformSpawner : public IPlatformSpawner, public IPlatformVoyageHooks {
  public:
    // Scene settings
    bool isWaitShipInit = true;  // the ship spawner creates the barge; false in the loading scene
    engine::Ref<GyroscopeIndicator> gyroscopeIndicator;   // optional tilt gauge
    engine::Ref<ProgressBar> MassBar;                     // optional load-weight bar
    engine::Ref<engine::Image> OverWeightAlert;           // blinks while overloaded
    engine::Ref<WindowButton> PumpAdsOpen, PumpAdsClose;  // the pump offer window
    bool isCargoLoad = false;                             // copied to the barge: true in the loading scene
    bool isDisablePumps = false;                          // switches the barge's pump and sinking logic off

    // Raised once the barge exists (the loading yard finishes its set-up here).
    engine::Event<PlatformController*> onSpawn;

    engine::Ref<PlatformController> platformController;  // the spawned barge

    // Start-up entry (scene start-up list): spawns and tethers the barge in the loading scene;
    // does nothing while the ship spawner drives the set-up.
    void MyAwake();
    // Creates and initialises the barge of the player's CurrentPlatform; null when its record
    // or model is missing (logged).
    PlatformController* SpawnPlatform(DataManager* d);
    PlatformController* getPlatform() const override { return platformController.get(); }
    engine::Event<PlatformController*>& SpawnedEvent() override { return onSpawn; }
    // The loading yard's GO: the barge writes its load into the player record.
    void SaveCargo(DM_cargo::TypePhysic type) override;
    // Accept button of the pump offer: an interstitial, then the pump runs.
    void PlatformUpAds();
    void DisableWeightAlert();

    // The overweight check, run on every cargo change of the barge.
    void CheckOverweight(float cargoCount = 0);
    bool isWeightAlertRunning() const { return m_WeightAlertSequence.IsActive(); }

    // IPlatformVoyageHooks: what the barge asks of the voyage's flow objects.
    bool IsFinishOpen() const override;
    void SetPumpTime(float seconds) override;

    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override;

  private:
    void spawnForLoading(DataManager* d);
    void onPlatformDown();

    DataManager* _data = nullptr;
    engine::Sequence m_WeightAlertSequence;
};

}  // namespace rivertow
