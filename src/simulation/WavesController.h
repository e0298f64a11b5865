#pragma once
// WavesController: the travelling waves of a voyage. It is handed a wave set built from the
// current weather part each time a weather morph ends, gives birth to waves ahead of the
// camera, moves them towards the tug, removes them behind the camera, switches to a new set
// only after the old waves have gone, and flattens every wave over 10 s when the water is
// switched off.
#include <cstdint>
#include <vector>

#include "platform/Platform.h"
#include "simulation/WaterRecords.h"

namespace rivertow {

class DataManager;
class ShipController;
class WaveGenerator;
class WeatherController;

class WavesController : public engine::Component {
  public:
    Waves wave;  // scene: the current set
    DataManager* _dataManager = nullptr;
    engine::Ref<WaveGenerator> _waveGenerator;
    engine::Ref<engine::Transform> _mainCam;  // scene (optional): the main camera
    bool isInit = false;
    engine::Ref<ShipController> _ship;
    engine::Ref<WeatherController> _WeatherController;
    engine::Event<> onWaveStopped;
    bool IsWavesStart = false;
    bool isChangeWave = false;
    Waves newWave;
    bool isWaterOff = false;
    engine::Coroutine WaveLifeCor;

    void Init(DataManager* d, WeatherController* wc, ShipController* s, WaveGenerator* w);
    void SetWave(const Waves& newWaves);
    void WaveBreaker(bool waterOff);
    void TestWaveBreak() { WaveBreaker(true); }

    // One pass of the wave life (run once per frame by the routine). False when there is no
    // camera to place births and removals against.
    bool WavesLifePass();

    // Flattening waves (water switched off): each live wave's height falls to 0 over 10 s of
    // game time.
    static constexpr float FlattenSeconds = 10.0f;

    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override;

  private:
    engine::Routine WavesLife();
    void onWeatherChanged(int);
    engine::Transform* camera();
    bool mainTutorial() const;
    float trackDistance() const;
    void advanceFlatten(float dt);

    struct Flatten {
        std::uint64_t serial;
        float from;
        float elapsed;
    };
    std::vector<Flatten> flatten_;
    std::vector<std::uint64_t> serials_;  // birth serial of each live wave, oldest first
    std::uint64_t nextSerial_ = 1;
    bool lifeRunning_ = false;
};

}  // namespace rivertow
