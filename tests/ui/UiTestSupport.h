#pragma once
// The interface tests' engine: headless, preferences in memory, a fixed clock and seed, the
// game's data (or the test data folder with the menu test scene), and helpers to build a data
// store, window trees, and to click interface objects through the pointer as a player would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "core/Utils.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "ui/IShopPages.h"
#include "ui/MenuDataDir.h"
#include "ui/WindowAnimation.h"
#include "ui/WindowManager.h"

namespace uitest {

// 2026-03-14 15:30:00 UTC, local offset +3 h.
constexpr std::int64_t kStartUtcMicros = 1'773'502'200LL * 1'000'000;

// The shop's page scroller as the shop window will provide it: records the pages asked for.
class FakeShop : public engine::Component, public rivertow::IShopPages {
  public:
    std::vector<int> pages;
    void GoToItem(int id) override { pages.push_back(id); }
};

class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        rivertow::Scene_manager::ResetState();
        rivertow::Utils::isDebug = false;
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        engine::WallClock::SetFixed(kStartUtcMicros, 180);
        engine::Random::InitState(7);
        engine::Localization::Clear();
        engine::Device::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
        engine::Log::SetConsole(false);
        engine::Log::StartCapture();
        engine::Log::ClearCaptured();
    }
    void TearDown() override {
        eng.reset();
        rivertow::Scene_manager::ResetState();
        engine::WallClock::UseSystem();
        engine::PlayerPrefs::Close();
        engine::Localization::Clear();
        engine::Device::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
        engine::Log::StopCapture();
        engine::Log::SetConsole(true);
    }

    // An engine on the test data folder (the game's data plus the menu test scene).
    void StartEngine() {
        engine::EngineOptions o;
        o.dataDir = MenuDataDir();
        o.saveDir = MenuDataDir();
        eng = std::make_unique<engine::Engine>(o);
        engine::SceneManager::SetBuildList(MenuBuildList());
    }

    // The data store on a persistent object, loaded at once; `fill` runs before its creation.
    rivertow::DataManager* MakeStore(const std::function<void(rivertow::DataManager&)>& fill = {}) {
        auto* go = engine::GameObject::Create("DataManager");
        go->SetActive(false);
        auto* dm = go->AddComponent<rivertow::DataManager>();
        dm->dataFile = "";
        if (fill) fill(*dm);
        go->SetActive(true);
        return dm;
    }

    void Step(int frames = 1, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) eng->Frame(dt);
    }
    // Frames of 1/60 s until `seconds` of real time have passed.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    void AdvanceClock(double seconds) {
        engine::WallClock::Advance(static_cast<std::int64_t>(seconds * 1e6));
    }

    // Presses and releases the pointer on the centre of an interface object, found by path,
    // and runs the frame in which the click lands.
    void ClickPath(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << "no active object " << path;
        engine::UISystem::Current()->Update();  // rectangles of this frame
        engine::RectTransform* rt = engine::RectTransform::Find(go);
        ASSERT_NE(rt, nullptr) << path << " has no rectangle";
        const engine::Vector2 c = rt->screenRect().center();
        engine::InputFeed::MouseMove(c);
        engine::InputFeed::MouseButton(0, true);
        engine::InputFeed::MouseButton(0, false);
        Step();
    }

    std::unique_ptr<engine::Engine> eng;
};

// A window tree built in code under one overlay canvas.
struct TreeBuilder {
    engine::GameObject* root = nullptr;
    rivertow::WindowManager* general = nullptr;

    TreeBuilder() {
        root = engine::GameObject::Create("Windows");
        root->AddComponent<engine::Canvas>();
        general = root->AddComponent<rivertow::WindowManager>();
        general->isGeneralManager = true;
    }

    struct Spec {
        std::string name;
        bool general = false;
        bool popup = false;
        bool side = false;
        bool slide = false;
    };

    // A window object under `parent` (the root when null) added to `m`'s level.
    rivertow::WindowItem& Add(rivertow::WindowManager* m, const Spec& s,
                              engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create(s.name, (parent ? parent : root)->transform());
        engine::RectTransform::Of(go)->set_sizeDelta({200, 200});
        if (s.slide) {
            auto* a = go->AddComponent<rivertow::WindowAnimation>();
            a->OpenPosition = {0, 0, 0};
            a->ClosePosition = {1000, 0, 0};
            a->Time = 0.25f;
        }
        rivertow::WindowItem item;
        item.WindowObject = go;
        item.WindowName = s.name;
        item.isGeneral = s.general;
        item.isPopup = s.popup;
        item.isSide = s.side;
        m->Windows.push_back(std::move(item));
        return m->Windows.back();
    }
    rivertow::WindowItem& Add(const Spec& s) { return Add(general, s); }

    // A child manager on a new object inside the window `holder`.
    rivertow::WindowManager* Child(rivertow::WindowItem& holder) {
        auto* go = engine::GameObject::Create(holder.WindowName + "Levels", holder.WindowObject->transform());
        auto* m = go->AddComponent<rivertow::WindowManager>();
        holder.ChildManager = m;
        return m;
    }

    engine::GameObject* Object(const std::string& name) {
        rivertow::WindowItem* w = general->FindWindow(name);
        return w ? w->WindowObject.get() : nullptr;
    }
    bool Shown(const std::string& name) {
        engine::GameObject* g = Object(name);
        return g && g->activeSelf();
    }
};

// Everything the window manager and its windows report, in order.
struct EventLog {
    std::vector<std::string> lines;

    void Watch(rivertow::WindowManager* m) {
        m->onWindowsChange.AddListener(
            [this](bool side) { lines.push_back(side ? "change:1" : "change:0"); });
        m->onWindowsOpen.AddListener([this](const std::string& n) { lines.push_back("open:" + n); });
        m->onWindowsClose.AddListener([this](const std::string& n) { lines.push_back("close:" + n); });
        WatchItems(m);
    }
    void WatchItems(rivertow::WindowManager* m) {
        for (auto& w : m->Windows) {
            const std::string n = w.WindowName;
            w.onOpen.AddListener([this, n] { lines.push_back("onOpen:" + n); });
            w.onClose.AddListener([this, n] { lines.push_back("onClose:" + n); });
            if (w.ChildManager) WatchItems(w.ChildManager.get());
        }
    }
    void Clear() { lines.clear(); }
};

}  // namespace uitest
