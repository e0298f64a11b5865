/*
 * Ties the voyage's sounds to the ship, winch rope, control panel, camera and player settings
 * through event handlers. Init drops old bindings, prepares the engine source, subscribes and
 * hangs the sources on the hull; OnDestroy undoes the subscriptions. Loudness goes from the
 * player's setting through Volume and the zoom factor VolumeDistK into EngineVolume, and SetVolume
 * writes it to the sources. Pitch and turbo glides are coroutines with kept handles, so a new
 * glide can stop the running one.
 */
#include "simulation/SoundController.h"

#include <cmath>

#include "core/DataManager.h"
#include "core/Utils.h"
#include "simulation/ShipController.h"
#include "simulation/SimulationInterfaces.h"

namespace rivertow {

using namespace engine;

void SoundController::Reflect(FieldVisitor& v) {
    v.field("Pitch", Pitch)
        .field("TimeChangePitch", TimeChangePitch)
        .field("minKVolume", minKVolume)
        .field("maxKVolume", maxKVolume)
        .field("EngineSource", EngineSource)
        .field("CoollingSource", CoollingSource)
        .field("EngineBangSource", EngineBangSource)
        .field("ToggleSwitchSource", ToggleSwitchSource)
        .field("WinchOver", WinchOver)
        .field("WinchLong", WinchLong)
        .field("WinchShort", WinchShort)
        .field("TurboSource", TurboSource);
}

void SoundController::Awake() {
    SceneRegistry::Of(this).Register<SoundController>(this);
}

void SoundController::OnDestroy() {
    unbind();
}

// Mirrors the Add calls in Init and skips whatever is unbound or gone, so it can also run before
// the first binding.
void SoundController::unbind() {
    if (ShipController* s = _ship.get()) {
        s->onCoolingChange.Remove(this, &SoundController::ShipCoolingSystem);
        s->onBroken.Remove(this, &SoundController::ShipEngineBang);
        s->onTurboEnable.Remove(this, &SoundController::Turbo);
    }
    // The rope is remembered apart from the ship, so the handlers come off the rope they were
    // added to even if the ship now holds another.
    if (auto* rope = dynamic_cast<CableComponent*>(rope_.get())) {
        rope->onStatusChange.Remove(this, &SoundController::winchStatusChange);
        rope->onOverPower.Remove(this, &SoundController::winchOverPower);
    }
    if (auto* p = dynamic_cast<IShipControllerUIPanel*>(panel_.get()))
        if (Event<bool>* e = p->ThrottleButton()) e->Remove(this, &SoundController::onThrottle);
    if (auto* c = dynamic_cast<IGameplayCamera*>(camera_.get()))
        c->OrtoChanged().Remove(this, &SoundController::setKvolume);
    if (volumeBound_ && _data) _data->player.OnVolumeChange.Remove(this, &SoundController::SetVolume);
    volumeBound_ = false;
}

void SoundController::Init(DataManager* d, ShipController* s) {
    // Must run while _ship and _data still hold the previous objects; later the old handlers could
    // not be found, and a repeated Init would bind them twice.
    unbind();
    _data = d;
    _ship = s;
    if (!EngineSource) {
        GameObject* go = GameObject::Create("EngineSource", transform());
        AudioSource* a = go->AddComponent<AudioSource>();
        a->loop = true;
        a->playOnAwake = false;
        EngineSource = a;
    }
    if (AudioSource* e = EngineSource.get()) {
        if (DM_ship* rec = d ? d->getShip(-1) : nullptr) {
            e->set_clip(rec->engineSound);
            if (!e->clip()) Log::Warningf("SoundController: no engine clip \"{}\"", rec->engineSound);
        }
        e->pitch = Pitch.x;
        e->Play();
    }
    SceneRegistry& reg = SceneRegistry::Of(this);
    if (auto* p = reg.Find<IShipControllerUIPanel>()) {
        panel_ = dynamic_cast<Component*>(p);
        if (Event<bool>* e = p->ThrottleButton()) e->Add(this, &SoundController::onThrottle);
    }
    if (s) {
        s->onCoolingChange.Add(this, &SoundController::ShipCoolingSystem);
        s->onBroken.Add(this, &SoundController::ShipEngineBang);
        s->onTurboEnable.Add(this, &SoundController::Turbo);
        rope_ = s->Rope;
        if (auto* rope = dynamic_cast<CableComponent*>(rope_.get())) {
            rope->onStatusChange.Add(this, &SoundController::winchStatusChange);
            rope->onOverPower.Add(this, &SoundController::winchOverPower);
        }
    }
    if (d) {
        d->player.OnVolumeChange.Add(this, &SoundController::SetVolume);
        volumeBound_ = true;
    }
    // The engine was started above at the source's own volume; this sets the level and stops it
    // again if the player's volume is 0.
    SetVolume();
    // The sounds travel with the hull.
    PhysicsPoint* main = s ? s->getGeneralRB() : nullptr;
    Transform* hull = main && main->body ? main->body->transform() : nullptr;
    if (hull) {
        // Passing false keeps the local offset instead of the world position, so a source sits
        // relative to the hull as it did to its former parent.
        for (AudioSource* a : {EngineSource.get(), TurboSource.get(), CoollingSource.get(),
                               EngineBangSource.get(), WinchOver.get(), WinchLong.get(), WinchShort.get()})
            if (a) a->transform()->SetParent(hull, false);
    }
    if (auto* c = reg.Find<IGameplayCamera>()) {
        camera_ = dynamic_cast<Component*>(c);
        StartOrtoLimits = c->OrtoLimits();
        c->OrtoChanged().Add(this, &SoundController::setKvolume);
    }
    StartCoroutine(initLater());
}

// Waits in real time, so the delay also passes in a paused game. Until then ToogleSwitchPlay stays
// silent, so cooling events during set-up make no click.
Routine SoundController::initLater() {
    co_await WaitForSecondsRealtime(kInitDelay);
    isInit = true;
}

// No time scale event is bound here, so this polling is what silences the sources on pause and
// brings them back.
void SoundController::Update() {
    if (isInit) SetVolume();
}

// The clamp comes before the time scale, so a paused game still gives 0 despite the floor. With
// default limits, Volume 0.5 and VolumeDistK 0.3 give 0.15, while VolumeDistK 0.1 gives 0.05,
// lifted to 0.1.
float SoundController::EngineVolume() const {
    return Time::timeScale() * Mathf::Clamp(Volume * VolumeDistK, minKVolume, maxKVolume);
}

// The argument is ignored and exists so that the method fits OnVolumeChange; the value is read
// from the player data, or kept when there is none.
void SoundController::SetVolume(float) {
    Volume = _data ? _data->player.SoundVolume : Volume;
    const float v = EngineVolume();
    for (AudioSource* a : {EngineSource.get(), EngineBangSource.get(), WinchOver.get()})
        if (a) a->set_volume(v);
    for (AudioSource* a : {WinchLong.get(), WinchShort.get()})
        if (a) a->set_volume(v / 11);
    // At Volume 0 the clamp still yields minKVolume, so muting needs a real Stop. The engine
    // restarts here once the volume is back; the cooling sound waits for its next event.
    if (!soundOn()) {
        if (AudioSource* c = CoollingSource.get()) c->Stop();
        if (AudioSource* e = EngineSource.get()) e->Stop();
    } else if (AudioSource* e = EngineSource.get(); e && !e->isPlaying()) {
        e->Play();
    }
}

// The output limits are swapped, so the lower zoom limit gives maxKVolume. With limits 5 and 15
// and default volumes, a zoom of 10 gives 0.25.
void SoundController::setKvolume(float k) {
    VolumeDistK = Utils::remap(StartOrtoLimits.x, StartOrtoLimits.y, maxKVolume, minKVolume, k);
    SetVolume();
}

// Maps power 0..1 onto the pitch range: by default 0.5 gives 1.1. The running glide is stopped
// first, or two coroutines would write the same pitch.
void SoundController::SetPowerEngine(float p) {
    if (SmoothCor) StopCoroutine(SmoothCor);
    SmoothCor = {};
    SmoothCor = StartCoroutine(
        SmoothChange(EngineSource, TimeChangePitch, Utils::remap(0, 1, Pitch.x, Pitch.y, p), &SmoothCor));
}

// Starts from the current pitch, so a glide that replaces another continues without a jump. From
// 0.8 to 1.4 over 1 second, 0.25 seconds in gives 0.95. A t of 0 or less jumps to the target;
// muting ends the glide where it is.
Routine SoundController::SmoothChange(Ref<AudioSource> Source, float t, float target, Coroutine* handle) {
    if (Source) {
        const float start = Source->pitch;
        const double from = Time::time();
        while (soundOn() && Source) {
            const float fraction = t > 0 ? static_cast<float>(Time::time() - from) / t : 1.0f;
            Source->pitch = start + Mathf::Clamp01(fraction) * (target - start);
            if (fraction >= 1) break;
            co_await NextFrame();
        }
    }
    if (handle) *handle = {};
}

Routine SoundController::SmoothVolume(Ref<AudioSource> audioSource, float endValue, float time) {
    if (!audioSource) co_return;
    // Measured on the game clock from the start, so the glide ends once its time has passed
    // at any frame rate (and waits while the game is paused).
    const float start = audioSource->volume();
    const double from = Time::time();
    float elapsed = 0;
    while (time > 0 && elapsed < time && audioSource) {
        co_await NextFrame();
        if (!audioSource) co_return;
        elapsed = static_cast<float>(Time::time() - from);
        audioSource->set_volume(Mathf::Lerp(start, endValue, Mathf::Clamp01(elapsed / time)));
    }
    if (!audioSource) co_return;
    audioSource->set_volume(endValue);
    // A faded-out turbo is stopped, as at volume 0 it would go on playing unheard.
    if (endValue == 0 && audioSource.get() == TurboSource.get()) audioSource->Stop();
    TurboSmoothVolumeCor = {};
}

void SoundController::Turbo(bool isEnable) {
    AudioSource* t = TurboSource.get();
    if (!t) return;
    // Both glides are stopped before new ones start, so quick switching leaves one pair writing to
    // the source.
    if (TurboSmoothVolumeCor) StopCoroutine(TurboSmoothVolumeCor);
    if (TurboSmoothPitchCor) StopCoroutine(TurboSmoothPitchCor);
    TurboSmoothVolumeCor = TurboSmoothPitchCor = {};
    if (isEnable) {
        if (!soundOn()) return;
        t->Play();
        TurboSmoothPitchCor = StartCoroutine(SmoothChange(TurboSource, 0.5f, 1, &TurboSmoothPitchCor));
        TurboSmoothVolumeCor = StartCoroutine(SmoothVolume(TurboSource, Volume * VolumeDistK, 0.5f));
    } else {
        TurboSmoothPitchCor = StartCoroutine(SmoothChange(TurboSource, 0.5f, 0, &TurboSmoothPitchCor));
        TurboSmoothVolumeCor = StartCoroutine(SmoothVolume(TurboSource, 0, 0.5f));
    }
}

void SoundController::ToogleSwitchPlay() {
    if (!isInit) return;
    AudioSource* s = ToggleSwitchSource.get();
    if (!s) return;
    if (soundOn())
        s->Play();
    else
        s->Stop();
}

// The switch clicks on turning on and off alike; a hiss that is already playing is not restarted.
void SoundController::ShipCoolingSystem(bool act) {
    AudioSource* c = CoollingSource.get();
    if (soundOn()) {
        ToogleSwitchPlay();
        if (act) {
            if (c) {
                if (!c->isPlaying()) c->Play();
            } else {
                Utils::DebugLog("SoundController: CoollingSource не назначен");
            }
        }
    }
    if ((!act || !soundOn()) && c) c->Stop();
}

// A break-down lets the pitch sink to Pitch.x and stops the winch sounds. isPause follows act even
// when muted, and blocks the winch handlers until act comes as false.
void SoundController::ShipEngineBang(bool act) {
    if (soundOn() && act) {
        if (SmoothCor) StopCoroutine(SmoothCor);
        SmoothCor = {};
        SmoothCor = StartCoroutine(SmoothChange(EngineSource, TimeChangePitch, Pitch.x, &SmoothCor));
        for (AudioSource* a : {WinchOver.get(), WinchLong.get(), WinchShort.get()})
            if (a) a->Stop();
    }
    isPause = act;
}

// At most one of sh and lo is true, so reversing the winch swaps the sounds and another status
// stops both.
void SoundController::winchStatusChange(CableComponent::Status status) {
    if (isPause) return;
    AudioSource* shortS = WinchShort.get();
    AudioSource* longS = WinchLong.get();
    const bool sh = soundOn() && status == CableComponent::Status::LengthShorting;
    const bool lo = soundOn() && status == CableComponent::Status::LengthLonging;
    if (shortS) {
        if (sh && !shortS->isPlaying()) shortS->Play();
        if (!sh) shortS->Stop();
    }
    if (longS) {
        if (lo && !longS->isPlaying()) longS->Play();
        if (!lo) longS->Stop();
    }
}

void SoundController::winchOverPower(bool active) {
    if (isPause) return;
    AudioSource* w = WinchOver.get();
    if (soundOn() && active) {
        if (w) {
            if (!w->isPlaying()) w->Play();
        } else {
            Utils::DebugLog("SoundController: WinchOver не назначен");
        }
        return;
    }
    if (w) w->Stop();
}

REGISTER_COMPONENT(SoundController) {
    t.method("SetVolume", &SoundController::SetVolume)
        .method("SetPowerEngine", &SoundController::SetPowerEngine)
        .method("ToogleSwitchPlay", &SoundController::ToogleSwitchPlay);
}

}  // namespace rivertow
