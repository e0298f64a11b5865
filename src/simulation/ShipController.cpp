/*
 * Keeps a tug's gauges and throttle and connects its records, hull bodies, rope, physics and UI
 * panels. Init scales the tuning by the ship record and captain skills, then asks the scene
 * registry for the water; WaterGetted finishes the set-up and raises isInit, which FixedUpdate
 * waits for. Each fixed step copies the gauges out, runs TugStep on the copy, and applyGauges
 * writes it back and raises the reported events. The gauge setters take the same route with a
 * single rule. Throttle input runs as a coroutine that moves `power` and notifies the physics
 * listeners.
 */
#include "simulation/ShipController.h"

#include <algorithm>
#include <cmath>

#include "core/DataManager.h"
#include "core/FollowObjectToObject.h"
#include "core/Utils.h"
#include "platform/physics/FixedJoint2D.h"
#include "simulation/ShipPhysic.h"
#include "simulation/SimulationInterfaces.h"
#include "simulation/WaterRecords.h"
#include "simulation/WaveGenerator.h"

namespace rivertow {

void ShipController::Reflect(engine::FieldVisitor& v) {
    ShadowObject::Reflect(v);
    v.field("isManualControllReturn", isManualControllReturn)
        .field("Id_data", Id_data)
        .field("Bodys", Bodys)
        .field("MeshFlagE", MeshFlagE)
        .field("MeshFlagS", MeshFlagS)
        .field("MeshFlagC", MeshFlagC)
        .field("shipPhysic", shipPhysic)
        .field("m_ShipDamageAnimator", m_ShipDamageAnimator)
        .field("NameShipText", NameShipText)
        .field("TextNameWarper", TextNameWarper)
        .field("Rope", Rope)
        .field("MotorPosition", MotorPosition)
        .field("Skins", Skins)
        .field("isPauseCalculate", isPauseCalculate)
        .field("CanvasForButtonMenu", CanvasForButtonMenu)
        .field("ButtonForMenu", ButtonForMenu)
        .field("TriggerForMenu", TriggerForMenu)
        .field("kHealsMinTemp", kHealsMinTemp)
        .field("kHealsMaxTemp", kHealsMaxTemp)
        .field("minTemp", minTemp)
        .field("maxTemp", maxTemp)
        .field("kUpTemp", kUpTemp)
        .field("kWaveTemp", kWaveTemp)
        .field("kCooling", kCooling)
        .field("IdleConsumption", IdleConsumption)
        .field("DriveConsumption", DriveConsumption)
        .field("EngineInertion", EngineInertion)
        .field("AccelerationCoef", AccelerationCoef)
        .field("kHeals", kHeals)
        .field("kRopeHeals", kRopeHeals)
        .field("kCargoHeals", kCargoHeals)
        .field("kFuelConsumption", kFuelConsumption)
        .field("massDrown", massDrown)
        .field("mass", mass)
        .field("offsetWater", offsetWater)
        .field("offsetWaterForMenu", offsetWaterForMenu)
        .field("StartCameraOrtoPercent", StartCameraOrtoPercent)
        .field("SpawnPointMenu", SpawnPointMenu)
        .field("SplashOffset", SplashOffset)
        .field("TurboConsumableX", TurboConsumableX)
        .field("TurboRechargeX", TurboRechargeX)
        .field("TurboRechargeEase", TurboRechargeEase)
        .field("TurboHeat", TurboHeat)
        .field("TurboFuelConsumable", TurboFuelConsumable)
        .field("TurboCount", TurboCount);
    // The four components travel as a list of floats. On loading, a list of any other length
    // leaves SplashScale as it was.
    std::vector<float> splash{SplashScale.x, SplashScale.y, SplashScale.z, SplashScale.w};
    v.field("SplashScale", splash);
    if (v.reading() && splash.size() == 4) SplashScale = {splash[0], splash[1], splash[2], splash[3]};
}

// The rope handlers added in WaterGetted capture `this`, so they must be dropped before the tug
// goes away.
void ShipController::OnDestroy() {
    if (ICableComponent* r = rope()) {
        r->onCrackCable().RemoveOwner(this);
        r->onRopeOverPower().RemoveOwner(this);
    }
}

// ---- Properties ----

void ShipController::set_ManualControll(bool value) {
    // applyGauges also writes this field, but without raising onManualControl.
    _manualControll = value;
    onManualControl.Invoke(value);
}

// y is a flag derived from x: 1 for a positive value, 0 for zero or a negative one.
void ShipController::set_PointToMove(float value) {
    _pointToMove.x = value;
    _pointToMove.y = value > 0 ? 1.0f : 0.0f;
}

// NaN becomes 0 before the physics listeners are told. This does not stop a running SmoothChange,
// which will overwrite the value on its next frame.
void ShipController::set_MainPower(float value) {
    power = std::isnan(value) ? 0.0f : value;
    PhysUpdate.Invoke();
}

void ShipController::set_PhysSpeed(float value) {
    currentSpeed = value;
    UIUpdate.Invoke();
}

void ShipController::set_UIRope(float value) {
    currentRope = value;
    if (ICableComponent* r = rope()) r->setLenght(value);
}

// The panel is held by raw pointer in both the list and the delegate, so it must call ShipUIDelete
// before it is destroyed. The closing Invoke fills a new panel at once instead of leaving it blank
// until the next step.
void ShipController::ShipUIInit(IShipUI* ui) {
    if (!ui) return;
    shipUI.push_back(ui);
    UIUpdate.Add(engine::Delegate<>(ui, "ShipUIUpdate", [ui] { ui->ShipUIUpdate(); }));
    UIUpdate.Invoke();
}

void ShipController::ShipUIDelete(IShipUI* ui) {
    std::erase(shipUI, ui);
    // Lambdas cannot be compared, so the delegate is identified by owner and name; both must match
    // the pair used in ShipUIInit, and the empty body is never run.
    UIUpdate.Remove(engine::Delegate<>(ui, "ShipUIUpdate", [] {}));
}

// Raising PhysUpdate straight away lets a new listener pick up the current power without waiting
// for a throttle change.
void ShipController::ShipPhysInit(IShipPhysic* p) {
    if (!p) return;
    PhysUpdate.Add(engine::Delegate<>(p, "ShipPhysUpdate", [p] { p->ShipPhysUpdate(); }));
    PhysUpdate.Invoke();
}

void ShipController::ShipPhysDelete(IShipPhysic* p) {
    PhysUpdate.Remove(engine::Delegate<>(p, "ShipPhysUpdate", [] {}));
}

// Entry 2 is the main hull body. The result is null with fewer than three entries or when that
// entry is empty, so callers have to check it.
PhysicsPoint* ShipController::getGeneralRB() const {
    return Bodys.size() > 2 ? Bodys[2].get() : nullptr;
}

float ShipController::GeneralX() const {
    const PhysicsPoint* p = getGeneralRB();
    if (!p) return 0;
    if (engine::Rigidbody2D* rb = p->body.get()) return rb->transform()->position().x;
    if (engine::Transform* t = p->point.get()) return t->position().x;
    return 0;
}

// ---- Gauges ----
// The rules live in TugStep; these read the gauges out, run a rule and raise what it reports.

TugGauges ShipController::gauges() const {
    // This is a copy, so a rule changes nothing on the tug until applyGauges runs. A gauge added
    // here needs its counterpart there, or the rule's result is lost.
    TugGauges g;
    g.turbo = TurboCount;
    g.turboOn = isTurbo;
    g.turboWasOn = OnceTurbo;
    g.temperature = _temperature;
    g.heals = _heals;
    g.fuel = _fuel;
    g.broken = _isBroken;
    g.manualControl = _manualControll;
    return g;
}

// Read afresh for each rule, so the scaling done in Init and a new CollingSystem value count from
// the next call on.
TugTuning ShipController::tuning() const {
    TugTuning t;
    t.TurboConsumableX = TurboConsumableX;
    t.TurboRechargeX = TurboRechargeX;
    t.TurboRechargeEase = TurboRechargeEase;
    t.TurboHeat = TurboHeat;
    t.TurboFuelConsumable = TurboFuelConsumable;
    t.kUpTemp = kUpTemp;
    t.kWaveTemp = kWaveTemp;
    t.minTemp = minTemp;
    t.maxTemp = maxTemp;
    t.kHealsMinTemp = kHealsMinTemp;
    t.kHealsMaxTemp = kHealsMaxTemp;
    t.kHeals = kHeals;
    t.CollingSystem = CollingSystem;
    t.kCooling = kCooling;
    t.IdleConsumption = IdleConsumption;
    t.DriveConsumption = DriveConsumption;
    t.kFuelConsumption = kFuelConsumption;
    return t;
}

// The gauges are all written before the first notice goes out. Listeners therefore read the
// finished state, and one that calls a setter such as set_Heals builds on the new values without
// being overwritten afterwards.
void ShipController::applyGauges(const TugGauges& g, const TugNotices& notices) {
    TurboCount = g.turbo;
    isTurbo = g.turboOn;
    OnceTurbo = g.turboWasOn;
    _temperature = g.temperature;
    _heals = g.heals;
    _fuel = g.fuel;
    _isBroken = g.broken;
    _manualControll = g.manualControl;
    using Kind = TugNotice::Kind;
    for (const TugNotice& n : notices) {
        switch (n.kind) {
            case Kind::TurboEnable:
                onTurboEnable.Invoke(n.flag);
                break;
            case Kind::TurboCount:
                onTurboCountChange.Invoke(n.value);
                break;
            case Kind::ShipDamage:
                if (IShipDamageAnimator* a = damageAnimator()) a->ShipDamage(n.value, n.flag);
                break;
            case Kind::Damaged:
                OnDamaged.Invoke();
                break;
            case Kind::DamageKeep:
                onDamageKeep.Invoke();
                break;
            case Kind::Broken:
                onBroken.Invoke(n.flag);
                break;
            case Kind::DamageKeepFrozz:
                onDamageKeepFrozz.Invoke();
                break;
            case Kind::DamageKeepOverheap:
                onDamageKeepOverheap.Invoke();
                break;
            case Kind::FuelLoss:
                onFuelLoss.Invoke();
                break;
            case Kind::FuelChange:
                onFuelchange.Invoke(n.value);
                break;
        }
    }
}

void ShipController::set_isBroken(bool value) {
    TugGauges g = gauges();
    TugNotices n;
    TugSetBroken(g, value, n);
    applyGauges(g, n);
}

// The rule is also told whether set-up has finished, since heals can be set before the tug is
// running.
void ShipController::set_Heals(float value) {
    TugGauges g = gauges();
    TugNotices n;
    TugSetHeals(g, value, isInit, n);
    applyGauges(g, n);
}

void ShipController::set_Temperature(float value) {
    TugGauges g = gauges();
    TugNotices n;
    TugSetTemperature(g, value, tuning(), n);
    applyGauges(g, n);
}

void ShipController::set_Fuel(float value) {
    TugGauges g = gauges();
    TugNotices n;
    TugSetFuel(g, value, n);
    applyGauges(g, n);
}

// The saved fuel is never below 0. With the arguments in this order, NaN is stored as 0 too.
void ShipController::StoreFuel(DM_player& player) const {
    player.Fuel = std::max(0.0f, Fuel());
}

void ShipController::SetCoolingSystem(float v) {
    CollingSystem = v;
    onCoolingChange.Invoke(v > 0);
}

// A perfect bust sends the current count out again; TurboCount itself is not changed here.
void ShipController::SetWaveBust(bool IsPerfect) {
    if (IsPerfect) onTurboCountChange.Invoke(TurboCount);
    onAnimTurbo.Invoke(IsPerfect);
}

// Going through the setters raises the usual notices. minTemp is the value already scaled by Init,
// so a scaled bound of 40 gives a temperature of 45.
void ShipController::repair() {
    set_Heals(100);
    set_Temperature(minTemp + 5);
    DebugLog("Чинистер");
}

float ShipController::GetDamageCoef() const {
    if (!_data) return 1;
    // StepUpdate asks for the coefficient each fixed step, so the flag keeps the error to one log
    // line. An empty slot list is accepted without a message.
    if (_data->FlagSlots.size() <= 2) {
        if (!flagSlotWarned_ && !_data->FlagSlots.empty()) {
            engine::Log::Errorf("ShipController: flag slot 2 missing ({} slots); damage coefficient 1",
                                _data->FlagSlots.size());
        }
        flagSlotWarned_ = true;
        return 1;
    }
    const DM_FlagSlot& slot = _data->FlagSlots[2];
    return slot.IsActivated ? slot.Coeficient : 1.0f;
}

ICableComponent* ShipController::rope() const {
    return dynamic_cast<ICableComponent*>(Rope.get());
}

IShipDamageAnimator* ShipController::damageAnimator() const {
    engine::Component* c = m_ShipDamageAnimator.get();
    if (!c) return nullptr;
    // The cast result is cached, a failed one included. The address alone is not enough as a key,
    // because a new component can be created where a destroyed one stood; the life token tells
    // them apart.
    if (c != damageAnimatorOf_ || m_ShipDamageAnimator.lifeToken() != damageAnimatorLife_) {
        damageAnimatorLife_ = m_ShipDamageAnimator.lifeToken();
        damageAnimatorOf_ = c;
        damageAnimator_ = dynamic_cast<IShipDamageAnimator*>(c);
    }
    return damageAnimator_;
}

bool ShipController::coolingSliderActive() const {
    IShipControllerUIPanel* ui = engine::SceneRegistry::Of(this).Find<IShipControllerUIPanel>();
    return ui && ui->IsCoolingSliderActive();
}

bool ShipController::mainTutorial() const {
    return _data && _data->Tutorial.isTutorial();
}

float ShipController::waveDistance() const {
    const WaveGenerator* w = Water.get();
    return w ? w->distanceToWave : -9999.0f;
}

// ---- Throttle ----

void ShipController::set_UIPower(float value) {
    // Throttle input is ignored while game time stands still.
    if (engine::Time::timeScale() == 0) return;
    // Both ramps are stopped first, so that two coroutines never write `power` in turn.
    if (SmoothStopCor) StopCoroutine(SmoothStopCor);
    if (SmoothStartCor) StopCoroutine(SmoothStartCor);
    SmoothStopCor = SmoothStartCor = engine::Coroutine{};
    if (value > 0) {
        // A positive request starts from at least 0.5. With power 0, value 1 and EngineInertion 2,
        // power jumps to 0.5 and the remaining 0.5 takes 2 x 0.5 = 1 second.
        if (power < 0.5f) {
            power = 0.5f;
            PhysUpdate.Invoke();
        }
        onForceChange.Invoke(power);
        SmoothStartCor = StartCoroutine(SmoothChange(EngineInertion * std::fabs(power - value), value));
    } else {
        // The time grows with the distance, so the rate stays the same: with EngineInertion 2,
        // stopping takes 2 seconds from full power and 1 second from half.
        SmoothStopCor = StartCoroutine(SmoothChange(EngineInertion * std::fabs(power - value), value));
    }
}

engine::Routine ShipController::SmoothChange(float t, float value) {
    // A zero time means power is already at the target, and the division below would fail; the
    // negated test turns away NaN as well.
    if (!(t > 0)) co_return;
    const float start = power;
    float fraction = 0;
    for (;;) {
        fraction += engine::Time::deltaTime() / t;
        float p = start + (value - start) * fraction;
        // The last pass runs with a fraction above 1, and the clamp cuts the overshoot at the ends
        // of the range. From 0.5 to 1 with a fraction of 1.25, p is 1.125 and becomes 1.
        p = engine::Mathf::Clamp01(p);
        if (std::isnan(p)) p = 0;
        power = p;
        PhysUpdate.Invoke();
        onForceChange.Invoke(power);
        if (fraction > 1) break;
        co_await engine::NextFrame();
    }
}

// ---- Per step ----

void ShipController::FixedUpdate() {
    // isInit is set in WaterGetted, so nothing burns, heats or recharges here before the water is
    // linked.
    if (!isInit || isPauseCalculate) return;
    StepUpdate(engine::Time::fixedDeltaTime());
}

void ShipController::StepUpdate(float step) {
    TugStepInput in;
    in.step = step;
    in.isInit = isInit;
    in.turboHeld = isTurboEnable;
    in.power = power;
    in.immortal = isImmortal;
    in.damageCoef = GetDamageCoef();
    // The outside readings heating needs, taken only when the tug can heat.
    if (!_isBroken) {
        in.mainTutorial = mainTutorial();
        // During the tutorial the slider and wave readings keep the defaults of TugStepInput,
        // which also saves the registry lookup. The wave distance is read only above half power.
        if (!in.mainTutorial) {
            in.coolingSliderActive = coolingSliderActive();
            if (power > 0.5f) in.waveDistance = waveDistance();
        }
    }
    TugGauges g = gauges();
    TugNotices notices;
    TugStep(g, tuning(), in, notices);
    applyGauges(g, notices);
    // Raised after applyGauges, so the panels show the values of this step.
    UIUpdate.Invoke();
}

// ---- Set-up ----

void ShipController::setData(DataManager* _d, DM_ship* dms) {
    // Only links the records; tuning, skin, flags and winches are not touched until Init.
    _data = _d;
    dm_ship = dms;
}

// Meant to run once per tug: the tuning fields are scaled in place, so a second call would scale
// them again. With R = 2, a maxTemp of 100 becomes 200, then 400.
void ShipController::Init(DataManager* data, IPlatform* platform, DM_ship* _dm_s) {
    _data = data;
    dm_ship = _dm_s;
    if (!_dm_s) {
        engine::Log::Error("ShipController: Init without a ship record");
        return;
    }
    set_Fuel(data ? data->player.Fuel : 0.0f);
    setNameOnAbort(_dm_s);
    SetSkin(_dm_s->CurrentSkinId);
    // A copy, because the colorist skill changes the multiplier and the ship record must keep its
    // own.
    if (const DM_ship::Skin* s = _dm_s->getSkin())
        _currentSkin = *s;
    else
        _currentSkin = DM_ship::Skin{};
    setWinches();
    setFlags();
    // Needs _currentSkin filled and the winches set, since skills modify both, and must come
    // before the multiplier is read below.
    setSkills();

    float m = _currentSkin.multiplier;
    // Written as a negated test so that NaN is replaced too; m is used as a divisor further on.
    if (!(m > 0)) {
        engine::Log::Errorf("ShipController: skin multiplier {} is not positive; 1 used", m);
        m = 1;
    }
    const float S = _dm_s->getSpeed();
    const float R = _dm_s->getReliability() * m;
    const float F = _dm_s->getForce();
    const float T = _dm_s->getStability();
    // Reliability widens the temperature range and slows heating and wear. With R = 1.25, a
    // minTemp of 50 becomes 40 and a maxTemp of 100 becomes 125. R already contains the skin
    // multiplier.
    if (R > 0) {
        minTemp /= R;
        maxTemp *= R;
        kUpTemp /= R;
        kCooling *= R;
        kHealsMinTemp /= R;
        kHealsMaxTemp /= R;
    }
    // S x m = 1.5 leaves consumption unchanged, and 3 halves it.
    if (S > 0) {
        IdleConsumption = IdleConsumption / (S * m) * 1.5f;
        DriveConsumption = DriveConsumption / (S * m) * 1.5f;
    }
    ShipPhysic* phys = shipPhysic.get();
    if (!phys) phys = GetComponent<ShipPhysic>();
    if (phys) {
        phys->maxSpeed *= S * m;
        // Stability lowers the upward speed limit, which the hull points take as their ForceY
        // below. A limit of 6 with T x m = 2 becomes 3.
        if (phys->maxSpeedUp > 0 && T > 0) phys->maxSpeedUp /= (T * m);
        phys->maxForce *= F * m;
    }
    // Must follow the scaling above, so that the tug starts at its final lower bound.
    set_Temperature(minTemp);

    if (Bodys.size() < 3)
        engine::Log::Errorf("ShipController: {} hull bodies, the main body is entry 2", Bodys.size());
    PhysicsPoint* main = getGeneralRB();
    engine::Rigidbody2D* mainBody = main ? main->body.get() : nullptr;
    // The mass is shared evenly: 30 over three entries gives 10 each. Empty entries still count in
    // the divisor.
    const float each = Bodys.empty() ? 0.0f : mass / static_cast<float>(Bodys.size());
    for (const auto& b : Bodys) {
        if (!b) continue;
        engine::Rigidbody2D* rb = b->body.get();
        if (rb) rb->set_mass(each);
        b->StandartMass = each;
        // A bound of 0 counts as not configured and becomes twice the base mass; a bound from the
        // scene is kept.
        if (b->MaxMass == 0) b->MaxMass = each * 2;
        b->onMassChange.Add(this, &ShipController::handlerMassChange);
        b->ForceK = 1;
        b->offsetPoint = b->offsetPointStart = offsetWater;
        b->ForceY = phys ? phys->maxSpeedUp : b->ForceY;
        // A point without a body keeps the settings above but takes no part in the joints.
        if (!rb) continue;
        engine::GameObject* go = rb->gameObject();
        // Old joints are removed immediately, so they cannot hold the body together with the new
        // one.
        for (auto* j : go->GetComponents<engine::FixedJoint2D>()) engine::Object::DestroyImmediate(j);
        // The other bodies are each fixed to the main one, which is not joined to itself.
        if (rb != mainBody && mainBody) {
            auto* joint = go->AddComponent<engine::FixedJoint2D>();
            joint->set_connectedBody(mainBody);
        }
    }
    // The camera follows the target point among the children.
    for (auto* c : GetComponentsInChildren<engine::Component>(true)) {
        if (auto* f = dynamic_cast<FollowObjectToObject*>(c)) {
            TargetPoint = engine::Ref<engine::Component>(c);
            if (mainBody) f->Target = engine::Ref<engine::Transform>(mainBody->transform());
            // Updated at once so the target point follows its new Target without waiting for a
            // frame. Only the first follower found is set up.
            f->Update();
            break;
        }
    }

    _platform = platform;
    // The raw interface pointer cannot tell whether its object still lives. This reference can,
    // and WaterGetted checks it before handing the platform to the rope.
    _platformObject = engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(platform));
    engine::SceneRegistry& links = engine::SceneRegistry::Of(this);
    // Asked for only now because WaterGetted uses the platform, the captain and the scaled
    // ShipPhysic, which must be in place by then.
    links.Ask<WaveGenerator>(this, [this](WaveGenerator* w) { WaterGetted(w); });
    links.Register<ShipController>(this);
    if (CanvasForButtonMenu) CanvasForButtonMenu->SetActive(false);
}

