#pragma once
// A voyage without the voyage flow: the shipped data store with a one-leg route, the water
// and camera of the fixture scene tests/fixtures/simulation/voyage.json, and a tug from its
// ship record's prefab, set up the way the ship spawner does it (health from the record, then
// Init). A small follower keeps the camera on the tug and a pilot works the cooling slider.
// Shared by the tests and the benchmark.
#include <cmath>
#include <memory>
#include <string>

#include "core/DataManager.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/SceneLoader.h"
#include "platform/WallClock.h"
#include "platform/render/Camera.h"
#include "simulation/ShipController.h"
#include "simulation/ShipPhysic.h"
#include "simulation/ShipUI.h"
#include "simulation/WaterPhysic.h"
#include "simulation/WaveGenerator.h"
#include "simulation/WavesController.h"
#include "simulation/WeatherController.h"

namespace simtest {

// Keeps its object at the followed transform's x (the gameplay camera's part, for tests).
class CameraFollow : public engine::Component {
  public:
    engine::Ref<engine::Transform> target;
    void LateUpdate() override {
        if (!target) return;
        const engine::Vector3 p = transform()->position();
        transform()->set_position({target->position().x, p.y, p.z});
    }
};

// The player's hand on the cooling slider: full cooling above the middle of the working range,
// none below it.
class CoolingPilot : public engine::Component {
  public:
    engine::Ref<rivertow::ShipController> ship;
    void Update() override {
        rivertow::ShipController* s = ship.get();
        if (!s) return;
        const float mid = (s->minTemp + s->maxTemp) * 0.5f;
        const float want = s->Temperature() > mid ? 1.0f : 0.0f;
        if (want != s->CollingSystem) s->SetCoolingSystem(want);
    }
};

struct Voyage {
    std::unique_ptr<engine::Engine> eng;
    rivertow::DataManager* data = nullptr;
    rivertow::WaveGenerator* hub = nullptr;
    rivertow::WaterPhysic* water = nullptr;
    rivertow::WeatherController* weather = nullptr;
    rivertow::WavesController* waves = nullptr;
    rivertow::ShipController* ship = nullptr;
    rivertow::ShipPhysic* phys = nullptr;
    rivertow::ShipUI* ui = nullptr;
    engine::Transform* camera = nullptr;
    float startFuel = 150;  // the player's fuel bank at the start

    engine::Rigidbody2D* main() const { return ship->getGeneralRB()->body.get(); }

    // Builds the voyage; false (with the reason in `error`) when a piece is missing.
    bool Build(std::uint64_t seed, float routeLength, int shipId = -1, std::string* error = nullptr) {
        auto fail = [&](const std::string& e) {
            if (error) *error = e;
            return false;
        };
        engine::PlayerPrefs::Close();
        engine::WallClock::SetFixed(1'773'502'200LL * 1'000'000, 0);
        engine::EngineOptions opts;
        opts.dataDir = RIVERTOW_DATA_DIR;
        opts.fixedDeltaTime = 0.02f;
        opts.seed = seed;
        eng = std::make_unique<engine::Engine>(opts);
        engine::Random::InitState(seed);

        auto* store = engine::GameObject::Create("Data");
        store->SetActive(false);
        data = store->AddComponent<rivertow::DataManager>();
        data->dataFile = "gamedata/gamedata.json";
        store->SetActive(true);
        if (shipId >= 0) data->player.CurrentShip = shipId;
        data->player.Fuel = startFuel;
        rivertow::DM_track::TrackPart leg;
        leg.Distance = routeLength;
        leg.ToChangeDistance = -1;
        leg.id_finish = -1;
        data->player.Track.Parts = {leg};
        if (!data->Tutorial.Branches.empty()) data->Tutorial.Branches[0].isComplited = true;

        auto scene = engine::SceneLoader::ReadJsonFile(RIVERTOW_FIXTURES_DIR "/simulation/voyage.json");
        if (!scene) return fail("fixture scene missing");
        std::vector<engine::GameObject*> roots;
        if (!engine::SceneLoader::Build((*scene)["objects"], "voyage.json", eng->activeScene(), nullptr,
                                        roots))
            return fail("fixture scene does not build");
        for (auto* r : roots) eng->awakeAndEnable(r);
        auto* waterGo = engine::GameObject::Find("Water");
        auto* camGo = engine::GameObject::Find("Main Camera");
        auto* spawn = engine::GameObject::Find("ShipSpawn");
        if (!waterGo || !camGo || !spawn) return fail("fixture scene objects missing");
        hub = waterGo->GetComponent<rivertow::WaveGenerator>();
        water = waterGo->GetComponent<rivertow::WaterPhysic>();
        weather = waterGo->GetComponent<rivertow::WeatherController>();
        waves = waterGo->GetComponent<rivertow::WavesController>();
        camera = camGo->transform();

        rivertow::DM_ship* record = data->getShip(data->player.CurrentShip);
        if (!record) return fail("ship record missing");
        auto* go = eng->Instantiate(record->prefab, spawn->transform()->position(), 0);
        if (!go) return fail("ship prefab " + record->prefab + " missing");
        ship = go->GetComponent<rivertow::ShipController>();
        phys = go->GetComponent<rivertow::ShipPhysic>();
        ui = go->GetComponent<rivertow::ShipUI>();
        if (!ship || !phys) return fail("ship prefab without tug components");
        ship->set_Heals(record->currentHeals);
        ship->Init(data, nullptr, record);
        if (!ship->isInit || !ship->getGeneralRB()) return fail("tug not initialised");
        auto* follow = camGo->AddComponent<CameraFollow>();
        follow->target = engine::Ref<engine::Transform>(main()->transform());
        camGo->AddComponent<CoolingPilot>()->ship = engine::Ref<rivertow::ShipController>(ship);
        return true;
    }

    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) eng->Frame(dt);
    }

    ~Voyage() {
        eng.reset();
        engine::WallClock::UseSystem();
        engine::PlayerPrefs::Close();
    }
};

}  // namespace simtest
