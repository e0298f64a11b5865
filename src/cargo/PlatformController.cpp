/*
 * Runs the barge: it shares the hull's mass among several floating bodies, keeps the load of
 * pieces, liquid or sand, and weighs it against LoadCapacity. Init comes first, since it wires the
 * events and asks for the wave generator that the physics step waits for. Load changes go out
 * through onCargoChange, whose own listener here writes the overweight record into the player
 * data. FixedUpdate reads that record to run the sinking cycle, which makes the pieces heavier,
 * while the pump makes them light again. The flag isDownOffset is shared by the pump, the timers
 * and the sinking cycle and tells whether the heavy state is already asked for.
 */
#include "cargo/PlatformController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cargo/CargoItem.h"
#include "cargo/FluidContainer.h"
#include "cargo/SandShaderController.h"
#include "core/CollisionTransmitter.h"
#include "core/DataManager.h"
#include "core/Utils.h"
#include "core/Vibra.h"
#include "platform/SceneLoader.h"
#include "simulation/WaveGenerator.h"

namespace rivertow {

// Reads the cap straight from the prefab's data, without creating the barge. An explicit stack
// walks the object tree, and the first PlatformController met decides the result. An empty name,
// missing data or a tree without that component gives 0.
float PlatformController::ModelMaxSpeedUp(const std::string& prefab) {
    const engine::Json* root = prefab.empty() ? nullptr : engine::SceneLoader::PrefabData(prefab);
    if (!root) return 0;
    std::vector<const engine::Json*> stack{root};
    while (!stack.empty()) {
        const engine::Json* o = stack.back();
        stack.pop_back();
        if (auto c = o->find("components"); c != o->end() && c->is_array())
            for (const auto& comp : *c) {
                if (!comp.is_object() || comp.value("type", "") != "PlatformController") continue;
                auto number = [&comp](const char* key, float fallback) {
                    auto v = comp.find(key);
                    return v != comp.end() && v->is_number() ? v->get<float>() : fallback;
                };
                // Missing fields read as the fields' own defaults.
                const float cap = number("maxSpeedUp", -1.0f);
                if (cap != -1.0f) return cap;
                // Each body takes an equal share of the mass at spawn and derives its cap from it.
                auto bodies = comp.find("Bodys");
                // The share must match the one Init hands out: mass 6 with three entries means 2
                // per body. Without a Bodys list the whole mass is used, which also avoids
                // dividing by zero.
                const size_t n = bodies != comp.end() && bodies->is_array() ? bodies->size() : 0;
                const float mass = number("mass", 5.0f);
                return PhysicsPoint::MassBasedForceY(n > 0 ? mass / static_cast<float>(n) : mass);
            }
        if (auto ch = o->find("children"); ch != o->end() && ch->is_array())
            for (const auto& child : *ch) stack.push_back(&child);
    }
    return 0;
}

void PlatformController::Reflect(engine::FieldVisitor& v) {
    ShadowObject::Reflect(v);
    v.field("Bodys", Bodys);
    v.field("Cargos", Cargos);
    v.field("Collider", Collider);
    v.field("Sand", Sand);
    v.field("FluidContainers", FluidContainers);
    v.field("RigidCargoTrigger", RigidCargoTrigger);
    v.field("CargoPlaceAds", CargoPlaceAds);
    v.field("RopePoint", RopePoint);
    v.field("SpawnPoint", SpawnPoint);
    v.field("SpawnPoint2", SpawnPoint2);
    v.field("SkinRenderer", SkinRenderer);
    v.field("massDrown", massDrown);
    v.field("offsetWater", offsetWater);
    v.field("offsetWaterInMenu", offsetWaterInMenu);
    v.field("minJointForce", minJointForce);
    v.field("maxJointForce", maxJointForce);
    v.field("linerDrag", linerDrag);
    v.field("mass", mass);
    v.field("LoadCapacity", LoadCapacity);
    v.field("maxSpeedUp", maxSpeedUp);
    v.field("MaxDepth", MaxDepth);
    v.field("isImmortal", isImmortal);
    v.field("isCargoLoad", isCargoLoad);
    v.field("WaveForce", WaveForce);
    v.field("PumpTimer", PumpTimer);
    v.field("minDelta", minDelta);
    v.field("TimeDownWindow", TimeDownWindow);
}

// The last hull body stands for the middle, which is entry 2 when there are three. Null when the
// list is empty or that entry is unset, so callers must test it.
engine::Transform* PlatformController::PlatformMiddlePoint() const {
    if (Bodys.empty() || !Bodys.back()) return nullptr;
    return Bodys.back()->point.get();
}

// Gives (0, 0) when there is no middle point, which a caller cannot tell from a barge standing at
// the origin.
engine::Vector2 PlatformController::middlePoint() const {
    engine::Transform* t = PlatformMiddlePoint();
    if (!t) return {};
    engine::Vector3 p = t->position();
    return {p.x, p.y};
}

engine::Rigidbody2D* PlatformController::PlatformLastBody() const {
    if (Bodys.empty() || !Bodys.back()) return nullptr;
    return Bodys.back()->body.get();
}

std::vector<engine::Rigidbody2D*> PlatformController::PlatformCargoBodies() const {
    std::vector<engine::Rigidbody2D*> out;
    for (const auto& c : Cargos)
        if (c && c->rb) out.push_back(c->rb.get());
    return out;
}

float PlatformController::PlatformFirstCargoOriginMass() const {
    for (const auto& c : Cargos)
        if (c && c->rb) return c->OriginMass;
    return 0;
}

// Meant to run once per barge: it adds listeners and multiplies WaveForce in place, so another run
// would scale the force again. Fewer than three hull bodies is only logged, and set-up goes on
// with those present.
void PlatformController::Init(DataManager* d) {
    _data = d;
    if (_data) dm_platform = _data->getPlatform(_data->player.CurrentPlatform);
    if (Bodys.size() < 3)
        engine::Log::Errorf("PlatformController: {} hull bodies, the main body is entry 2", Bodys.size());
    const float each = Bodys.empty() ? 0.0f : mass / static_cast<float>(Bodys.size());
    for (auto& b : Bodys) {
        if (!b) continue;
        b->offsetPoint = offsetWater;
        b->offsetPointStart = offsetWater;
        if (b->body) {
            b->body->set_mass(each);
            b->body->set_drag(linerDrag);
        }
        b->StandartMass = each;
        b->MaxMass = 1000000;
        b->ForceK = 1;
        b->onMassChange.Add(this, &PlatformController::handlerMassChange);
        b->ForceY = maxSpeedUp;
    }
    m_AllMass = mass;
    for (auto& c : Cargos) {
        if (!c) continue;
        c->platformController = this;
        m_AllMass += 4 * c->mass;
    }
    for (auto& t : FluidContainers) {
        if (!t) continue;
        t->Init(this);
        m_AllMass += 4 * t->KMass * t->progress;
    }
    if (Sand) {
        Sand->isNoOptimize = true;
        Sand->onSandChange.Add([this](float v) { onCargoChange.Invoke(v); });
        m_AllMass += Sand->KMass * Sand->progress;
    }
    // The barge listens to its own event, so whoever invokes onCargoChange also refreshes the
    // overweight record. Sand reaches it through the forwarding listener above.
    onCargoChange.Add(this, &PlatformController::onCargoCountChange);
    // A hull of mass 5 with two pieces of mass 1 and no tanks or sand gives 5 + 4 + 4 = 13, so
    // WaveForce becomes 13 times its scene value. Pieces loaded later do not rescale it here.
    WaveForce *= m_AllMass;
    // The depth found after three seconds becomes the zero level that onCargoDepth is measured
    // from.
    Invoke([this] { StartDetph = calcDepth(); }, 3.0f);
    if (Collider.empty()) {
        if (PhysicsPointPtr g = getGeneralRB(); g && g->body) {
            std::vector<engine::Collider2D*> all;
            g->body->gameObject()->GetComponentsInChildren<engine::Collider2D>(all, true);
            // The hull's solid colliders only: a trigger on the hull (the cargo area) is no
            // surface a piece can rest on.
            for (auto* c : all)
                if (c->attachedRigidbody() == g->body.get() && !c->isTrigger()) Collider.emplace_back(c);
        }
    }
    listenCargoArea();
    engine::SceneRegistry& links = engine::SceneRegistry::Of(this);
    links.Register<IPlatform>(this);
    // The generator may register later than the barge. Until it does, isInit stays false and
    // FixedUpdate advances nothing but the mass change.
    links.Ask<WaveGenerator>(this, [this](WaveGenerator* w) {
        waveGen = w;
        isInit = true;
    });
    links.Ask<ShipController>(this, [this](ShipController* s) { _shipController = s; });
    if (PhysicsPointPtr g = getGeneralRB(); g && g->body) {
        // Collisions are reported to the object that carries the hull body, so a transmitter there
        // passes them on. An existing one is reused, leaving its other listeners in place.
        auto* relay = g->body->gameObject()->GetComponent<CollisionTransmitter>();
        if (!relay) relay = g->body->gameObject()->AddComponent<CollisionTransmitter>();
        relay->onCollisionEnter.Add(this, &PlatformController::onHullCollision);
    }
}

// Switches on the holder for one kind of cargo and switches the others off. False means the barge
// has no holder for that kind. The stored CurrentType also gates the cargo area, whose enter and
// exit events count for Rigid alone.
bool PlatformController::setType(DM_cargo::TypePhysic type, DM_cargo::TypeManipulator MType) {
    CurrentType = type;
    CurrentMType = MType;
    auto setTanks = [this](bool on) {
        for (auto& t : FluidContainers)
            if (t) t->gameObject()->SetActive(on);
    };
    switch (type) {
        case DM_cargo::TypePhysic::Rigid:
            if (!RigidCargoTrigger) return false;
            RigidCargoTrigger->set_enabled(true);
            if (Sand) Sand->gameObject()->SetActive(false);
            setTanks(false);
            return true;
        case DM_cargo::TypePhysic::Fluid:
            if (Sand) Sand->gameObject()->SetActive(false);
            if (!hasTanks()) return false;
            setTanks(true);
            if (RigidCargoTrigger) RigidCargoTrigger->set_enabled(false);
            return true;
        case DM_cargo::TypePhysic::Bulk: {
            if (!Sand) return false;
            Sand->gameObject()->SetActive(true);
            if (PhysicsPointPtr g = getGeneralRB(); g && g->body) Sand->setRB(g->body.get());
            setTanks(false);
            if (RigidCargoTrigger) RigidCargoTrigger->set_enabled(false);
            return true;
        }
        default:
            return false;
    }
}

// Takes out entries whose piece is gone, so that Cargos.size() counts live pieces and the entries
// can be read without a null test. It shifts the list, so it must not be called from inside a loop
// over Cargos.
void PlatformController::dropDestroyed() {
    Cargos.erase(
        std::remove_if(Cargos.begin(), Cargos.end(), [](const engine::Ref<CargoItem>& c) { return !c; }),
        Cargos.end());
}

bool PlatformController::isSandActive() const {
    return Sand && Sand->gameObject()->activeInHierarchy();
}

bool PlatformController::hasTanks() const {
    for (const auto& t : FluidContainers)
        if (t) return true;
    return false;
}

// Tanks count here by being linked, while sand counts by being active in the scene. An empty piece
// list is not a solid load either.
bool PlatformController::isSolidCase() const {
    return !Cargos.empty() && !hasTanks() && !isSandActive();
}

// Disabling clears the current tank only if it is the one named. When the crane moves from tank A
// to tank B and B's enable arrives before A's disable, B stays current.
void PlatformController::setContainer(FluidContainer* container, bool isEnable) {
    if (isEnable)
        CurrentFluidContainer = engine::Ref<FluidContainer>(container);
    else if (CurrentFluidContainer.get() == container)
        CurrentFluidContainer = engine::Ref<FluidContainer>();
}

// Returns what the tank reports as taken, and 0 when no tank is current. Listeners receive the
// total over all tanks, not the amount just poured.
float PlatformController::addFluid(float f) {
    FluidContainer* t = CurrentFluidContainer.get();
    if (!t) return 0;
    const float taken = t->AddProgress(f);
    onCargoChange.Invoke(getCargoCount());
    return taken;
}

// The unit depends on the load: a number of pieces, the sum of the tanks' progress, or a tenth of
// the sand's weight. Sand at progress 0.5 with KMass 100 gives 5.
float PlatformController::getCargoCount() {
    if (isSolidCase()) {
        dropDestroyed();
        return static_cast<float>(Cargos.size());
    }
    if (hasTanks()) {
        float sum = 0;
        for (auto& t : FluidContainers)
            if (t) sum += t->progress;
        return sum;
    }
    if (isSandActive()) {
        const float v = Sand->progress * Sand->KMass / 10;
        Utils::DebugLog(fmt::format("песок {} * {} = {}", Sand->progress, Sand->KMass, v));
        return v;
    }
    return 0;
}

// Pieces are summed by their stored mass, not by the mass of their bodies. The multiplier that
// setMassCargo puts on the bodies therefore does not feed back into the overweight test.
float PlatformController::getCargoWeigth() {
    if (isSolidCase()) {
        // Needed before the sum below, which reads each entry without a null test.
        dropDestroyed();
        float w = 0;
        for (auto& c : Cargos) w += c->mass;
        return w;
    }
    if (isSandActive()) return Sand->progress * Sand->KMass;
    return 0;
}

void PlatformController::OnTriggerEnter2D(engine::Collider2D* other) {
    CargoAreaEnter(other);
}

void PlatformController::listenCargoArea() {
    // A cargo area on the barge's own object reports here directly. One on the hull (so it
    // moves with it) reports to the hull's objects, so its entries are relayed.
    engine::BoxCollider2D* area = RigidCargoTrigger.get();
    if (!area || area->gameObject() == gameObject()) return;
    engine::GameObject* go = area->gameObject();
    auto* relay = go->GetComponent<TriggerTransmitter>();
    if (!relay) relay = go->AddComponent<TriggerTransmitter>();
    // Dropping this barge's earlier listeners first keeps a repeated call from handling each entry
    // twice.
    relay->onTriggerEnter.RemoveOwner(this);
    relay->onTriggerExit.RemoveOwner(this);
    relay->onTriggerEnter.Add(this, &PlatformController::CargoAreaEnter);
    relay->onTriggerExit.Add(this, &PlatformController::CargoAreaExit);
}

// Entering the area does not yet count as load. The piece is marked and its onBodySleep listened
// to; onPieceSleep adds it to Cargos once it has come to rest.
void PlatformController::CargoAreaEnter(engine::Collider2D* other) {
    if (CurrentType != DM_cargo::TypePhysic::Rigid || !other) return;
    auto* ci = other->gameObject()->GetComponent<CargoItem>();
    if (!ci) return;
    if (CurrentMType == DM_cargo::TypeManipulator::Tube && ci->image)
        ci->image->sortingLayerName = "Over ship";
    ci->platformController = this;
    ci->isOnPlatform = true;
    if (!ci->isListenerPlatformExist) ci->onBodySleep.Add(this, &PlatformController::onPieceSleep);
}

// Makes a resting piece part of the load. A piece can fall asleep more than once, so one already
// listed is ignored and its mass is not added twice. It becomes a child of the main hull body.
void PlatformController::onPieceSleep(CargoItem* ci) {
    if (!ci) return;
    for (auto& c : Cargos)
        if (c.get() == ci) return;
    Cargos.emplace_back(ci);
    dropDestroyed();
    if (PhysicsPointPtr g = getGeneralRB(); g && g->body) ci->transform()->SetParent(g->body->transform());
    // Must be set before the event: onCargoCountChange runs inside it and would otherwise skip the
    // mass update when the count is the same as last time, as after one piece lost and one gained.
    _isUpdateCargoLoad = true;
    CargoMass += ci->OriginMass;
    onCargoChange.Invoke(CurrentMType == DM_cargo::TypeManipulator::Tube ? CargoMass
                                                                         : static_cast<float>(Cargos.size()));
}

void PlatformController::OnTriggerExit2D(engine::Collider2D* other) {
    CargoAreaExit(other);
}

// Leaving clears only the mark; the piece keeps its place in Cargos and its share of CargoMass.
void PlatformController::CargoAreaExit(engine::Collider2D* other) {
    if (CurrentType != DM_cargo::TypePhysic::Rigid || !other) return;
    if (auto* ci = other->gameObject()->GetComponent<CargoItem>()) ci->isOnPlatform = false;
}

void PlatformController::CargoItemLost(CargoItem* CI) {
    dropDestroyed();
    onCargoChange.Invoke(static_cast<float>(Cargos.size()));
    if (CI) CargoMass -= CI->OriginMass;
}

// Ignores the value sent and weighs the load anew. The overweight record is refreshed on each
// call, but the pieces' mass is changed only during loading, and only when the count changed or a
// piece has just settled.
void PlatformController::onCargoCountChange(float) {
    const bool over = getCargoWeigth() > LoadCapacity;
    if (_data) _data->player.PlatformIsOverWeigth = over;
    if (!isCargoLoad) return;
    if (!_isUpdateCargoLoad && static_cast<int>(Cargos.size()) == _prevCargoCount) return;
    massTween_.active = false;
    _isUpdateCargoLoad = false;
    _prevCargoCount = static_cast<int>(Cargos.size());
    if (Cargos.empty()) return;
    CargoItem* first = Cargos[0].get();
    const float a = (first->rb && first->OriginMass != 0) ? first->rb->mass() / first->OriginMass : 1.0f;
    const float target = over ? 4 * CargoMassK : CargoMassK;
    const float k4 = 4 * CargoMassK;
    // The time grows with the present multiplier. With CargoMassK 1, pieces at their original mass
    // take 1 / 4 * 10 = 2.5 seconds, and pieces already at 4 take 10. A zero CargoMassK applies
    // the target at once.
    startMassTween(a, target, k4 != 0 ? a / k4 * 10 : 0);
}

// Scales from OriginMass rather than the body's present mass, so the calls made on each step of a
// smooth change do not compound. The multiplier is remembered as the start of the next smooth
// change.
void PlatformController::setMassCargo(float multiply) {
    massMultiplier_ = multiply;
    for (auto& c : Cargos) {
        if (!c || !c->rb) continue;
        c->rb->set_mass(c->OriginMass * multiply);
        // Heavier pieces are also damped more: multiplier 1 gives drag 0, multiplier 4 gives 0.15.
        c->rb->set_drag((multiply - 1) / 20);
    }
}

void PlatformController::SetMassCargoSmooth(float target, float time) {
    dropDestroyed();
    if (Cargos.empty()) return;
    // Start from the multiplier in force, so a change that interrupts another carries on from
    // where the load is rather than jumping back to the stored mass; the replaced change stops.
    float from = massMultiplier_;
    // A negative multiplier means none has been applied yet, so the start comes from the first
    // piece: mass 3 with OriginMass 2 starts at 1.5. The piece exists, because destroyed entries
    // were dropped above.
    if (from < 0) from = Cargos[0]->OriginMass != 0 ? Cargos[0]->mass / Cargos[0]->OriginMass : 1.0f;
    startMassTween(from, target, time);
}

// Replaces any change in progress. A zero or negative time applies the target at once, which also
// keeps stepMassTween from dividing by a zero duration.
void PlatformController::startMassTween(float from, float to, float time) {
    massTween_ = MassTween{true, from, to, std::max(0.0f, time), 0};
    if (massTween_.duration <= 0) {
        massTween_.active = false;
        setMassCargo(to);
    }
}

// Linear in time: going from 1 to 4 over 10 seconds, the multiplier is 2.5 after 5. The fraction
// is held at 1, so the last step lands on the target without passing it.
void PlatformController::stepMassTween(float dt) {
    if (!massTween_.active) return;
    massTween_.elapsed += dt;
    const float t = std::min(1.0f, massTween_.elapsed / massTween_.duration);
    setMassCargo(massTween_.from + (massTween_.to - massTween_.from) * t);
    if (t >= 1) massTween_.active = false;
}

// Stops a change halfway; the pieces keep the multiplier reached so far.
void PlatformController::OnDisable() {
    massTween_.active = false;
}

// Mean depth with the sign turned, so a deeper hull gives a larger number. Depths -1 and -2 with
// offset 0.5 sum to -2, and over two bodies give 1. Unset entries are left out of both sum and
// count.
float PlatformController::calcDepth() const {
    if (Bodys.empty()) return 0;
    float s = 0;
    int n = 0;
    for (const auto& b : Bodys) {
        if (!b) continue;
        s += b->Depth + b->offsetPoint;
        ++n;
    }
    return n ? -s / static_cast<float>(n) : 0.0f;
}

bool PlatformController::isOverweightRecord() const {
    return _data && _data->player.PlatformIsOverWeigth;
}

bool PlatformController::isFinishOpen() const {
    return voyageHooks && voyageHooks->IsFinishOpen();
}

void PlatformController::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    stepMassTween(dt);
    if (!isInit) return;
    PhysicsPointPtr g = getGeneralRB();
    engine::Rigidbody2D* main = (g && g->body) ? g->body.get() : nullptr;
    if (main) {
        angle = main->transform()->rotation().z;
        // The angle is the z part of a quaternion, the sine of half the tilt, not degrees: 0.08 is
        // about 9 degrees. Past that a torque opposes the tilt; mass 5 at 0.1 gives -500.
        if (std::fabs(angle) > 0.08f) main->AddTorque(mass * angle * -1000);
    }
    // As long as StartDetph holds 999 there is no zero level to measure from, so depth, pump,
    // sinking and wave push all wait.
    if (StartDetph == 999) return;
    Depth = calcDepth();
    onCargoDepth.Invoke(Depth - StartDetph);
    if (!isPumpDisabled) {
        // The two clocks exclude each other: while the pump runs, the time towards the next
        // sinking cycle stands still.
        if (isPump) {
            PumpTimerCur += dt;
            if (PumpTimerCur > PumpTimer) {
                isPump = false;
                // The load is made heavy again only when the barge is still overweight.
                if (!isDownOffset && isOverweightRecord()) {
                    isDownOffset = true;
                    SetMassCargoSmooth(4, 10);
                }
                Utils::DebugLog("Pump: stop");
            }
            if (voyageHooks) voyageHooks->SetPumpTime(PumpTimer - PumpTimerCur);
        } else {
            TimeDownWindowCur += dt;
            if (isOverweightRecord() && TimeDownWindowCur > TimeDownWindow && !isFinishOpen())
                startSinkingCycle();
        }
    }
    if (!main) return;
    const float x = main->position().x;
    MaxDistance = std::max(MaxDistance, x);
    float c = 0;
    // The wave pushes only a barge at positive x that is not already being carried back faster
    // than the wave itself.
    if (waveGen && waveGen->distancePlatformToWave < 30 && waveGen->distancePlatformToWaveAbsolute > 0 &&
        x > 0 && main->velocity().x > -waveGen->SpeedCurrentWave) {
        // The first factor runs from 0 at distance 30 to -2 at distance 0, so with a positive
        // WaveForce the push is towards smaller x and grows as the wave nears. The last factor
        // fades from 1 at the farthest point reached to 0 once the barge has been driven minDelta
        // back from it.
        c = Utils::remap(30, 0, 0, -2, waveGen->distancePlatformToWaveAbsolute) * WaveForce *
            (waveGen->heightCurrentWave * 0.8f) * Utils::remap(0, minDelta, 1, 0, MaxDistance - x);
    }
    main->AddForce(engine::Vector2(c, 0));
}

