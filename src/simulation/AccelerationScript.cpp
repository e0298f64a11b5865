/*
 * Gives the tug a speed boost when the player releases the turbo at the right charge near a wave.
 * Update opens one check per approaching wave, places the target bands and subscribes to the turbo
 * event; TurboChangeStatus compares the charge with the bands and starts Acceleration. The boost
 * raises the ship's coefficient, speed cap and trails, then its sequence restores them and starts
 * a short braking of the barge, which FixedUpdate carries out. Damage to ship or cargo cancels the
 * chance for the current wave. During the tutorial a press of the turbo is enough.
 */
#include "simulation/AccelerationScript.h"

#include "core/DataManager.h"
#include "core/Utils.h"
#include "core/Vibra.h"
#include "platform/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "simulation/CableComponent.h"
#include "simulation/ShipController.h"
#include "simulation/ShipPhysic.h"
#include "simulation/ShipUI.h"
#include "simulation/SimulationInterfaces.h"
#include "simulation/WaveGenerator.h"

namespace rivertow {

using namespace engine;

namespace {
// The bands: a green one of this half width around the centre, a yellow one of twice that
// width on either side.
constexpr float kHalfGreen = 0.041667f;
// Also the grid step for the band centres in SetZones; twelve steps span about 1.
constexpr float kYellow = 0.083334f;
// The grid position for a draw of 10: 10 * 0.083334 + 0.041667 = 0.875007. The upper yellow band
// then ends at about 1.
constexpr float kTutorialCenter = 0.875007f;
// Waves this far behind the tug end its wave check.
constexpr float kPassedWave = -5;

// Calls a method that scene data binds on a component of a type this area does not know.
void CallBound(Component* c, const char* method, const CallArg& arg = {}) {
    // A null component is skipped silently, while a missing method is logged, because it points to
    // a mismatch between scene data and code.
    if (!c) return;
    const ComponentTypeInfo* info = ComponentRegistry::Get().FindFor(c);
    const MethodInvoker* inv = info ? info->FindMethod(method) : nullptr;
    if (!inv) {
        Log::Warningf("AccelerationScript: {} has no method {}", c->typeName(), method);
        return;
    }
    (*inv)(c, arg);
}

// Duration and lifetime of a particle system's next run.
void SetRun(ParticleSystem* ps, float seconds) {
    if (!ps) return;
    ps->main.duration = seconds;
    ps->main.startLifetime = seconds;
}
}  // namespace

std::string_view AccelerationScript::ZoneName(Zone z) {
    switch (z) {
        case Zone::Green:
            return "Green";
        case Zone::Yelloy:
            return "Yelloy";
        case Zone::none:
            break;
    }
    return "none";
}

void AccelerationScript::Reflect(FieldVisitor& v) {
    v.field("m_FlagEffect", m_FlagEffect)
        .field("FlagE", FlagE)
        .field("FlagS", FlagS)
        .field("FlagC", FlagC)
        .field("m_WindTrail", m_WindTrail)
        .field("m_EffectStart", m_EffectStart)
        .field("m_EffectStartWind", m_EffectStartWind)
        .field("m_AudioStart", m_AudioStart)
        .field("m_EffectWind", m_EffectWind)
        .field("m_TextCanvas", m_TextCanvas)
        .field("m_Text", m_Text)
        .field("m_DistanceToWaveActivate", m_DistanceToWaveActivate);
}

// The reference tracks whether the panel is alive, which the plain interface pointer cannot do.
// The cast is repeated only when the life token changes, so the cached pointer is used only for
// the object it came from.
IShipControllerUIPanel* AccelerationScript::panel() const {
    Component* c = ShipController_UI.get();
    if (!c) return nullptr;
    if (ShipController_UI.lifeToken() != panelLife_) {
        panelLife_ = ShipController_UI.lifeToken();
        panel_ = dynamic_cast<IShipControllerUIPanel*>(c);
    }
    return panel_;
}

// The panel is requested first and the player data inside its answer, so isTutorial is set only
// once both have arrived.
void AccelerationScript::Awake() {
    m_Ship = GetComponent<ShipController>();
    m_ShipUI = GetComponent<ShipUI>();
    SceneRegistry::Of(this).Ask<IShipControllerUIPanel>(this, [this](IShipControllerUIPanel* ui) {
        ShipController_UI = dynamic_cast<Component*>(ui);
        DataManager::getInstance([this](DataManager* d) {
            if (!d) return;
            _data = d;
            isTutorial = d->Tutorial.isTutorial();
            if (isTutorial) SetZones(true);
            if (IShipControllerUIPanel* p = panel()) p->SetBustScript(this);
        });
    });
    if (ShipController* s = m_Ship.get()) s->onInit.Add(this, &AccelerationScript::Init);
}

void AccelerationScript::OnDestroy() {
    // The sequence ends with a callback that uses this component, so it is stopped before anything
    // else is taken apart.
    m_Sequence.Kill();
    unsubscribeTurbo();
    if (ShipController* s = m_Ship.get()) {
        s->onInit.Remove(this, &AccelerationScript::Init);
        s->OnDamaged.Remove(this, &AccelerationScript::ShipDamaged);
    }
    if (m_Platform && platformObject_)
        if (Event<>* e = m_Platform->PlatformCargoDamage())
            e->Remove(this, &AccelerationScript::CargoDamaged);
}

// May run again for the same ship. Each handler is removed before it is added, and the old
// platform is released before its pointer is replaced, so one damage report never calls a handler
// twice.
void AccelerationScript::Init() {
    ShipController* s = m_Ship.get();
    if (!s) return;
    if (m_Platform && platformObject_)
        if (Event<>* e = m_Platform->PlatformCargoDamage())
            e->Remove(this, &AccelerationScript::CargoDamaged);
    m_Platform = s->_platformObject ? s->_platform : nullptr;
    platformObject_ = s->_platformObject;
    s->OnDamaged.Remove(this, &AccelerationScript::ShipDamaged);
    s->OnDamaged.Add(this, &AccelerationScript::ShipDamaged);
    if (m_Platform)
        if (Event<>* e = m_Platform->PlatformCargoDamage()) e->Add(this, &AccelerationScript::CargoDamaged);
    // Kept as the normal cap, from which SetEffectState derives the boosted one and to which it
    // returns. Init must therefore run while no boost is active, or the doubled cap becomes the
    // normal one.
    if (ShipPhysic* p = s->shipPhysic.get()) m_MaxSpeed = p->maxSpeed;
    if (GameObject* c = m_TextCanvas.get()) c->SetActive(true);
    SetFlagsEffects();
}

void AccelerationScript::SetFlagsEffects() {
    if (GameObject* f = m_FlagEffect.get()) f->SetActive(false);
    // Rebuilt from nothing on each Init, otherwise the trails would be listed twice.
    m_Trails.clear();
    ShipController* s = m_Ship.get();
    GameObject* flags[3] = {FlagE.get(), FlagS.get(), FlagC.get()};
    GameObject* meshes[3] = {s ? s->MeshFlagE.get() : nullptr, s ? s->MeshFlagS.get() : nullptr,
                             s ? s->MeshFlagC.get() : nullptr};
    for (int i = 0; i < 3; ++i)
        if (TrailRenderer* t = GetFlagTrail(flags[i], meshes[i])) m_Trails.emplace_back(t);
    for (const auto& w : m_WindTrail)
        if (w) m_Trails.push_back(w);
}

// Shows the effect flag only if the matching flag on the ship is shown, and tints its trail with
// the mean of the material's two colours: red values 0.8 and 0.2 give 0.5. The trail is returned
// even when the flag is hidden.
TrailRenderer* AccelerationScript::GetFlagTrail(GameObject* effectObj, GameObject* shipFlag) {
    if (!effectObj) return nullptr;
    effectObj->SetActive(shipFlag && shipFlag->activeSelf());
    TrailRenderer* trail = effectObj->GetComponent<TrailRenderer>();
    if (!trail || !shipFlag) return trail;
    if (auto* r = shipFlag->GetComponent<BaseRenderer>(); r && r->sharedMaterial()) {
        const Color a = r->sharedMaterial()->GetColor("_MainColor");
        const Color b = r->sharedMaterial()->GetColor("_ShadowColor");
        const Color mean((a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2, (a.a + b.a) / 2);
        trail->startColor = trail->endColor = mean;
    }
    return trail;
}

float AccelerationScript::waveDistance() const {
    ShipController* s = m_Ship.get();
    WaveGenerator* w = s ? s->Water.get() : nullptr;
    // Without water the distance reads as a wave far behind, which fails both the opening test in
    // Update and the release test in TurboChangeStatus.
    return w ? w->distanceToWaveAbsolute : -9999.0f;
}

void AccelerationScript::subscribeTurbo() {
    ShipController* s = m_Ship.get();
    if (!s) return;
    // Clearing first leaves exactly one of the two handlers attached, chosen by the tutorial state
    // at this moment.
    unsubscribeTurbo();
    if (isTutorial || isNeededSlide) {
        s->onTurboEnable.Add(this, &AccelerationScript::TutorialAcceleration);
        turboTutorial_ = true;
    } else {
        s->onTurboEnable.Add(this, &AccelerationScript::TurboChangeStatus);
        turboNormal_ = true;
    }
}

void AccelerationScript::unsubscribeTurbo() {
    ShipController* s = m_Ship.get();
    if (!s) return;
    // The flags record which handler was added, so the right one is removed even if the tutorial
    // state has changed since.
    if (turboNormal_) s->onTurboEnable.Remove(this, &AccelerationScript::TurboChangeStatus);
    if (turboTutorial_) s->onTurboEnable.Remove(this, &AccelerationScript::TutorialAcceleration);
    turboNormal_ = turboTutorial_ = false;
}

void AccelerationScript::Update() {
    ShipController* s = m_Ship.get();
    if (!s || !s->Water) return;
    // In the tutorial no wave is checked until the slide has been asked for.
    if (isTutorial && !isNeededSlide) return;
    const float d = waveDistance();
    if (d > 0 && d < m_DistanceToWaveActivate && !m_IsCheckWave) {
        // Outside the engine's working range the check waits, and is tried again next frame.
        if (s->minTemp <= s->Temperature() && s->Temperature() < s->maxTemp) {
            m_IsCheckWave = true;
            // Damage counts against one wave only, so the marks left by the previous one are
            // cleared here.
            m_IsShipDamage = m_IsCargoDamage = false;
            SetZones(false);
            subscribeTurbo();
        }
    }
    // Between 0 and the passed limit neither branch acts: at a distance of -3 an open check stays
    // open and a release still counts.
    if (d < kPassedWave && m_IsCheckWave) {
        SetZones(true);
        m_IsCheckWave = false;
        unsubscribeTurbo();
    }
}

void AccelerationScript::SetZones(bool isHide) {
    m_CurrentZones = {};
    float c = -1;
    if (!isHide) {
        // A draw of 4 gives the centre 4 * 0.083334 + 0.041667 = 0.375003. Green then runs from
        // 0.333336 to 0.41667, and the yellow bands reach out to 0.250002 and 0.500004.
        c = isTutorial ? kTutorialCenter : static_cast<float>(Random::Range(1, 11)) * kYellow + kHalfGreen;
        const Vector2 green{c - kHalfGreen, c + kHalfGreen};
        m_CurrentZones[1] = green;
        m_CurrentZones[0] = {green.x - kYellow, green.x};
        m_CurrentZones[2] = {green.y, green.y + kYellow};
    }
    // A centre of -1 means that no bands are set; GetZone tests this before it looks at the
    // ranges.
    zoneCenter_ = c;
    if (IShipControllerUIPanel* p = panel()) p->SetWaveZones(c);
}

AccelerationScript::Zone AccelerationScript::GetZone(float x) const {
    if (zoneCenter_ < 0) return Zone::none;
    const Vector2 green = m_CurrentZones[1];
    if (x > green.x && x < green.y) return Zone::Green;
    // Tests the whole span from the lower yellow edge to the upper one. Green has already been
    // ruled out, except for its exact edges, which therefore count as yellow.
    if (x > m_CurrentZones[0].x && x < m_CurrentZones[2].y) return Zone::Yelloy;
    return Zone::none;
}

// Scores a release, so calls with isActive true are ignored. Any failed condition returns without
// changing the bands.
void AccelerationScript::TurboChangeStatus(bool isActive) {
    ShipController* s = m_Ship.get();
    if (!s || isActive || !m_IsCheckWave) return;
    if (waveDistance() <= kPassedWave) return;
    const float maxSpeed = s->shipPhysic ? s->shipPhysic->maxSpeed : 0.0f;
    // The tug has to move at more than 35% of its current cap: with a cap of 10, a speed of 3.5 is
    // still too slow and 3.6 passes.
    if (!(s->currentSpeed > 0.35f * maxSpeed)) return;
    if (m_IsShipDamage || m_IsCargoDamage) return;
    const Zone zone = GetZone(s->TurboCount);
    // A miss leaves the bands in place, so the player can try again until the wave has passed.
    if (zone == Zone::none) return;
    const bool perfect = zone == Zone::Green;
    s->SetWaveBust(perfect);
    if (Component* t = m_Text.get()) CallBound(t, "AnimateText", CallArg(perfect));
    Acceleration(perfect);
    Utils::DebugLog(std::string("Acceleration: zone ") + std::string(ZoneName(zone)));
    if (ShipUI* ui = m_ShipUI.get()) ui->SetTurbo(false);
    // Hiding the bands makes GetZone answer none, which limits each wave to one boost although the
    // check itself stays open.
    SetZones(true);
}

void AccelerationScript::TutorialAcceleration(bool isActive) {
    ShipController* s = m_Ship.get();
    if (!s || !isActive) return;
    // Both flags are cleared, so from the next wave on subscribeTurbo attaches the normal handler
    // with random bands.
    isTutorial = isNeededSlide = false;
    s->SetWaveBust(true);
    if (Component* t = m_Text.get()) CallBound(t, "AnimateText", CallArg(true));
    Acceleration(true);
    unsubscribeTurbo();
}

// Takes away the bands for this wave; the mark stays until Update opens the next check. A boost
// already running is not stopped.
void AccelerationScript::ShipDamaged() {
    m_IsShipDamage = true;
    SetZones(true);
}

void AccelerationScript::CargoDamaged() {
    m_IsCargoDamage = true;
    SetZones(true);
}

// A perfect boost rises to 6 in 0.05 s, holds for 1.8 s, falls back to 1 in 1.5 s and waits 0.2 s,
// 3.55 s in all. The weaker one peaks at 3 and takes 0.05 + 0.5 + 0.5 + 0.2 = 1.25 s.
void AccelerationScript::Acceleration(bool IsPerfect) {
    ShipController* s = m_Ship.get();
    if (!s) return;
    const float peak = IsPerfect ? 6.0f : 3.0f;
    // Must be set before SetEffectState, which takes the length of the trail animation from it.
    m_TimeEffectStart = IsPerfect ? 1.8f : 0.5f;
    const float fall = IsPerfect ? 1.5f : 0.5f;
    const float wind = IsPerfect ? 2.4f : 1.4f;
    SetEffectState(true);
    // An earlier boost may still be running; left alive, its last callback would switch off the
    // effects of this one.
    m_Sequence.Kill();
    SetRun(m_EffectStart.get(), m_TimeEffectStart);
    SetRun(m_EffectStartWind.get(), m_TimeEffectStart);
    for (const auto& w : m_EffectWind) SetRun(w.get(), wind);
    if (AudioSource* a = m_AudioStart.get()) {
        a->pitch = IsPerfect ? 1.0f : 1.3f;
        a->set_volume(IsPerfect ? 1.0f : 0.6f);
        a->Play();
    }
    if (ParticleSystem* p = m_EffectStart.get()) p->Play();
    if (!m_EffectWind.empty() && m_EffectWind.front()) m_EffectWind.front()->Play();

    Ref<ShipController> ship = s;
    // Builds a tween of the ship's coefficient. The getter and setter check the reference on each
    // call, so a destroyed ship reads as 1 and is not written to.
    auto coef = [ship, this](float to, float t) {
        return Tweens::To([ship] { return ship ? ship->AccelerationCoef : 1.0f; },
                          [ship](float v) {
                              if (ship) ship->AccelerationCoef = v;
                          },
                          to, t)
            ->SetTarget(ship.get())
            .SetLink(this);
    };
    Tween rise = coef(peak, 0.05f);
    // The pulse repeats on each update of the 0.05 s rise and stops when the hold begins.
    rise.OnUpdate([] { Vibra::OneShot(Vibra::Type::Select, 0); });
    m_Sequence = Tweens::Sequence();
    m_Sequence.Append(rise)
        .AppendInterval(m_TimeEffectStart)
        .Append(coef(1.0f, fall))
        .AppendInterval(0.2f)
        .AppendCallback([this] { SetEffectState(false); });
    m_Sequence.SetLink(this);
}

void AccelerationScript::SetEffectState(bool isActivate) {
    ShipController* s = m_Ship.get();
    ShipPhysic* phys = s ? s->shipPhysic.get() : nullptr;
    auto* rope = s ? dynamic_cast<CableComponent*>(s->Rope.get()) : nullptr;
    // The trails change over half the hold time: 0.9 s for a perfect boost, 0.25 s for the other.
    const float half = m_TimeEffectStart * 0.5f;
    if (isActivate) {
        if (GameObject* f = m_FlagEffect.get()) f->SetActive(true);
        // Computed from the saved normal cap and not from the current one, so overlapping boosts
        // do not double it again.
        if (phys) phys->maxSpeed = 2 * m_MaxSpeed;
        if (rope) rope->isImmortal = true;
        for (const auto& t : m_Trails) {
            if (!t) continue;
            TrailRenderer* tr = t.get();
            // Removes the trail's earlier tween, so that a growing and a shrinking one never write
            // the same value together.
            Tweens::Kill(tr);
            Tweens::To([tr] { return tr->time; }, [tr](float v) { tr->time = v; }, 0.8f, half)->SetTarget(tr);
        }
        return;
    }
    if (phys) phys->maxSpeed = m_MaxSpeed;
    if (rope) rope->isImmortal = false;
    Ref<GameObject> flag = m_FlagEffect;
    bool hidePending = false;
    for (const auto& t : m_Trails) {
        if (!t) continue;
        TrailRenderer* tr = t.get();
        Tweens::Kill(tr);
        Tween tw =
            Tweens::To([tr] { return tr->time; }, [tr](float v) { tr->time = v; }, 0.0f, half)->SetTarget(tr);
        // All the trails shrink in the same time, so the first live one is enough to hide the
        // flags when it finishes.
        if (!hidePending) {
            tw.OnComplete([this, flag] {
                // A boost that started meanwhile keeps its flags.
                if (flag && !IsBoosting()) flag->SetActive(false);
            });
            tw.SetLink(this);
            hidePending = true;
        }
    }
    // With no live trail there is no tween to wait for, so the flags are hidden at once.
    if (!hidePending && flag) flag->SetActive(false);
    PlatformBraking();
}

void AccelerationScript::PlatformBraking() {
    m_PlatformBrakeLeft = kPlatformBrakeTime;
}

void AccelerationScript::FixedUpdate() {
    if (m_PlatformBrakeLeft <= 0) return;
    PlatformBrakeStep(Time::fixedDeltaTime());
}

// Slows a barge that is faster than the tug after a boost. The time left is reduced before the
// checks, so the braking period runs out even if there is no platform to brake.
void AccelerationScript::PlatformBrakeStep(float step) {
    m_PlatformBrakeLeft -= step;
    // Repeated subtraction can leave a tiny remainder, which would otherwise cause one more step.
    if (m_PlatformBrakeLeft < 1e-6f) m_PlatformBrakeLeft = 0;
    ShipController* s = m_Ship.get();
    if (!s || !m_Platform || !platformObject_) return;
    PhysicsPoint* tugPoint = s->getGeneralRB();
    Rigidbody2D* tug = tugPoint ? tugPoint->body.get() : nullptr;
    PhysicsPointPtr bargePoint = m_Platform->PlatformGeneralPoint();
    Rigidbody2D* barge = bargePoint ? bargePoint->body.get() : nullptr;
    if (!tug || !barge) return;
    const float v = barge->velocity().x - tug->velocity().x;
    // Only a barge with the greater x velocity is braked; a slower one is never pushed forward.
    if (v <= 0) return;
    // The force grows with the speed difference: at 7 against the tug's 5 and a total mass of 4 it
    // is -4 * 2 = -8, and it fades as the speeds meet.
    barge->AddForce({-m_Platform->PlatformAllMass() * v, 0});
    // Read once and used for each cargo body, so all of them get the same force whatever their own
    // mass.
    const float origin = m_Platform->PlatformFirstCargoOriginMass();
    for (Rigidbody2D* c : m_Platform->PlatformCargoBodies())
        if (c) c->AddForce({-origin * v, 0});
}

REGISTER_COMPONENT(AccelerationScript) {
    t.method("SetNeededSlide", &AccelerationScript::SetNeededSlide)
        .method("Init", &AccelerationScript::Init)
        .method("TurboChangeStatus", &AccelerationScript::TurboChangeStatus)
        .method("ShipDamaged", &AccelerationScript::ShipDamaged)
        .method("CargoDamaged", &AccelerationScript::CargoDamaged);
}

}  // namespace rivertow
