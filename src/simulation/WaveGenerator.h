#pragma once
// WaveGenerator: the water hub of a scene with water. It collects the buoyancy points of the
// floating bodies (`ObjectsInWater`) and the shadow casters, holds the current surface weather
// and wave set, follows the ship with the surface centre, and once per frame finds the
// travelling wave nearest to the ship and publishes its distance, height and speed. It raises
// `onWaveCloseShip` / `onWaveOutShip` as the nearest wave crosses 30 units, and carries the
// water-off switch that the river lock and the finish line use to calm the water.
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Platform.h"
#include "simulation/PhysicsPoint.h"
#include "simulation/WaterRecords.h"

namespace rivertow {

class WaterPhysic;
class ShadowObject;
class ShipController;
class IPlatform;

class WaveGenerator : public engine::Component {
  public:
    engine::Ref<WaterPhysic> waterPhysic;  // scene
    engine::Vector3 Center;
    std::vector<engine::Vector4> Points = std::vector<engine::Vector4>(264);
    std::array<engine::Vector4, 3> DynoWaves{};
    int DynoWavesCount = 0;
    std::vector<PhysicsPointPtr> ObjectsInWater;
    int _pointsCount = 0;
    float SurfaceWidth = 90;
    std::vector<engine::Ref<ShadowObject>> ShadowObjectInWater;  // scene, normally empty
    std::vector<float> randomSet;
    engine::Vector2 waterOffset;
    bool isWaitShip = true;  // scene
    bool _waterOff = false;
    std::function<void(bool)> WaterActive;  // one handler slot: the last setter wins
    engine::Event<> onWaveCloseShip;
    engine::Event<> onWaveOutShip;
    bool _isWaveCloseShipOne = true;
    engine::Ref<engine::Transform> _shipBody;  // scene: the ship marker
    engine::Ref<ShipController> _shipController;
    IPlatform* _platformController = nullptr;  // valid while _platformObject is alive
    engine::Ref<engine::Object> _platformObject;
    std::optional<Weather> _currentWeather;
    Waves* _waveSet = nullptr;  // owned by the waves controller
    engine::Event<> _render, _physic;
    bool _renderReady = false, _physicReady = false;
    bool isInit = false;
    float distanceToWave = -9999;
    float distancePlatformToWave = -9999;
    float distanceToWaveAbsolute = -9999;
    float distancePlatformToWaveAbsolute = -9999;
    float SpeedCurrentWave = 0;
    float heightCurrentWave = 0;
    float maxHeightWaves = 10;
    float _tmp_Delta = 0;
    std::optional<Waves::WaveParam> NerestWave;
    float minDist = 1000;

    // Registry answers.
    void ShipGetted(ShipController* ship);
    void PlatformGetted(IPlatform* platform);

    int PointsCount() const { return _pointsCount; }
    void set_PointsCount(int v);
    // The weather on show; the weather controller changes it in place during a morph.
    const Weather* CurrentWeather() const { return _currentWeather ? &*_currentWeather : nullptr; }
    void set_CurrentWeather(const Weather& w);
    Waves* WavesSet() const { return _waveSet; }
    void set_WavesSet(Waves* w);
    bool WaterOff() const { return _waterOff; }
    void set_WaterOff(bool v);

    void RenderReady(std::function<void()> action);
    void PhysicReady(std::function<void()> action);

    // One pass of the nearest-wave search (run once per frame by the search routine).
    // Returns true when the pass raised an event (the barge values then wait a frame).
    bool NearestWavePass();
    void BargeValues();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

  private:
    engine::Routine NearestWave();
    static void fireLatch(engine::Event<>& e, bool& ready);
    bool searchRunning_ = false;
    std::vector<std::function<void()>> renderQueue_, physicQueue_;
};

}  // namespace rivertow
