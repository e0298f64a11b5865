// Cost of one frame of the loading yard as the player works it: the real "CargoLoad" scene
// with 30 solid pieces laid out in the yard, the crane's cart and grab driven back and forth by
// the joystick input, and the barge floating on the water.
#include <benchmark/benchmark.h>

#include <cmath>

#include "cargo/CargoLoadSpawner.h"
#include "cargo/Manipulator.h"
#include "platform/Scene.h"
#include "support/YardSceneRig.h"

namespace {

using namespace rivertow;

constexpr int kLogs = 1;
constexpr float kFrame = 1.0f / 60;

struct YardScene : rigs::YardSceneRig {
    YardScene() {
        StartYardScene(5, "yard-bench", kFrame, false);
        dm->getCargo(kLogs)->maxRow = 5;  // room for 30 logs in the yard
        Mission(kLogs, 40.0f, 1, 30);
        OpenYard(600);
        Step(120);  // pieces settle
    }
};

void BM_YardFrame(benchmark::State& state) {
    YardScene scene;
    CargoLoadSpawner* yard = CargoLoadSpawner::instance;
    Manipulator* crane = Manipulator::instance;
    if (!yard || !crane || yard->liveCargoCount() != 30) {
        state.SkipWithError("the yard did not set up with 30 pieces");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        // The thumb sweeps the cart along the rail and the head up and down.
        const float t = static_cast<float>(frame++) * kFrame;
        crane->setDirection({std::sin(t * 0.7f), 0.5f * std::sin(t * 1.3f)});
        scene.eng->Frame(kFrame);
    }
    state.counters["pieces"] = static_cast<double>(yard->liveCargoCount());
}
BENCHMARK(BM_YardFrame)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace
