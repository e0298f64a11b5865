/*
 * Feeds the water sprite's material from the wave hub and the ship, fades its colours, and keeps
 * the scale current on a sprite without a hub. WaterRender gets its hub and ship through registry
 * callbacks, and its Update does nothing until the hub's ready callback has run onLatch, which
 * reads the sprite's scale. Shadows, centre and wave height are sent divided by that scale and the
 * shader multiplies them back, so both sides must agree on _TrScale. WaterMaterialSetter works
 * separately, on the colours and depth values of its own sprite.
 */
#include "simulation/WaterRender.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <variant>

#include "core/records/DM_types.h"
#include "simulation/ShipController.h"
#include "simulation/ShipPhysic.h"
#include "simulation/WaterPhysic.h"
#include "simulation/WaterShader.h"
#include "simulation/WaveGenerator.h"

namespace rivertow {

namespace {
// The material's vector array `name`, or null.
const std::vector<engine::Vector4>* VectorsOf(const engine::Material& m, std::string_view name) {
    const engine::Material::Param* p = m.Find(name);
    // get_if also gives null when the parameter exists with another type, so callers treat that
    // case as missing.
    return p ? std::get_if<std::vector<engine::Vector4>>(p) : nullptr;
}
// Sets a vector array unless the material holds these very values already. The frame's other
// settings move the material's version in any case.
void SetVectors(engine::Material& m, std::string_view name, const engine::Vector4* v, std::size_t n) {
    const std::vector<engine::Vector4>* held = VectorsOf(m, name);
    // The size test comes first so that memcmp cannot read past a shorter array. The comparison is
    // by bytes: 0 and -0 differ, which merely costs another upload.
    if (held && held->size() == n && std::memcmp(held->data(), v, n * sizeof(engine::Vector4)) == 0) return;
    m.SetVectorArray(name, v, n);
}
}  // namespace

using engine::Vector4;

engine::Ref<WaterRender> WaterRender::instance;

void WaterRender::Reflect(engine::FieldVisitor& v) {
    v.field("_waterRenderer", _waterRenderer).field("SplashEnable", SplashEnable);
}

// The material is fetched before the two Ask calls because onLatch and onShip both need it for the
// parameters they send.
void WaterRender::Awake() {
    WaterShader::Register();
    instance = engine::Ref<WaterRender>(this);
    if (engine::SpriteRenderer* sr = _waterRenderer.get()) _waterMaterial = sr->material();
    engine::SceneRegistry::Of(this).Ask<WaveGenerator>(this, [this](WaveGenerator* w) {
        if (!w) return;
        _waveGenerator = engine::Ref<WaveGenerator>(w);
        // The callback holds a Ref and tests it, since the hub may become ready after this
        // component is gone.
        w->RenderReady([self = engine::Ref<WaterRender>(this)] {
            if (self) self->onLatch();
        });
    });
    engine::SceneRegistry::Of(this).Ask<ShipController>(this, [this](ShipController* s) { onShip(s); });
}

void WaterRender::OnDestroy() {
    // If another WaterRender has taken over the instance since, its registration must survive this
    // one's destruction.
    if (instance.get() == this) instance = nullptr;
}

void WaterRender::onLatch() {
    isInit = true;
    DebugLog("WaterRender: Init");
    if (engine::SpriteRenderer* sr = _waterRenderer.get()) {
        // Update and setStoppers use this stored scale rather than the sprite's current one.
        const engine::Vector3 s = sr->transform()->localScale();
        localScale = {s.x, s.y};
    }
    if (!_waterMaterial) return;
    _waterMaterial->SetVector("_randomSet", _randomsetParam);
    _waterMaterial->SetVector("_TrScale", Vector4(localScale.x, localScale.y, 0, 0));
    sendStaticWaves();
}

// Turns the four rows of _randomSet into one vector per sine, in the order heightAt reads them:
// shift, amplitude, phase factor, x factor. If the physics is not there yet it sends nothing, and
// Update tries again while the material's array is missing or empty.
void WaterRender::sendStaticWaves() {
    WaveGenerator* hub = _waveGenerator.get();
    WaterPhysic* phys = hub ? hub->waterPhysic.get() : nullptr;
    if (!phys || !_waterMaterial) return;
    const auto& r = phys->_randomSet;
    std::vector<Vector4> sines;
    // Stops at the shortest row, so rows of unequal length are never read past their end.
    for (std::size_t i = 0; i < r[0].size() && i < r[1].size() && i < r[2].size() && i < r[3].size(); ++i)
        sines.emplace_back(r[0][i], r[1][i], r[2][i], r[3][i]);
    _waterMaterial->SetVectorArray("_staticWaves", sines);
}

void WaterRender::onShip(ShipController* s) {
    if (!s) return;
    _shipController = engine::Ref<ShipController>(s);
    const Vector4 d = s->SplashScale;
    // A scale with a length below 0.00001 counts as unset. Nothing is sent then, and the shader
    // falls back to a scale of 1 by 1 if the material has no _SplashScale.
    if (d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w >= 1e-10f && _waterMaterial) {
        _waterMaterial->SetVector("_SplashScale", d);
        _waterMaterial->SetFloat("_SplashOffset", s->SplashOffset);
    }
}

void WaterRender::Update() {
    WaveGenerator* hub = _waveGenerator.get();
    if (!isInit || !hub || !_waterMaterial) return;
    engine::Material& m = *_waterMaterial;
    // A zero scale becomes 1, the same substitute the shader's read() uses, so dividing here and
    // multiplying there still cancel out.
    const float sx = localScale.x != 0 ? localScale.x : 1;
    const float sy = localScale.y != 0 ? localScale.y : 1;
    if (engine::SpriteRenderer* sr = _waterRenderer.get()) {
        engine::Transform* t = sr->transform();
        _newPosWaterRender = t->position();
        // The sprite follows the hub in x alone; its y stays, because the quad's top edge is the
        // still water line.
        _newPosWaterRender.x = hub->Center.x;
        t->set_position(_newPosWaterRender);
    }
    // The static part's sines are drawn when the weather builds them; they never change after.
    if (const auto* waves = VectorsOf(m, "_staticWaves"); !waves || waves->empty()) sendStaticWaves();

    for (std::size_t i = 0; i < 2 && i < hub->ShadowObjectInWater.size(); ++i) {
        ShadowObject* body = hub->ShadowObjectInWater[i].get();
        // An empty slot keeps its previous entry. The initial zeros draw nothing, since the shader
        // accepts a shadow only when z > x.
        if (!body) continue;
        const Vector4 s = body->getShadow();
        // With sx = 40, a shadow from -4 to 2 is sent as -0.1 to 0.05.
        _shadowParam[i] = Vector4(s.x / sx, s.y / sx, s.z / sx, s.w / sx);
    }
    SetVectors(m, "_Shadows", _shadowParam.data(), _shadowParam.size());

    if (ShipController* ship = _shipController.get()) {
        float v = 0;
        if (!ship->Bodys.empty() && ship->Bodys[0] && ship->Bodys[0]->body) {
            const ShipPhysic* phys = ship->shipPhysic.get();
            const float maxSpeed = phys && phys->maxSpeed != 0 ? phys->maxSpeed : 1;
            // Forward speed as a share of the maximum: 2 of 8 gives 0.25, and moving backwards
            // gives 0.
            v = std::clamp(ship->Bodys[0]->body->velocity().x / maxSpeed, 0.0f, 1.0f);
        }
        m.SetFloat("_splashEnable", v);
        // Written after the speed-based value so that it overrides it.
        if (SplashEnable) m.SetFloat("_splashEnable", 1);
    }

    for (std::size_t j = 0; j < 3; ++j) {
        const Vector4& w = hub->DynoWaves[j];
        // Makes x relative to the centre and turns the frequency into a half width: 0.05 becomes
        // 10. A zero frequency is sent as 0, which the shader skips. The last two of the five
        // entries stay zero.
        DynWave[j] = Vector4(w.x - hub->Center.x, w.y, w.z != 0 ? 0.5f / w.z : 0, 0);
    }
    SetVectors(m, "_DynoWave", DynWave.data(), DynWave.size());

    if (const Weather* w = hub->CurrentWeather()) {
        // Only the height is scaled: 0.2 at sy = 4 is sent as 0.05, while frequency and offset go
        // out unchanged.
        _weatherParam = {w->height / sy, w->frequency, w->waterOffSet};
        m.SetVector("_weather", Vector4(_weatherParam.x, _weatherParam.y, _weatherParam.z, 0));
    }
    m.SetVector("_offsetWeather", Vector4(hub->waterOffset.x, hub->waterOffset.y, 0, 0));
    m.SetVector("_GlobalPosition", Vector4(hub->Center.x / sx, hub->Center.y / sx, hub->Center.z / sx, 0));
}

// Call this after onLatch, because the conversion needs the sprite's real scale. Zones past the
// third are ignored, and pairs not given keep their earlier values.
void WaterRender::setStoppers(const std::vector<std::pair<float, float>>& zones) {
    const float sx = localScale.x != 0 ? localScale.x : 1;
    for (std::size_t a = 0; a < zones.size() && a < 3; ++a) {
        // Maps x to a fraction of the sprite's width, with 0 at its left edge: for sx = 40, x = 10
        // gives (10 + 20) / 40 = 0.75, and the shader gets 10 back from 0.75 * 40 - 20.
        _StopperZone[2 * a] = (zones[a].first + sx * 0.5f) / sx;
        _StopperZone[2 * a + 1] = (zones[a].second + sx * 0.5f) / sx;
        DebugLog("Stoppers: #" + std::to_string(a) + " " + std::to_string(_StopperZone[2 * a]));
    }
    if (_waterMaterial)
        _waterMaterial->SetFloatArray("_StopperZone", _StopperZone.data(), _StopperZone.size());
}

// ---- WaterMaterialSetter

void WaterMaterialSetter::Reflect(engine::FieldVisitor& v) {
    v.field("SR", SR).field("Time", Time);
}

void WaterMaterialSetter::setMaterial(const engine::Material& NewMat, bool momentum) {
    engine::SpriteRenderer* sr = SR.get();
    if (!sr) return;
    engine::MaterialPtr own = sr->material();
    if (momentum) {
        own->SetColor("_Color", NewMat.GetColor("_Color"));
        own->SetColor("_ColorDepth", NewMat.GetColor("_ColorDepth"));
        own->SetFloat("_OffsetDepth", NewMat.GetFloat("_OffsetDepth"));
        own->SetFloat("_HardnessDepth", NewMat.GetFloat("_HardnessDepth"));
        return;
    }
    // SmoothChange reads both ends of the fade from members at each step, so they are all filled
    // in before it starts, and NewMat need not outlive this call.
    colorNew = NewMat.GetColor("_Color");
    DepthColorNew = NewMat.GetColor("_ColorDepth");
    DepthOffsetNew = NewMat.GetFloat("_OffsetDepth");
    hardnessDepthNew = NewMat.GetFloat("_HardnessDepth");
    colorOrig = own->GetColor("_Color");
    DepthColorOrig = own->GetColor("_ColorDepth");
    DepthOffsetOrig = own->GetFloat("_OffsetDepth");
    hardnessDepthOrig = own->GetFloat("_HardnessDepth");
    // One fade at a time: the new one starts from where the running one got to.
    if (fade_) StopCoroutine(fade_);
    fade_ = StartCoroutine(SmoothChange());
}

// Here c counts down from Time and p is the share already elapsed: with Time = 10, 250 steps bring
// c to 7.5 and p to 0.25.
engine::Routine WaterMaterialSetter::SmoothChange() {
    float c = Time, p = 0;
    while (c > 0) {
        // Looked up anew on each pass, because the sprite may be destroyed during the wait.
        engine::SpriteRenderer* sr = SR.get();
        if (!sr) break;
        engine::MaterialPtr own = sr->material();
        const float k = std::clamp(p, 0.0f, 1.0f);
        own->SetColor("_Color", engine::Color::Lerp(colorOrig, colorNew, k));
        own->SetColor("_ColorDepth", engine::Color::Lerp(DepthColorOrig, DepthColorNew, k));
        own->SetFloat("_OffsetDepth", DepthOffsetOrig + (DepthOffsetNew - DepthOffsetOrig) * k);
        own->SetFloat("_HardnessDepth", hardnessDepthOrig + (hardnessDepthNew - hardnessDepthOrig) * k);
        c -= 0.01f;
        p = Time != 0 ? (Time - c) / Time : 1;
        co_await engine::WaitForSeconds(0.01f);
    }
    // Reached after a break as well, so that fading() turns false either way.
    fade_ = {};
}

// ---- WaterEmptyController

void WaterEmptyController::Reflect(engine::FieldVisitor& v) {
    v.field("_waterRenderer", _waterRenderer);
}

void WaterEmptyController::Awake() {
    // Registering twice is harmless, so this component and WaterRender may wake in either order.
    WaterShader::Register();
    if (engine::SpriteRenderer* sr = _waterRenderer.get()) _waterMaterial = sr->material();
}

void WaterEmptyController::Update() {
    engine::SpriteRenderer* sr = _waterRenderer.get();
    if (!sr || !_waterMaterial) return;
    // Read every frame, so changes of the sprite's scale at run time reach the shader.
    const engine::Vector3 s = sr->transform()->localScale();
    _waterMaterial->SetVector("_TrScale", Vector4(s.x, s.y, s.z, 0));
}

REGISTER_COMPONENT(WaterRender) {}
REGISTER_COMPONENT(WaterMaterialSetter) {}
REGISTER_COMPONENT(WaterEmptyController) {}

}  // namespace rivertow
