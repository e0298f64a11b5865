/*
 * Draws water as a row of nodes whose heights follow a scrolling two-sine profile. Start builds
 * the row and launches the timed weather blend and the clean-up of manual waves. Each Update keeps
 * the row near the target, sets the node heights from TempWeather, sends them to the water
 * material and then advances the scroll. TempWeather is the shared state: either the timed blend
 * or a caller between startSwitchWeatherTemp and endSwitchWeatherTemp writes it, and pauseSwitch
 * keeps the two from competing.
 */
#include "simulation/WaveGeneratorOld.h"

#include <cmath>

#include "core/Utils.h"
#include "platform/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "simulation/ShipController.h"
#include "simulation/SimulationInterfaces.h"

namespace rivertow {

using namespace engine;

namespace {
// Manual waves further than this beyond either end of the row are dropped.
constexpr float kFarWave = 500;
}  // namespace

void WaveGeneratorOld::WeatherSetting::Reflect(FieldVisitor& v) {
    v.field("speed", speed)
        .field("speedY", speedY)
        .field("widthWave", widthWave)
        .field("HeightWave", HeightWave);
}

// Blends the four fields separately with a clamped share, so a percent slightly past 1 gives
// exactly b's end of the range. Speeds 2 and 6 at 0.25 give 3.
WaveGeneratorOld::WeatherSetting WaveGeneratorOld::WeatherSetting::Lerp(const WeatherSetting& a,
                                                                        const WeatherSetting& b,
                                                                        float percent) {
    const float t = Mathf::Clamp01(percent);
    WeatherSetting w;
    w.speed = Mathf::Lerp(a.speed, b.speed, t);
    w.speedY = Mathf::Lerp(a.speedY, b.speedY, t);
    w.widthWave = Mathf::Lerp(a.widthWave, b.widthWave, t);
    w.HeightWave = Mathf::Lerp(a.HeightWave, b.HeightWave, t);
    return w;
}

void WaveGeneratorOld::WaveManual::Reflect(FieldVisitor& v) {
    v.field("HeightWave", HeightWave).field("WidthWave", WidthWave).field("Speed", Speed).field("Xpos", Xpos);
}

// The wave is an upturned parabola cut off at the waterline, so HeightWave must be negative to
// give a hump. With height -4 and width 10, the result is 4 at Xpos, 3 at 10 units away and 0 from
// 20 units on. Heights are capped at 10, and a zero width gives the same height at any X.
float WaveGeneratorOld::WaveManual::getY(float X) const {
    const float u = WidthWave != 0 ? (X - Xpos) / WidthWave : 0.0f;
    const float v = HeightWave + u * u;
    if (v > 0) return 0;
    return std::min(-v, 10.0f);
}

bool WaveGeneratorOld::WaveSet::GetWave(WaveManual& out) {
    // An empty set must be refused before the loop test, since wrapping to index 0 would read past
    // the end. On false, out is left untouched.
    if (waves.empty()) return false;
    if (currentIndex >= static_cast<int>(waves.size())) {
        if (!loop) return false;
        currentIndex = 0;
    }
    out = waves[static_cast<std::size_t>(currentIndex++)];
    return true;
}

void WaveGeneratorOld::Reflect(FieldVisitor& v) {
    v.field("manualWaveSet", manualWaveSet)
        .field("waveDelay", waveDelay)
        .field("setDelay", setDelay)
        .field("target", target)
        .field("shipController", shipController)
        .field("widthTarget", widthTarget)
        .field("deltaWaves", deltaWaves)
        .field("wavePrefab", wavePrefab)
        .field("CurrentWeather", CurrentWeather)
        .field("NextWeather", NextWeather)
        .field("TempWeather", TempWeather)
        .field("TimeToSwitch", TimeToSwitch)
        .field("WaterRenderer", WaterRenderer);
}

void WaveGeneratorOld::Start() {
    Instance = this;
    if (ShipController* s = shipController.get()) {
        for (const auto& p : s->Bodys)
            if (p) ObjectsInWater.push_back(p);
        if (s->_platform && s->_platformObject)
            for (const auto& p : s->_platform->PlatformBodys())
                if (p) ObjectsInWater.push_back(p);
    }
    // A spacing of zero or less would make an endless row.
    if (!(deltaWaves > 0)) {
        Log::Errorf("WaveGeneratorOld: node spacing {} is not positive; using 1", deltaWaves);
        deltaWaves = 1;
    }
    // Width 30 with spacing 2 gives 15 nodes, 28 units from first to last. The minimum of one node
    // keeps the front and back reads below valid even for a zero width.
    countWaves = std::max(1, static_cast<int>(std::ceil(widthTarget / deltaWaves)));
    LeftWave = 0;
    RightWave = countWaves - 1;
    TempWeather = CurrentWeather;
    y = static_cast<float>(Random::Range(0, 100000));
    const float targetX = target ? target->position().x : transform()->position().x;
    for (int i = 0; i < countWaves; ++i) {
        GameObject* node = wavePrefab ? Instantiate(wavePrefab.get(), transform())
                                      : GameObject::Create("Wave" + std::to_string(i), transform());
        node->SetActive(true);
        Transform* t = node->transform();
        t->set_position(transform()->position());
        const Vector3 p = t->position();
        t->set_position({p.x + targetX - widthTarget / 2 + static_cast<float>(i) * deltaWaves, p.y, p.z});
        Waves.emplace_back(t);
    }
    minWavePos = Waves.front()->position().x;
    MaxWavePos = Waves.back()->position().x;
    if (SpriteRenderer* r = WaterRenderer.get()) {
        WaterMaterial = r->material();
        if (WaterMaterial) {
            WaterMaterial->SetInt("_SegmentsCount", countWaves);
            const Sprite* s = r->sprite();
            WaterMaterial->SetInt("_MainTex_width", s ? static_cast<int>(s->rect.width) : 0);
        }
    }
    // One offset per node, so Update can use the same index for both lists.
    WaterOffsets.assign(static_cast<std::size_t>(countWaves), Vector4{});
    OffsetY = transform()->position().y;
    StartCoroutine(RemoverLongWave());
    StartSwitchWeather(TimeToSwitch);
}

void WaveGeneratorOld::OnDestroy() {
    // Instance is cleared only if it still points here; another component that started later keeps
    // its place.
    if (Instance == this) Instance = nullptr;
}

// The two sines add up to at most about 1.33 either way, so after the remap from -2..2 to 0..1 the
// height stays between roughly 1/6 and 5/6 of HeightWave. At f = 0 the sum is 0.5, which remaps to
// 0.375; with HeightWave 4 that is 1.5. A zero width is replaced by 1 to avoid dividing by it.
float WaveGeneratorOld::ProfileHeight(float nodeX) const {
    const float w = TempWeather.widthWave != 0 ? TempWeather.widthWave : 1.0f;
    const float f = (nodeX + x) / w;
    return Utils::remap(-2, 2, 0, 1, -(std::sin(2 * f) / 1.2f + std::cos(2.5f * f) * 0.5f)) *
           TempWeather.HeightWave;
}

void WaveGeneratorOld::AddManualWave() {
    // The negative height makes getY return a hump, and the negative speed sends it left towards
    // the row. At speed -10 it covers the 50 units to the row's present end in 5 seconds.
    manualWaves.emplace_back(static_cast<float>(Random::Range(-6, -2)),
                             static_cast<float>(Random::Range(10, 15)),
                             static_cast<float>(Random::Range(-14, -4)), MaxWavePos + 50);
}

void WaveGeneratorOld::Update() {
    if (Waves.empty()) return;
    const float tx = target ? target->position().x : transform()->position().x;
    // The row moves by whole spacings, so nodes land on the same x grid and the profile, sampled
    // at node x, does not shimmer as the target moves. With width 30 it goes right once the first
    // node is more than 20 behind the target, and left once the last is more than 15 ahead.
    auto shiftAll = [this](float dx) {
        for (auto& w : Waves) {
            if (!w) continue;
            const Vector3 p = w->position();
            w->set_position({p.x + dx, p.y, p.z});
        }
    };
    // One spacing per frame, so a fast target is caught up over several frames.
    if (Waves.front() && Waves.front()->position().x < tx - widthTarget / 1.5f)
        shiftAll(deltaWaves);
    else if (Waves.back() && Waves.back()->position().x > tx + widthTarget * 0.5f)
        shiftAll(-deltaWaves);
    // Read after the shift, because the offsets and the renderer position below depend on the new
    // ends.
    minWavePos = Waves.front() ? Waves.front()->position().x : minWavePos;
    MaxWavePos = Waves.back() ? Waves.back()->position().x : MaxWavePos;

    float texHeight = 1;
    if (SpriteRenderer* r = WaterRenderer.get(); r && r->sprite()) {
        const Sprite* s = r->sprite();
        // Height of the sprite in world units: 256 pixels at 100 per unit and scale 2 give 5.12.
        // Node heights are divided by it, so the shader receives them as a share of the sprite.
        texHeight = s->rect.height / s->pixelsPerUnit * r->transform()->lossyScale().y;
    }
    if (texHeight == 0) texHeight = 1;
    for (std::size_t i = 0; i < Waves.size(); ++i) {
        Transform* w = Waves[i].get();
        if (!w) continue;
        const Vector3 p = w->position();
        const float h = ProfileHeight(p.x);
        w->set_position({p.x, h, p.z});
        WaterOffsets[i] = {Utils::remap(minWavePos, MaxWavePos, 0, 1, p.x), h / texHeight, p.z, 0};
    }
    if (WaterMaterial) WaterMaterial->SetVectorArray("_XYs", WaterOffsets);
    if (SpriteRenderer* r = WaterRenderer.get()) {
        const Vector3 p = r->transform()->position();
        r->transform()->set_position({(minWavePos + MaxWavePos) / 2, p.y, p.z});
    }
    const float dt = Time::deltaTime();
    // The scroll moves after the heights were sent, so it shows in the next frame. A positive
    // speed makes the profile travel left.
    x += TempWeather.speed * dt;
    y += TempWeather.speedY * dt;
    for (auto& m : manualWaves) m.Xpos += m.Speed * dt;
    if (Input::GetKeyUp(KeyCode::Space) ||
        (Input::touchCount() > 1 && Input::GetTouch(1).phase == TouchPhase::Began))
        AddManualWave();
}

// For each body point, takes the first node from the left within one spacing, not the closest one.
// With nodes at 2, 4 and 6 and a point at 5, node 4 is used. Depth is positive above the node and
// holds the result of the last point that matched; a point outside the row changes nothing.
void WaveGeneratorOld::FixedUpdate() {
    for (const auto& pt : ObjectsInWater) {
        if (!pt || !pt->point) continue;
        const Vector3 pp = pt->point->position();
        for (const auto& w : Waves) {
            if (!w) continue;
            if (std::fabs(w->position().x - pp.x) <= deltaWaves) {
                Depth = pp.y - w->position().y;
                break;
            }
        }
    }
}

void WaveGeneratorOld::StartSwitchWeather(float t) {
    // The running blend is stopped first, otherwise two coroutines would write TempWeather in
    // turn. A time of 0 means the scene's TimeToSwitch.
    if (switchCor_) StopCoroutine(switchCor_);
    switchCor_ = StartCoroutine(SwitchCorutine(t == 0 ? TimeToSwitch : t));
}

// Timer runs from T down to 0 while the share runs from 0 to 1: with T = 10 and 7.5 left, the
// share is 0.25. For T = 0 the loop is skipped, so no remap over an empty range takes place.
Routine WaveGeneratorOld::SwitchCorutine(float T) {
    isRunSwitch = true;
    float timer = T;
    while (timer > 0) {
        co_await WaitForFixedUpdate();
        // The wait stands before this test, so a paused blend still yields on each step. The timer
        // stands still and the blend later continues from the same share.
        if (pauseSwitch) continue;
        timer -= Time::fixedDeltaTime();
        TempWeather = WeatherSetting::Lerp(CurrentWeather, NextWeather, Utils::remap(0, T, 1, 0, timer));
    }
    // CurrentWeather is the start point of the blend and must stay unchanged until the loop ends.
    CurrentWeather.set(NextWeather);
    isRunSwitch = false;
    switchCor_ = {};
}

// Must come before SwitchWeatherTemp. The snapshot is the weather as drawn now, which may be
// halfway through a timed blend.
void WaveGeneratorOld::startSwitchWeatherTemp() {
    oldWeatherSettings = TempWeather;
    hasOldWeather = true;
    pauseSwitch = true;
}

void WaveGeneratorOld::SwitchWeatherTemp(const WeatherSetting& weather, float P) {
    if (!hasOldWeather) {
        Log::Error("Сначала нужно вызвать startSwitchWeatherTemp.");
        return;
    }
    // P is measured from the snapshot, not from the last result, so calling twice with 0.5 gives
    // the same weather as calling once.
    TempWeather = WeatherSetting::Lerp(oldWeatherSettings, weather, P);
}

// TempWeather stays as the caller left it. If a timed blend was paused, its next step overwrites
// that with its own mix.
void WaveGeneratorOld::endSwitchWeatherTemp() {
    hasOldWeather = false;
    pauseSwitch = false;
}

Routine WaveGeneratorOld::RemoverLongWave() {
    std::vector<std::size_t> far;
    for (;;) {
        co_await WaitForSeconds(1);
        // Drop what the previous check found far away, then look again.
        for (auto it = far.rbegin(); it != far.rend(); ++it)
            if (*it < manualWaves.size())
                manualWaves.erase(manualWaves.begin() + static_cast<std::ptrdiff_t>(*it));
        // The indices were erased from the highest down so that lower ones stayed valid. They must
        // be forgotten now, or the next round would remove other waves at the same places.
        far.clear();
        for (std::size_t i = 0; i < manualWaves.size(); ++i) {
            const float px = manualWaves[i].Xpos;
            if (px < minWavePos - kFarWave || px > MaxWavePos + kFarWave) far.push_back(i);
        }
    }
}

// Plays the first set only. Each wave's Xpos counts from the row's right end at the moment it is
// released. A looping set keeps supplying waves, so the closing set delay is reached only without
// loop.
Routine WaveGeneratorOld::WaveSetCorutine() {
    if (waveSet.empty()) co_return;
    WaveSet& set = waveSet.front();
    WaveManual w;
    while (set.GetWave(w)) {
        w.Xpos += MaxWavePos;
        manualWaves.push_back(w);
        Utils::DebugLog("wait 1 second");
        co_await WaitForSeconds(set.GetWaveDelay());
    }
    Utils::DebugLog("wait 20 second");
    co_await WaitForSeconds(set.GetSetDelay());
}

REGISTER_COMPONENT(WaveGeneratorOld) {
    t.method("StartSwitchWeatherTest", &WaveGeneratorOld::StartSwitchWeatherTest)
        .method("startSwitchWeatherTemp", &WaveGeneratorOld::startSwitchWeatherTemp)
        .method("endSwitchWeatherTemp", &WaveGeneratorOld::endSwitchWeatherTemp);
}

}  // namespace rivertow
