// The voyage HUD and gameplay camera per frame: the HUD prefab (control panel with its hold
// buttons, dials, rope-strain bar, lock buttons, distance readout, and the camera rig with
// its confiner, wave zoom and shake) bound to a tug whose health, temperature, turbo count
// and rope strain change every frame while the tug moves along the river and a wave passes.
// Target: under 0.1 ms a frame for the HUD and camera.
//
//   Hud       the whole headless frame with the HUD and camera
//   Baseline  the same frame without the HUD (engine, tug stand-in, input): Hud - Baseline is
//             the HUD's and camera's own cost
//   Camera    the camera controller's per-frame step alone with a drag in progress
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/render/CameraRig.h"
#include "simulation/CableComponent.h"
#include "simulation/ShipController.h"
#include "simulation/ShipUI.h"
#include "simulation/WaveGenerator.h"
#include "voyage/CMSwipeCam.h"
#include "voyage/DistToFinish.h"
#include "voyage/ShipController_UI.h"

namespace {

using namespace engine;
using namespace rivertow;

struct VoyageHud {
    std::unique_ptr<Engine> eng;
    GameObject* hud = nullptr;
    ShipController* tug = nullptr;
    ShipUI* shipUI = nullptr;
    CableComponent* rope = nullptr;
    WaveGenerator* water = nullptr;
    CMSwipeCam* cam = nullptr;
    GameObject* finish = nullptr;
    int frame = 0;

    explicit VoyageHud(bool withHud) {
        Log::SetConsole(false);
        EngineOptions o;
        o.dataDir = RIVERTOW_DATA_DIR;
        eng = std::make_unique<Engine>(o);
        GameObject* tugGo = GameObject::Create("Tug");
        tugGo->SetActive(false);
        tug = tugGo->AddComponent<ShipController>();
        tug->minTemp = 60;
        tug->maxTemp = 100;
        shipUI = tugGo->AddComponent<ShipUI>();
        GameObject* ropeGo = GameObject::Create("Rope", tugGo->transform());
        ropeGo->SetActive(false);
        rope = ropeGo->AddComponent<CableComponent>();
        tug->Rope = rope;
        tugGo->SetActive(true);
        GameObject* hub = GameObject::Create("Water");
        hub->SetActive(false);
        water = hub->AddComponent<WaveGenerator>();
        finish = GameObject::Create("Finish");
        finish->transform()->set_position({5000, 0, 0});
        if (withHud) {
            hud = eng->Instantiate("voyage/Hud");
            eng->Frame(1.0f / 60);
            auto* panel = hud->transform()
                              ->Find("HudCanvas/ControlPanel")
                              ->gameObject()
                              ->GetComponent<ShipController_UI>();
            panel->setShip(tug);
            cam = hud->transform()->Find("CameraRig/VirtualCamera")->gameObject()->GetComponent<CMSwipeCam>();
            cam->water = water;
            cam->CMcamera->Follow = tugGo->transform();
            auto* dist = hud->transform()
                             ->Find("HudCanvas/TopPanel/Distance")
                             ->gameObject()
                             ->GetComponent<DistToFinish>();
            dist->Init(tugGo->transform(), finish->transform(), nullptr);
        }
        for (int i = 0; i < 30; ++i) Step();
    }

    void Step() {
        ++frame;
        const float t = static_cast<float>(frame) / 60.0f;
        tug->transform()->set_position({t * 3.0f, std::sin(t) * 0.5f, 0});
        shipUI->onHealsChange.Invoke(100 - std::fmod(t, 50.0f));
        shipUI->onTemperatureChange.Invoke(60 + 40 * std::sin(t * 0.3f));
        tug->onTurboCountChange.Invoke(0.5f + 0.5f * std::sin(t));
        rope->onUpdateBreakForce.Invoke(0.5f + 0.5f * std::sin(t * 0.7f));
        water->distanceToWave = 60 * std::cos(t * 0.2f);
        // Throttle pressed and released every two seconds by its key.
        if (frame % 120 == 0) InputFeed::Key(KeyCode::W, true);
        if (frame % 120 == 60) InputFeed::Key(KeyCode::W, false);
        eng->Frame(1.0f / 60);
    }
};

void BM_Hud(benchmark::State& state) {
    VoyageHud s(true);
    for (auto _ : state) s.Step();
}
BENCHMARK(BM_Hud)->Unit(benchmark::kMicrosecond);

void BM_Baseline(benchmark::State& state) {
    VoyageHud s(false);
    for (auto _ : state) s.Step();
}
BENCHMARK(BM_Baseline)->Unit(benchmark::kMicrosecond);

void BM_Camera(benchmark::State& state) {
    VoyageHud s(true);
    InputFeed::MouseMove({540, 1500});
    InputFeed::MouseButton(0, true);
    s.Step();
    float x = 540;
    for (auto _ : state) {
        x = x > 1000 ? 100 : x + 7;
        InputFeed::MouseMove({x, 1500});
        s.eng->GetModule<InputSystem>()->OnInput();
        s.cam->Update();
    }
}
BENCHMARK(BM_Camera)->Unit(benchmark::kMicrosecond);

}  // namespace
