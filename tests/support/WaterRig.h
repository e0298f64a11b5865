#pragma once
// The simulation tests' rig: a store rig with a fixed step and seed, a data store with one ship
// and a route, builders for the water (hub, surface model, weather, waves) and the camera, and
// small stand-ins for the neighbours the simulation reaches through interfaces.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "simulation/SimulationInterfaces.h"
#include "simulation/WaterPhysic.h"
#include "simulation/WaveGenerator.h"
#include "simulation/WavesController.h"
#include "simulation/WeatherController.h"
#include "support/StoreRig.h"

namespace simtest {

// Instrument panel stand-in: reports the cooling slider's state.
class FakeUIPanel : public engine::Component, public rivertow::IShipControllerUIPanel {
  public:
    bool sliderActive = true;
    bool IsCoolingSliderActive() const override { return sliderActive; }
};

// Region backgrounds stand-in: counts effect switches.
class FakeParallax : public engine::Component, public rivertow::IParallax {
  public:
    int starts = 0, stops = 0;
    void StartEffect() override { ++starts; }
    void StopEffect() override { ++stops; }
};

// Damage effects stand-in.
class FakeDamageAnimator : public engine::Component, public rivertow::IShipDamageAnimator {
  public:
    int shipDamages = 0, heatDamages = 0;
    float ropeDamage = 0;
    void ShipDamage(float, bool isHeat) override {
        ++shipDamages;
        if (isHeat) ++heatDamages;
    }
    void RopeDamaged(float d) override { ropeDamage += d; }
};

// Rope stand-in: drums and the values the tug writes.
class FakeCable : public engine::Component, public rivertow::ICableComponent {
  public:
    std::vector<rivertow::CableDrum> drums;
    int currentDrum = -1;
    float rollOn = 0, rollOff = 0, maxIndicator = 300, breakTime = 0, winchForce = 0, length = 0;
    int inits = 0;
    engine::Event<> crack;
    engine::Event<float> overPower;
    void Init(rivertow::DataManager*, rivertow::ShipController*, rivertow::IPlatform*, float) override {
        ++inits;
    }
    void setLenght(float v) override { length = v; }
    std::vector<rivertow::CableDrum>& EndCircle() override { return drums; }
    void set_CurrentEndCircleID(int i) override { currentDrum = i; }
    void set_SpeedRolling(float on, float off) override {
        rollOn = on;
        rollOff = off;
    }
    float MaxForceForIndicator() const override { return maxIndicator; }
    void set_MaxForceForIndicator(float v) override { maxIndicator = v; }
    void set_timeToBroke(float v) override { breakTime = v; }
    void set_WinchForce(float v) override { winchForce = v; }
    engine::Event<>& onCrackCable() override { return crack; }
    engine::Event<float>& onRopeOverPower() override { return overPower; }
};

struct WaterRig {
    engine::GameObject* go = nullptr;
    rivertow::WaveGenerator* hub = nullptr;
    rivertow::WaterPhysic* physic = nullptr;
    rivertow::WeatherController* weather = nullptr;
    rivertow::WavesController* waves = nullptr;
};

// Two presets for every ship weather level: calm first, stormy second.
inline std::vector<rivertow::WeatherSetting> DefaultPresets() {
    rivertow::WeatherSetting calm, storm;
    calm.minLevel = storm.minLevel = 1;
    calm.maxLevel = storm.maxLevel = 20;
    calm.Deficulty = 0;
    storm.Deficulty = 1;
    calm.Weather = {0, 0.1f, 0.1f, 1};
    storm.Weather = {0, 0.1f, 0.6f, 1};
    calm.Waves.height = 0.6f;
    calm.Waves.frequency = 0.08f;
    calm.Waves.speed = 4;
    calm.Waves.range = 60;
    storm.Waves.height = 1.6f;
    storm.Waves.frequency = 0.12f;
    storm.Waves.speed = 7;
    storm.Waves.range = 35;
    calm.Waves.randomHeight = storm.Waves.randomHeight = {-0.1f, 0.1f};
    calm.Waves.randomRange = storm.Waves.randomRange = {-5, 5};
    return {calm, storm};
}

// The set-up of the simulation rigs: one fixed step of 0.02 s per frame, seed 1234.
inline rigs::EngineSetup SimSetup(const std::string& dataDir = RIVERTOW_DATA_DIR) {
    rigs::EngineSetup s;
    s.dataDir = dataDir;
    s.seed = 1234;
    s.random = 1234;
    s.frame = 0.02f;
    return s;
}

class WaterWorld : public rigs::StoreRig {
  public:
    static constexpr float kFrame = 1.0f / 50.0f;  // one fixed step per frame