// Restarting the window lets the cycle repeat for as long as the barge stays overweight with no
// pump running. The load is made heavy only the first time, because isDownOffset then stays set.
// The warning follows ten seconds later, as long as the mass change takes, and checks the
// situation again at that moment.
void PlatformController::startSinkingCycle() {
    TimeDownWindowCur = 0;
    if (!isDownOffset) {
        isDownOffset = true;
        SetMassCargoSmooth(4, 10);
    }
    Utils::DebugLog("утонули!");
    Invoke(
        [this] {
            // A pump started in the meantime answers the warning; no second offer.
            if (!isFinishOpen() && !isPump) onPlatformDown.Invoke();
        },
        10.0f);
}

void PlatformController::StartPump() {
    isPump = true;
    // The window is left full, so if the barge is still overweight when the pump stops, the next
    // step that counts starts a sinking cycle without a fresh wait.
    TimeDownWindowCur = TimeDownWindow;
    PumpTimerCur = 0;
    if (isDownOffset) {
        isDownOffset = false;
        SetMassCargoSmooth(1, 10);
    }
    Utils::DebugLog("Pump: start");
}

// Runs both clocks to their ends. A pump still running therefore stops on the next step it is
// counted, and it is that stop which makes an overweight load heavy again; without a pump it is
// done here.
void PlatformController::ResetTimers() {
    isDownOffset = false;
    PumpTimerCur = PumpTimer;
    TimeDownWindowCur = TimeDownWindow;
    if (!isPump && isOverweightRecord()) {
        isDownOffset = true;
        SetMassCargoSmooth(4, 10);
    }
}

