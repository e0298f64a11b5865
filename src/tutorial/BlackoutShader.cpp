#include "tutorial/BlackoutShader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <variant>

namespace rivertow::BlackoutShader {

using engine::Color;
using engine::DrawItem;
using engine::DrawVertex;
using engine::Material;
using engine::Rect;
using engine::Vector2;

namespace {

constexpr int kSegments = 48;
constexpr float kPi = 3.14159265358979f;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// How far along `dir` from `o` the border of `r` is (in multiples of `dir`).
float ToBorder(Vector2 o, Vector2 dir, const Rect& r) {
    float s = std::numeric_limits<float>::infinity();
    if (dir.x > 0) s = std::min(s, (r.xMax() - o.x) / dir.x);
    if (dir.x < 0) s = std::min(s, (r.xMin() - o.x) / dir.x);
    if (dir.y > 0) s = std::min(s, (r.yMax() - o.y) / dir.y);
    if (dir.y < 0) s = std::min(s, (r.yMin() - o.y) / dir.y);
    return std::max(0.0f, s);
}

Color Tint(const Material& m) {
    Color tint = m.color();
    if (const auto* a = m.Find("_Alpha"))
        if (std::holds_alternative<float>(*a)) tint.a *= std::get<float>(*a);
    return tint;
}

bool Finite(float v) {
    return std::isfinite(v);
}

}  // namespace

Spot SpotOf(const Material& m, Rect bounds) {
    Spot s;
    const float coefX = m.GetFloat("_CoefX"), coefY = m.GetFloat("_CoefY");
    const bool coefs = coefX > 0 && coefY > 0 && Finite(coefX) && Finite(coefY);
    // Viewport units are the screen's; without the coefficients the overlay is the screen.
    const Vector2 origin = coefs ? Vector2{0, 0} : Vector2{bounds.x, bounds.y};
    const float w = coefs ? coefX * kReferenceWidth : bounds.width;
    const float h = coefs ? coefY * kReferenceHeight : bounds.height;
    const float cx = m.GetFloat("_CenterX"), cy = m.GetFloat("_CenterY");
    const float sx = m.GetFloat("_SizeX"), sy = m.GetFloat("_SizeY"), blur = m.GetFloat("_Blur");
    if (!Finite(cx) || !Finite(cy) || !Finite(sx) || !Finite(sy) || !Finite(blur) || w <= 0 || h <= 0)
        return s;
    // Sizes are fractions of the short side, so equal sizes give a round spot on any screen.
    const float unit = std::min(w, h);
    s.center = {origin.x + (0.5f + cx) * w, origin.y + (0.5f + cy) * h};
    s.radii = {std::max(0.0f, sx) * unit, std::max(0.0f, sy) * unit};
    s.blur = std::max(0.0f, blur) * unit;
    return s;
}

void Shade(DrawItem& item, const Material& m) {
    if (item.vertices.empty()) return;
    const Color tint = Tint(m);
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const DrawVertex& v : item.vertices) {
        x0 = std::min(x0, v.pos.x), y0 = std::min(y0, v.pos.y);
        x1 = std::max(x1, v.pos.x), y1 = std::max(y1, v.pos.y);
    }
    const Rect bounds{x0, y0, x1 - x0, y1 - y0};
    const Color dark = item.vertices.front().color * tint;
    const Spot spot = SpotOf(m, bounds);
    if (spot.radii.x <= 0 || spot.radii.y <= 0 || bounds.width <= 0 || bounds.height <= 0) {
        for (auto& v : item.vertices) v.color = v.color * tint;
        item.color = item.color * tint;
        return;
    }
    // A centre on or past the border would leave the fan below without a direction to the
    // border: a target off the screen lights the nearest edge instead.
    const float inset = 0.5f;
    const Vector2 o{std::clamp(spot.center.x, x0 + inset, std::max(x0 + inset, x1 - inset)),
                    std::clamp(spot.center.y, y0 + inset, std::max(y0 + inset, y1 - inset))};
    const bool soft = spot.blur > 0;

