// The menu's progression windows on the shipped data (the menu test scene with the shipped
// data store). Target: each within 2 ms.
//
//   ShipListOpen     the list opened again: every row refilled, one row per frame as the
//                    drawing routine goes, until the last row is drawn (frames included)
//   ShipListRebuild  the same when every opening builds its rows anew (only bought ships
//                    shown), the rows of the previous opening destroyed
//   SkillTreeOpen    the captain's skill tree built again with every node of the shipped tree
//                    (a captain with one skill learned in every tier, so every tier, node and
//                    line is in play)
#include <benchmark/benchmark.h>

#include <memory>

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "progression/SelectShip.h"
#include "progression/SkillTree.h"
#include "support/MenuBenchRig.h"
#include "support/WindowsRig.h"
#include "ui/WindowManager.h"

namespace {

using namespace engine;

struct Workshop : rigs::MenuBenchEngine {
    rivertow::SelectShip* list = nullptr;

    Workshop() {
        dm->SkipAllTutorial();
        dm->player.CurrentShip = 1;
        dm->player.Energy = 100;
        dm->player.EnergyQuestShowTime = rivertow::DateTime::Now();
        for (auto& s : dm->ships) s.isOpen = true;  // every row fully drawn, none locked
        SceneManager::LoadScene("MenuWindowsTest");
        for (int i = 0; i < 60; ++i) eng->Frame(1.0f / 60);
        rivertow::WindowManager::instance->openWindow("Workshop", true);
        for (int i = 0; i < 60; ++i) eng->Frame(1.0f / 60);
        list = GameObject::Find("MenuWindows/Workshop/Ships")->GetComponent<rivertow::SelectShip>();
    }
    void OpenAndDraw() {
        list->Open();
        for (int i = 0; i < 64 && !list->isDrawn(); ++i) eng->Frame(1.0f / 60);
    }
};

void BM_ShipListOpen(benchmark::State& state) {
    Workshop w;
    w.OpenAndDraw();
    for (auto _ : state) w.OpenAndDraw();
    state.counters["rows"] = static_cast<double>(w.list->_items.size());
}
BENCHMARK(BM_ShipListOpen)->Unit(benchmark::kMicrosecond);

void BM_ShipListRebuild(benchmark::State& state) {
    Workshop w;
    w.list->isShowOnlyOpen = true;
    w.OpenAndDraw();
    for (auto _ : state) w.OpenAndDraw();
    state.counters["rows"] = static_cast<double>(w.list->_items.size());
}
BENCHMARK(BM_ShipListRebuild)->Unit(benchmark::kMicrosecond);

void BM_SkillTreeOpen(benchmark::State& state) {
    Workshop w;
    auto& cap = w.dm->Capitans.front();
    cap.CurrentSkills = {{0, 2}, {1, 1}, {2, 0}, {3, 2}, {4, 0}, {17, 1}};
    rivertow::WindowManager::instance->openWindow("CapitanGeneral", true);
    for (int i = 0; i < 30; ++i) w.eng->Frame(1.0f / 60);
    rivertow::WindowManager::instance->openWindow("CapitanSkillTree", false);
    for (int i = 0; i < 30; ++i) w.eng->Frame(1.0f / 60);
    rivertow::SkillTree* tree = nullptr;
    for (auto* t : FindObjectsOfType<rivertow::SkillTree>(true)) tree = t;
    if (!tree) {
        state.SkipWithError("no skill tree in the menu");
        return;
    }
    size_t nodes = 0;
    for (auto _ : state) {
        tree->Init();
        w.eng->Frame(1.0f / 60);
    }
    for (auto* g : tree->skillTree_Groups) nodes += g->Items.size();
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_SkillTreeOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