// The flag test here and in UPOffset keeps a repeated call from restarting the ten-second change.
void PlatformController::DownOffset() {
    if (isDownOffset) return;
    isDownOffset = true;
    SetMassCargoSmooth(4, 10);
}

void PlatformController::UPOffset() {
    if (!isDownOffset) return;
    isDownOffset = false;
    SetMassCargoSmooth(1, 10);
}

// Compares the hull bodies' average mass with massDrown: masses 10, 20 and 30 average 20, which
// passes a limit of 15. Once isDrown is set, later changes are ignored.
void PlatformController::handlerMassChange(float) {
    if (Bodys.empty() || isDrown) return;
    float s = 0;
    for (auto& b : Bodys)
        if (b && b->body) s += b->body->mass();
    if (s / static_cast<float>(Bodys.size()) > massDrown) {
        isDrown = true;
        Utils::DebugLog("Вы тонете " + gameObject()->name());
    }
}

// Knocks do not count while loading, nor when the barge's own kind of cargo bumps the hull.
// Otherwise an impact speed of 8 gives a force of 1.
void PlatformController::onHullCollision(const engine::Collision2D& c) {
    if (isCargoLoad) return;
    if (c.gameObject && c.gameObject->CompareTag("CargoItem")) return;
    KickCargos(c.relativeVelocity.magnitude() * 0.125f);
}

