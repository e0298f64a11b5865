#include "platform/desktop/SoftwareQuads.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::desktop {

namespace {

constexpr float kSameCoordinate = 1e-3f;  // output pixels
constexpr float kSameTexCoordinate = 1e-5f;

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

double TwiceArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x));
}

// Whether triangles (i0 i1 i2) and (j0 j1 j2) fill one axis-aligned rectangle of one colour
// whose texture coordinates follow its axes; fills `out` when they do.
bool PairIsRect(const std::vector<SDL_Vertex>& v, const int* t, TexturedRect& out) {
    std::array<int, 4> corner{};
    int n = 0;
    for (int k = 0; k < 6; ++k) {
        bool seen = false;
        for (int m = 0; m < n; ++m) seen = seen || corner[static_cast<std::size_t>(m)] == t[k];
        if (seen) continue;
        if (n == 4) return false;
        corner[static_cast<std::size_t>(n++)] = t[k];
    }
    if (n != 4) return false;
    const SDL_Vertex& a = v[static_cast<std::size_t>(corner[0])];
    float x0 = a.position.x, x1 = x0, y0 = a.position.y, y1 = y0;
    for (int c : corner) {
        const SDL_Vertex& p = v[static_cast<std::size_t>(c)];
        if (!std::isfinite(p.position.x) || !std::isfinite(p.position.y) || !SameColor(p.color, a.color))
            return false;
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    }
    if (x1 - x0 <= kSameCoordinate || y1 - y0 <= kSameCoordinate) return false;
    // Each corner sits on a left or right and a top or bottom edge, one corner at each of the
    // four places, and the texture coordinate along each axis is the same along each edge.
    bool set[2][2] = {};
    float u[2] = {0, 0}, tv[2] = {0, 0};
    bool haveU[2] = {}, haveV[2] = {};
    for (int c : corner) {
        const SDL_Vertex& p = v[static_cast<std::size_t>(c)];
        const bool left = std::fabs(p.position.x - x0) <= kSameCoordinate;
        const bool right = std::fabs(p.position.x - x1) <= kSameCoordinate;
        const bool top = std::fabs(p.position.y - y0) <= kSameCoordinate;
        const bool bottom = std::fabs(p.position.y - y1) <= kSameCoordinate;
        if (left == right || top == bottom) return false;
        const int ix = right ? 1 : 0, iy = bottom ? 1 : 0;
        if (set[ix][iy]) return false;
        set[ix][iy] = true;
        if (haveU[ix] && std::fabs(u[ix] - p.tex_coord.x) > kSameTexCoordinate) return false;
        if (haveV[iy] && std::fabs(tv[iy] - p.tex_coord.y) > kSameTexCoordinate) return false;
        u[ix] = p.tex_coord.x, haveU[ix] = true;
        tv[iy] = p.tex_coord.y, haveV[iy] = true;
    }
    // The two triangles must cover the rectangle between them, not overlap in one half.
    const double rect2 = 2.0 * (static_cast<double>(x1) - x0) * (static_cast<double>(y1) - y0);
    const double covered = TwiceArea(v[static_cast<std::size_t>(t[0])], v[static_cast<std::size_t>(t[1])],
                                     v[static_cast<std::size_t>(t[2])]) +
                           TwiceArea(v[static_cast<std::size_t>(t[3])], v[static_cast<std::size_t>(t[4])],
                                     v[static_cast<std::size_t>(t[5])]);
    if (std::fabs(covered - rect2) > 1e-3 * rect2) return false;
    out.dst = {x0, y0, x1 - x0, y1 - y0};
    out.u0 = u[0], out.u1 = u[1], out.v0 = tv[0], out.v1 = tv[1];
    out.color = a.color;
    return true;
}

}  // namespace

std::vector<MeshRun> SplitIntoRects(const std::vector<SDL_Vertex>& vertices,
                                    const std::vector<int>& indices) {
    std::vector<MeshRun> runs;
    const std::size_t n = indices.size() - indices.size() % 3;
    std::size_t i = 0;
    auto addTriangles = [&runs](std::size_t first, std::size_t count) {
        if (!runs.empty() && !runs.back().rect && runs.back().first + runs.back().count == first)
            runs.back().count += count;
        else
            runs.push_back(MeshRun{false, {}, first, count});
    };
    while (i < n) {
        TexturedRect r;
        if (i + 6 <= n && PairIsRect(vertices, indices.data() + i, r)) {
            runs.push_back(MeshRun{true, r, i, 6});
            i += 6;
        } else {
            addTriangles(i, 3);
            i += 3;
        }
    }
    return runs;
}

SDL_Rect SourceRect(const TexturedRect& r, int w, int h, SDL_RendererFlip* flip) {
    int f = SDL_FLIP_NONE;
    float u0 = r.u0, u1 = r.u1, v0 = r.v0, v1 = r.v1;
    if (u0 > u1) std::swap(u0, u1), f |= SDL_FLIP_HORIZONTAL;
    if (v0 > v1) std::swap(v0, v1), f |= SDL_FLIP_VERTICAL;
    // Inside the texture whatever the coordinates: a copy never reads past its edges.
    const auto at = [](float t, int size) {
        return std::clamp(static_cast<int>(std::lround(t * size)), 0, size);
    };
    // A rectangle thinner than a texel still shows the texel its edge falls in.
    const auto span = [&at](float a, float b, int size, int& from, int& length) {
        from = std::min(at(a, size), size - 1);
        length = std::max(1, at(b, size) - from);
    };
    SDL_Rect src{};
    span(u0, u1, w, src.x, src.w);
    span(v0, v1, h, src.y, src.h);
    if (flip) *flip = static_cast<SDL_RendererFlip>(f);
    return src;
}

}  // namespace engine::desktop
