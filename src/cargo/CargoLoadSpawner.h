#pragma once
// CargoLoadSpawner: the loading yard of the "CargoLoad" scene. It reads the mission chosen on
// the map, lays its cargo out beside the barge (solid pieces in rows right to left, the bulk
// pile on the conveyor), keeps the yard topped up while the crane moves cargo onto the barge,
// shows the amounts on the barge and left at the station, and on GO stores the barge's load in
// the player record and starts the voyage. Reached through CargoLoadSpawner::instance.
//
// Instant loading (CargoPlaceAds and the operations behind it) works on this yard's state and
// is defined in its own source file beside this one.
#include <cstdint>
#include <functional>
#include <vector>

#include "cargo/CargoInterfaces.h"
#include "core/records/DM_cargo.h"
#include "core/records/DM_stantion.h"
#include "platform/Platform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rivertow {

class CargoItem;
class SandShaderController;
class PlatformController;
class WaveGenerator;
class DataManager;
class InternetProblemsPopUp;
class AssamblyLine;

class CargoLoadSpawner : public engine::Component {
  public:
    // The sand portion added to the yard pile per spawn.
    static constexpr float _spawnSandCount = 0.32f;
    inline static CargoLoadSpawner* instance = nullptr;

    engine::Ref<engine::RectTransform> AddCargoPanel;
    engine::Ref<engine::Button> GObutton;
    engine::Ref<engine::Button> AdsLoadButton;
    engine::Ref<engine::Text> CountCargoLoad;
    engine::Ref<engine::Text> SkladCountCargo;
    engine::Ref<engine::Text> NameCargo;
    // Current placement area: the yard area, or the barge's instant-load area.
    engine::Ref<engine::BoxCollider2D> Trigger;
    engine::Ref<engine::BoxCollider2D> OriginalTrigger;
    int countCargos = 5;
    float respawnTimerAtLastCargo = 3;
    engine::Vector3 SpaceInCargo{0.1f, 0, 0};
    DM_cargo::TypePhysic Ftype = DM_cargo::TypePhysic::Rigid;
    DM_cargo::TypeManipulator Mtype = DM_cargo::TypeManipulator::Manipulator;
    std::vector<engine::Ref<SandShaderController>> sands;
    engine::Ref<IPlatformSpawner> platformSpawner;
    engine::Ref<AssamblyLine> assamblyLine;
    engine::Ref<WaveGenerator> Water;
    engine::Ref<engine::Transform> EndPosition;
    engine::Event<> onInit, CargoOnBarge, CargoOnSkladLost, EnterCargoManupulator;
    bool CargoOnSkladLostOnce = false;
    bool isInit = false;
    engine::Vector3 XoffsetFirstSpawn{};
    engine::Ref<engine::Transform> TutorialSpawnPoint;
    engine::LayerMask CargoLayer{};
    engine::Ref<InternetProblemsPopUp> InternetPopUp;
    // Every solid piece spawned here and not yet removed, wherever it lies.
    std::vector<engine::Ref<CargoItem>> _cargos;
    // Pieces spawned since the last placement.
    std::vector<engine::Ref<CargoItem>> _cargoSpawned;
    engine::Ref<SandShaderController> _originSand;
    engine::Ref<PlatformController> _platformController;
    DataManager* _data = nullptr;
    engine::Vector3 LastPos{};
    engine::Vector3 SandSpawnPos{};
    float CargoMassK = 1;
    int maxCol = 1, maxColInPlatform = 1, MaxCargoInPlatform = 1000, maxRow = 1;
    int SandSpawnedCount = 0;
    engine::Ref<engine::Collider2D> lastCollider;
    DM_stantion* _StartStantion = nullptr;
    DM_cargo* dm_cargo = nullptr;
    float FuelLoad = 0;
    bool isFirstSpawn = true;
    bool isManipulatorAlreadyUsed = false;
    bool isAdsLoadExecute = false;
    bool isStartExecute = false;
    engine::Vector3 ExtendX{};
    engine::Vector3 UpY{};
    int currentRow = 0, currentCol = 0;
    bool isPlatform = false;
    int _countDestroyedItem = 0;
    int delayCargoCount = 0;
    int countInStantion = 0;
    float countInBarge = 0;
    int GyroLevel = 0;
    bool isOneAdsPlace = false;
    // Instant-load centring state.
    float CenterPosition = 0;
    float minPos = 1000, maxPos = -1000, CurrentY = -1000;
    std::vector<engine::Ref<CargoItem>> CentringItems;
    engine::Vector3 newPos{};

    // Whether the connection is confirmed, asked at GO; unset: the device's network state.
    // The offline notice is shown only when the answer is no connection.
    static std::function<bool()> ConnectionProbe;

    // Start-up from the scene's start-up list (before the barge spawner's).
    void MyAwake();
    // The barge spawner's onSpawn listener: finishes the set-up.
    void OnPlatformSpawn(PlatformController* platform);

    // GO.
    void SaveCargo();
    void setCargoLoadtext(float v);
    void SetGoButton();
    void onGyroscopeLevel(int level);
    void UpdateCountCargo();
    void setManipulatorUsed(bool act);
    void returnSand(float needed);

    void spawnCargos(int count, bool momentum, bool _isMinMassObj);
    CargoItem* SpawnRigid(engine::Transform* parent, bool _isMinMass);
    engine::GameObject* SpawnLiquid(engine::Transform* parent);
    void Place();
    void RemoveCargo(CargoItem* Cargo);

    // Geometry of the placement.
    engine::Bounds GetTriggerBounds() const;
    engine::Vector3 SpaceBetweenCargos() const;
    int getCountCol(const engine::BoxCollider2D* box) const;
    int getCountColPlatform(const engine::BoxCollider2D* box) const;
    int getCountRow(const engine::BoxCollider2D* box) const;
    int getMaxCargoPlatform();

    // Instant loading (own source file).
    void CargoPlaceAds();
    void PlaceAdsCargo();
    void CargoCentring();
    void CentringArrayCargo();

    // Debug bindings: set the barge's sand to n units.
    void testSand1pcb();
    void testSand4pcb();
    void testSand8pcb();

    // One pass of the yard routine (spawning only; the routine adds the panel and waits).
    // True when solid pieces were spawned.
    bool UpdaterPass();
    // Pieces of the measured model the current area holds within the row limit.
    int yardCapacity() const;
    // The pieces of the yard's list that are still alive.
    int liveCargoCount() const;

    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override;

  private:
    engine::Routine Updater();
    void testSand(float n);
    bool spawnBoxClear() const;
    engine::Vector3 pieceSize_{1, 1, 0};  // box of the cargo's first model, measured at set-up
    bool modelMissing_ = false;           // a cargo model could not be made: spawning stopped
    bool listeningSpawner_ = false;
    bool listeningBarge_ = false;
};

}  // namespace rivertow
