// The window framework in the menu's own tree (data/prefabs/ui/MenuWindows.json, loaded in
// the menu test scene with the data store, the audio manager and the icon flights). Target:
// under 0.2 ms each.
//
//   OpenClose       a window button opens the shop (the tree's closes and reopens, the slide,
//                   the window events and their scene-bound listeners such as the bank panel's
//                   layout, the interstitial check) and its close button closes it again
//   OpenCloseFrames the same with the frame after each of the two clicks (slides moving, the
//                   interface pass and the headless draw of the whole menu)
//   MenuFrame       one frame of the idle menu, for comparison
//   IconsInFlight   one frame of the menu with 100 currency icons in flight
#include <benchmark/benchmark.h>

#include <memory>

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "support/MenuBenchRig.h"
#include "support/WindowsRig.h"
#include "ui/CurrencyManager.h"
#include "ui/WindowButton.h"
#include "ui/WindowManager.h"

namespace {

using namespace engine;

struct Menu : rigs::MenuBenchEngine {
    rivertow::WindowManager* wm = nullptr;
    rivertow::WindowButton* open = nullptr;
    rivertow::WindowButton* close = nullptr;
    rivertow::CurrencyManager* flights = nullptr;

    Menu()
        : MenuBenchEngine("", [](rivertow::DataManager& d) {
              d.player.Gold = 120;
              d.player.Silver = 1500;
          }) {
        Instantiate("ui/AudioManager");
        flights = Instantiate("ui/CurrencyManager")->GetComponent<rivertow::CurrencyManager>();
        SceneManager::LoadScene("MenuWindowsTest");
        for (int i = 0; i < 60; ++i) eng->Frame(1.0f / 60);
        wm = rivertow::WindowManager::instance.get();
        open = GameObject::Find("MenuWindows/General/ShopButton")->GetComponent<rivertow::WindowButton>();
        Transform* shop =
            wm->FindWindow("ShopWindow")->WindowObject->transform();  // hidden: not found by path
        close = shop->Find("CloseButton")->gameObject()->GetComponent<rivertow::WindowButton>();
    }
};

void BM_OpenClose(benchmark::State& state) {
    Menu m;
    int n = 0;
    for (auto _ : state) {
        m.open->click();
        m.close->click();
        // Killed slides leave the tween list in the next tween phase.
        if (++n % 256 == 0) {
            state.PauseTiming();
            m.eng->Frame(1.0f / 60);
            state.ResumeTiming();
        }
    }
    if (!m.wm->FindWindow("ShopWindow")) state.SkipWithError("no shop window");
}
BENCHMARK(BM_OpenClose)->Unit(benchmark::kMicrosecond);

void BM_OpenCloseFrames(benchmark::State& state) {
    Menu m;
    for (auto _ : state) {
        m.open->click();
        m.eng->Frame(1.0f / 60);
        m.close->click();
        m.eng->Frame(1.0f / 60);
    }
}
BENCHMARK(BM_OpenCloseFrames)->Unit(benchmark::kMicrosecond);

void BM_MenuFrame(benchmark::State& state) {
    Menu m;
    for (auto _ : state) m.eng->Frame(1.0f / 60);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_IconsInFlight(benchmark::State& state) {
    Menu m;
    m.flights->m_MinSpawnCount = 19;
    m.flights->m_MaxSpawnCount = 20;
    const Vector3 from{540, 600, 0};
    auto launch = [&] {
        // Let every icon land, then send the whole pool off again (5 x 19 + 5).
        while (m.flights->idleCount() < static_cast<std::size_t>(m.flights->poolSize())) m.eng->Frame(0.05f);
        for (int i = 0; i < 6; ++i) m.flights->AnimateCurrency(from, rivertow::BankType::Gold);
    };
    launch();
    // Short frames keep the icons in the air for over a thousand frames (their flights take
    // 0.25 to 0.75 s of real time); the work of a frame does not depend on its length.
    const float dt = 0.0002f;
    for (auto _ : state) {
        if (m.flights->idleCount() > 0) {
            state.PauseTiming();
            launch();
            state.ResumeTiming();
        }
        m.eng->Frame(dt);
    }
    if (m.flights->poolSize() != 100) state.SkipWithError("the pool is not 100 icons");
}
BENCHMARK(BM_IconsInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