// The size is tested before slot 2 is read, and 1 leaves the damage unchanged when that flag is
// absent or not activated.
float PlatformController::GetDamageCoef() const {
    if (_data && _data->FlagSlots.size() > 2 && _data->FlagSlots[2].IsActivated)
        return _data->FlagSlots[2].Coeficient;
    return 1;
}

// One knock reaches whatever the barge carries. A force of 6 asks the sand for -0.06, knocks each
// active tank's hatch with 2, and takes 12 times the damage coefficient from each piece with a
// health bar that is not immortal.
void PlatformController::KickCargos(float force) {
    onCargoDamage.Invoke();
    if (isSandActive()) Sand->AddSand(force / -100, false);
    if (hasTanks()) {
        std::vector<engine::Ref<FluidContainer>> tanks(FluidContainers.begin(), FluidContainers.end());
        for (auto& t : tanks)
            if (t && t->gameObject()->activeInHierarchy()) t->knockHatch(force / 3);
        onCargoChange.Invoke(getCargoCount());
    }
    // A piece whose health reaches 0 takes itself off `Cargos` from inside the loop, so the
    // knock walks a snapshot of the live pieces.
    std::vector<engine::Ref<CargoItem>> live;
    for (auto& c : Cargos)
        if (c) live.push_back(c);
    const float dmg = 2 * force * GetDamageCoef();
    for (auto& c : live) {
        if (!c || c->isImmortal || !c->hpBar) continue;
        c->hpBar->set_Heals(c->hpBar->Heals() - dmg);
        // The piece is tested again because the health change just made may have removed it. On an
        // immortal barge, health below 10 is put back to 50.
        if (c && c->hpBar && isImmortal && c->hpBar->Heals() < 10) c->hpBar->set_Heals(50);
    }
    Vibra::OneShot(Vibra::Type::Hit, force);
}

