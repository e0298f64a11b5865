#pragma once
// Pictures written for a window's drawing test, and a comparison of what two drawers draw.
#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/desktop/FrameDrawer.h"
#include "platform/desktop/Offscreen.h"

namespace rt_test {

inline std::string rgb(SDL_Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// A folder of pictures written for one test, removed after it.
struct Pictures {
    std::filesystem::path dir;
    Pictures(const std::string& name, std::initializer_list<std::pair<const char*, const char*>> files)
        : dir(std::filesystem::temp_directory_path() /
              ("rivertow-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        for (const auto& [file, text] : files) std::ofstream(dir / file) << text;
    }
    ~Pictures() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

// Draws `frame` with both drawers; the pixels where their outputs differ.
inline int drawnDifferently(engine::desktop::FrameDrawer& a, const Offscreen& outA,
                            engine::desktop::FrameDrawer& b, const Offscreen& outB,
                            const engine::DrawList& frame) {
    a.Draw(frame);
    b.Draw(frame);
    SDL_RenderFlush(outA.r);
    SDL_RenderFlush(outB.r);
    int differing = 0;
    for (int y = 0; y < outA.target->h; ++y)
        for (int x = 0; x < outA.target->w; ++x)
            if (rgb(outA.at(x, y)) != rgb(outB.at(x, y))) ++differing;
    return differing;
}

}  // namespace rt_test
