/*
 * Turns camera movement and zoom into one delta per frame that drives a region's layers and
 * balloons. Init stores the target and cameras, then prepares the fog copy and the child layers
 * once the DataManager arrives; until that sets isInit, LateUpdate does nothing. ResetTracking
 * sets a new starting point for the delta. The fog shader and the scenery's random stream are
 * shared by all backgrounds.
 */
#include "voyage/Parallax.h"

#include <algorithm>
#include <string>

#include "core/DataManager.h"
#include "simulation/WeatherEffects.h"
#include "voyage/BalloonParallax.h"
#include "voyage/ParallaxLayer.h"

namespace rivertow {

using namespace engine;

namespace FogShader {

float Amount(const Material& m) {
    const float far = m.GetFloat("_FogMax");
    const float near = m.GetFloat("_FogNear");
    // Avoids dividing by zero or a negative distance: any positive near then means full fog.
    // Otherwise a near of 50 gives 0.25 at a far of 200 and 0.5 at 100.
    if (!(far > 0)) return near > 0 ? 1.0f : 0.0f;
    return Mathf::Clamp01(near / far);
}

void Register() {
    static bool done = false;
    // Each background calls this from Awake, but the shader needs registering only once.
    if (done) return;
    done = true;
    Shaders::Register(kName, [](DrawItem& item, const Material& m) {
        const float f = Amount(m);
        Color tint = Color::Lerp(Color::white(), m.GetColor("_FogColor").withAlpha(1), f);
        // Fog changes colour only and leaves the sprite's transparency alone. _Color is multiplied
        // in afterwards, so its alpha can still fade the sprite, while one with zero alpha is
        // ignored.
        tint.a = 1;
        if (const Color c = m.GetColor("_Color"); c.a > 0) tint = tint * c;
        for (auto& v : item.vertices) v.color = v.color * tint;
        item.color = item.color * tint;
    });
}

}  // namespace FogShader

// ---- SceneryRandom ----

namespace {
engine::Random::State& sceneryStream() {
    // One stream for every SceneryRandom, created on first use from a fixed seed.
    static engine::Random::State s = engine::Random::StateFor(0x5ce7e41);
    return s;
}
}  // namespace

SceneryRandom::SceneryRandom() : scope_(sceneryStream()) {}

SceneryRandom::~SceneryRandom() = default;

// ---- Parallax ----

void Parallax::Reflect(FieldVisitor& v) {
    v.field("Music", Music)
        .field("Region", type)  // "type" names the component in scene data
        .field("skybox", skybox)
        .field("WaterMaterial", WaterMaterial)
        .field("Fog", Fog)
        .field("Effect", Effect);
}

void Parallax::Awake() {
    FogShader::Register();
}

Vector3 Parallax::Center() const {
    return _target ? _target->position() : Vector3{};
}

void Parallax::Init(Transform* Target, CameraBrain* cam, VirtualCamera* vcam) {
    _target = Target;
    CCam = cam;
    VCam = vcam;
    Ref<Parallax> self(this);
    DataManager::getInstance([self](DataManager* d) {
        Parallax* p = self.get();
        // A repeated Init swaps the target and cameras above, but does not copy the fog or collect
        // the layers again.
        if (!p || p->isInit) return;
        p->_dataManager = d;
        // A private copy, so fog changes made here do not reach the material set in the scene.
        p->_fog = p->Fog ? Material::Copy(*p->Fog) : nullptr;
        for (int i = 0; i < p->transform()->childCount(); ++i) {
            GameObject* child = p->transform()->GetChild(i)->gameObject();
            auto* layer = child->GetComponent<ParallaxLayer>();
            if (!layer) continue;
            // Layers with "bottom" in their name get no fog. The match is case-sensitive, and only
            // direct children are looked at.
            const bool bottom = child->name().find("bottom") != std::string::npos;
            layer->Init(p, bottom ? nullptr : p->_fog);
            p->_parallaxLayers.emplace_back(layer);
        }
        p->_oldOrtoSize = p->VCam ? p->VCam->lens.orthographicSize : 0;
        p->transposer = p->VCam ? p->VCam->GetFramingTransposer() : nullptr;
        p->isInit = true;
    });
}

void Parallax::ResetTracking() {
    _oldPosition = Center();
    if (VCam) _oldOrtoSize = VCam->lens.orthographicSize;
    delta = {};
}

void Parallax::LateUpdate() {
    if (!isInit) return;
    // Must come before the lens and the target are read, or the layers would trail the camera by a
    // frame.
    if (CCam) CCam->ManualUpdate();
    const float size = VCam ? VCam->lens.orthographicSize : _oldOrtoSize;
    _verticalView = (size - _oldOrtoSize) * (VCam ? VCam->lensAspect() : 1.0f);
    _oldOrtoSize = size;
    const Vector3 c = Center();
    delta.x = c.x - _oldPosition.x;
    // Only zoom feeds the vertical part here: a size going from 5 to 6 at aspect 1.5 gives a
    // _verticalView of 1.5 and adds 0.75. The target's own vertical movement is not used.
    delta.y += _verticalView * 0.5f;
    _oldPosition = c;
    for (auto& layer : _parallaxLayers)
        if (layer) layer->UpdateItem();
    if (m_Ballons) m_Ballons->UpdateBalloons(delta);
    // Cleared only after layers and balloons have been updated, so that no movement is counted
    // twice.
    delta = {};
}

// ---- SkyboxSetter ----

void SkyboxSetter::Reflect(FieldVisitor& v) {
    v.field("skybox", skybox);
}

void SkyboxSetter::Awake() {
    if (!skybox) skybox = GetComponent<Skybox>();
}

void SkyboxSetter::set_Parallax(Parallax* p) {
    currentParallax = p;
    // Looked up here as well, since this can be called before Awake has run.
    if (!skybox) skybox = GetComponent<Skybox>();
    // A null background, or one without a sky, leaves the current sky in place.
    if (p && skybox && p->skybox) skybox->material = p->skybox;
}

REGISTER_COMPONENT(Parallax) {}
REGISTER_COMPONENT(SkyboxSetter) {}

}  // namespace rivertow
