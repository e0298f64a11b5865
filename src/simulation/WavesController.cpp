/*
 * Runs the life of the travelling waves, from birth ahead of the camera to removal behind it. A
 * finished weather change builds a new set and passes it to SetWave, which either installs it or
 * blocks births and waits for the old waves to leave. WavesLife runs WavesLifePass once per frame
 * while the ship exists, and the empty list there raises onWaveStopped, which lets the waiting set
 * in. The hub reads the set through a pointer to the wave member and reports its water switch back
 * through WaveBreaker. The serials list runs parallel to the wave list, so the two must change
 * together.
 */
#include "simulation/WavesController.h"

#include <algorithm>
#include <limits>

#include "core/DataManager.h"
#include "platform/render/Camera.h"
#include "platform/tween/Ease.h"
#include "simulation/ShipController.h"
#include "simulation/WaveGenerator.h"
#include "simulation/WeatherController.h"

namespace rivertow {

void WavesController::Reflect(engine::FieldVisitor& v) {
    v.field("wave", wave).field("_mainCam", _mainCam);
}

void WavesController::OnDestroy() {
    if (WeatherController* wc = _WeatherController.get()) wc->onChangeWeather.RemoveOwner(this);
}

void WavesController::Init(DataManager* d, WeatherController* wc, ShipController* s, WaveGenerator* w) {
    _dataManager = d;
    _WeatherController = engine::Ref<WeatherController>(wc);
    // Without a ship nothing is subscribed and isInit stays false.
    if (!s) return;
    _ship = engine::Ref<ShipController>(s);
    if (wc) wc->onChangeWeather.Add(this, &WavesController::onWeatherChanged);
    _waveGenerator = engine::Ref<WaveGenerator>(w);
    // The hub may outlive this component, so the handler holds the shared life record and checks
    // it before touching this.
    if (w)
        w->WaterActive = [this, life = life()](bool off) {
            if (!life->destroyed) WaveBreaker(off);
        };
    isInit = true;
}

void WavesController::onWeatherChanged(int) {
    WeatherController* wc = _WeatherController.get();
    if (!wc) return;
    const WaveSetting& s = wc->CurSetting.Waves;
    SetWave(Waves(s.height, s.frequency, s.speed, s.range, s.randomHeight, s.randomFrequency, s.randomSpeed,
                  s.randomRange));
}

bool WavesController::mainTutorial() const {
    return _dataManager && _dataManager->Tutorial.isTutorial();
}

float WavesController::trackDistance() const {
    // Without a store no route is known, so the end of the track is never reached.
    return _dataManager ? _dataManager->player.Track.getAllDistance()
                        : std::numeric_limits<float>::infinity();
}

// The camera transform is looked up on first use and then cached; WavesLife drops the cache when a
// pass finds none.
engine::Transform* WavesController::camera() {
    if (!_mainCam) {
        if (engine::Camera* cam = engine::Camera::main())
            _mainCam = engine::Ref<engine::Transform>(cam->transform());
    }
    return _mainCam.get();
}

void WavesController::SetWave(const Waves& newWaves) {
    ShipController* ship = _ship.get();
    if (!mainTutorial() && ship) {
        const float x = ship->GeneralX();
        if (x < 25) {
            // Too close to the start, the request is retried after a second with its own copy of
            // the set, since the caller's reference may be gone by then.
            Invoke([this, w = Waves(newWaves)] { SetWave(w); }, 1.0f, true);
            return;
        }
        // On a track of 1000 units, a request past 850 turns the water off and the set is dropped.
        // The tutorial skips both distance limits.
        if (x > trackDistance() - 150) {
            if (WaveGenerator* hub = _waveGenerator.get()) hub->set_WaterOff(true);
            return;
        }
    }
    IsWavesStart = true;
    newWave = newWaves;
    // Clearing first leaves one waiting request at most. As the handler reads newWave when it
    // fires, the latest set wins.
    onWaveStopped.Clear();
    if (!wave.WaveParams().empty()) {
        DebugLog("SetWave: ожидаем конец волн");
        // This stops births in WavesLifePass; otherwise the list would keep refilling and the wait
        // would not end.
        isChangeWave = true;
        onWaveStopped.Add(engine::Delegate<>(this, "SetWave", [this] { SetWave(newWave); }));
        return;
    }
    DebugLog("SetWave: волны сменены");
    isChangeWave = false;
    wave = newWave;
    // The hub gets the address of the member, so later changes to wave reach it without another
    // call.
    if (WaveGenerator* hub = _waveGenerator.get()) hub->set_WavesSet(&wave);
    if (!lifeRunning_) {
        lifeRunning_ = true;
        WaveLifeCor = StartCoroutine(WavesLife());
    }
}

void WavesController::WaveBreaker(bool waterOff) {
    isWaterOff = waterOff;
    // Every live wave falls from its current height to 0 over 10 s, whichever way the
    // switch went.
    const auto& waves = wave.WaveParams();
    for (std::size_t i = 0; i < waves.size() && i < serials_.size(); ++i) {
        const std::uint64_t s = serials_[i];
        // A wave that is already falling starts again from its present height, say 1.2 instead of
        // the first 2. Two entries for one wave would both write its height each frame.
        std::erase_if(flatten_, [s](const Flatten& f) { return f.serial == s; });
        flatten_.push_back(Flatten{s, waves[i].waveHeight, 0});
    }
}

void WavesController::advanceFlatten(float dt) {
    if (flatten_.empty()) return;
    auto& waves = wave.WaveParamsMutable();
    for (auto& f : flatten_) {
        // Entries find their wave by serial, since indices shift when the oldest wave is removed.
        // After 5 of the 10 seconds k is 0.5.
        f.elapsed += dt;
        const float k = engine::Mathf::Clamp01(f.elapsed / FlattenSeconds);
        for (std::size_t i = 0; i < serials_.size() && i < waves.size(); ++i) {
            if (serials_[i] == f.serial) {
                // The tween engine's default ease.
                waves[i].waveHeight = f.from * (1 - engine::Easing::Evaluate(engine::Ease::Unset, k));
                break;
            }
        }
    }
    // Finished entries go after the loop above, so the last step with k = 1 has already been
    // written.
    std::erase_if(flatten_, [](const Flatten& f) { return f.elapsed >= FlattenSeconds; });
}

bool WavesController::WavesLifePass() {
    engine::Transform* cam = camera();
    if (!cam) return false;
    const float camX = cam->position().x;
    // Births and removals follow the camera: at x 200 with frequency 20, waves start at 320 and
    // end at 30.
    wave.set_StartPosition(camX + 100 + wave.frequency);
    wave.set_FinishPosition(camX - 150 - wave.frequency);
    WaveGenerator* hub = _waveGenerator.get();
    ShipController* ship = _ship.get();
    // The WaterOff test matters: switching off again each frame would restart the 10 second fall
    // each time.
    if (!mainTutorial() && ship && hub && ship->GeneralX() > trackDistance() - 150 && !hub->WaterOff())
        hub->set_WaterOff(true);
    const float dt = engine::Time::deltaTime();
    advanceFlatten(dt);
    auto& waves = wave.WaveParamsMutable();
    // Waves without a known birth get serial 0, which no wave born here has, as numbering starts
    // at 1.
    if (serials_.size() != waves.size()) serials_.resize(waves.size(), 0);
    const bool canBirth = !isWaterOff && !isChangeWave;
    if (waves.empty()) {
        if (canBirth) {
            wave.AddWave();
            serials_.push_back(nextSerial_++);
        } else {
            // Reached when the last wave is gone and births are blocked; a set waiting in SetWave
            // is installed from this event.
            onWaveStopped.Invoke();
        }
        return true;
    }
    const float step = dt * wave.speed;
    for (auto& w : waves) w.wavePosition -= step;
    // The last wave is the youngest. With the start at 320 and range 30, the next one is born once
    // it has passed below 290.
    if (wave.StartPosition() - waves.back().wavePosition > wave.range && canBirth) {
        wave.AddWave();
        serials_.push_back(nextSerial_++);
    }
    auto& live = wave.WaveParamsMutable();
    if (!live.empty() &&
        (live.front().wavePosition < wave.FinishPosition() || live.front().waveHeight <= 0)) {
        // At most one wave, the oldest, leaves per pass, either behind the finish or flattened to
        // 0. Its serial and any running fall go with it, so the lists stay aligned.
        const std::uint64_t gone = serials_.empty() ? 0 : serials_.front();
        live.erase(live.begin());
        if (!serials_.empty()) serials_.erase(serials_.begin());
        std::erase_if(flatten_, [gone](const Flatten& f) { return f.serial == gone; });
    }
    return true;
}

engine::Routine WavesController::WavesLife() {
    while (_ship) {
        if (!WavesLifePass()) _mainCam.reset();  // look for the current camera next frame
        co_await engine::NextFrame();
    }
    // Lets a later SetWave start the routine again after the ship is gone.
    lifeRunning_ = false;
}

REGISTER_COMPONENT(WavesController) {
    t.method("TestWaveBreak", &WavesController::TestWaveBreak);
}

}  // namespace rivertow
