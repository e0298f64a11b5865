#pragma once
// The voyage tests' rig: a store rig on the voyage fixtures (tests/fixtures/voyage: a small tug
// with a rope, three barges — deck, tanks, hopper — and one cargo piece model), an in-memory
// save, a fixed clock and seed, and a data store filled in code with a two-station route.
#include <string>

#include "cargo/CargoItem.h"
#include "cargo/PlatformController.h"
#include "core/Scene_manager.h"
#include "simulation/ShipController.h"
#include "support/StoreRig.h"
#include "voyage/CargoSpawner.h"
#include "voyage/PlatformSpawner.h"
#include "voyage/ShipSpawner.h"

namespace voyagetest {

// Cargo ids of the fixture world.
constexpr int kLogs = 1;   // solid, crane head
constexpr int kPipes = 2;  // solid, tube head
constexpr int kOil = 3;    // liquid
constexpr int kSand = 4;   // bulk
// Barge ids.
constexpr int kDeck = 1, kTanks = 2, kHopper = 3;
constexpr int kStart = 1, kDest = 2;

inline void FillPlayer(rivertow::DM_player& p);

inline void FillWorld(rivertow::DataManager& d) {
    using namespace rivertow;
    d.Fuel_In_PCB = 50;
    auto cargo = [&](int id, DM_cargo::TypePhysic ph, DM_cargo::TypeManipulator m, float silver) {
        DM_cargo c;
        c.id = id;
        c.Name = "cargo" + std::to_string(id);
        c.PhysicType = ph;
        c.ManipulatorType = m;
        c.SilverOnKM = silver;
        c.prefab = {"voyage_test/piece", "voyage_test/piece"};
        c.iconMini = "cargo_icon";
        d.cargos.push_back(c);
    };
    cargo(kLogs, DM_cargo::TypePhysic::Rigid, DM_cargo::TypeManipulator::Crane, 100);
    cargo(kPipes, DM_cargo::TypePhysic::Rigid, DM_cargo::TypeManipulator::Tube, 100);
    cargo(kOil, DM_cargo::TypePhysic::Fluid, DM_cargo::TypeManipulator::Tube, 2);
    cargo(kSand, DM_cargo::TypePhysic::Bulk, DM_cargo::TypeManipulator::Ladle, 10);
    for (int id : {kStart, kDest}) {
        DM_stantion s;
        s.id = id;
        s.NameUI = "st" + std::to_string(id);
        s.IconMini = "station_icon_" + std::to_string(id);
        s.levels.resize(1);
        d.stantions.push_back(s);
    }
    for (int c : {kLogs, kPipes, kOil, kSand}) d.stantions[0].addInventoryItem(c, 10);
    DM_ship ship;
    ship.id = 1;
    ship.prefab = "voyage_test/tug";
    ship.currentHeals = 80;
    ship.isOpen = true;
    ship.Skins.push_back({0, "skin0", 0, 1.0f, false, true});
    d.ships.push_back(ship);
    auto barge = [&](int id, const char* prefab, DM_platform::Type t) {
        DM_platform p;
        p.id = id;
        p.prefab = prefab;
        p.type = t;
        p.isOpen = true;
        d.platforms.push_back(p);
    };
    barge(kDeck, "voyage_test/barge", DM_platform::Type::Dry);
    barge(kTanks, "voyage_test/tank_barge", DM_platform::Type::Liquid);
    barge(kHopper, "voyage_test/hopper", DM_platform::Type::Bulk);
    DM_rope rope;
    rope.id = 0;
    rope.isOpen = true;
    d.Ropes.push_back(rope);
    // Skills by position, one per bonus kind the result screen reads.
    const DM_skill::Type kinds[] = {DM_skill::Type::qualification,  DM_skill::Type::speculator,
                                    DM_skill::Type::stellarMan,     DM_skill::Type::luck,
                                    DM_skill::Type::treasureHunter, DM_skill::Type::supply,
                                    DM_skill::Type::parallelImport};
    for (int i = 0; i < 7; ++i) {
        DM_skill s;
        s.ID = i;
        s.type = kinds[i];
        s.LevelBonus = {{0.5f, "a"}, {1.0f, "b"}, {3.0f, "c"}};
        d.Skills.push_back(s);
    }
    DM_capitan cap;
    cap.ID = 0;
    cap.isOpen = true;
    cap.CurrentSkills = {{0, 0}};
    d.Capitans.push_back(cap);
    for (int i = 0; i < 3; ++i) {
        DM_box b;
        b.ID = i;
        b.Icon = "box" + std::to_string(i);
        b.DropBoxRarity = 1;
        d.Boxes.push_back(b);
    }
    d.FlagSlots.resize(3);
    d.Tutorial.Branches.resize(12);
    for (auto& b : d.Tutorial.Branches) b.isComplited = true;  // no tutorial unless a test asks
    FillPlayer(d.player);
}

// The voyage hand-over of the fixture world: a deck barge with logs from station 1 to 2 over a
// 120-unit route whose last part is in the taiga.
inline void FillPlayer(rivertow::DM_player& p) {
    using namespace rivertow;
    p.CurrentShip = 1;
    p.CurrentPlatform = kDeck;
    p.CurrentCapitan = 0;
    p.Fuel = 60;
    p.MaxFuel = 200;
    p.mission.StartStantionID = kStart;
    p.mission.EndStantionID = kDest;
    p.mission.Distance = 2.5f;
    p.mission.idCargo = kLogs;
    p.mission.Count = 3;
    DM_track::TrackPart a;
    a.id_start = kStart;
    a.id_finish = kDest;
    a.Distance = 120;
    a.ToChangeDistance = -500;
    a.RegionType = region_type::Forest;
    DM_track::TrackPart b;
    b.id_start = kDest;
    b.id_finish = -1;
    b.Distance = 0;
    b.RegionType = region_type::Taiga;
    p.Track.Parts = {a, b};
}

class VoyageFixture : public rigs::RigTest<rigs::StoreRig> {
  protected:
    void SetUp() override {
        rivertow::Scene_manager::ResetState();
        rigs::EngineSetup s;
        s.dataDir = std::string(RIVERTOW_FIXTURES_DIR) + "/voyage";
        s.random = 11;
        s.clearLocalization = true;
        StartEngine(s);
        data = MakeStore(FillWorld, "", "Store");
    }
    void Step(int frames = 1, float dt = 1.0f / 60) { rigs::StoreRig::Step(frames, dt); }
    // Real seconds (the fixed frame time is real time).
    void Wait(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

  public:
    // The three spawner components on one object, as the gameplay scene has them.
    rivertow::ShipSpawner* MakeSpawners(bool waitShip = true) {
        auto* go = engine::GameObject::Create("Spawner");
        go->SetActive(false);
        platformSpawner = go->AddComponent<rivertow::PlatformSpawner>();
        platformSpawner->isWaitShipInit = waitShip;
        cargoSpawner = go->AddComponent<rivertow::CargoSpawner>();
        shipSpawner = go->AddComponent<rivertow::ShipSpawner>();
        go->SetActive(true);
        return shipSpawner;
    }
    // Stores `n` solid pieces of the mission's cargo as the yard would.
    void StorePieces(int n, float mass = 2) {
        data->player.Cargos.clear();
        for (int i = 0; i < n; ++i) {
            rivertow::DM_CargoItem c;
            c.idCargo = data->player.mission.idCargo;
            c.variantPrefab = i % 2;
            c.Mass = mass + static_cast<float>(i);
            c.LocalPosition = {-2.0f + static_cast<float>(i), 0.8f};
            c.Angle = engine::Quaternion::FromAngle(10.0f * static_cast<float>(i));
            c.layer = 5 + i;
            data->player.Cargos.push_back(c);
        }
    }

    rivertow::DataManager* data = nullptr;
    rivertow::PlatformSpawner* platformSpawner = nullptr;
    rivertow::CargoSpawner* cargoSpawner = nullptr;
    rivertow::ShipSpawner* shipSpawner = nullptr;
};

}  // namespace voyagetest
