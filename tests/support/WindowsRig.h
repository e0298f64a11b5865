#pragma once
// The interface tests' rig: a scene rig with the preferences emptied, a fixed clock (local
// offset +3 h) and seed, the network reachable, on the game's data with the menu test scene
// added; builders for window trees built in code, and a log of what the windows report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Utils.h"
#include "platform/Device.h"
#include "platform/ui/Canvas.h"
#include "support/SceneRig.h"
#include "ui/IShopPages.h"
#include "ui/WindowAnimation.h"
#include "ui/WindowManager.h"

namespace uitest {

// 2026-03-14 15:30:00 UTC, local offset +3 h.
constexpr std::int64_t kStartUtcMicros = rigs::kStartUtcMicros;

// A data folder for the interface tests and benchmarks: the game's data folder, linked entry
// by entry (nothing is copied), with the scenes of tests/fixtures/ui/windows/scenes added to
// its scenes. Made once per process in the temporary folder and removed at exit.
inline const std::string& MenuDataDir() {
    namespace fs = std::filesystem;
    struct Folder {
        fs::path path;
        Folder() {
            path = fs::temp_directory_path() / ("rivertow-ui-" + std::to_string(::getpid()));
            fs::remove_all(path);
            fs::create_directories(path / "scenes");
            for (const auto& e : fs::directory_iterator(RIVERTOW_DATA_DIR))
                if (e.path().filename() != "scenes") fs::create_symlink(e.path(), path / e.path().filename());
            for (const char* scenes :
                 {RIVERTOW_DATA_DIR "/scenes", RIVERTOW_FIXTURES_DIR "/ui/windows/scenes"})
                for (const auto& e : fs::directory_iterator(scenes))
                    fs::create_symlink(e.path(), path / "scenes" / e.path().filename());
        }
        ~Folder() {
            std::error_code ec;
            fs::remove_all(path, ec);  // removes the links, never what they point at
        }
    };
    static const Folder folder;
    static const std::string dir = folder.path.string();
    return dir;
}

// The game's scenes in build order, then the test scenes.
inline const std::vector<std::string>& MenuBuildList() {
    static const std::vector<std::string> list = {"GDPR",   "Gameplay",        "Menu",
                                                  "Map",    "CargoLoad",       "Loading",
                                                  "Splash", "MenuWindowsTest", "RewardsMenuTest"};
    return list;
}

// The shop's page scroller as the shop window will provide it: records the pages asked for.
class FakeShop : public engine::Component, public rivertow::IShopPages {
  public:
    std::vector<int> pages;
    void GoToItem(int id) override { pages.push_back(id); }
};

class UiFixture : public ::testing::Test, public rigs::SceneRig {
  protected:
    void SetUp() override {
        rivertow::Scene_manager::ResetState();
        rivertow::Utils::isDebug = false;
        engine::Device::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
        rigs::EngineSetup s;
        s.dataDir = s.saveDir = MenuDataDir();
        s.clearPrefs = true;
        s.clockOffsetMinutes = 180;
        s.random = 7;
        s.clearLocalization = true;
        s.clearCapture = true;
        Prepare(s);  // the engine starts in StartEngine
    }
    void TearDown() override {
        StopEngine();
        rivertow::Scene_manager::ResetState();
        engine::Device::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
    }

    // An engine on the test data folder (the game's data plus the menu test scene).
    void StartEngine() {
        RestartEngine();
        UseGameBuildList(MenuBuildList());
    }

    // The data store on a persistent object, loaded at once; `fill` runs before its creation.
    rivertow::DataManager* MakeStore(const rigs::StoreFill& fill = {}) {
        return rigs::SceneRig::MakeStore(fill, "", "DataManager");
    }

    void Step(int frames = 1, float dt = 1.0f / 60) { rigs::SceneRig::Step(frames, dt); }
    // Frames of 1/60 s until `seconds` of real time have passed.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Frames until an interface cycle effect starts its next cycle (its timer is zeroed on that
    // frame); at most 10 s.
    template <class Effect>
    void StepToNextCycle(const Effect* fx) {
        int guard = 0;
        do Step();
        while (fx->Timer != 0 && ++guard < 600);
    }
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