    // A data store with one ship of each weather level used here, a captain and a route.
    rivertow::DataManager* MakeStore(float routeLength = 1500, const rigs::StoreFill& fill = {}) {
        return rigs::StoreRig::MakeStore([&](rivertow::DataManager& d) {
            rivertow::DM_ship s;
            s.id = 0;
            s.levelWeather = 1;
            s.Skins.push_back({0, "skin0", 0, 1.0f, false, true});
            s.WinchLevels = {{10, 20, 1}, {11, 21, 2}, {12, 22, 3}, {13, 23, 4}};
            d.ships.push_back(s);
            d.Capitans.emplace_back();
            d.FlagSlots.resize(3);
            rivertow::DM_rope r;
            d.Ropes = {r, r};
            d.Tutorial.Branches.resize(12);
            d.Tutorial.Branches[0].isComplited = true;  // the main tutorial is over
            d.player.CurrentShip = 0;
            d.player.Fuel = 100;
            OneLegRoute(d, routeLength);
            if (fill) fill(d);
        });
    }

    // The water object: hub, surface model, weather and waves controllers linked together.
    WaterRig MakeWater(bool waitShip = true,
                       std::vector<rivertow::WeatherSetting> presets = DefaultPresets()) {
        WaterRig r;
        r.go = engine::GameObject::Create("Water");
        r.go->SetActive(false);
        r.hub = r.go->AddComponent<rivertow::WaveGenerator>();
        r.physic = r.go->AddComponent<rivertow::WaterPhysic>();
        r.weather = r.go->AddComponent<rivertow::WeatherController>();
        r.waves = r.go->AddComponent<rivertow::WavesController>();
        r.hub->waterPhysic = engine::Ref<rivertow::WaterPhysic>(r.physic);
        r.hub->isWaitShip = waitShip;
        r.physic->waveGenerator = engine::Ref<rivertow::WaveGenerator>(r.hub);
        r.physic->wavesController = engine::Ref<rivertow::WavesController>(r.waves);
        r.physic->weatherController = engine::Ref<rivertow::WeatherController>(r.weather);
        r.weather->waterPhysic = engine::Ref<rivertow::WaterPhysic>(r.physic);
        r.weather->waveGenerator = engine::Ref<rivertow::WaveGenerator>(r.hub);
        r.weather->wavesController = engine::Ref<rivertow::WavesController>(r.waves);
        r.weather->isWaitShip = waitShip;
        r.weather->Presets = std::move(presets);
        r.go->SetActive(true);
        return r;
    }

    // A main camera that the waves are placed against.
    engine::Transform* MakeCamera(float x = 0) {
        auto* go = engine::GameObject::Create("Main Camera");
        go->set_tag("MainCamera");
        go->AddComponent<engine::Camera>();
        go->transform()->set_position({x, 0, -10});
        return go->transform();
    }

    void Frames(int n, float dt = kFrame) { Step(n, dt); }
};

class SimFixture : public rigs::RigTest<WaterWorld> {
  protected:
    void SetUp() override { StartEngine(SimSetup()); }
};

}  // namespace simtest