    auto uv = [&](Vector2 p) { return Vector2{(p.x - x0) / bounds.width, 1 - (p.y - y0) / bounds.height}; };
    auto vertex = [&](Vector2 p, float alpha) {
        return DrawVertex{p, uv(p), dark.withAlpha(dark.a * alpha)};
    };
    // Vertex blocks: the hole's rim (clear, only with a soft edge), the ring's outer edge
    // (dark), the border points straight out from the centre, the four corners.
    const std::uint32_t N = kSegments;
    const std::uint32_t inner = 0, outer = soft ? N : 0, border = outer + N, corners = border + N;
    std::vector<DrawVertex> verts;
    verts.reserve(corners + 4);
    std::array<Vector2, kSegments> borderDir{};
    auto clampToBorder = [&](Vector2 p) {
        const Vector2 d = p - o;
        return o + d * std::min(1.0f, ToBorder(o, d, bounds));
    };
    for (int pass = 0; pass < (soft ? 2 : 1); ++pass) {
        const float grow = soft && pass == 1 ? spot.blur : 0;
        const float alpha = soft && pass == 0 ? 0.0f : 1.0f;
        for (std::uint32_t i = 0; i < N; ++i) {
            const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(N);
            const Vector2 p =
                o + Vector2{(spot.radii.x + grow) * std::cos(t), (spot.radii.y + grow) * std::sin(t)};
            verts.push_back(vertex(clampToBorder(p), alpha));
        }
    }
    for (std::uint32_t i = 0; i < N; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(N);
        const float grow = soft ? spot.blur : 0;
        const Vector2 d{(spot.radii.x + grow) * std::cos(t), (spot.radii.y + grow) * std::sin(t)};
        borderDir[i] = d;
        verts.push_back(vertex(o + d * ToBorder(o, d, bounds), 1));
    }
    const std::array<Vector2, 4> cornerPos{Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1},
                                           Vector2{x0, y1}};
    for (Vector2 c : cornerPos) verts.push_back(vertex(c, 1));

    const float gx = spot.radii.x + (soft ? spot.blur : 0), gy = spot.radii.y + (soft ? spot.blur : 0);
    auto insideSpot = [&](Vector2 d) { return (d.x / gx) * (d.x / gx) + (d.y / gy) * (d.y / gy) < 1; };
    std::vector<std::uint32_t> idx;
    idx.reserve(N * 12 + 24);
    for (std::uint32_t i = 0; i < N; ++i) {
        const std::uint32_t j = (i + 1) % N;
        if (soft) idx.insert(idx.end(), {inner + i, outer + i, outer + j, inner + i, outer + j, inner + j});
        idx.insert(idx.end(), {outer + i, border + i, border + j, outer + i, border + j, outer + j});
        // Corners between this segment's two border points: the fan from the first border
        // point over them (in turning order) fills the piece of frame the chord cut off.
        std::array<std::pair<float, std::uint32_t>, 4> in{};
        int n = 0;
        for (std::uint32_t k = 0; k < 4; ++k) {
            const Vector2 dc = cornerPos[k] - o;
            if (insideSpot(dc)) continue;  // a corner the spot reaches over stays lit
            if (Cross(borderDir[i], dc) >= 0 && Cross(dc, borderDir[j]) > 0)
                in[static_cast<std::size_t>(n++)] = {
                    std::atan2(Cross(borderDir[i], dc), borderDir[i].x * dc.x + borderDir[i].y * dc.y),
                    corners + k};
        }
        for (int a = 1; a < n; ++a)  // at most four: an insertion sort
            for (int b = a; b > 0 && in[static_cast<std::size_t>(b)] < in[static_cast<std::size_t>(b - 1)];
                 --b)
                std::swap(in[static_cast<std::size_t>(b)], in[static_cast<std::size_t>(b - 1)]);
        std::uint32_t prev = border + i;
        for (int k = 0; k < n; ++k) {
            idx.insert(idx.end(), {border + i, prev, in[static_cast<std::size_t>(k)].second});
            prev = in[static_cast<std::size_t>(k)].second;
        }
        if (n > 0) idx.insert(idx.end(), {border + i, prev, border + j});
    }
    item.vertices = std::move(verts);
    item.indices = std::move(idx);
    item.color = item.color * tint;
}

void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Shaders::Register(kName, [](DrawItem& item, const Material& m) { Shade(item, m); });
}

}  // namespace rivertow::BlackoutShader