void ShipController::WaterGetted(WaveGenerator* hub) {
    // The isInit test makes a repeated delivery harmless: rope handlers are added and the physics
    // initialised once.
    if (!hub || isInit) return;
    Water = engine::Ref<WaveGenerator>(hub);
    if (ICableComponent* r = rope()) {
        r->Init(_data, this, _platformObject.alive() ? _platform : nullptr, kRopeHeals);
        r->onCrackCable().Add(engine::Delegate<>(this, "crack", [this] {
            // Set before set_isBroken, so that onBroken listeners can already see that the rope
            // was the cause.
            isRopeBroken = true;
            set_isBroken(true);
        }));
        r->onRopeOverPower().Add(engine::Delegate<float>(this, "overpower", [this](float damage) {
            // The overload is a rate per second. With a damage of 10, a step of 0.02 and a
            // coefficient of 0.5, the animator gets 0.2 and the heals drop by 0.1.
            const float dt = engine::Time::fixedDeltaTime();
            if (IShipDamageAnimator* a = damageAnimator()) a->RopeDamaged(dt * damage);
            set_Heals(_heals - dt * damage * GetDamageCoef());
        }));
    }
    ShipPhysic* phys = shipPhysic.get();
    if (!phys) phys = GetComponent<ShipPhysic>();
    if (phys) phys->Init(this, _Capitan);
    // Set before onInit, so listeners find the tug ready; from here FixedUpdate does its work.
    isInit = true;
    onInit.Invoke();
}

