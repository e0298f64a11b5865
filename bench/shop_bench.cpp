// Opening the shop at each of its pages in the menu's window tree (the menu test scene with the
// data store, the product service on the shipped catalogue and the icon flights). Target:
// within 2 ms each.
//
//   OpenOnPage/N   the window manager opens the shop at page N over the menu (the page found
//                  once the shop shows, its layout and scroll) and the frame that shows it
//   OpenOnPageVideoLayout/N   the same with the video layout (video-paid gold and packs)
#include <benchmark/benchmark.h>

#include <memory>

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "platform/ui/RectTransform.h"
#include "progression/StoreBase.h"
#include "progression/StoreWindow.h"
#include "services/AppLovinBase.h"
#include "support/MenuBenchRig.h"
#include "support/WindowsRig.h"
#include "ui/CurrencyManager.h"
#include "ui/WindowManager.h"

namespace {

using namespace engine;

// The device's region, set before the engine starts and back to none after it stops.
struct Region {
    explicit Region(const std::string& region) { Device::SetSystemRegion(region); }
    ~Region() { Device::SetSystemRegion(""); }
};

struct Shop : Region, rigs::MenuBenchEngine {
    rivertow::WindowManager* wm = nullptr;
    rivertow::StoreWindow* store = nullptr;

    explicit Shop(const std::string& region) : Region(region) {
        Instantiate("ui/CurrencyManager");
        GameObject::Create("Ads")->AddComponent<rivertow::AppLovinBase>();
        GameObject::Create("Store")->AddComponent<rivertow::StoreBase>();
        eng->Frame(1.0f / 60);
        SceneManager::LoadScene("MenuWindowsTest");
        for (int i = 0; i < 60; ++i) eng->Frame(1.0f / 60);
        wm = rivertow::WindowManager::instance.get();
        Transform* shop = wm->FindWindow("ShopWindow")->WindowObject->transform();
        store = shop->gameObject()->GetComponent<rivertow::StoreWindow>();
        // Every page shown once, so the loop measures openings, not first activations.
        for (int page = 0; page < 7; ++page) {
            wm->TryOpenShop(page, false);
            for (int i = 0; i < 30; ++i) eng->Frame(1.0f / 60);
            wm->close("ShopWindow");
            for (int i = 0; i < 30; ++i) eng->Frame(1.0f / 60);
        }
    }
};

void Open(benchmark::State& state, const std::string& region) {
    Shop s(region);
    const int page = static_cast<int>(state.range(0));
    bool reached = true;
    for (auto _ : state) {
        s.wm->TryOpenShop(page, false);
        s.eng->Frame(1.0f / 60);
        state.PauseTiming();
        reached = reached && s.store->Content->anchoredPosition().x == -1080.0f * static_cast<float>(page);
        s.wm->close("ShopWindow");
        for (int i = 0; i < 20; ++i) s.eng->Frame(1.0f / 60);
        state.ResumeTiming();
    }
    if (!rivertow::StoreBase::isInit) state.SkipWithError("the product service is not ready");
    if (!reached) state.SkipWithError("the shop did not open at the page");
}

void BM_OpenOnPage(benchmark::State& state) {
    Open(state, "");
}
BENCHMARK(BM_OpenOnPage)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

void BM_OpenOnPageVideoLayout(benchmark::State& state) {
    Open(state, "ru");
}
BENCHMARK(BM_OpenOnPageVideoLayout)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
