/*
 * Copies region templates under this object once the route data arrives, then shows one copy at a
 * time. Start asks for the data, Build fills _parallaxes and opens the first region, and later
 * changes go through NextStage to SetNewParallax. The weather calls and FixedUpdate act on
 * whatever Current returns and do nothing while it is null. Both fog tweens write the same
 * material value, so each weather call kills the pair before starting its own.
 */
#include "voyage/ParallaxController.h"

#include "core/DataManager.h"
#include "core/SceneConteiner.h"
#include "core/Utils.h"
#include "platform/tween/Tweens.h"
#include "simulation/WaterRender.h"
#include "simulation/WeatherEffects.h"
#include "ui/MusicPlayer.h"
#include "voyage/BalloonParallax.h"
#include "voyage/Parallax.h"

namespace rivertow {

using namespace engine;

void ParallaxController::Reflect(FieldVisitor& v) {
    v.field("CameraBrain", CameraBrain)
        .field("VirtualCamera", VirtualCamera)
        .field("Target", Target)
        .field("Parallaxes", Parallaxes)
        .field("skyboxSetter", skyboxSetter)
        .field("waterMaterialSetter", waterMaterialSetter)
        .field("m_Ballons", m_Ballons);
}

void ParallaxController::Awake() {
    FogShader::Register();
    SceneRegistry::Of(this).Register<IParallax>(this);
}

void ParallaxController::Start() {
    // Asked once the scene is awake: the balloon spawner below starts routines when the
    // backgrounds are built.
    Ref<ParallaxController> self(this);
    DataManager::getInstance(
        [self](DataManager* d) {
            // The answer may come later, so the callback holds a Ref and tests it before touching
            // the controller.
            if (self) self->Build(d);
        },
        true);
}

void ParallaxController::OnDestroy() {
    // The tweens hold the fog material themselves, so they must be killed here to stop writing
    // _FogMax.
    StartEffectTween.Kill();
    StopEffectTween.Kill();
}

Parallax* ParallaxController::Current() const {
    if (_currentIndex < 0 || _currentIndex >= static_cast<int>(_parallaxes.size())) return nullptr;
    return _parallaxes[_currentIndex].get();
}

int ParallaxController::indexOf(region_type type) const {
    for (int i = 0; i < static_cast<int>(_parallaxes.size()); ++i)
        if (_parallaxes[i] && _parallaxes[i]->type == type) return i;
    return -1;
}

bool ParallaxController::isParallaxExists(region_type type) const {
    return indexOf(type) >= 0;
}

void ParallaxController::Build(DataManager* data) {
    // Does nothing once a background exists, so a repeated call cannot duplicate the copies.
    if (!data || !_parallaxes.empty()) return;
    _data = data;
    SceneryRandom scenery;
    const auto& parts = data->player.Track.Parts;
    for (const auto& part : parts) {
        for (const auto& templ : Parallaxes) {
            Parallax* t = templ ? templ->GetComponent<Parallax>() : nullptr;
            if (!t) {
                Log::Warning("paralax: is null prefab script");
                continue;
            }
            // Copies are appended inside this loop, so the check also sees those just made. With
            // templates for both, route types A, A, B give two backgrounds, A at index 0 and B at
            // 1; a second template for A is passed over.
            if (t->type != part.RegionType || isParallaxExists(part.RegionType)) continue;
            // Under this object, so the copy belongs to the voyage's scene even while the
            // scene is still loading beside the previous one.
            GameObject* copy = Engine::Get().Instantiate(templ.get(), transform());
            Parallax* p = copy ? copy->GetComponent<Parallax>() : nullptr;
            if (!p) continue;
            copy->SetActive(false);
            if (p->Effect) {
                p->Effect->Init();
                p->Effect->SmoothStop();
            }
            _parallaxes.emplace_back(p);
            p->Init(Target.get(), CameraBrain.get(), VirtualCamera.get());
        }
    }
    if (parts.empty()) {
        Log::Warning("ParallaxController: the route has no parts; no background is shown");
        return;
    }
    setParallax(parts.front().RegionType);
    Parallax* cur = Current();
    // Without a template for the first region the index is still -1, and copies made for later
    // regions stay hidden until NextStage selects one.
    if (!cur) {
        Log::Warningf("ParallaxController: no background template for the first region ({}); none is shown",
                      static_cast<int>(parts.front().RegionType));
        return;
    }
    playMusic(cur);
    cur->gameObject()->SetActive(true);
    cur->ResetTracking();
    if (skyboxSetter) skyboxSetter->set_Parallax(cur);
    if (waterMaterialSetter && cur->WaterMaterial)
        waterMaterialSetter->setMaterial(*cur->WaterMaterial, true);
}

// An absent type gives index -1, which no i equals, so every background is hidden while the index
// and the balloons stay as they were. The balloons need _data here, which is why Build stores it
// first.
void ParallaxController::setParallax(region_type type) {
    const int index = indexOf(type);
    for (int i = 0; i < static_cast<int>(_parallaxes.size()); ++i)
        if (_parallaxes[i]) _parallaxes[i]->gameObject()->SetActive(i == index);
    if (index < 0) return;
    if (m_Ballons) m_Ballons->Init(_data.get(), _parallaxes[index].get());
    _currentIndex = index;
}

void ParallaxController::playMusic(const Parallax* p) {
    MusicPlayer* music = MusicPlayer::inctance();
    if (music && p && p->Music) music->PlayMusic(p->Music, false);
}

void ParallaxController::NextStage(region_type type) {
    const int index = indexOf(type);
    // Unlike setParallax, an unknown region returns before anything is hidden, so the present
    // background stays on.
    if (index < 0) return;
    for (auto& p : _parallaxes)
        if (p) p->gameObject()->SetActive(false);
    _currentIndex = index;
    _parallaxes[index]->gameObject()->SetActive(true);
    SetNewParallax(_parallaxes[index].get());
}

void ParallaxController::SetNewParallax(Parallax* p) {
    if (!p) return;
    if (m_Ballons) m_Ballons->SetParallax(p);
    playMusic(p);
    // Takes the target's x, keeps the background's height and puts z at 0. ResetTracking follows,
    // so it runs with the background already in place.
    if (Target) {
        const Vector3 at = p->transform()->position();
        p->transform()->set_position({Target->position().x, at.y, 0});
    }
    p->ResetTracking();
    if (skyboxSetter) skyboxSetter->set_Parallax(p);
    if (waterMaterialSetter && p->WaterMaterial) waterMaterialSetter->setMaterial(*p->WaterMaterial, false);
}

void ParallaxController::StartEffect() {
    Utils::DebugLog("WeatherEffect: Start...");
    Parallax* p = Current();
    if (!p || !p->Effect) return;
    StartEffectTween.Kill();
    StopEffectTween.Kill();
    WeatherEffects* fx = p->Effect.get();
    Ref<WeatherEffects> effect(fx);
    // The effect trails the fog: with TimeFade 10 it starts after 2, while the fog takes the full
    // 10.
    Tweens::DelayedCall(fx->TimeFade / 5, [effect] {
        if (effect) effect->SmoothStart();
    });
    if (p->_fog) {
        MaterialPtr fog = p->_fog;
        // The getter reads the material's present _FogMax, so a fade that interrupts the opposite
        // one goes on from the value reached.
        StartEffectTween =
            Tweens::To([fog] { return fog->GetFloat("_FogMax"); },
                       [fog](float v) { fog->SetFloat("_FogMax", v); }, fx->FogEnd, fx->TimeFade);
    }
}

void ParallaxController::StopEffect() {
    Utils::DebugLog("WeatherEffect: Stop...");
    Parallax* p = Current();
    if (!p || !p->Effect) return;
    StartEffectTween.Kill();
    StopEffectTween.Kill();
    WeatherEffects* fx = p->Effect.get();
    fx->SmoothStop();
    // The fades overwrite the value in _fog, so the resting level to return to is read from Fog
    // instead.
    if (p->_fog && p->Fog) {
        MaterialPtr fog = p->_fog;
        StopEffectTween = Tweens::To([fog] { return fog->GetFloat("_FogMax"); },
                                     [fog](float v) { fog->SetFloat("_FogMax", v); },
                                     p->Fog->GetFloat("_FogMax"), fx->TimeFade);
    }
}

void ParallaxController::FixedUpdate() {
    Parallax* p = Current();
    if (!p || !p->Effect || !CameraBrain) return;
    Transform* fx = p->Effect->transform();
    const Vector3 at = fx->position();
    // Only x follows the camera; the effect keeps its own height.
    fx->set_position({CameraBrain->transform()->position().x, at.y, 0});
}

REGISTER_COMPONENT(ParallaxController) {
    t.method("StartEffect", &ParallaxController::StartEffect)
        .method("StopEffect", &ParallaxController::StopEffect);
}

}  // namespace rivertow