void ShipController::setSkills() {
    _Capitan = nullptr;
    if (!_data) return;
    const int c = _data->player.CurrentCapitan;
    if (c < 0 || c >= static_cast<int>(_data->Capitans.size())) {
        if (!_data->Capitans.empty())
            engine::Log::Errorf("ShipController: captain position {} outside the captain list of {}", c,
                                _data->Capitans.size());
        return;
    }
    // Points into the captain list, so that list must not be resized while the tug uses it. An
    // index outside the list leaves _Capitan null and no skill applied.
    _Capitan = &_data->Capitans[static_cast<std::size_t>(c)];
    ShipPhysic* phys = shipPhysic.get();
    if (!phys) phys = GetComponent<ShipPhysic>();
    // Returns false and leaves v untouched when the captain lacks the skill, so each effect below
    // is applied only for a skill that was found.
    auto value = [this](DM_skill::Type type, float& v) {
        DM_skill* skill = nullptr;
        int level = -1;
        if (!_Capitan->isSkillExist(type, skill, level) || !skill) return false;
        v = skill->GetValueByLevel(level);
        return true;
    };
    float v = 0;
    // This skill divides, hence the extra test for 0; a value of 2 halves both coefficients.
    if (value(DM_skill::Type::secretBlueprints, v) && v != 0) {
        kHealsMinTemp /= v;
        kHealsMaxTemp /= v;
    }
    if (value(DM_skill::Type::Workhorse, v) && phys) phys->maxForce *= v;
    // Multiplies the limit that setWinches has just stored. In the opposite order the skill would
    // be overwritten.
    if (value(DM_skill::Type::titaniumCable, v))
        if (ICableComponent* r = rope()) r->set_MaxForceForIndicator(r->MaxForceForIndicator() * v);
    if (value(DM_skill::Type::ecoMode, v)) {
        IdleConsumption *= v;
        DriveConsumption *= v;
    }
    if (value(DM_skill::Type::fieryHeart, v)) kHealsMinTemp *= v;
    if (value(DM_skill::Type::prevention, v)) kUpTemp *= v;
    if (value(DM_skill::Type::turbocharging, v) && phys) phys->maxSpeed *= v;
    if (value(DM_skill::Type::colorist, v)) {
        const float m = _currentSkin.multiplier;
        // Only the part of the multiplier above 1 is scaled: 1.2 with a skill value of 1.5 gives
        // 1.2 + 0.2 x 0.5 = 1.3, and a multiplier of 1 stays 1.
        _currentSkin.multiplier = m + (m - 1) * (v - 1);
    }
}