void PlatformController::setJoint(float, float) {
    constexpr float kNever = std::numeric_limits<float>::infinity();
    for (const auto& c : Cargos) {
        CargoItem* item = c.get();
        engine::Joint2D* j = item ? item->joint.get() : nullptr;
        // A tether already unbreakable is left as it is (the set would store the same value).
        if (j && j->breakForce() != kNever) j->set_breakForce(kNever);
    }
}

// Walks a copy, since the break handler may change Cargos. The joint is looked up again after the
// handler, so it is destroyed only if still there.
void PlatformController::BrakeJointsCargo() {
    std::vector<engine::Ref<CargoItem>> live(Cargos.begin(), Cargos.end());
    for (auto& c : live) {
        if (!c || !c->joint) continue;
        c->OnJointBreak2DSave();
        if (c && c->joint) {
            engine::Engine::Get().Destroy(c->joint.get());
            c->joint = nullptr;
        }
    }
}

// Drag rises with depth, body by body: with linerDrag 2 and k 1.5, a body at -1.5 gets 3 and one
// at -3 gets 9.
void PlatformController::setLinerDrag(float k) {
    for (auto& b : Bodys)
        if (b && b->body) b->body->set_drag(linerDrag * k * Utils::remap(-1.5f, -3, 1, 3, b->Depth));
}

