// Costs of the loaders' per-step work: one pour step of the ladle onto the barge's sand (the
// crane's sand exchange over every field of the yard plus the return to the pile), one scoop
// step, and one physics step of the tube's liquid flow into a tank.
#include <benchmark/benchmark.h>

#include <vector>

#include "cargo/CargoLoadSpawner.h"
#include "cargo/FluidContainer.h"
#include "cargo/Manipulator.h"
#include "cargo/PlatformController.h"
#include "cargo/SandShaderController.h"
#include "cargo/TubeController.h"
#include "core/DataManager.h"
#include "platform/Engine.h"
#include "support/StoreRig.h"

namespace {

using namespace rivertow;

struct Yard : rigs::StoreRig {
    DataManager* dm = nullptr;
    CargoLoadSpawner* yard = nullptr;
    Manipulator* crane = nullptr;
    SandShaderController* pile = nullptr;
    SandShaderController* barge = nullptr;

    Yard() {
        rigs::EngineSetup setup;
        setup.fixedClock = setup.capture = false;
        StartEngine(setup);
        dm = MakeStore([](DataManager& d) {
            d.Capitans.emplace_back();
            DM_stantion s;
            s.id = 0;
            s.Inventory = {{9, 1e6f}};
            d.stantions.push_back(s);
            d.player.mission.StartStantionID = 0;
            d.player.mission.idCargo = 9;
        });
        yard = engine::GameObject::Create("Yard")->AddComponent<CargoLoadSpawner>();
        yard->_data = dm;
        pile = Sand("Pile", 0, 0.5f);
        barge = Sand("Barge", 20, 0.2f);
        barge->isNoOptimize = true;
        yard->sands = {engine::Ref<SandShaderController>(barge), engine::Ref<SandShaderController>(pile)};
        yard->_originSand = pile;
        crane = engine::GameObject::Create("Crane")->AddComponent<Manipulator>();
        crane->Spawner = yard;
    }
    static SandShaderController* Sand(const char* name, float x, float h) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->set_position({x, 0, 0});
        go->transform()->set_localScale({4, 1, 1});
        auto* s = go->AddComponent<SandShaderController>();
        s->Curve = engine::AnimationCurve::EaseInOut(0, 0.2f, 1, 0.2f);
        s->WidthSandImage = 4;
        s->setParts(std::vector<float>(SandShaderController::kColumns, h));
        s->Init(false, false);
        return s;
    }
};

// One of the 30 pour steps of a full ladle (load 1) over the barge's sand.
void BM_LadlePourStep(benchmark::State& st) {
    Yard y;
    int i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(y.crane->UseSand(20, 1.0f / 30, 5));
        if (++i % 3000 == 0) y.barge->setParts(std::vector<float>(SandShaderController::kColumns, 0.2f));
    }
}
BENCHMARK(BM_LadlePourStep);

// One of the 30 scoop steps over the yard pile.
void BM_LadleScoopStep(benchmark::State& st) {
    Yard y;
    int i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(y.crane->UseSand(0, -1.0f / 30, 5));
        if (++i % 3000 == 0) y.pile->setParts(std::vector<float>(SandShaderController::kColumns, 0.5f));
    }
}
BENCHMARK(BM_LadleScoopStep);

// One physics step of the tube's flow into the barge's current tank.
void BM_TubeFlowStep(benchmark::State& st) {
    Yard y;
    auto* bargeGo = engine::GameObject::Create("Barge");
    auto* pc = bargeGo->AddComponent<PlatformController>();
    auto* tank = engine::GameObject::Create("Tank")->AddComponent<FluidContainer>();
    tank->DepthContainer = 1e9f;
    pc->FluidContainers = {engine::Ref<FluidContainer>(tank)};
    pc->CurrentFluidContainer = tank;
    y.yard->_platformController = pc;
    auto* tube = engine::GameObject::Create("Tube")->AddComponent<TubeController>();
    tube->set_GeneralManipulator(y.crane);
    tube->_data = y.dm;
    tube->_stantion = y.dm->getStantion(0);
    tube->FType = DM_cargo::TypePhysic::Fluid;
    tube->_isOpen = true;
    for (auto _ : st) {
        tube->FlowStep(0.02f);
        if (tube->CountFluid > 1e5f) tube->CountFluid = 0, tank->progress = 0;
    }
    benchmark::DoNotOptimize(tank->progress);
}
BENCHMARK(BM_TubeFlowStep);

}  // namespace