// Runs on each point's mass change and compares the average with massDrown: masses of 10, 10 and
// 25 give 15. isDrown is not cleared here, so the message appears once.
void ShipController::handlerMassChange(float) {
    if (Bodys.empty() || isDrown) return;
    float sum = 0;
    for (const auto& b : Bodys)
        if (b && b->body) sum += b->body->mass();
    if (sum / static_cast<float>(Bodys.size()) > massDrown) {
        isDrown = true;
        DebugLog("Вы тонете " + gameObject()->name());
    }
}

void ShipController::setWinches(int /*id*/) {
    ICableComponent* r = rope();
    if (!r) return;
    auto& drums = r->EndCircle();
    if (drums.empty()) {
        engine::Log::Error("ShipController: the rope has no winch drums");
        return;
    }
    const int maxLevel = dm_ship ? dm_ship->MaxLevelWinch : 0;
    int current = -1;
    // Runs from the last drum down and picks the first that fits. With ids 0, 1, 2 and level 1,
    // entry 1 is chosen. The loop does not stop there, because the remaining drums must be hidden
    // too.
    for (int i = static_cast<int>(drums.size()) - 1; i >= 0; --i) {
        CableDrum& d = drums[static_cast<std::size_t>(i)];
        if (!d.circle) {
            DebugLog(
                fmt::format("ShipCtrl: Ошибка! Лебедок {0} но лебедки с ID {1} на корабле {2} нет на месте. "
                            "нужно проверить.",
                            drums.size(), i, Id_data));
            continue;
        }
        d.circle->SetActive(false);
        if (current < 0 && d.id_data <= maxLevel) current = i;
    }
    if (current < 0) {
        engine::Log::Errorf(
            "ShipController: no winch drum fits winch level {} of ship {}; the first drum is used", maxLevel,
            Id_data);
        current = 0;
    }
    CableDrum& drum = drums[static_cast<std::size_t>(current)];
    // The fallback to entry 0 may land on a drum without an object, so it is checked again.
    if (drum.circle) drum.circle->SetActive(true);
    r->set_CurrentEndCircleID(current);
    if (_data && !_data->Ropes.empty()) {
        int ropeIndex = drum.id_data;
        const int last = static_cast<int>(_data->Ropes.size()) - 1;
        if (ropeIndex < 0 || ropeIndex > last) {
            engine::Log::Errorf(
                "ShipController: winch drum rope index {} outside the rope list of {}; clamped", ropeIndex,
                _data->Ropes.size());
            // With three ropes, an index of 5 becomes 2.
            ropeIndex = engine::Mathf::Clamp(ropeIndex, 0, last);
        }
        const DM_rope& rec = _data->Ropes[static_cast<std::size_t>(ropeIndex)];
        r->set_SpeedRolling(rec.SpeedRollingOn, rec.SpeedRollingOff);
    } else if (_data) {
        engine::Log::Error("ShipController: the rope list is empty; winch speeds kept");
    }
    if (dm_ship) {
        r->set_MaxForceForIndicator(dm_ship->getWinchIndicatorPower());
        r->set_timeToBroke(dm_ship->getWinchTimer());
        r->set_WinchForce(dm_ship->getWinchPower());
    }
}

