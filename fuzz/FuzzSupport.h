#pragma once
// Shared pieces of the fuzz targets: a scratch data folder per process and a quiet log.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace fuzzsupport {

// A data folder of this process in the temporary folder, removed at exit.
inline const std::filesystem::path& ScratchDir() {
    struct Dir {
        std::filesystem::path path;
        Dir() {
            path = std::filesystem::temp_directory_path() / ("rivertow-fuzz-" + std::to_string(::getpid()));
            std::filesystem::remove_all(path);
            std::filesystem::create_directories(path);
        }
        ~Dir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static Dir d;
    return d.path;
}

// Writes bytes to a file under the scratch folder (folders made as needed); returns its path.
inline std::string WriteScratch(const std::string& rel, std::string_view bytes) {
    const std::filesystem::path p = ScratchDir() / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p.string();
}

[[noreturn]] inline void Fail(const char* target, const std::string& what) {
    engine::Log::SetConsole(true);
    engine::Log::Error(std::string(target) + ": " + what);
    std::abort();
}

inline void Quiet() {
    engine::Log::SetConsole(false);
}

}  // namespace fuzzsupport
