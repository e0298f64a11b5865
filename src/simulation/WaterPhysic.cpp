/*
 * Computes the water's height at a given x and drives the buoyancy points with it. Init builds the
 * point row and draws the random factors of the static sines, and FixedUpdate does nothing until
 * that has succeeded. Each step then moves the water object, advances the offsets and hands them
 * to the hub before setDepthBodys measures the points, so the measurements use this step's
 * surface. The hub also supplies the travelling waves and the list of points.
 */
#include "simulation/WaterPhysic.h"

#include <cmath>

#include "core/Utils.h"
#include "core/records/DM_types.h"
#include "platform/Random.h"
#include "simulation/WaveGenerator.h"
#include "simulation/WavesController.h"

namespace rivertow {

void WaterPhysic::Reflect(engine::FieldVisitor& v) {
    v.field("_pointPrefab", _pointPrefab)
        .field("_deltaPoints", _deltaPoints)
        .field("_sinSumm", _sinSumm)
        .field("waveGenerator", waveGenerator)
        .field("wavesController", wavesController)
        .field("weatherController", weatherController)
        .field("Kp", Kp)
        .field("Ki", Ki)
        .field("Kd", Kd);
}

// Without a hub it returns before isInit is set, which keeps FixedUpdate idle. The random sets are
// cleared first, so a repeated call replaces the sines instead of adding more.
void WaterPhysic::Init() {
    WaveGenerator* hub = waveGenerator.get();
    if (!hub) {
        engine::Log::Error("WaterPhysic: no water hub linked, the surface is not built");
        return;
    }
    for (auto& l : _randomSet) l.clear();
    // A zero or negative spacing falls back to 1, which avoids a division by zero. A width of 10.5
    // at spacing 1 rounds up to 11 points.
    const float spacing = _deltaPoints > 0 ? _deltaPoints : 1.0f;
    _pointsNumber = static_cast<int>(std::ceil(hub->SurfaceWidth / spacing));
    if (_pointsNumber < 0) _pointsNumber = 0;
    hub->set_PointsCount(_pointsNumber);
    DebugLog("WaterPhysic: starting...");
    _center = hub->Center.x;
    if (WeatherController* wc = weatherController.get()) _weather = wc->CurSetting;
    engine::Transform* tr = transform();
    const float y = tr->position().y;
    _points.clear();
    // Points run from the left edge: centre 0, width 10 and spacing 1 give x from -5 to 4, with
    // none on the right edge at 5.
    _points.reserve(static_cast<std::size_t>(_pointsNumber));
    for (int i = 0; i < _pointsNumber; ++i)
        _points.push_back(WaterPoint{{_center - hub->SurfaceWidth * 0.5f + i * spacing, y}, i});
    _pointsPos.assign(static_cast<std::size_t>(_pointsNumber), engine::Vector4{});
    hub->Points = _pointsPos;  // nothing moves the points after this
    const engine::Vector3 p = tr->position();
    tr->set_position(engine::Vector3(hub->Center.x, p.y, p.z));
    DebugLog("WaterPhysic: Init");
    hub->randomSet.clear();
    for (int i = 0; i < _sinSumm; ++i) {
        // The remap below reduces to 2u - 1, so u from 0.45 to 0.5 gives a constant between -0.1
        // and 0 for the sine.
        const float u = engine::Random::Range(0.45f, 0.5f);
        _randomSet[0].push_back(Utils::remap(-engine::Mathf::PI, engine::Mathf::PI, -1, 1,
                                             u * 2 * engine::Mathf::PI - engine::Mathf::PI));
        hub->randomSet.push_back(_randomSet[0][0]);
        _randomSet[1].push_back(engine::Random::Range(0.85f, 0.95f));
        hub->randomSet.push_back(_randomSet[1][0]);
        _randomSet[2].push_back(engine::Random::Range(0.5f, 1.0f));
        hub->randomSet.push_back(_randomSet[2][0]);
        _randomSet[3].push_back(engine::Random::Range(0.5f, 1.0f));
        hub->randomSet.push_back(_randomSet[3][0]);
    }
    ChangePID();
    isInit = true;
}

// Set 0 shifts each sine, set 1 scales its height, set 2 its drift through _heightOffSet and set 3
// its position. The differing factors keep the sines from moving as one. Callers add _widthOffSet
// to posX themselves; before Init the sets are empty and the result is the weather's water offset.
float WaterPhysic::StaticWaves(float posX) const {
    const float H = _weather.Weather.height;
    const float F = _weather.Weather.frequency;
    float sum = _weather.Weather.waterOffSet;
    const std::size_t n = _randomSet[0].size();
    for (std::size_t i = 0; i < n; ++i) {
        sum +=
            _randomSet[0][i] +
            H * _randomSet[1][i] * std::sin((_randomSet[3][i] * posX + _heightOffSet * _randomSet[2][i]) * F);
    }
    return sum;
}

// The profile spans 0.6/f before the crest and 1.3/f behind it. With f 0.1 and the crest at 100 it
// runs from 94 to 113: x 97 gives about 0.29 of the height, x 106.5 gives half, and both ends give
// 0.
float WaterPhysic::DynamicWaves(float x, const Waves::WaveParam& w) {
    const float f = w.waveFrequency;
    if (!(f > 0)) return 0;  // a flat or broken wave has no profile (and never a NaN)
    const float p = w.wavePosition;
    const float h = w.waveHeight;
    const float a = p - 0.6f / f;
    const float b = p + 1.3f / f;
    if (x < a || x > b) return 0;
    if (x == p) return h;  // exactly the crest height at the crest
    if (x <= p) return h * (1 - std::fabs(std::cos(Utils::remap(a, p, 0, PI_2, x))));
    return h * (std::sin(Utils::remap(p, b, PI_2, PI_1_5, x)) * 0.5f + 0.5f);
}

// A missing hub, a missing wave set or an index out of range counts as flat water.
float WaterPhysic::DynamicWaves(float posX, int waveIndex) const {
    const WaveGenerator* hub = waveGenerator.get();
    const Waves* set = hub ? hub->WavesSet() : nullptr;
    if (!set || waveIndex < 0 || waveIndex >= static_cast<int>(set->WaveParams().size())) return 0;
    return DynamicWaves(posX, set->WaveParams()[static_cast<std::size_t>(waveIndex)]);
}

// Besides summing the waves it writes them to the hub, so it is not a pure query. The sum covers
// every wave, but just the first three are copied.
float WaterPhysic::YPosDynWave(float posX) {
    WaveGenerator* hub = waveGenerator.get();
    const Waves* set = hub ? hub->WavesSet() : nullptr;
    if (!set || set->WaveParams().empty()) return 0;
    const auto& waves = set->WaveParams();
    hub->DynoWavesCount = static_cast<int>(waves.size());
    float sum = 0;
    for (const auto& w : waves) sum += DynamicWaves(posX, w);
    for (std::size_t j = 0; j < 3; ++j) {
        if (j < waves.size()) {
            hub->DynoWaves[j].x = waves[j].wavePosition;
            hub->DynoWaves[j].y = waves[j].waveHeight;
            hub->DynoWaves[j].z = waves[j].waveFrequency;
        } else {
            // This x marks a slot without a wave; y and z keep their old values.
            hub->DynoWaves[j].x = -9999;
        }
    }
    return sum;
}

// The width offset shifts the static part alone, since travelling waves already carry their own
// position in wavePosition.
float WaterPhysic::SurfaceHeight(float posX) {
    return StaticWaves(posX + _widthOffSet) + YPosDynWave(posX) + transform()->position().y;
}

// Hands the gains to the points at once; setDepthBodys does so again before each body runs, so
// changed gains also arrive with the next step.
void WaterPhysic::ChangePID() {
    WaveGenerator* hub = waveGenerator.get();
    if (!hub) return;
    for (const auto& p : hub->ObjectsInWater)
        if (p) p->Init(Kp, Ki, Kd);
}

void WaterPhysic::setDepthBodys() {
    WaveGenerator* hub = waveGenerator.get();
    if (!hub) return;
    // Walk the list in place; a cargo part may remove its point from a callback of a later
    // step, never during this walk.
    for (const auto& p : hub->ObjectsInWater) {
        if (!p) continue;
        engine::Transform* tr = p->point.get();
        if (!tr) continue;
        p->Init(Kp, Ki, Kd);
        const engine::Vector3 pos = tr->position();
        _BodyPos = engine::Vector2(pos.x, pos.y);
        // Negative means under water: with the surface at 2, a point at 1.5 gets -0.5. _TrPos.y
        // must be current, so FixedUpdate refreshes it before this pass.
        p->Depth = _BodyPos.y - StaticWaves(_BodyPos.x + _widthOffSet) - YPosDynWave(_BodyPos.x) - _TrPos.y;
        p->ExecuteBody(_BodyPos);  // the point has not moved since it was measured
    }
}

void WaterPhysic::FixedUpdate() {
    if (!isInit) return;
    WaveGenerator* hub = waveGenerator.get();
    if (!hub) return;
    engine::Transform* tr = transform();
    const engine::Vector3 p = tr->position();
    // The water follows the hub's centre in x and keeps its own y and z.
    _TrPos = engine::Vector3(hub->Center.x, p.y, p.z);
    tr->set_position(_TrPos);
    const float s = _weather.Weather.speed;
    const float dt = engine::Time::fixedDeltaTime();
    // Both offsets grow alike: speed 2 with a step of 0.02 adds 0.04, which slides the sines along
    // x and shifts their phase.
    _heightOffSet += s * dt;
    _widthOffSet += s * dt;
    _newWaterOffset = engine::Vector2(_widthOffSet, _heightOffSet);
    hub->waterOffset = _newWaterOffset;
    setDepthBodys();
}

REGISTER_COMPONENT(WaterPhysic) {}

}  // namespace rivertow