void ShipController::setFlags() {
    // Hidden first, so that a repeated call also takes down flags whose slot is no longer active.
    for (auto* f : {MeshFlagE.get(), MeshFlagS.get(), MeshFlagC.get()})
        if (f) f->SetActive(false);
    if (!_data) return;
    auto active = [this](std::size_t i) {
        return i < _data->FlagSlots.size() && _data->FlagSlots[i].IsActivated;
    };
    // Slots 0, 1 and 2 map to E, C and S, which is not the order of the fields. Slot 2 is also the
    // one GetDamageCoef reads.
    if (active(0) && MeshFlagE) MeshFlagE->SetActive(true);
    if (active(1) && MeshFlagC) MeshFlagC->SetActive(true);
    if (active(2) && MeshFlagS) MeshFlagS->SetActive(true);
}

void ShipController::SetSkin(int id) {
    // An index outside the list or an empty entry falls back to 0; a tug with no skins at all does
    // so without a warning.
    if (id < 0 || id >= static_cast<int>(Skins.size()) || !Skins[static_cast<std::size_t>(id)]) {
        if (!Skins.empty())
            engine::Log::Warning("ShipController: Скин не найден в префабе " + std::to_string(id));
        id = 0;
    }
    CurrentSkin = id;
    for (std::size_t i = 0; i < Skins.size(); ++i) {
        if (!Skins[i]) {
            engine::Log::Warning("ShipController: в скинах есть NullReference " + std::to_string(i));
            continue;
        }
        // Switches the others off as well, so changing skins leaves just the chosen one visible.
        Skins[i]->SetActive(static_cast<int>(i) == id);
    }
}

