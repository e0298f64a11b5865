// Opening a large stack of loot boxes in the menu's box window (the menu test scene with the
// data store on the shipped designer data): every owned box drawn, the drops merged into one
// total per kind, credited, laid out in rows of three with one picture per opened kind, saved
// (to the in-memory preferences store) and the window refreshed. Target: within 5 ms.
//
//   OpenAllBoxes/N   N boxes spread over the three shipped box kinds, opened with "Open all"
#include <benchmark/benchmark.h>

#include <memory>

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "progression/BoxWindows.h"
#include "support/MenuBenchRig.h"
#include "support/WindowsRig.h"
#include "ui/WindowManager.h"

namespace {

using namespace engine;

struct Menu : rigs::MenuBenchEngine {
    rivertow::BoxWindows* win = nullptr;

    Menu() {
        eng->DontDestroyOnLoad(dm->gameObject());
        eng->Frame(1.0f / 60);
        rivertow::Scene_manager::isLoading = true;
        SceneManager::LoadScene("RewardsMenuTest");
        for (int i = 0; i < 60; ++i) eng->Frame(1.0f / 60);
        rivertow::WindowManager::instance->openWindow("BoxWindows", false);
        for (int i = 0; i < 30; ++i) eng->Frame(1.0f / 60);
        win = FindObjectOfType<rivertow::BoxWindows>(true);
    }
    void Stock(int n) {
        const int kinds = static_cast<int>(dm->Boxes.size());
        for (int k = 0; k < kinds; ++k)
            dm->Boxes[static_cast<std::size_t>(k)].CountBox = n / kinds + (k < n % kinds);
    }
};

void BM_OpenAllBoxes(benchmark::State& state) {
    Menu m;
    if (!m.win) {
        state.SkipWithError("no box window in the menu");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        m.Stock(n);
        m.eng->Frame(1.0f / 60);  // the last opening's rows are gone
        state.ResumeTiming();
        m.win->OpenAllBoxes();
        state.PauseTiming();
        rows = m.win->rewardList_Items.size();
        state.ResumeTiming();
    }
    if (rows == 0) state.SkipWithError("nothing was shown");
    state.counters["kinds_shown"] = static_cast<double>(rows);
}
BENCHMARK(BM_OpenAllBoxes)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
