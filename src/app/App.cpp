#include "app/App.h"

#include <filesystem>

#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Log.h"
#include "platform/Scene.h"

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
    EngineOptions eo;
    eo.dataDir = findDataDir(o.dataDir);
    eo.saveDir = o.saveDir.empty() ? DefaultSaveDir() : o.saveDir;
    eo.seed = o.seed;
    std::error_code ec;
    std::filesystem::create_directories(eo.saveDir, ec);
    if (ec) Log::Errorf("App: cannot create the save folder {}: {}", eo.saveDir, ec.message());
    Log::OpenFile(eo.saveDir + "/rivertow.log");
    Random::InitState(o.seed);
    PlayerPrefs::Open(eo.saveDir + "/prefs.db");
    Localization::Load(eo.dataDir);
    eo.headless = true;
    Engine engine(eo);
    engine.targetFrameRate = 90;

    if (!SceneManager::LoadSceneAsync(0, LoadSceneMode::Single)) {
        Log::Error("App: the first scene is missing from scenes/build.json");
        return 1;
    }
    Log::Infof("App: running headless from {}", eo.dataDir);
    std::int64_t frames = o.frames;
    if (frames <= 0 && o.seconds <= 0) frames = 0;  // unbounded: until the game quits
    engine.Run(o.fixedDt, frames, o.seconds);
    Log::Infof("App: stopped after {} frames", engine.frameCount());
    PlayerPrefs::Close();
    return 0;
}

}  // namespace rivertow
