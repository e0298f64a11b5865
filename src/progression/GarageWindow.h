#pragma once
// GarageWindow: the player's ships and barges side by side. The ship tab hosts the ship list
// with a still picture of the shown ship and its stat bars (the same figures the workshop
// shows); the barge tab hosts the barge list with the chosen barge's picture, weight and
// stability bars. The rope, skin and rename shops open from its buttons (scene data).
// Picking a bought ship makes it the player's current ship, as in the workshop.
#include "platform/Platform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ProgressBarSliders.h"

namespace rivertow {

class DataManager;
class Platform_selector;
class SelectShip;
struct DM_platform;
struct DM_ship;

class GarageWindow : public engine::Component {
  public:
    // The live garage (the tutorial listens to its tabs through it); null while none exists.
    inline static GarageWindow* instance = nullptr;

    // Settings (scene data).
    engine::Ref<rivertow::SelectShip> SelectShip;
    engine::Ref<Platform_selector> SelectPlatform;
    engine::Ref<engine::GameObject> SpawnShipParent, spawnPlatformParent;
    engine::Ref<engine::GameObject> PropertyShip, PropertyPlatform;
    engine::Ref<engine::Image> ShipPreview, PlatformPreview;  // the still pictures
    engine::Ref<ProgressBarSliders> Speed, Reliability, Force, Stability, RopeF;
    engine::Ref<ProgressBarSliders> platformWeight, platformStability;
    engine::Ref<engine::Text> DescShip, ShipName, PlatformName, DescPlatform;
    engine::SceneEvent<> onPlatformShow, onShipShow;

    // State.
    DM_ship* _dm_ship = nullptr;          // the shown ship
    DM_platform* _dm_platform = nullptr;  // the shown barge

    void Open();
    void Close();
    void ShowShips();
    void ShowPlatforms();
    void RefrashShip();
    void RefrashWindow();
    void setCurrentShip(DM_ship* ship);
    void setCurrentPlatform(DM_platform* barge);

    DataManager* data() const { return _data; }

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    void UpdateShipBars();
    DataManager* _data = nullptr;
};

}  // namespace rivertow
