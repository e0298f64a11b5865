#pragma once
// WeatherController: plans the weather along the voyage when the tug arrives (weather parts
// cut from the route, a difficulty each, the two presets of the ship's weather level blended
// by it), switches to the next part's weather as the tug passes each part's end (morphing the
// surface weather over `_timeToChange` seconds of game time and starting or stopping the
// region's rain-and-fog effect), starts the surface model and the waves controller.
#include <vector>

#include "platform/Platform.h"
#include "simulation/WaterRecords.h"

namespace rivertow {

class DataManager;
class ShipController;
class WaterPhysic;
class WaveGenerator;
class WavesController;
class IParallax;
struct DM_capitan;
struct DM_skill;
struct DM_track;

class WeatherController : public engine::Component {
  public:
    // A plain copy of a preset, as the voyage uses it.
    struct WeatherSettingClass {
        float Deficulty = 0;
        int minLevel = 0;
        int maxLevel = 0;
        WaterSetting Weather;
        WaveSetting Waves;

        WeatherSettingClass() = default;
        explicit WeatherSettingClass(const WeatherSetting& s)
            : Deficulty(s.Deficulty),
              minLevel(s.minLevel),
              maxLevel(s.maxLevel),
              Weather(s.Weather),
              Waves(s.Waves) {}
        // t = l clamped to 0..1: the static height and every wave value blend; Deficulty is l
        // itself; the static offset, frequency and speed and both levels are 0.
        static WeatherSettingClass Lerp(const WeatherSettingClass& preset1,
                                        const WeatherSettingClass& preset2, float l);
    };

    // One stretch of the route.
    struct WeatherPart {
        WeatherSettingClass weatherSet;
        float Dificulty = 0;
        float startPos = 0;
        float endPos = 0;
    };

    inline static WeatherController* instance = nullptr;
    float _timeToChange = 5;  // scene
    DataManager* _data = nullptr;
    bool isWaitShip = true;                        // scene
    engine::Ref<WaterPhysic> waterPhysic;          // scene
    engine::Ref<WaveGenerator> waveGenerator;      // scene
    engine::Ref<WavesController> wavesController;  // scene
    std::vector<WeatherSetting> Presets;           // scene
    WeatherSettingClass CurSetting;
    float RainForceK = 1.5f;  // scene
    bool isRain = false;
    Weather _weatherZero;
    Weather _currentWeather;
    int _index = 0;
    bool _isInit = false;
    bool _isWeatherZero = false;
    bool _weatherInShape = false;
    engine::Event<int> onChangeWeather;
    int CurTrackPart = 0;
    std::vector<WeatherPart> Track;
    std::vector<WeatherSettingClass> avaiblePresets;
    engine::Ref<ShipController> _ship;
    DM_capitan* _Capitan = nullptr;
    DM_skill* skill_breeze = nullptr;
    DM_skill* skill_clam = nullptr;
    int skill_breeze_level = 0;
    int skill_clam_level = -1;
    IParallax* _parallax = nullptr;
    engine::Ref<engine::Object> _parallaxObject;
    Weather _newWeather;
    bool isEnded = false;

    // Set-up answers: the data store, the tug, the region backgrounds.
    void DataGetted(DataManager* data);
    void ShipGetted(ShipController* ship);
    void ParallaxGetted(IParallax* parallax);

    void CalcWeatherTrack();
    void ChangeWeather(const Weather& newWeather, float timeToChange = 0);
    void startMorph();
    void WeatherBreaker(bool waterOff);
    // Advances to the next weather part at once (the debug key P).
    void SkipPart() { skipRequested_ = true; }

    // The copies of the presets that suit weather level L, with the captain's breeze and calm
    // skills applied (null skill: not learned).
    static std::vector<WeatherSettingClass> AvaiblePresets(const std::vector<WeatherSetting>& presets, int L,
                                                           const DM_skill* breeze, int breezeLevel,
                                                           const DM_skill* calm, int calmLevel);
    // The weather plan of a route from the two available presets; empty when the presets are
    // not exactly two or the route is shorter than 300. Draws from the game's random source.
    static std::vector<WeatherPart> PlanTrack(const std::vector<WeatherSettingClass>& avaible,
                                              const DM_track& track);
    // The x of the river lock along the route: the distance of the legs before the first leg
    // with a region switch plus its ToChangeDistance; -1 when there is none.
    static float LockPosition(const DM_track& track);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine WeatherMorphCorutine(Weather newWeather, float timeToChange);
    void startWater();
    void partSwitch();
    bool skipRequested_ = false;
    bool dataKnown_ = false;
};

}  // namespace rivertow
