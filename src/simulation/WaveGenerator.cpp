/*
 * Gathers the floating bodies and shadow casters of a water scene and reports how near the closest
 * travelling wave is. Awake asks the registry for the ship or, in a scene without one, directly
 * for the platform; the ship's answer asks for the platform in turn, so both paths end in
 * PlatformGetted, which sets isInit. The search routine idles until then, and after that reads the
 * wave set on each pass and publishes distances, height and speed in public fields. Work that
 * depends on rendering or physics data is queued through RenderReady and PhysicReady and released
 * once by the setters that supply the data.
 */
#include "simulation/WaveGenerator.h"

#include <algorithm>
#include <cmath>

#include "core/records/DM_types.h"
#include "simulation/ShadowObject.h"
#include "simulation/ShipController.h"
#include "simulation/SimulationInterfaces.h"
#include "simulation/WaterPhysic.h"

namespace rivertow {

void WaveGenerator::Reflect(engine::FieldVisitor& v) {
    v.field("waterPhysic", waterPhysic)
        .field("SurfaceWidth", SurfaceWidth)
        .field("ShadowObjectInWater", ShadowObjectInWater)
        .field("isWaitShip", isWaitShip)
        .field("_shipBody", _shipBody);
}

void WaveGenerator::Awake() {
    engine::SceneRegistry& links = engine::SceneRegistry::Of(this);
    links.Register<WaveGenerator>(this);
    DebugLog("WaveGenerator: Init");
    if (isWaitShip) {
        links.Ask<ShipController>(this, [this](ShipController* s) { ShipGetted(s); });
    } else {
        links.Ask<IPlatform>(this, [this](IPlatform* p) { PlatformGetted(p); });
    }
}

void WaveGenerator::ShipGetted(ShipController* ship) {
    if (!ship) return;
    DebugLog("WaveGenerator: ship getted");
    _shipController = engine::Ref<ShipController>(ship);
    // Ship bodies enter the list before the platform's, because the platform is requested further
    // down. Empty entries are left out here.
    for (const auto& p : ship->Bodys)
        if (p) ObjectsInWater.push_back(p);
    ShadowObjectInWater.emplace_back(static_cast<ShadowObject*>(ship));
    engine::SceneRegistry::Of(this).Ask<IPlatform>(this, [this](IPlatform* p) { PlatformGetted(p); });
    // The flag keeps a second ship answer from starting a second search, which would raise the
    // wave events from two loops.
    if (!searchRunning_) {
        searchRunning_ = true;
        StartCoroutine(NearestWave());
    }
}

void WaveGenerator::PlatformGetted(IPlatform* platform) {
    if (!platform) return;
    DebugLog("WaveGenerator: platform getted");
    for (const auto& p : platform->PlatformBodys())
        if (p) ObjectsInWater.push_back(p);
    if (ShadowObject* s = platform->PlatformShadow()) ShadowObjectInWater.emplace_back(s);
    // The raw interface pointer cannot tell whether its object still exists, so the same object is
    // also held as a Ref, which BargeValues tests before using the pointer.
    _platformController = platform;
    _platformObject = engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(platform));
    isInit = true;
    DebugLog("WaveGenerator: Init complited");
    // The body whose right shadow point lies higher is drawn first.
    std::stable_sort(ShadowObjectInWater.begin(), ShadowObjectInWater.end(),
                     [](const engine::Ref<ShadowObject>& a, const engine::Ref<ShadowObject>& b) {
                         // Empty references get a very low height and so end up behind the real
                         // casters; the stable sort keeps the arrival order among equals.
                         const float ya = a ? a->getShadow().w : -1e30f;
                         const float yb = b ? b->getShadow().w : -1e30f;
                         return ya > yb;
                     });
    // Without a ship the platform's arrival is enough to open physics. With one, the latch waits
    // until both the weather and the wave set have been given.
    if (!isWaitShip) fireLatch(_physic, _physicReady);
}

void WaveGenerator::set_PointsCount(int v) {
    _pointsCount = v;
    fireLatch(_render, _renderReady);
}

void WaveGenerator::set_CurrentWeather(const Weather& w) {
    _currentWeather = w;
    // Weather and wave set may arrive in either order; whichever setter runs second fires the
    // latch.
    if (_waveSet) fireLatch(_physic, _physicReady);
}

void WaveGenerator::set_WavesSet(Waves* w) {
    _waveSet = w;
    if (_currentWeather) fireLatch(_physic, _physicReady);
}

