// The menu's attention badges and interface effects (the menu test scene with the data store,
// the audio manager and the real-time ticker). Target: a menu frame within 0.5 ms.
//
//   MenuFrameBadgesEffects  one frame of the menu with a badge of every condition, each shown and
//                           checking every frame (the worst case: the shipped badges check once
//                           a second), the menu's glints (coin, star, energy) and shine line
//                           cycling, and its flip-book playing
#include <benchmark/benchmark.h>

#include <memory>

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "core/UnscaledTimeController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "support/WindowsRig.h"
#include "ui/AnimPropertyCoin.h"
#include "ui/AnimPropertyEnergy.h"
#include "ui/AnimPropertyGlitterLine.h"
#include "ui/AnimPropertyStar.h"
#include "ui/NoticeUniversal.h"
#include "ui/VideoPlayer.h"

namespace {

using namespace engine;
using rivertow::DataNoticeType;

struct BadgedMenu {
    std::unique_ptr<Engine> eng;
    std::vector<rivertow::NoticeUniversal*> badges;

    BadgedMenu() {
        Log::SetConsole(false);
        PlayerPrefs::Close();
        WallClock::SetFixed(1'773'502'200LL * 1'000'000, 180);
        rivertow::Scene_manager::ResetState();
        EngineOptions o;
        o.dataDir = uitest::MenuDataDir();
        o.saveDir = uitest::MenuDataDir();
        eng = std::make_unique<Engine>(o);
        SceneManager::SetBuildList(uitest::MenuBuildList());
        Random::InitState(7);
        GameObject::Create("Ticker")->AddComponent<rivertow::UnscaledTimeController>();
        auto* go = GameObject::Create("DataManager");
        go->SetActive(false);
        auto* dm = go->AddComponent<rivertow::DataManager>();
        dm->dataFile = "gamedata/gamedata.json";
        go->SetActive(true);
        // Everything the badges look for is there.
        dm->player.Silver = dm->player.Gold = 100000;
        dm->player.Expirience = 100000;
        dm->player.Fuel = 500;
        dm->player.Energy = 30;
        dm->player.EnergyQuestShowTime = rivertow::DateTime::Now();
        for (auto& b : dm->Boxes) b.CountBox = 1;
        for (auto& b : dm->Tutorial.Branches) b.isComplited = true;
        for (auto& f : dm->FlagSlots) f.Count = 1;
        dm->GoldSkillUpgradeble = true;
        Instantiate("ui/AudioManager");
        SceneManager::LoadScene("MenuWindowsTest");
        for (int i = 0; i < 60; ++i) eng->Frame(1.0f / 60);
        Transform* general = GameObject::Find("MenuWindows/General")->transform();
        for (int t = 1; t <= static_cast<int>(DataNoticeType::FlagAvailable); ++t) {
            GameObject* b = SceneLoader::InstantiatePrefab("ui/Badge", general, nullptr, 0);
            auto* n = b->GetComponent<rivertow::NoticeUniversal>();
            n->m_DataNoticeType = static_cast<DataNoticeType>(t);
            n->m_CheckDataTimer = 0;
            badges.push_back(n);
        }
        // The menu's flip-book, as the menu scene places it beside the windows.
        GameObject* paddle = GameObject::Create("Paddle", general);
        paddle->SetActive(false);
        auto* video = paddle->AddComponent<rivertow::VideoPlayer>();
        video->Display = paddle->AddComponent<Image>();
        for (int i = 0; i < 8; ++i)
            video->Frames.push_back(Sprites::Find("video_paddle_" + std::to_string(i)));
        video->FPS = 12;
        paddle->SetActive(true);
        for (int i = 0; i < 10; ++i) eng->Frame(1.0f / 60);
    }
    ~BadgedMenu() {
        eng.reset();
        WallClock::UseSystem();
    }
};

void BM_MenuFrameBadgesEffects(benchmark::State& state) {
    BadgedMenu m;
    int shown = 0;
    for (auto* b : m.badges) shown += b->IsActive();
    if (shown < 8) state.SkipWithError("fewer badges shown than expected");
    if (!FindObjectOfType<rivertow::AnimPropertyCoin>() || !FindObjectOfType<rivertow::AnimPropertyStar>() ||
        !FindObjectOfType<rivertow::AnimPropertyEnergy>() ||
        !FindObjectOfType<rivertow::AnimPropertyGlitterLine>())
        state.SkipWithError("the menu's effects are missing");
    for (auto _ : state) m.eng->Frame(1.0f / 60);
    state.counters["badges_shown"] = shown;
}
BENCHMARK(BM_MenuFrameBadgesEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
