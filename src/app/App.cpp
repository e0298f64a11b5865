#include "app/App.h"

#include <cstdio>
#include <filesystem>

#include "app/Options.h"
#include "core/DataManager.h"
#include "core/ScenePictures.h"
#include "core/Scene_names.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Http.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/input/InputScript.h"
#include "platform/render/Renderer.h"
#include "services/RemoteConfigScript.h"
#include "ui/SaveNotice.h"
#ifdef RIVERTOW_HAS_DESKTOP
#include "platform/desktop/Desktop.h"
#endif

namespace rivertow {

namespace {
std::string findDataDir(const std::string& given) {
    namespace fs = std::filesystem;
    if (!given.empty()) return given;
    for (const char* c : {"data", "../data", "../../data"})
        if (fs::exists(fs::path(c) / "scenes" / "build.json")) return c;
#ifdef RIVERTOW_DATA_DIR
    return RIVERTOW_DATA_DIR;
#else
    return "data";
#endif
}

}  // namespace

int RunApp(const AppOptions& o) {
    using namespace engine;
    Log::SetLevel(Log::ParseLevel(o.logLevel, LogLevel::Info));
    if (o.strictData) SetStrictDataKeys(true);
    int winW = 0, winH = 0;
    if (!o.windowSize.empty() && !ParseWindowSize(o.windowSize, winW, winH)) {
        Log::Errorf("App: --window wants WIDTHxHEIGHT, got \"{}\"", o.windowSize);
        return 2;
    }
    std::vector<std::pair<std::int64_t, std::string>> captures;
    for (const std::string& c : o.captures) {
        const auto colon = c.find(':');
        long long n = 0;
        if (colon == std::string::npos || std::sscanf(c.substr(0, colon).c_str(), "%lld", &n) != 1 ||
            n <= 0 || colon + 1 >= c.size()) {
            Log::Errorf("App: --capture wants FRAME:FILE with a frame from 1, got \"{}\"", c);
            return 2;
        }
        captures.emplace_back(n, c.substr(colon + 1));
    }
    std::int64_t frames = o.frames;
    if (!o.screenshot.empty() && frames <= 0 && o.seconds <= 0) {
        frames = 90;
        Log::Infof("App: a screenshot without --frames is taken after {} frames", frames);
    }

#ifdef RIVERTOW_HAS_DESKTOP
    const bool windowed = !o.headless && desktop::DisplayNamed();
#else
    const bool windowed = false;
#endif
    EngineOptions eo;
    eo.dataDir = findDataDir(o.dataDir);
    eo.saveDir = o.saveDir.empty() ? DefaultSaveDir() : o.saveDir;
    eo.seed = o.seed;
    std::error_code ec;
    std::filesystem::create_directories(eo.saveDir, ec);
    if (ec) Log::Errorf("App: cannot create the save folder {}: {}", eo.saveDir, ec.message());
    Log::OpenFile(eo.saveDir + "/rivertow.log");
    Random::InitState(o.seed);
    if (o.offline) Device::SetInternetReachability(NetworkReachability::NotReachable);
    if (!o.region.empty()) Device::SetSystemRegion(o.region);
    PlayerPrefs::Open(eo.saveDir + "/prefs.db");
    Localization::Load(eo.dataDir);
    eo.headless = !windowed;
    // The window asks a real time server; headless runs (and --no-time-server) keep the
    // wall-clock stand-in, so they never reach the network.
    if (windowed && !o.noTimeServer) Http::UseNetwork();
    RemoteConfigScript::desktopDocument = o.remoteConfig;
    Engine engine(eo);
    engine.targetFrameRate = 90;
    // The store of the first scene reads the designer data as it wakes: the files are read and
    // parsed on a worker meanwhile.
    DataManager::ReadDesignerDataAhead();
    // Above every scene from the first frame: the boot scene's load keeps it.
    SaveNotice::ShowIfNeeded();

    auto boot = o.scene.empty() ? SceneManager::LoadSceneAsync(0, LoadSceneMode::Single)
                                : SceneManager::LoadSceneAsync(o.scene, LoadSceneMode::Single);
    if (!boot) {
        Log::Error("App: the first scene is missing from scenes/build.json");
        return 1;
    }
    if (!o.script.empty()) {
        // Scripted input starts with the first frame; a bad script stops the run before it
        // starts rather than playing the game without it.
        auto script = InputScript::LoadFile(o.script);
        if (!script) return 2;
        Log::Infof("App: playing scripted input from {} (last event on frame {})", o.script,
                   script->lastFrame());
        script->Play();
    }

#ifdef RIVERTOW_HAS_DESKTOP
    if (windowed) {
        desktop::WindowedRun run;
        run.frames = frames;
        run.seconds = o.seconds;
        run.screenshot = o.screenshot;
        run.windowWidth = winW;
        run.windowHeight = winH;
        run.sound = !o.noSound;
        if (o.fixedDtGiven) run.fixedDt = o.fixedDt;
        for (const auto& [n, file] : captures) run.captures.push_back({n, file});
        // The first scene's pictures are made while the window opens and the scene loads, and the
        // loading screen's once for every time it shows.
        const std::string first = !o.scene.empty()                    ? o.scene
                                  : SceneManager::BuildList().empty() ? std::string()
                                                                      : SceneManager::BuildList().front();
        run.foreseeAtStart = [first] {
            if (!first.empty()) ScenePictures::ForeseeScene(first);
            if (first != Scene_names::Loading) ScenePictures::ForeseeScene(Scene_names::Loading);
        };
        Log::Infof("App: running in a window from {}", eo.dataDir);
        const int rc = desktop::RunWindowed(engine, run);
        if (rc >= 0) {
            PlayerPrefs::Close();
            return rc;
        }
        // No window after all: carry on headless.
    }
#endif

    Log::Infof("App: running headless from {}", eo.dataDir);
    if (frames <= 0 && o.seconds <= 0) frames = 0;  // unbounded: until the game quits
    // Nothing reads the frames of a headless run unless a screenshot or a capture is asked for: only then
    // does the draw phase record them (the interface's layout is brought up to date in that phase, so a frame
    // recorded after the run would miss it).
    Renderer* renderer = engine.GetModule<Renderer>();
    renderer->set_recording(!o.screenshot.empty() || !captures.empty());
    if (captures.empty()) {
        engine.Run(o.fixedDt, frames, o.seconds);
    } else {
        // Frame by frame, so that each capture sees its own frame.
        std::int64_t n = 0;
        double elapsed = 0;
        while (!engine.quitRequested()) {
            engine.Frame(o.fixedDt);
            ++n;
            elapsed += o.fixedDt;
            for (const auto& [at, file] : captures)
                if (at == n) {
#ifdef RIVERTOW_HAS_DESKTOP
                    const bool shot = desktop::WriteOffscreenScreenshot(engine, winW > 0 ? winW : 540,
                                                                        winH > 0 ? winH : 960, file);
#else
                    const bool shot = true;
#endif
                    Renderer* r = engine.GetModule<Renderer>();
                    if (!shot || !r || !WriteDrawReport(r->frame(), n, file + ".draws.json")) {
                        Log::Errorf("App: cannot write the capture of frame {} to {}", n, file);
                        return 1;
                    }
                }
            if (frames > 0 && n >= frames) break;
            if (o.seconds > 0 && elapsed + 1e-9 >= o.seconds) break;
        }
    }
    Log::Infof("App: stopped after {} frames", engine.frameCount());
    int rc = 0;
    if (!o.screenshot.empty()) {
#ifdef RIVERTOW_HAS_DESKTOP
        if (!desktop::WriteOffscreenScreenshot(engine, winW > 0 ? winW : 540, winH > 0 ? winH : 960,
                                               o.screenshot))
            rc = 1;
#else
        Log::Error("App: this build has no desktop backend to draw a screenshot");
        rc = 1;
#endif
    }
    PlayerPrefs::Close();
    return rc;
}

}  // namespace rivertow