// Replaces the saved load with the present one. Without a data manager nothing is written.
void PlatformController::SaveCargo(DataManager* data, DM_cargo::TypePhysic type) {
    if (!data) return;
    data->player.Cargos.clear();
    if (!FluidContainers.empty()) {
        std::vector<float> fills;
        fills.reserve(FluidContainers.size());
        // An unset tank is saved as 0 instead of being skipped, so each fill keeps the index of
        // its tank.
        for (auto& t : FluidContainers) fills.push_back(t ? t->progress : 0.0f);
        data->player.FluidContainers = std::move(fills);
    }
    // A copy of the heights at this moment: the yard's live columns keep relaxing after GO.
    if (Sand) data->player.SandParts = Sand->getParts();
    engine::Transform* mainT = nullptr;
    if (PhysicsPointPtr g = getGeneralRB(); g && g->body) mainT = g->body->transform();
    for (auto& c : Cargos) {
        if (!c) continue;
        DM_CargoItem rec;
        if (type == DM_cargo::TypePhysic::Rigid) {
            rec.idCargo = c->id_data;
            rec.variantPrefab = c->variant_prefab;
            rec.Mass = c->mass;
            // Rigid pieces are stored relative to the main hull body, so their places do not
            // depend on where the barge stands or how it tilts. Without that body the piece's own
            // local position is used.
            engine::Vector3 p = mainT ? mainT->InverseTransformPoint(c->transform()->position())
                                      : c->transform()->localPosition();
            rec.LocalPosition = engine::Vector2(p.x, p.y);
            rec.Angle = c->transform()->rotation();
            rec.layer = c->image ? c->image->sortingOrder : 0;
        } else {
            // Other kinds of load keep one record per piece, but with none of its data; four zeros
            // are not a rotation.
            rec.Angle = engine::Quaternion{0, 0, 0, 0};
        }
        data->player.Cargos.push_back(rec);
    }
}

REGISTER_COMPONENT(PlatformController) {
    t.method("StartPump", &PlatformController::StartPump);
    t.method("ResetTimers", &PlatformController::ResetTimers);
    t.method("addFluid", &PlatformController::addFluid);
}

}  // namespace rivertow
