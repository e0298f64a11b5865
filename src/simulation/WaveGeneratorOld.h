#pragma once
// WaveGeneratorOld: a self-contained water that a scene may carry instead of the water hub.
// A row of nodes follows a target and takes a two-sine profile from a small weather record;
// the weather can blend towards another over time or under a caller's control; manual waves
// travel along the row; body points are measured against the nodes (no force is applied).
#include <vector>

#include "platform/Platform.h"
#include "platform/render/SpriteRenderer.h"
#include "simulation/PhysicsPoint.h"

namespace rivertow {

class ShipController;

class WaveGeneratorOld : public engine::Component {
  public:
    struct WeatherSetting {
        float speed = 0, speedY = 0, widthWave = 1, HeightWave = 0;
        void set(const WeatherSetting& ob) { *this = ob; }
        static WeatherSetting Lerp(const WeatherSetting& CurrentWeather, const WeatherSetting& nextWeather,
                                   float percent);
        void Reflect(engine::FieldVisitor& v);
        bool operator==(const WeatherSetting&) const = default;
    };
    struct WaveManual {
        float HeightWave = 3, WidthWave = 10, Speed = 5, Xpos = 0;
        WaveManual() = default;
        WaveManual(float Height, float Width, float speed, float X)
            : HeightWave(Height), WidthWave(Width), Speed(speed), Xpos(X) {}
        float getY(float X) const;
        void Reflect(engine::FieldVisitor& v);
    };
    struct WaveSet {
        std::vector<WaveManual> waves;
        int currentIndex = 0;
        bool loop = false;
        float setDelay = 20, waveDelay = 5, startPosX = 0;
        WaveSet() = default;
        WaveSet(std::vector<WaveManual> w, bool l, float wd, float sd)
            : waves(std::move(w)), loop(l), setDelay(sd), waveDelay(wd) {}
        bool IsLoop() const { return loop; }
        float GetSetDelay() const { return setDelay; }
        float GetWaveDelay() const { return waveDelay; }
        int GetIndex() const { return currentIndex; }
        // The next wave, advancing; false after the last when not looping.
        bool GetWave(WaveManual& out);
    };

    // Scene
    std::vector<WaveManual> manualWaveSet;
    float waveDelay = 5, setDelay = 20;
    engine::Ref<engine::Transform> target;
    engine::Ref<ShipController> shipController;
    float widthTarget = 30;
    float deltaWaves = 2;
    engine::Ref<engine::GameObject> wavePrefab;
    WeatherSetting CurrentWeather, NextWeather, TempWeather;
    float TimeToSwitch = 0;
    engine::Ref<engine::SpriteRenderer> WaterRenderer;

    // Run-time
    std::vector<WaveSet> waveSet;
    inline static WaveGeneratorOld* Instance = nullptr;
    std::vector<PhysicsPointPtr> ObjectsInWater;
    std::vector<engine::Ref<engine::Transform>> Waves;
    std::vector<WaveManual> manualWaves;
    bool isRunSwitch = false;
    engine::MaterialPtr WaterMaterial;
    std::vector<engine::Vector4> WaterOffsets;
    float minWavePos = 0, MaxWavePos = 0;
    float x = 0, y = 0;
    float OffsetY = 0;
    int countWaves = 0, LeftWave = 0, RightWave = 0;
    bool pauseSwitch = false;
    bool hasOldWeather = false;
    WeatherSetting oldWeatherSettings;
    float Depth = 0;

    void StartSwitchWeather(float t);
    void StartSwitchWeatherTest() { StartSwitchWeather(TimeToSwitch); }
    void startSwitchWeatherTemp();
    void SwitchWeatherTemp(const WeatherSetting& weather, float P);
    void endSwitchWeatherTemp();
    engine::Routine WaveSetCorutine();
    engine::Routine SwitchCorutine(float T);
    engine::Routine RemoverLongWave();
    // The profile height at x for the drawn weather.
    float ProfileHeight(float nodeX) const;
    // Adds a manual wave with random height, width and speed beyond the row's right end.
    void AddManualWave();

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    engine::Coroutine switchCor_;
};

}  // namespace rivertow
