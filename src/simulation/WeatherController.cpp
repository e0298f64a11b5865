/*
 * Plans a voyage's weather as a list of route stretches, then walks that list as the ship moves.
 * Set-up is a chain of callbacks: Awake asks for the data store, DataGetted asks for the ship, and
 * ShipGetted plans the track before startWater sets _isInit. From then on Update compares the
 * ship's position with the current stretch's end, and a switch goes through ChangeWeather, whose
 * coroutine blends _currentWeather and hands it to the wave generator each frame. When isWaitShip
 * is false there is no plan, and the water starts flat.
 */
#include "simulation/WeatherController.h"

#include <cmath>
#include <string>

#include "core/DataManager.h"
#include "platform/Random.h"
#include "platform/input/Input.h"
#include "simulation/ShipController.h"
#include "simulation/SimulationInterfaces.h"
#include "simulation/WaterPhysic.h"
#include "simulation/WaveGenerator.h"
#include "simulation/WavesController.h"

namespace rivertow {

WeatherController::WeatherSettingClass WeatherController::WeatherSettingClass::Lerp(
    const WeatherSettingClass& p1, const WeatherSettingClass& p2, float l) {
    return LerpPreset(p1, p2, l);
}

void WeatherController::Reflect(engine::FieldVisitor& v) {
    v.field("_timeToChange", _timeToChange)
        .field("isWaitShip", isWaitShip)
        .field("waterPhysic", waterPhysic)
        .field("waveGenerator", waveGenerator)
        .field("wavesController", wavesController)
        .field("Presets", Presets)
        .field("RainForceK", RainForceK);
}

void WeatherController::Awake() {
    instance = this;
    _weatherZero.waterOffSet = 0;
    _weatherZero.frequency = 0.0001f;
    _weatherZero.height = 0;
    _weatherZero.speed = 1;
    DataManager::getInstance([life = life(), this](DataManager* d) {
        if (!life->destroyed) DataGetted(d);
    });
}

void WeatherController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Runs its body once, guarded by dataKnown_. Null data leaves both skills null, which
// AvaiblePresets reads as not learned, and CalcWeatherTrack then plans nothing.
void WeatherController::DataGetted(DataManager* data) {
    if (dataKnown_) return;
    dataKnown_ = true;
    _data = data;
    _Capitan = nullptr;
    skill_breeze = skill_clam = nullptr;
    skill_breeze_level = 0;
    skill_clam_level = -1;
    if (data) {
        const int c = data->player.CurrentCapitan;
        if (c >= 0 && c < static_cast<int>(data->Capitans.size())) {
            _Capitan = &data->Capitans[static_cast<std::size_t>(c)];
            _Capitan->isSkillExist(DM_skill::Type::breeze, skill_breeze, skill_breeze_level);
            _Capitan->isSkillExist(DM_skill::Type::calm, skill_clam, skill_clam_level);
        } else if (!data->Capitans.empty()) {
            engine::Log::Errorf("WeatherController: captain position {} outside the captain list of {}", c,
                                data->Capitans.size());
        }
    }
    if (isWaitShip) {
        engine::SceneRegistry::Of(this).Ask<ShipController>(this,
                                                            [this](ShipController* s) { ShipGetted(s); });
    } else {
        WaveGenerator* hub = waveGenerator.get();
        if (hub)
            hub->WaterActive = [this, life = life()](bool off) {
                if (!life->destroyed) WeatherBreaker(off);
            };
        _currentWeather = _weatherZero;
        CurSetting = WeatherSettingClass{};
        if (hub) hub->set_CurrentWeather(_currentWeather);
        engine::SceneRegistry::Of(this).Register<WeatherController>(this);
        ChangeWeather(_weatherZero);
        _isInit = true;
        if (WavesController* wc = wavesController.get()) wc->Init(_data, this, nullptr, hub);
        if (WaterPhysic* wp = waterPhysic.get()) wp->Init();
    }
    engine::SceneRegistry::Of(this).Ask<IParallax>(this, [this](IParallax* p) { ParallaxGetted(p); });
}

void WeatherController::ParallaxGetted(IParallax* parallax) {
    _parallax = parallax;
    // The same object is also held as an engine::Object reference, so partSwitch can ask whether
    // the raw interface pointer may still be used.
    _parallaxObject = engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(parallax));
}

