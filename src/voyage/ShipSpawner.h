#pragma once
// ShipSpawner: assembles the voyage from the player record when the gameplay scene starts. With
// its two siblings on the same object it creates the chosen barge (PlatformSpawner), re-creates
// the stored load on it (CargoSpawner), creates the tug with its stored health, counts the
// voyage start and saves, and places tug and barge on the tow rope. A route that cannot be
// sailed (no parts, no last part, or a start that is its own destination) is refused before
// anything is created: the error is logged and the player goes back to the map.
#include <string>

#include "platform/Platform.h"

namespace rivertow {

class DataManager;
class PlatformSpawner;
class CargoSpawner;
class ShipController;
class PlatformController;
class WindowButton;
class CMSwipeCam;
class ShipController_UI;

class ShipSpawner : public engine::Component {
  public:
    // Scene settings
    engine::Ref<CMSwipeCam> CMSCam;                  // the gameplay camera controller
    engine::Ref<engine::Component> SplashAnimation;  // handed to the tug's splash effect
    engine::Ref<engine::Transform> SpawnPoint;       // between tug and barge at the start
    engine::Vector3 DistanceBetween;                 // x is set from the rope at run time
    engine::Ref<ShipController_UI> UIController;     // the voyage control panel
    engine::Ref<engine::Component> SoundController;
    engine::Ref<WindowButton> WButton;  // not used
    // A tow rope model fitted to a tug model that brings none, at its stern body with this
    // local offset; empty: the tug sails with the rope its model has.
    std::string RopePrefab;
    engine::Vector3 RopeOffset{-1, 0.3f, 0};

    // Run-time
    DataManager* _data = nullptr;
    engine::Ref<PlatformSpawner> _platrormSpawner;
    engine::Ref<CargoSpawner> _cargoSpawner;
    engine::Ref<ShipController> _shipController;
    engine::Ref<PlatformController> _platformController;
    engine::Vector3 DeltaPos;
    bool isRefused = false;  // the route was refused

    void MyAwake();
    // The whole set-up; false when the route was refused or a record or model is missing.
    bool Init(DataManager* d);
    ShipController* SpawnShip();
    void ReplaceAll();
    // Fits the scene's rope model to a tug without one (before the tug starts).
    void FitRope(ShipController* tug);
    void TutorialImmortalCargoAndShip();
    void debugTeleport();

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
