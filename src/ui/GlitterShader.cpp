/*
 * Shade replaces an item's triangles with the parts that lie under the moving band. It takes the
 * centre line from BandCentre, gives each corner its signed distance from that line, clips each
 * triangle to the two halves of the band and fades alpha with distance. Colour interpolation
 * inside the new triangles then draws the falloff. Register makes this available to materials
 * under kName.
 */
#include "ui/GlitterShader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Math.h"
#include "platform/render/DrawList.h"

namespace rivertow::GlitterShader {

using namespace engine;

namespace {

constexpr float kDefaultWidth = 0.15f;
constexpr float kDefaultStrength = 0.8f;

struct BandVertex {
    DrawVertex v;
    float d = 0;  // signed distance from the band's centre line, picture widths
};

// Position, texture coordinate, colour and distance all move by the same t, so a corner made by a
// cut still fits the picture.
BandVertex Lerp(const BandVertex& a, const BandVertex& b, float t) {
    BandVertex r;
    r.v.pos = {a.v.pos.x + (b.v.pos.x - a.v.pos.x) * t, a.v.pos.y + (b.v.pos.y - a.v.pos.y) * t};
    r.v.uv = {a.v.uv.x + (b.v.uv.x - a.v.uv.x) * t, a.v.uv.y + (b.v.uv.y - a.v.uv.y) * t};
    r.v.color = Color::Lerp(a.v.color, b.v.color, t);
    r.d = a.d + (b.d - a.d) * t;
    return r;
}

// Keeps the part of a convex polygon where sign * (d - edge) >= 0.
void ClipTo(std::vector<BandVertex>& poly, float edge, float sign, std::vector<BandVertex>& scratch) {
    scratch.clear();
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const BandVertex& a = poly[i];
        const BandVertex& b = poly[(i + 1) % n];
        const float da = sign * (a.d - edge), db = sign * (b.d - edge);
        if (da >= 0) scratch.push_back(a);
        // An edge that crosses the line gets a new corner there: da 0.1 and db -0.3 give t = 0.1 /
        // 0.4 = 0.25. The signs differ, so the divisor is never zero.
        if ((da >= 0) != (db >= 0)) scratch.push_back(Lerp(a, b, da / (da - db)));
    }
    poly.swap(scratch);
}

// A missing or non-finite parameter yields the fallback, which keeps NaN out of the vertices.
float Param(const Material& m, const char* name, float fallback) {
    if (!m.HasProperty(name)) return fallback;
    const float v = m.GetFloat(name);
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

float BandCentre(const Material& m) {
    const float t = Param(m, "_UnscaledTime", 0);
    const float move = Param(m, "_Move", 0);
    const float off = std::max(0.0f, Param(m, "_OffsetX", 0));
    const float span = 1 + 2 * off;  // one sweep, run-outs included
    // A band that stands still or has not started waits at its starting run-out, which is on the
    // right for negative speeds.
    if (move == 0 || t <= 0) return move < 0 ? 1 + off : -off;
    // With offset 0.5 and speed 1 the span is 2: at 1.75 s the centre is at 1.25, and at 2 s it is
    // back at -0.5.
    const float travelled = std::fmod(std::fabs(move) * t, span);
    return move > 0 ? -off + travelled : 1 + off - travelled;
}

void Shade(DrawItem& item, const Material& m) {
    // The lower bound keeps the division by w further down away from zero.
    const float w = std::max(1e-3f, Param(m, "_Width", kDefaultWidth));
    const float strength = Mathf::Clamp01(Param(m, "_Strength", kDefaultStrength));
    const float slant = std::tan(std::clamp(Param(m, "_Rotate", 0), -75.0f, 75.0f) * Mathf::Deg2Rad);
    const float c = BandCentre(m);
    const Color glint = m.color();

    std::vector<DrawVertex> out;
    std::vector<std::uint32_t> idx;
    std::vector<BandVertex> poly, scratch;
    const std::size_t n = item.vertices.size();
    for (std::size_t i = 0; i + 2 < item.indices.size(); i += 3) {
        // A triangle that points past the vertex list is dropped before its vertices are read.
        if (item.indices[i] >= n || item.indices[i + 1] >= n || item.indices[i + 2] >= n) continue;
        // Each half of the band (rising, falling) is linear in d, so cut the triangle to it.
        for (const auto& [lo, hi] : {std::pair{-w, 0.0f}, std::pair{0.0f, w}}) {
            poly.clear();
            for (int k = 0; k < 3; ++k) {
                const DrawVertex& v = item.vertices[item.indices[i + k]];
                // With c 0.5 and slant 1, a corner at uv (0.5, 1) gets d = 0 + 0.5, so the slant
                // turns the band about the picture's middle height.
                poly.push_back({v, (v.uv.x - c) + (v.uv.y - 0.5f) * slant});
            }
            ClipTo(poly, lo, 1, scratch);
            if (poly.size() >= 3) ClipTo(poly, hi, -1, scratch);
            if (poly.size() < 3) continue;
            const auto base = static_cast<std::uint32_t>(out.size());
            for (const BandVertex& b : poly) {
                DrawVertex v = b.v;
                const float k = std::max(0.0f, 1 - std::fabs(b.d) / w);
                v.color = {v.color.r * glint.r, v.color.g * glint.g, v.color.b * glint.b,
                           v.color.a * glint.a * strength * k};
                out.push_back(v);
            }
            // The clipped polygon is convex, so a fan from its first corner covers it; five
            // corners give three triangles.
            for (std::uint32_t k = 1; k + 1 < poly.size(); ++k)
                idx.insert(idx.end(), {base, base + k, base + k + 1});
        }
    }
    // Replaced only after the loop, which still reads the old vertices and indices.
    item.vertices = std::move(out);
    item.indices = std::move(idx);
}

void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    Shaders::Register(kName, [](DrawItem& item, const Material& m) { Shade(item, m); });
}

}  // namespace rivertow::GlitterShader
