#pragma once
// WaterPhysic: the surface height model of the water and the per-step buoyancy pass.
//
// Surface height at x = StaticWaves(x + _widthOffSet) + YPosDynWave(x) + the water object's y,
// where the static part is a sum of `_sinSumm` slow sines driven by the weather and the
// travelling part is the sum of the live waves' profiles (a short steep face on the side of
// smaller x, a long back trailing behind the crest).
//
// Each fixed step the pass moves the water with the hub's centre, advances the static
// offsets by the weather's flow speed, measures every buoyancy point against the surface and
// applies its lift.
#include <array>
#include <vector>

#include "platform/Platform.h"
#include "simulation/WeatherController.h"

namespace rivertow {

class WaveGenerator;
class WavesController;

class WaterPhysic : public engine::Component {
  public:
    struct WaterPoint {
        engine::Vector2 position;
        int index = 0;
    };

    // Surface half.
    engine::Ref<engine::Transform> _pointPrefab;       // scene; not used
    float _deltaPoints = 1;                            // scene
    int _sinSumm = 5;                                  // scene
    engine::Ref<WaveGenerator> waveGenerator;          // scene
    engine::Ref<WavesController> wavesController;      // scene
    engine::Ref<WeatherController> weatherController;  // scene
    int _pointsNumber = 0;
    float _center = 0;
    float _heightOffSet = 0;
    float _widthOffSet = 0;
    std::array<std::vector<float>, 4> _randomSet;
    WeatherController::WeatherSettingClass _weather;
    std::vector<WaterPoint> _points;
    std::vector<engine::Vector4> _pointsPos;
    bool isInit = false;
    engine::Vector3 _TrPos;
    engine::Vector2 _newWaterOffset;
    engine::Vector2 _BodyPos;
    static constexpr float PI_2 = 1.5707964f;
    static constexpr float PI_1_5 = 4.712389f;

    // Buoyancy half: the gains every point runs with.
    float Kp = 250, Ki = 0.15f, Kd = 7.5f;  // scene

    // Builds the surface model; called once by the weather controller.
    void Init();
    float StaticWaves(float posX) const;
    float DynamicWaves(float posX, int waveIndex) const;
    static float DynamicWaves(float posX, const Waves::WaveParam& w);
    float YPosDynWave(float posX);
    float YPosCalculate(float posX) const { return StaticWaves(_widthOffSet + posX); }
    // The whole surface height at x (static + travelling + the water object's y).
    float SurfaceHeight(float posX);

    void ChangePID();
    void setDepthBodys();

    void Reflect(engine::FieldVisitor& v) override;
    void FixedUpdate() override;
};

}  // namespace rivertow