void ShipController::setNameOnAbort(const DM_ship* _dm_s) {
    if (_dm_s && NameShipText) NameShipText->set_text(_dm_s->BortName);
    // Re-enabling the curving component re-bends the new text.
    if (engine::Component* w = TextNameWarper.get()) {
        w->set_enabled(false);
        w->set_enabled(true);
    }
}

void ShipController::setButtonMenu(std::function<void()> onClick) {
    // An empty handler hides the canvas. This test has to come before onClick is moved into the
    // delegate below.
    if (CanvasForButtonMenu) CanvasForButtonMenu->SetActive(static_cast<bool>(onClick));
    if (engine::Button* b = ButtonForMenu.get()) {
        // Old listeners are cleared first, so a click runs only the latest handler.
        b->onClick.RemoveAllListeners();
        if (onClick) b->onClick.AddListener(engine::Delegate<>(std::move(onClick)));
    }
}

REGISTER_COMPONENT(ShipController) {
    t.method("repair", &ShipController::repair)
        .method("SetCoolingSystem", &ShipController::SetCoolingSystem)
        .method("SetTurbo", &ShipController::SetTurbo)
        .method("ThrottlePress", &ShipController::ThrottlePress)
        .method("ThrottleRelease", &ShipController::ThrottleRelease);
}

}  // namespace rivertow
