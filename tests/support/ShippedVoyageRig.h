#pragma once
// A voyage without the voyage flow: a scene rig on the shipped data store with a one-leg
// route, the water and camera of the fixture scene tests/fixtures/simulation/voyage.json, and
// a tug from its ship record's prefab, set up the way the ship spawner does it (health from the
// record, then Init). A small follower keeps the camera on the tug and a pilot works the
// cooling slider. Shared by the tests and the benchmark.
#include <cmath>
#include <string>

#include "platform/render/Camera.h"
#include "simulation/ShipController.h"
#include "simulation/ShipPhysic.h"
#include "simulation/ShipUI.h"
#include "simulation/WaterPhysic.h"
#include "simulation/WaveGenerator.h"
#include "simulation/WavesController.h"
#include "simulation/WeatherController.h"
#include "support/SceneRig.h"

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

// The set-up of the shipped-data voyages: one fixed step of 0.02 s, the log left alone (the
// benchmarks run these too).
inline rigs::EngineSetup VoyageSetup(std::uint64_t seed) {
    rigs::EngineSetup s;
    s.seed = seed;
    s.random = seed;
    s.quiet = s.capture = false;
    return s;
}

// The shipped data store with the player's fuel, a one-leg route and the main tutorial done.
inline rivertow::DataManager* MakeVoyageStore(rigs::StoreRig& rig, float routeLength, float fuel,
                                              int shipId = -1) {
    rivertow::DataManager* d = rig.MakeShippedStore();
    if (shipId >= 0) d->player.CurrentShip = shipId;
    d->player.Fuel = fuel;
    rigs::StoreRig::OneLegRoute(*d, routeLength);
    rigs::StoreRig::TutorialDone(*d);
    return d;
}

// Keeps the camera on `target` and a pilot on the tug's cooling slider.
inline void FollowAndPilot(engine::GameObject* camera, engine::Transform* target,
                           rivertow::ShipController* ship) {
    camera->AddComponent<CameraFollow>()->target = engine::Ref<engine::Transform>(target);
    camera->AddComponent<CoolingPilot>()->ship = engine::Ref<rivertow::ShipController>(ship);
}

struct Voyage : rigs::SceneRig {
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
        StartEngine(VoyageSetup(seed));
        data = MakeVoyageStore(*this, routeLength, startFuel, shipId);
        if (BuildFixture("simulation/voyage.json", error).empty()) return false;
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
        FollowAndPilot(camGo, main()->transform(), ship);
        return true;
    }

    void Frames(int n, float dt) { Step(n, dt); }
};

}  // namespace simtest
