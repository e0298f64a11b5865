#include "simulation/WaterShader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "simulation/WaterPhysic.h"

namespace rivertow::WaterShader {

using engine::Color;
using engine::DrawItem;
using engine::DrawVertex;
using engine::Material;
using engine::Vector2;
using engine::Vector4;

namespace {
struct Inputs {
    float scaleX = 1, scaleY = 1, centreX = 0;
    float height = 0, frequency = 0, offset = 0;  // weather
    Vector2 flow;                                 // static part's (spatial, phase) offsets
    std::vector<Vector4> sines;                   // per sine: shift, amplitude, phase factor, x factor
    std::vector<Vector4> waves;                   // per wave: x from the centre, height, 0.5 / frequency
};

Inputs read(const Material& m) {
    Inputs in;
    const Vector4 tr = m.GetVector("_TrScale");
    in.scaleX = tr.x != 0 ? tr.x : 1;
    in.scaleY = tr.y != 0 ? tr.y : 1;
    in.centreX = m.GetVector("_GlobalPosition").x * in.scaleX;
    const Vector4 w = m.GetVector("_weather");
    in.height = w.x * in.scaleY, in.frequency = w.y, in.offset = w.z;
    const Vector4 f = m.GetVector("_offsetWeather");
    in.flow = {f.x, f.y};
    in.sines = m.GetVectorArray("_staticWaves");
    in.waves = m.GetVectorArray("_DynoWave");
    return in;
}

float heightAt(const Inputs& in, float x, float base) {
    // The static part, exactly as the buoyancy measures it.
    float y = in.offset;
    const float sx = x + in.flow.x;
    for (const Vector4& s : in.sines)
        y += s.x + in.height * s.y * std::sin((s.w * sx + in.flow.y * s.z) * in.frequency);
    // The travelling waves (at most three are sent).
    for (std::size_t j = 0; j < in.waves.size() && j < 3; ++j) {
        const Vector4& d = in.waves[j];
        if (!(d.z > 0)) continue;
        Waves::WaveParam p;
        p.wavePosition = d.x + in.centreX;
        p.waveHeight = d.y;
        p.waveFrequency = 0.5f / d.z;
        y += WaterPhysic::DynamicWaves(x, p);
    }
    return base + y;
}

// A strip of `n` columns from x0, `step` wide, hanging `down` below the heights: top colour
// at the heights, bottom colour at the lower edge (never below `floor`).
template <class H>
void strip(DrawItem& it, float x0, float step, int n, H height, float down, Color top, Color bottom,
           float floor = -1e9f) {
    const auto base = static_cast<std::uint32_t>(it.vertices.size());
    for (int i = 0; i <= n; ++i) {
        const float x = x0 + step * static_cast<float>(i), y = height(i);
        it.vertices.push_back({{x, y}, {0, 0}, top});
        it.vertices.push_back({{x, std::max(floor, y - down)}, {0, 0}, bottom});
    }
    for (int i = 0; i < n; ++i) {
        const std::uint32_t a = base + static_cast<std::uint32_t>(i) * 2, b = a + 2;
        it.indices.insert(it.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
}

}  // namespace

float SurfaceAt(const Material& m, float x, float waterLineY) {
    return heightAt(read(m), x, waterLineY);
}

void Shade(DrawItem& item, const Material& m) {
    if (item.vertices.size() < 4) return;
    float x0 = item.vertices[0].pos.x, x1 = x0, y0 = item.vertices[0].pos.y, y1 = y0;
    for (const DrawVertex& v : item.vertices) {
        x0 = std::min(x0, v.pos.x), x1 = std::max(x1, v.pos.x);
        y0 = std::min(y0, v.pos.y), y1 = std::max(y1, v.pos.y);
    }
    if (!(x1 > x0 && y1 > y0)) return;
    const Inputs in = read(m);
    const float depth = y1 - y0;
    const Color tint = item.color;
    const Color top = m.HasProperty("_Color") ? m.GetColor("_Color") * tint : tint;
    const Color deep = m.HasProperty("_ColorDepth") ? m.GetColor("_ColorDepth") * tint : top;
    const float off = std::clamp(m.GetFloat("_OffsetDepth"), 0.0f, 1.0f);
    const float hard = std::max(m.GetFloat("_HardnessDepth"), 0.01f);
    const float off2 = std::min(1.0f, off + 1.0f / hard);

    item.vertices.clear();
    item.indices.clear();
    item.texture.clear();
    item.placeholder = false;

    const int n = std::clamp(static_cast<int>((x1 - x0) / kMinColumnWidth), 8, kMaxColumns);
    const float step = (x1 - x0) / static_cast<float>(n);
    std::vector<float> h(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) h[static_cast<std::size_t>(i)] = heightAt(in, x0 + step * i, y1);

    // The overlays are baked into the body's vertex colours, column by column: one opaque
    // mesh with shared edges has no seams (translucent overlays drawn over it show one at
    // every column edge where their blended triangles meet).
    const float sx = in.scaleX;
    struct Span {
        float a, b;
    };
    std::vector<Span> shadows, zones;
    for (const Vector4& s : m.GetVectorArray("_Shadows"))
        if (s.z > s.x) shadows.push_back({s.x * sx, s.z * sx});
    const std::vector<float> stop = m.GetFloatArray("_StopperZone");
    for (std::size_t z = 0; z + 1 < stop.size(); z += 2)
        if (stop[z + 1] > stop[z]) zones.push_back({stop[z] * sx - sx * 0.5f, stop[z + 1] * sx - sx * 0.5f});
    // How far x lies inside a span, with soft edges half a unit wide.
    auto inside = [](const std::vector<Span>& spans, float x, std::size_t* which = nullptr) {
        float best = 0;
        for (std::size_t k = 0; k < spans.size(); ++k) {
            const float t = std::clamp(std::min(x - spans[k].a, spans[k].b - x) / 0.5f + 0.5f, 0.0f, 1.0f);
            if (t > best) {
                best = t;
                if (which) *which = k;
            }
        }
        return best;
    };
    const Color rim = Color::Lerp(top, Color::white(), 0.55f);
    const Color shade{0.05f, 0.16f, 0.3f, 1};
    const Color amber{1.0f, 0.72f, 0.15f, 1}, red{0.92f, 0.25f, 0.2f, 1};
    const float rimH = std::min(0.12f, depth * 0.05f);
    // Rows: surface (rim), below the rim (where a hull's shadow is darkest), the start of the
    // depth fade, its end, the bottom.
    constexpr int kRows = 5;
    const float rowDown[kRows] = {0, rimH, std::max(rimH, off * depth), off2 * depth, depth};
    // Each column is its own piece, a little wider than its step: software rasterisers leave
    // hairline gaps along shared edges of thin triangles, and the sky shows through them.
    const float overlap = step * 0.3f;
    auto column = [&](int i) {
        const float x = x0 + step * i, s = h[static_cast<std::size_t>(i)];
        const float shadow = inside(shadows, x) * 0.5f;
        std::size_t zone = 0;
        const float warn = inside(zones, x, &zone) * 0.6f;
        const Color warnColour = zone + 1 == zones.size() && zones.size() > 1 ? red : amber;
        std::array<DrawVertex, kRows> out{};
        for (int r = 0; r < kRows; ++r) {
            Color c = r == 0 ? rim : r <= 2 ? top : deep;
            if (r <= 1) c = Color::Lerp(c, shade, shadow);
            if (r <= 1) c = Color::Lerp(c, warnColour, warn);
            c.a = 1;
            // Rows below the surface keep their depth under the wave, down to the bottom edge.
            const float y = r == kRows - 1 ? y0 : std::max(y0, s - rowDown[r]);
            out[static_cast<std::size_t>(r)] = {{x, y}, {0, 0}, c};
        }
        return out;
    };
    item.vertices.reserve(static_cast<std::size_t>(n) * kRows * 2 + 32);
    std::array<DrawVertex, kRows> left = column(0);
    for (int i = 0; i < n; ++i) {
        std::array<DrawVertex, kRows> right = column(i + 1);
        const auto a = static_cast<std::uint32_t>(item.vertices.size()), b = a + kRows;
        for (const DrawVertex& v : left) item.vertices.push_back(v);
        for (DrawVertex v : right) {
            if (i + 1 < n) v.pos.x += overlap;
            item.vertices.push_back(v);
        }
        for (std::uint32_t r = 0; r + 1 < kRows; ++r)
            item.indices.insert(item.indices.end(), {a + r, b + r, b + r + 1, a + r, b + r + 1, a + r + 1});
        left = right;
    }
    auto surface = [&](float x) {
        const float t = std::clamp((x - x0) / step, 0.0f, static_cast<float>(n));
        const auto i = std::min(static_cast<std::size_t>(t), static_cast<std::size_t>(n - 1));
        return h[i] + (h[i + 1] - h[i]) * (t - static_cast<float>(i));
    };

    // The bow splash: foam ahead of the tug's shadow, as strong as the tug is fast.
    const float splash = std::clamp(m.GetFloat("_splashEnable"), 0.0f, 1.0f);
    const std::vector<Vector4> bodies = m.GetVectorArray("_Shadows");
    if (splash > 0 && !bodies.empty() && bodies[0].z > bodies[0].x) {
        const Vector4 sc = m.HasProperty("_SplashScale") ? m.GetVector("_SplashScale") : Vector4{1, 1, 0, 0};
        const float width = (sc.x > 0 ? sc.x : 1) * 1.2f, rise = (sc.y > 0 ? sc.y : 1) * 0.35f * splash;
        const float bow = bodies[0].z * sx + m.GetFloat("_SplashOffset");
        const Color foam = Color::Lerp(top, Color::white(), 0.4f + 0.5f * splash).withAlpha(1);
        const int parts = 8;
        const float w = width / parts, start = bow - width * 0.5f;
        strip(
            item, start, w, parts,
            [&](int k) { return surface(start + w * k) + rise * std::sin(3.14159f * k / parts); },
            rise + 0.15f, foam, top.withAlpha(1));
    }
}

void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Shaders::Register(kName, [](DrawItem& item, const Material& m) { Shade(item, m); });
}

}  // namespace rivertow::WaterShader