// A second answer is ignored while _ship holds. Planning has to come before startWater, which
// indexes Track. An empty plan leaves _isInit false, and Update then does nothing.
void WeatherController::ShipGetted(ShipController* ship) {
    if (!ship || _ship) return;
    _ship = engine::Ref<ShipController>(ship);
    CalcWeatherTrack();
    WaveGenerator* hub = waveGenerator.get();
    if (hub)
        hub->WaterActive = [this, life = life()](bool off) {
            if (!life->destroyed) WeatherBreaker(off);
        };
    if (CurTrackPart >= 0 && CurTrackPart < static_cast<int>(Track.size())) {
        startWater();
    } else {
        DebugLog("WeatherController: CurTrackPart не верное. очень странно");
    }
}

void WeatherController::startWater() {
    WaveGenerator* hub = waveGenerator.get();
    CurSetting = Track[static_cast<std::size_t>(CurTrackPart)].weatherSet;
    _currentWeather = Weather(CurSetting.Weather);
    if (hub) hub->set_CurrentWeather(_currentWeather);
    engine::SceneRegistry::Of(this).Register<WeatherController>(this);
    // The first morph (towards the weather already on show) starts the first waves when it ends.
    Invoke([this] { ChangeWeather(_currentWeather); }, 5.0f, true);
    _isInit = true;
    if (WavesController* wc = wavesController.get()) wc->Init(_data, this, _ship.get(), hub);
    if (WaterPhysic* wp = waterPhysic.get()) wp->Init();
}

std::vector<WeatherController::WeatherSettingClass> WeatherController::AvaiblePresets(
    const std::vector<WeatherSetting>& presets, int L, const DM_skill* breeze, int breezeLevel,
    const DM_skill* calm, int calmLevel) {
    std::vector<WeatherSettingClass> out;
    for (const auto& p : presets) {
        if (p.minLevel > L || L > p.maxLevel) continue;
        WeatherSettingClass c(p);
        if (breeze) {
            const float v = breeze->GetValueByLevel(breezeLevel);
            if (v > 0)
                c.Waves.range /= v;
            else
                engine::Log::Errorf("WeatherTrack: breeze skill value {} is not positive; range kept", v);
        }
        // The height is limited to 1.5 to 15 only when the skill is learned: 10 times 0.1 gives 1,
        // which is raised to 1.5.
        if (calm)
            c.Waves.height =
                engine::Mathf::Clamp(c.Waves.height * calm->GetValueByLevel(calmLevel), 1.5f, 15.0f);
        out.push_back(c);
    }
    DebugLog("WeatherTrack: доступно пресетов " + std::to_string(out.size()));
    return out;
}

// A ToChangeDistance above -1 marks the lock, 0 included. With an unmarked first leg of Distance
// 1000 and 400 on the second leg, the result is 1400.
float WeatherController::LockPosition(const DM_track& track) {
    float before = 0;
    for (const auto& part : track.Parts) {
        if (part.ToChangeDistance > -1) return before + part.ToChangeDistance;
        before += part.Distance;
    }
    return -1;
}

