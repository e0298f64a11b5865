#pragma once
// Axis-aligned picture rectangles for SDL's software renderer.
//
// SDL 2.26's software renderer maps a texture onto a triangle in fixed point and, for large
// triangles (a panel over most of a phone-sized screen), reads outside the texture: a
// headless screenshot of such a screen crashed. Most meshes are sprites and nine-slice panels
// whose triangles pair up into axis-aligned rectangles with an axis-aligned texture mapping
// and one colour; those are drawn as copies of a part of the texture, which the software
// renderer blits without the triangle code, and only the rest goes through the triangles.
#include <SDL2/SDL.h>

#include <cstddef>
#include <vector>

namespace engine::desktop {

// One rectangle of a mesh: where it goes on the output, the texture coordinates at its left,
// top, right and bottom edges (a mirrored mapping has left above right, or top below bottom),
// and its colour.
struct TexturedRect {
    SDL_FRect dst{};
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    SDL_Color color{255, 255, 255, 255};
};

// What the triangles `indices` (three a triangle, into `vertices`) hold, in their order: each
// run is either one rectangle (two consecutive triangles that fill it) or triangles drawn as
// they are.
struct MeshRun {
    bool rect = false;
    TexturedRect r;                    // when `rect`
    std::size_t first = 0, count = 0;  // otherwise: the run's indices
};
std::vector<MeshRun> SplitIntoRects(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);

// The texel rectangle of `r` in a texture of w x h, and how it is mirrored.
SDL_Rect SourceRect(const TexturedRect& r, int w, int h, SDL_RendererFlip* flip);

}  // namespace engine::desktop
