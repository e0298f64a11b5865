#pragma once
// A data folder for the interface tests and benchmarks: the game's data folder, linked entry
// by entry (nothing is copied), with the scenes of tests/fixtures/ui/windows/scenes added to
// its scenes. Made once per process in the temporary folder and removed at exit.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace uitest {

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
    static const std::vector<std::string> list = {"GDPR",      "Gameplay", "Menu",   "Map",
                                                  "CargoLoad", "Loading",  "Splash", "MenuWindowsTest"};
    return list;
}

}  // namespace uitest