// Cuts the route into equal lengths, then draws a difficulty for each part. A route under 300 or a
// non-finite distance yields one calm part.
std::vector<WeatherController::WeatherPart> WeatherController::PlanTrack(
    const std::vector<WeatherSettingClass>& av, const DM_track& track) {
    std::vector<WeatherPart> plan;
    if (av.size() != 2) {
        DebugLog("WeatherTrack: Пресетов должно быть по 2 на уровень");
        return plan;
    }
    const float D = track.getAllDistance();
    const int n = std::isfinite(D) ? static_cast<int>(std::floor(D / 300.0f)) : 0;
    if (n <= 2) DebugLog("WeatherTrack: путь слишком короткий, смена погоды отключена");
    if (n <= 0) {
        // A route too short to cut still needs water under the tug: one calm part covers it.
        WeatherPart calm;
        calm.endPos = std::isfinite(D) ? std::max(D, 0.0f) : 0.0f;
        calm.weatherSet = WeatherSettingClass::Lerp(av[0], av[1], 0);
        plan.push_back(calm);
        return plan;
    }
    const int m = std::min(n, 10);
    // A part is at least 300 long before adjustment. A distance of 2000 gives n = 6 and a len of
    // about 333; 6000 gives n = 20, cut to 10 parts of 600.
    const float len = D / static_cast<float>(m);
    // The lock of the whole route (not only of the first leg) lies in calm water.
    const float C = LockPosition(track);
    const bool hasLock = C > -1;
    // Starting at 1 keeps the first part from being stormy, since a storm needs a previous
    // difficulty below 0.5.
    float prevDifficulty = 1;
    float end = 0;
    for (int k = 0; k < m; ++k) {
        plan.push_back(WeatherPart{});
        WeatherPart& part = plan.back();
        part.startPos = end;
        part.endPos = end + len;
        float difficulty = 0;
        // A part whose end falls within 250 of the lock is extended to 250 past it and keeps
        // difficulty 0. With the lock at 1400, len 333 and no storm before it, the fourth part
        // would end near 1333 and is moved to 1650.
        if (hasLock && C - 250 < part.endPos && part.endPos < C + 250) {
            part.endPos = C + 250;
        } else {
            // A storm comes up roughly three times in ten, and not right after another one,
            // because a difficulty of 0.8 or more fails this test for the next part.
            if (prevDifficulty < 0.5f && engine::Random::Range(0, 100) > 70) {
                difficulty = engine::Random::Range(0.8f, 1.0f);
                // The storm takes 100 from the part before it and runs 100 longer, so 333 becomes
                // 533 and the bounds still meet. The next part starts from the moved end.
                if (plan.size() >= 2) plan[plan.size() - 2].endPos -= 100;
                part.startPos -= 100;
                part.endPos += 100;
            } else {
                difficulty = engine::Random::Range(0.0f, 0.4f);
            }
            if (k == m - 1) difficulty = engine::Random::Range(0.0f, 0.4f);
        }
        part.Dificulty = difficulty;
        part.weatherSet = WeatherSettingClass::Lerp(av[0], av[1], difficulty);
        // Extended parts push the end forward, so fewer than m parts may be needed; a remainder
        // under 200 gets no part of its own.
        end = part.endPos;
        // The plan covers the whole route.
        if (end > D - 200) break;
        prevDifficulty = difficulty;
    }
    return plan;
}

// Both lists are cleared first, so an early return leaves Track empty and ShipGetted does not
// start the water.
void WeatherController::CalcWeatherTrack() {
    Track.clear();
    avaiblePresets.clear();
    if (!_data) {
        engine::Log::Error("WeatherController: no data store, the voyage weather is not planned");
        return;
    }
    const DM_ship* ship = _data->getShip(_data->player.CurrentShip);
    if (!ship) {
        engine::Log::Errorf("WeatherController: ship record {} not found, the voyage weather is not planned",
                            _data->player.CurrentShip);
        return;
    }
    avaiblePresets = AvaiblePresets(Presets, ship->levelWeather, skill_breeze, skill_breeze_level, skill_clam,
                                    skill_clam_level);
    Track = PlanTrack(avaiblePresets, _data->player.Track);
}

// A request made during a blend is dropped, not queued. The length of the blend comes from
// _timeToChange.
void WeatherController::ChangeWeather(const Weather& newWeather, float /*timeToChange*/) {
    if (_weatherInShape) return;
    _newWeather = newWeather;
    startMorph();
}

void WeatherController::startMorph() {
    DebugLog("WeatherController: начали смену погоды");
    if (WavesController* wc = wavesController.get()) wc->onWaveStopped.Clear();
    // Marked here so a second request in the same frame is dropped.
    _weatherInShape = true;
    StartCoroutine(WeatherMorphCorutine(_newWeather, _timeToChange));
}