void WaveGenerator::set_WaterOff(bool v) {
    _waterOff = v;
    // The handler runs on each call, even when the value has not changed, so a repeated call with
    // true starts the flattening of the waves over again.
    if (WaterActive) WaterActive(v);
}

void WaveGenerator::fireLatch(engine::Event<>& e, bool& ready) {
    // The flag goes up before the queue runs, so an action registered from inside a callback runs
    // at once. If it were queued instead, the Clear below could discard it unrun.
    ready = true;
    e.Invoke();
    e.Clear();
}

void WaveGenerator::RenderReady(std::function<void()> action) {
    if (!action) return;
    if (_renderReady)
        action();
    else
        _render.Add(engine::Delegate<>(std::move(action)));
}

// Runs the action at once if physics is already open, otherwise keeps it for the latch. Either way
// it is meant to run once, not on each later firing.
void WaveGenerator::PhysicReady(std::function<void()> action) {
    if (!action) return;
    if (_physicReady)
        action();
    else
        _physic.Add(engine::Delegate<>(std::move(action)));
}

engine::Routine WaveGenerator::NearestWave() {
    for (;;) {
        if (!isInit || !_shipController) {
            co_await engine::NextFrame();
            continue;
        }
        const bool raised = NearestWavePass();
        // A pass that raised an event takes one more frame, so listeners act before the barge
        // values are refreshed.
        if (raised) co_await engine::NextFrame();
        if (NerestWave && _waveSet) BargeValues();
        co_await engine::NextFrame();
    }
}

bool WaveGenerator::NearestWavePass() {
    // The marker set in the scene has priority, then the ship's main body point. With neither,
    // Center keeps its last value.
    engine::Transform* marker = _shipBody.get();
    if (!marker && _shipController) {
        if (auto main = _shipController->getGeneralRB(); main && main->point) marker = main->point.get();
    }
    if (marker) Center = engine::Vector3(marker->position().x, 0, 0);
    if (!_waveSet) return false;
    const auto& waves = _waveSet->WaveParams();
    if (waves.empty()) {
        distancePlatformToWave = -9999;
        heightCurrentWave = 0;
        maxHeightWaves = 1;
    }
    // This start value also limits the search: a wave 10000 units away or more is not picked.
    minDist = 10000;
    for (const auto& w : waves) {
        _tmp_Delta = std::fabs(w.wavePosition - Center.x);
        if (_tmp_Delta < minDist) {  // on a tie the older wave stays
            minDist = _tmp_Delta;
            // This stores a copy, so the values stay readable after the waves controller erases
            // the wave from its list.
            NerestWave = w;
        }
    }
    if (!NerestWave) {
        // A distance from fabs cannot be negative, so -9999 clearly means that there is no wave.
        distanceToWave = -9999;
        distancePlatformToWave = -9999;
        heightCurrentWave = 0;
        maxHeightWaves = 1;
        return false;
    }
    distanceToWaveAbsolute = NerestWave->wavePosition - Center.x;
    distanceToWave = std::fabs(distanceToWaveAbsolute);
    heightCurrentWave = NerestWave->waveHeight;
    SpeedCurrentWave = NerestWave->waveSpeed;
    // The flag makes each event fire once per crossing. With the centre at 100, a wave at 129
    // raises the close event and clears the flag; at 69 it is 31 away, raises the out event and
    // sets the flag again. At exactly 30 neither fires.
    if (distanceToWave < 30 && _isWaveCloseShipOne) {
        onWaveCloseShip.Invoke();
        _isWaveCloseShipOne = false;
        return true;
    }
    if (distanceToWave > 30 && !_isWaveCloseShipOne) {
        onWaveOutShip.Invoke();
        _isWaveCloseShipOne = true;
        return true;
    }
    return false;
}

void WaveGenerator::BargeValues() {
    if (!NerestWave) return;
    engine::Transform* middle = (_platformObject.alive() && _platformController)
                                    ? _platformController->PlatformMiddlePoint()
                                    : nullptr;
    if (middle) {
        distancePlatformToWaveAbsolute = NerestWave->wavePosition - middle->position().x;
        distancePlatformToWave = std::fabs(distancePlatformToWaveAbsolute);
    }
    heightCurrentWave = NerestWave->waveHeight;
}

REGISTER_COMPONENT(WaveGenerator) {}

}  // namespace rivertow
