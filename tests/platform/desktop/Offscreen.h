#pragma once
// An offscreen output for the window's drawing tests: SDL's software renderer on a surface whose
// pixels a test reads back.
#include <SDL.h>

namespace rt_test {

struct Offscreen {
    SDL_Surface* target = nullptr;
    SDL_Renderer* r = nullptr;
    Offscreen(int w, int h) {
        target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (target) r = SDL_CreateSoftwareRenderer(target);
    }
    ~Offscreen() {
        if (r) SDL_DestroyRenderer(r);
        if (target) SDL_FreeSurface(target);
    }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;
    SDL_Color at(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(target->pixels) + y * target->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

}  // namespace rt_test