engine::Routine WeatherController::WeatherMorphCorutine(Weather target, float duration) {
    // The blend runs from this fixed snapshot; starting from the changing _currentWeather would
    // compound each step. With a duration of 5, one second in gives k = 0.2, so a height going
    // from 2 to 7 stands at 3.
    const Weather start = _currentWeather;
    float t = 0;
    _weatherInShape = true;
    while (t <= 1) {
        const float k = engine::Mathf::Clamp01(t);
        _currentWeather.waterOffSet = start.waterOffSet + (target.waterOffSet - start.waterOffSet) * k;
        _currentWeather.frequency = start.frequency + (target.frequency - start.frequency) * k;
        _currentWeather.height = start.height + (target.height - start.height) * k;
        _currentWeather.speed = start.speed + (target.speed - start.speed) * k;
        if (WaveGenerator* hub = waveGenerator.get()) hub->set_CurrentWeather(_currentWeather);
        t += duration > 0 ? engine::Time::deltaTime() / duration : 2.0f;
        co_await engine::NextFrame();
    }
    // The flag drops before the event fires, so a listener's ChangeWeather is accepted. The 0.5
    // threshold below falls in the gap PlanTrack leaves between calm (up to 0.4) and storm (from
    // 0.8).
    _weatherInShape = false;
    isRain = CurSetting.Deficulty > 0.5f;
    onChangeWeather.Invoke(_index);
    DebugLog("Weather: waterOffSet: " + std::to_string(_currentWeather.waterOffSet) +
             "\nfrequency: " + std::to_string(_currentWeather.frequency) + "\nheight: " +
             std::to_string(_currentWeather.height) + "\nspeed: " + std::to_string(_currentWeather.speed));
}

// Called through the generator's WaterActive hook. _isWeatherZero makes repeated calls with the
// same flag do nothing, and the way back takes its target from CurSetting.
void WeatherController::WeatherBreaker(bool waterOff) {
    if (waterOff && !_isWeatherZero) {
        // Keeping the current frequency and speed means the blend only brings height and offset
        // down to 0.
        _weatherZero.frequency = _currentWeather.frequency;
        _weatherZero.speed = _currentWeather.speed;
        ChangeWeather(_weatherZero);
        _isWeatherZero = true;
    } else if (!waterOff && _isWeatherZero) {
        ChangeWeather(Weather(CurSetting.Weather));
        _isWeatherZero = false;
    }
}

void WeatherController::partSwitch() {
    ShipController* ship = _ship.get();
    if (!ship) return;
    // The debug key P (released this frame) or a scene-bound skip advances at once.
    const bool skip = skipRequested_ || engine::Input::GetKeyUp(engine::KeyCode::P);
    skipRequested_ = false;
    if (CurTrackPart < 0 || CurTrackPart >= static_cast<int>(Track.size())) return;
    if (!(ship->GeneralX() > Track[static_cast<std::size_t>(CurTrackPart)].endPos || skip)) return;
    IParallax* parallax = _parallaxObject.alive() ? _parallax : nullptr;
    if (parallax) parallax->StopEffect();
    ++CurTrackPart;
    if (CurTrackPart < static_cast<int>(Track.size())) {
        CurSetting = Track[static_cast<std::size_t>(CurTrackPart)].weatherSet;
        if (CurSetting.Deficulty > 0.5f && parallax) parallax->StartEffect();
        ChangeWeather(Weather(CurSetting.Weather));
    } else {
        isEnded = true;
        // The index goes back to the last valid part, so Track[CurTrackPart] stays in range;
        // isEnded stops further calls from Update.
        CurTrackPart = static_cast<int>(Track.size()) - 1;
    }
}

void WeatherController::Update() {
    if (!_isInit || isEnded || !_ship) return;
    partSwitch();
}

REGISTER_COMPONENT(WeatherController) {
    t.method("SkipPart", &WeatherController::SkipPart);
}

}  // namespace rivertow
