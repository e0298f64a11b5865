/*
 * Keeps the loading yard stocked and tracks what has gone onto the barge. MyAwake fetches the
 * mission data and waits for the barge; OnPlatformSpawn then measures a piece, sets the limits and
 * starts Updater, which runs UpdaterPass repeatedly to replace missing pieces or an emptied sand
 * pile. SpawnRigid enters pieces in two lists, _cargos for those that exist and _cargoSpawned for
 * those Place still has to lay out. Load changes on the barge return through setCargoLoadtext,
 * which refreshes the texts and the GO button. SaveCargo writes the result to the player record
 * before moving on.
 */
#include "cargo/CargoLoadSpawner.h"

#include <algorithm>
#include <cmath>

#include "cargo/AssamblyLine.h"
#include "cargo/CargoItem.h"
#include "cargo/FluidContainer.h"
#include "cargo/HookController.h"
#include "cargo/LadleController.h"
#include "cargo/PlatformController.h"
#include "cargo/SandShaderController.h"
#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "core/ServiceInterfaces.h"
#include "core/Utils.h"
#include "platform/Device.h"
#include "platform/Random.h"
#include "platform/physics/Physics2D.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/NumberFormat.h"
#include "simulation/PhysicsPoint.h"
#include "simulation/WaterPhysic.h"
#include "simulation/WaveGenerator.h"
#include "ui/InternetProblemsPopUp.h"

namespace rivertow {

namespace {
bool tutorialRuns(const DataManager* d) {
    return d && d->Tutorial.isTutorial();
}

// The main box of a piece: its main collider's world bounds.
engine::Bounds pieceBounds(const CargoItem* c) {
    // Without a main collider a box of 1 by 1 is assumed, so the layout still advances by a real
    // width instead of stacking pieces on one spot.
    if (c && c->GenCollider) return c->GenCollider->bounds();
    return engine::Bounds({}, {1, 1, 0});
}

// Puts every body of a model where its transform stands: a model moved as a whole after its
// bodies were made (the barge placed by its spawner) keeps them at the old place otherwise.
void syncBodiesToTransforms(engine::GameObject* go) {
    if (!go) return;
    for (auto* rb : go->GetComponentsInChildren<engine::Rigidbody2D>(true)) {
        const engine::Vector3 p = rb->transform()->position();
        rb->set_position({p.x, p.y});
        rb->set_rotation(rb->transform()->angle());
        // Speed and spin are cleared too, so nothing left over from the old place carries the body
        // away from the new one.
        rb->set_velocity({});
        rb->set_angularVelocity(0);
    }
}

CargoItem* cargoItemOf(engine::GameObject* go) {
    if (!go) return nullptr;
    // The piece may sit on the model's root or below it; the root is preferred, and inactive
    // children are searched as well.
    if (auto* c = go->GetComponent<CargoItem>()) return c;
    return go->GetComponentInChildren<CargoItem>(true);
}
}  // namespace

// When set, this replaces both the time server and the device state in SaveCargo's network check.
std::function<bool()> CargoLoadSpawner::ConnectionProbe;

void CargoLoadSpawner::Reflect(engine::FieldVisitor& v) {
    v.field("AddCargoPanel", AddCargoPanel);
    v.field("GObutton", GObutton);
    v.field("AdsLoadButton", AdsLoadButton);
    v.field("CountCargoLoad", CountCargoLoad);
    v.field("SkladCountCargo", SkladCountCargo);
    v.field("NameCargo", NameCargo);
    v.field("Trigger", Trigger);
    v.field("OriginalTrigger", OriginalTrigger);
    v.field("countCargos", countCargos);
    v.field("respawnTimerAtLastCargo", respawnTimerAtLastCargo);
    v.field("SpaceInCargo", SpaceInCargo);
    v.field("platformSpawner", platformSpawner);
    v.field("assamblyLine", assamblyLine);
    v.field("Water", Water);
    v.field("EndPosition", EndPosition);
    v.field("XoffsetFirstSpawn", XoffsetFirstSpawn);
    v.field("TutorialSpawnPoint", TutorialSpawnPoint);
    v.field("CargoLayer", CargoLayer);
    v.field("InternetPopUp", InternetPopUp);
}

// ---- Start-up ----

void CargoLoadSpawner::MyAwake() {
    instance = this;
    // Either trigger stands in for the other when just one is linked, so both are null only if
    // neither was set.
    if (!Trigger) Trigger = OriginalTrigger;
    if (!OriginalTrigger) OriginalTrigger = Trigger;
    // The callback holds a checked reference rather than a bare this, because the yard may be gone
    // by the time the data arrives.
    DataManager::getInstance([self = engine::Ref<CargoLoadSpawner>(this)](DataManager* d) {
        if (!self || !d) return;
        CargoLoadSpawner& y = *self;
        y._data = d;
        const DM_mission& m = d->player.mission;
        if (m.idCargo == -1) {
            engine::Log::Error("CargoSpawner: mission is null");
            return;
        }
        y._StartStantion = d->getStantion(m.StartStantionID);
        y.dm_cargo = d->getCargo(m.idCargo);
        if (!y._StartStantion || !y.dm_cargo) return;  // the lookups logged it
        y.Ftype = y.dm_cargo->PhysicType;
        y.Mtype = y.dm_cargo->ManipulatorType;
        if (!y.platformSpawner) {
            engine::Log::Error("CargoLoadSpawner: no barge spawner in the scene.");
            return;
        }
        y.platformSpawner->SpawnedEvent().Add(&y, &CargoLoadSpawner::OnPlatformSpawn);
        y.listeningSpawner_ = true;
        // A barge spawned before the yard listened still finishes the set-up.
        if (PlatformController* p = y.platformSpawner->getPlatform()) y.OnPlatformSpawn(p);
    });
}

void CargoLoadSpawner::OnPlatformSpawn(PlatformController* platform) {
    // The barge can be reported both by the event and by the direct call in MyAwake. isInit lets
    // the first complete report through and drops later ones.
    if (isInit || !platform || !dm_cargo || !_data) return;
    _platformController = platform;
    syncBodiesToTransforms(platform->gameObject());

    if (Ftype == DM_cargo::TypePhysic::Rigid && !dm_cargo->prefab.empty()) {
        // One piece is made just to be measured: its size feeds pieceSize_ and the column counts,
        // on which getMaxCargoPlatform and yardCapacity depend.
        engine::GameObject* probe = engine::Engine::Get().Instantiate(dm_cargo->prefab.front(), transform());
        if (probe) {
            auto* box = probe->GetComponent<engine::BoxCollider2D>();
            if (!box) box = probe->GetComponentInChildren<engine::BoxCollider2D>(true);
            if (box) {
                pieceSize_ = box->bounds().size;
                maxCol = getCountCol(box);
                maxColInPlatform = getCountColPlatform(box);
            }
            // Removed at once rather than later, so the sample is gone before the yard routine
            // started below looks at the area.
            engine::Engine::Get().DestroyImmediate(probe);
        }
        MaxCargoInPlatform = getMaxCargoPlatform();
    }
    if (platform->Sand) {
        sands.emplace_back(platform->Sand.get());
        platform->Sand->Init(false, true);
    }
    for (auto& tank : platform->FluidContainers)
        if (tank) tank->setProgress(0, true, false);
    // Fluid cargo and rigid cargo loaded by tube do not use the belt, so its whole object is
    // switched off.
    if (assamblyLine && (Ftype == DM_cargo::TypePhysic::Fluid ||
                         (Ftype == DM_cargo::TypePhysic::Rigid && Mtype == DM_cargo::TypeManipulator::Tube)))
        assamblyLine->gameObject()->SetActive(false);
    platform->setType(Ftype, Mtype);

    const DM_platform* rec = _data->getPlatform(_data->player.CurrentPlatform);
    CargoMassK = rec ? rec->CargoMassK : 1.0f;
    auto& caps = _data->Capitans;
    const int ci = _data->player.CurrentCapitan;
    // An index outside the list leaves the factor from the barge record unchanged. With a record
    // factor of 1.2 and a skill value of 0.5, CargoMassK becomes 0.6.
    if (ci >= 0 && ci < static_cast<int>(caps.size())) {
        DM_skill* skill = nullptr;
        int level = 0;
        if (caps[ci].isSkillExist(DM_skill::Type::doubleBottom, skill, level) && skill)
            CargoMassK *= skill->GetValueByLevel(level);
    }
    platform->CargoMassK = CargoMassK;

    platform->onCargoChange.Add(this, &CargoLoadSpawner::setCargoLoadtext);
    listeningBarge_ = true;
    setCargoLoadtext(0);
    if (NameCargo) NameCargo->set_text(dm_cargo->getName());
    // The fraction is cut off, not rounded: a mission count of 7.9 allows 7.
    countCargos = static_cast<int>(std::trunc(_data->player.mission.Count));

    // A routine runs at once up to its first wait, so the piece size, CargoMassK and countCargos
    // have to be ready before this line.
    StartCoroutine(Updater());
    onInit.Invoke();
    isInit = true;
    Utils::DebugLog(fmt::format("Cargo: max cargo auto load = {}", getMaxCargoPlatform()));
    if (Mtype == DM_cargo::TypeManipulator::Manipulator) EnterCargoManupulator.Invoke();
}

void CargoLoadSpawner::OnDestroy() {
    // The two flags record which subscriptions were really made, since the yard can be destroyed
    // before the barge appears.
    if (listeningSpawner_ && platformSpawner)
        platformSpawner->SpawnedEvent().Remove(this, &CargoLoadSpawner::OnPlatformSpawn);
    if (listeningBarge_ && _platformController)
        _platformController->onCargoChange.Remove(this, &CargoLoadSpawner::setCargoLoadtext);
    // A newer yard may already have taken the slot, so it is cleared only if it still points here.
    if (instance == this) instance = nullptr;
}

// ---- Measuring ----

engine::Bounds CargoLoadSpawner::GetTriggerBounds() const {
    if (!Trigger) return {};
    engine::Bounds b = Trigger->bounds();
    // For the first spawn the right edge moves to the tutorial point. An area from 0 to 10 with
    // the point at 6 becomes 0 to 6, and since Place fills from the right edge, the row begins at
    // the point.
    if (isFirstSpawn && TutorialSpawnPoint) {
        const engine::Vector3 lo = b.min();
        b.SetMinMax(lo, engine::Vector3(TutorialSpawnPoint->position().x, b.max().y, 0));
    }
    return b;
}

engine::Vector3 CargoLoadSpawner::SpaceBetweenCargos() const {
    // The pieces carry no placement offset of their own: the gap is the designer's.
    return SpaceInCargo;
}

int CargoLoadSpawner::getCountCol(const engine::BoxCollider2D* box) const {
    if (!box) return 0;
    const float w = box->bounds().size.x;
    if (w <= 0) return 0;
    // Adding one gap to the area offsets the last piece, which needs none after it. An area of 10,
    // a gap of 0.5 and a width of 2 give floor(5.25) - 1 = 4 columns.
    return static_cast<int>(std::floor((GetTriggerBounds().size.x + SpaceBetweenCargos().x) / w)) - 1;
}

int CargoLoadSpawner::getCountColPlatform(const engine::BoxCollider2D* box) const {
    if (!box || !_platformController || !_platformController->RigidCargoTrigger) return 0;
    const float w = box->bounds().size.x;
    if (w <= 0) return 0;
    const float area = _platformController->RigidCargoTrigger->bounds().size.x;
    // The same numbers give 5 here, as the barge keeps the full count without taking one off.
    return static_cast<int>(std::floor((area + SpaceBetweenCargos().x) / w));
}

int CargoLoadSpawner::getCountRow(const engine::BoxCollider2D* box) const {
    if (!box) return 0;
    const float h = box->bounds().size.y;
    if (h <= 0) return 0;
    // One row more than fits the height: height 3, no gap and pieces 1 high give 4.
    return static_cast<int>(std::floor((GetTriggerBounds().size.y + SpaceBetweenCargos().y) / h)) + 1;
}

int CargoLoadSpawner::getMaxCargoPlatform() {
    if (!dm_cargo || !_data) return MaxCargoInPlatform;
    const DM_platform* rec = _data->getPlatform(_data->player.CurrentPlatform);
    const float k = rec ? rec->CargoMassK : 1.0f;
    const float cap = _platformController ? _platformController->LoadCapacity : 0.0f;
    const float unit = dm_cargo->Weight * k;
    // A zero weight or factor would divide by zero below, so the last known limit stays.
    if (unit <= 0) return MaxCargoInPlatform;
    if (Ftype == DM_cargo::TypePhysic::Rigid) {
        // The smaller of weight and space decides. Capacity 100 and unit weight 10 allow 10
        // pieces, but 4 columns by 2 rows hold 8, so the limit is 8.
        MaxCargoInPlatform = static_cast<int>(std::floor(
            std::min(cap / unit, static_cast<float>(maxColInPlatform * dm_cargo->maxRowPlatform))));
    } else if (Ftype == DM_cargo::TypePhysic::Bulk) {
        // Bulk is rounded to the nearest whole load and one is taken off: 87 / 10 rounds to 9 and
        // gives 8. Fluid cargo passes through neither branch and keeps the old value.
        MaxCargoInPlatform = static_cast<int>(std::nearbyint(cap / unit)) - 1;
    }
    return MaxCargoInPlatform;
}

int CargoLoadSpawner::yardCapacity() const {
    // How many pieces of the measured size the placement can lay in the current area within
    // the row limit: pieces per row times rows. Spawning more only has them destroyed.
    const int rows = std::max(
        isPlatform ? (dm_cargo ? dm_cargo->maxRowPlatform : 1) : (dm_cargo ? dm_cargo->maxRow : 1), 0);
    const float w = pieceSize_.x + SpaceBetweenCargos().x;
    const float width = GetTriggerBounds().size.x;
    // Each piece takes its width plus the gap, as in Place: an area of 10, a width of 1.5 and a
    // gap of 0.5 give 5 per row, and with 3 rows 15 pieces.
    int perRow = w > 0 ? static_cast<int>(std::floor(width / w)) : 1;
    // A piece wider than the area still counts as one per row, so the yard does not stay empty
    // because of its size.
    perRow = std::max(perRow, 1);
    return perRow * rows;
}

int CargoLoadSpawner::liveCargoCount() const {
    return static_cast<int>(
        std::count_if(_cargos.begin(), _cargos.end(), [](const auto& r) { return r.alive(); }));
}

// ---- Yard routine ----

bool CargoLoadSpawner::spawnBoxClear() const {
    if (!Trigger) return true;
    const engine::Vector3 p = Trigger->transform()->position();
    const engine::Vector2 c = engine::Vector2(p.x, p.y) + Trigger->offset();
    engine::Collider2D* hit = engine::Physics2D::OverlapBox(c, Trigger->size(), 0, CargoLayer.value);
    if (!hit) return true;
    // Only a collider that belongs to a cargo piece blocks the spawn; another kind of object on
    // that layer counts as clear.
    return hit->gameObject()->GetComponentInParent<CargoItem>() == nullptr;
}

// Returns true only after a request for rigid pieces, which makes Updater wait an extra frame
// before it goes on.
bool CargoLoadSpawner::UpdaterPass() {
    if (!dm_cargo) return false;
    if (Ftype == DM_cargo::TypePhysic::Bulk) {
        SandShaderController* pile = _originSand.get();
        // A pile below 0.003 counts as used up, so a tiny remainder does not hold back the next
        // one.
        if (!pile || pile->progress < 0.003f) {
            LadleController* ladle = LadleController::instance;
            if (pile && !pile->isHelpLoad && !isManipulatorAlreadyUsed && ladle && _platformController &&
                _platformController->Sand && dm_cargo->Weight != 0) {
                const float s =
                    _platformController->Sand->progress * _platformController->Sand->KMass / dm_cargo->Weight;
                // Works out the part missing to the next whole load. Progress 0.46, KMass 50 and
                // Weight 10 give s = 2.3, so the ladle gets (1 - 0.3) * 50 = 35.
                ladle->isSandLoad = (1 - (s - std::floor(s))) * 50;
                // Keeps the help from being worked out again on every pass; spawnCargos clears the
                // mark when the pile is refilled.
                pile->isHelpLoad = true;
            }
            if (SandSpawnedCount < countCargos) {
                spawnCargos(1, true, false);
                Utils::DebugLog("Sand spawned UPDATER");
            }
        }
        return false;
    }
    if (Ftype == DM_cargo::TypePhysic::Rigid) {
        // Destroyed pieces must go before the count, or they would hide the shortage this pass is
        // meant to fill.
        _cargos.erase(
            std::remove_if(_cargos.begin(), _cargos.end(), [](const auto& r) { return !r.alive(); }),
            _cargos.end());
        const int have = static_cast<int>(_cargos.size());
        if (have < countCargos && spawnBoxClear()) {
            spawnCargos(countCargos - have, true, false);
            return true;
        }
    }
    return false;
}

engine::Routine CargoLoadSpawner::Updater() {
    for (;;) {
        if (UpdaterPass()) co_await engine::NextFrame();
        // Every path round the loop has to contain a wait; without one the routine would never
        // hand control back.
        if (!AddCargoPanel || AddCargoPanel->gameObject()->activeSelf()) {
            co_await engine::NextFrame();
            continue;
        }
        co_await engine::WaitForSeconds(1);
        // The panel is looked up again after the second's wait, as it may have been destroyed
        // meanwhile. It is shown 400 below its place and slides up to it.
        if (engine::RectTransform* panel = AddCargoPanel.get()) {
            panel->gameObject()->SetActive(true);
            const engine::Vector2 start = panel->anchoredPosition();
            panel->set_anchoredPosition({start.x, start.y - 400});
            engine::DOAnchorPosY(panel, start.y, 1).SetLink(this);
        }
        co_await engine::NextFrame();
    }
}

// ---- Spawning ----

void CargoLoadSpawner::spawnCargos(int count, bool, bool _isMinMassObj) {
    if (count <= 0 || !dm_cargo) return;
    if (Ftype == DM_cargo::TypePhysic::Rigid && Mtype != DM_cargo::TypeManipulator::Tube) {
        // Never more than the area holds: the placement would destroy the rest at once.
        const int n = std::min(count, yardCapacity());
        for (int i = 0; i < n; ++i) SpawnRigid(transform(), _isMinMassObj);
        Place();
        return;
    }
    // Fluid cargo and rigid cargo for the tube end here without spawning anything.
    if (Ftype != DM_cargo::TypePhysic::Bulk) return;

    // Later loads reuse the first pile: it jumps back to the start of the belt, is filled again
    // and rides to the end. One call adds one load, whatever count says.
    if (SandShaderController* pile = _originSand.get()) {
        pile->isHelpLoad = false;
        pile->transform()->set_position(SandSpawnPos);
        const float endX = EndPosition ? EndPosition->position().x : SandSpawnPos.x;
        const float vx = assamblyLine ? assamblyLine->velocity.x : 0.0f;
        // The ride lasts as long as the belt needs: 12 units at speed 3 take 4 seconds. A belt
        // that is missing or has no horizontal speed gives 0 instead of a division by zero.
        const float time = vx != 0 ? std::fabs((endX - pile->transform()->position().x) / vx) : 0.0f;
        if (assamblyLine) assamblyLine->manualUse(true);
        engine::Tweens::DOMoveX(pile->transform(), endX, time)
            .OnComplete([line = assamblyLine] {
                // The callback keeps its own reference to the belt and tests it, because the belt
                // may be gone when the ride ends.
                if (line) line->manualUse(false);
            })
            .SetLink(this);
        pile->Init(false, true);
        pile->AddSand(_spawnSandCount, true);
        if (pile->hpBar) pile->hpBar->gameObject()->SetActive(false);
        SandSpawnedCount += 1;
        return;
    }
    if (dm_cargo->prefab.empty() || modelMissing_) return;
    engine::GameObject* go = engine::Engine::Get().Instantiate(dm_cargo->prefab.front(), transform());
    if (!go) {
        // Remembered so that the yard routine does not try the same model, and log the same error,
        // on every pass.
        modelMissing_ = true;
        engine::Log::Errorf("CargoLoadSpawner: the bulk model \"{}\" cannot be made; the yard gets no pile.",
                            dm_cargo->prefab.front());
        return;
    }
    go->transform()->set_localPosition({});
    go->transform()->set_angle(0);
    SandShaderController* pile = go->GetComponent<SandShaderController>();
    if (!pile) pile = go->GetComponentInChildren<SandShaderController>(true);
    if (!pile) {
        engine::Log::Errorf("CargoLoadSpawner: the bulk model \"{}\" has no sand field.",
                            dm_cargo->prefab.front());
        engine::Engine::Get().Destroy(go);
        return;
    }
    _originSand = pile;
    sands.emplace_back(pile);
    SandSpawnedCount += 1;
    Utils::DebugLog(fmt::format("sand first? {}", isFirstSpawn));
    engine::Vector3 half{};
    if (engine::Collider2D* col = pile->Collider ? static_cast<engine::Collider2D*>(pile->Collider.get())
                                                 : go->GetComponentInChildren<engine::Collider2D>(true))
        half = col->bounds().extents();
    // The area's lower left corner plus half the pile's size, so the whole pile lies inside the
    // area. Refills start from this stored point.
    SandSpawnPos = GetTriggerBounds().min() + half;
    const float endX = EndPosition ? EndPosition->position().x : SandSpawnPos.x;
    // The first pile is put straight at the end position and does not ride the belt.
    go->transform()->set_position({endX, SandSpawnPos.y, SandSpawnPos.z});
    pile->Init(false, true);
    pile->AddSand(_spawnSandCount, true);
}

CargoItem* CargoLoadSpawner::SpawnRigid(engine::Transform* parent, bool _isMinMass) {
    if (!dm_cargo) return nullptr;
    std::string model;
    int variant = 0;
    if (_isMinMass && !dm_cargo->MinMassPrefab.empty()) {
        model = dm_cargo->MinMassPrefab;
        auto it = std::find(dm_cargo->prefab.begin(), dm_cargo->prefab.end(), model);
        // The index is kept with the piece as its variant; a light model that is not in the prefab
        // list gets 0.
        variant = it != dm_cargo->prefab.end() ? static_cast<int>(it - dm_cargo->prefab.begin()) : 0;
    } else if (!dm_cargo->prefab.empty()) {
        variant = engine::Random::Range(0, static_cast<int>(dm_cargo->prefab.size()));
        model = dm_cargo->prefab[static_cast<std::size_t>(variant)];
    }
    if (model.empty() || modelMissing_) return nullptr;
    engine::GameObject* go = engine::Engine::Get().Instantiate(model, parent);
    CargoItem* c = cargoItemOf(go);
    if (!c) {
        // A broken model would be retried on every pass of the yard routine: say it once and
        // stop spawning.
        modelMissing_ = true;
        engine::Log::Errorf(
            "CargoLoadSpawner: the model \"{}\" cannot be made as a cargo piece; the yard stays empty.",
            model);
        if (go) engine::Engine::Get().Destroy(go);
        return nullptr;
    }
    go->transform()->set_localPosition({});
    go->transform()->set_angle(0);
    c->id_data = dm_cargo->id;
    c->variant_prefab = variant;
    if (!c->rb) c->rb = c->gameObject()->GetComponent<engine::Rigidbody2D>();
    if (c->rb) {
        // The order matters: OriginMass takes the model's own mass before scaling and mass the
        // scaled one. A model of 20 with CargoMassK 1.25 stores 20 and 25, and the buoyancy point
        // is built from the 25.
        c->OriginMass = c->rb->mass();
        c->rb->set_mass(c->rb->mass() * CargoMassK);
        c->mass = c->rb->mass();
        c->physicsPoint = std::make_shared<PhysicsPoint>(c->rb.get(), c->mass * 100000, 1.25f);
        // Set before Init, which records the drag values that resetRidgid later restores.
        c->rb->set_drag(0.5f);
        c->rb->set_angularDrag(1);
    }
    if (engine::GameObject* zone = HookController::HookZoneOf(c)) zone->set_tag("CargoItem");
    if (c->physicsPoint && Water) {
        Water->ObjectsInWater.push_back(c->physicsPoint);
        if (Water->waterPhysic)
            c->physicsPoint->Init(Water->waterPhysic->Kp, Water->waterPhysic->Ki, Water->waterPhysic->Kd);
    }
    // No health bar in the yard, and a kDamage of 1 reduces collision damage to 0.
    c->Init(false, 1);
    // Gives a piece that falls into the water a short delay before it is treated as lost.
    c->isDelayDown = true;
    // A piece lost from the yard keeps its drawing layer when broke runs.
    c->isChangeLayer = false;
    c->StartDowner();
    if (c->image) {
        c->image->sortingOrder = c->SpawnLayer - 105;
        c->image->sortingLayerName = "Over ship";
    }
    if (tutorialRuns(_data)) {
        // In the main tutorial Place leaves yard pieces alone, so the piece gets its position
        // here, and the belt is disabled.
        if (TutorialSpawnPoint) c->transform()->set_position(TutorialSpawnPoint->position());
        if (assamblyLine) assamblyLine->set_enabled(false);
    }
    _cargos.emplace_back(c);
    _cargoSpawned.emplace_back(c);
    return c;
}

// The caller gets the object and has to keep track of it: it enters neither cargo list.
engine::GameObject* CargoLoadSpawner::SpawnLiquid(engine::Transform* parent) {
    if (!dm_cargo || dm_cargo->prefab.empty()) return nullptr;
    engine::GameObject* go = engine::Engine::Get().Instantiate(dm_cargo->getRandomPrefab(), parent);
    if (!go) return nullptr;
    go->transform()->set_localPosition({});
    go->transform()->set_angle(0);
    return go;
}

// ---- Placement ----

void CargoLoadSpawner::Place() {
    // During the main tutorial the yard's pieces stay where they were made; an instant load on
    // the barge is laid out all the same (left in one spot its pieces would lie inside each
    // other and burst apart).
    if (_cargoSpawned.empty() || (tutorialRuns(_data) && !isPlatform)) return;
    CargoItem* first = nullptr;
    // The first piece still alive sets the height of the bottom row; references to destroyed ones
    // are skipped.
    for (auto& r : _cargoSpawned)
        if ((first = r.get())) break;
    if (!first) {
        // Every waiting piece is gone already: nothing to lay out.
        _cargoSpawned.clear();
        isFirstSpawn = false;
        return;
    }
    const engine::Bounds A = GetTriggerBounds();
    const engine::Vector3 amin = A.min(), amax = A.max();
    const float offY = first->GenCollider ? first->GenCollider->offset().y : 0.0f;
    const float halfH0 = pieceBounds(first).extents().y;
    // Layout starts at the lower right corner and runs left, with LastPos as the right edge of the
    // next free place.
    LastPos = engine::Vector3(amax.x, amin.y, 0);
    LastPos.y += halfH0 - offY;
    currentRow = currentCol = 0;
    float r = amin.y + halfH0;
    const int L = isPlatform ? dm_cargo->maxRowPlatform : dm_cargo->maxRow;
    const engine::Vector3 g = SpaceBetweenCargos();

    std::vector<CargoItem*> removal;
    for (auto& ref : _cargoSpawned) {
        CargoItem* p = ref.get();
        if (!p) continue;  // destroyed meanwhile: dropped below
        const engine::Bounds pb = pieceBounds(p);
        ExtendX.x = pb.extents().x;
        engine::Vector3 pos = LastPos - ExtendX;
        p->transform()->set_position(pos);
        LastPos = pos - ExtendX - g;
        // In an area from 0 to 10 with pieces 4 wide and no gap, the first two stand at 8 and 4.
        // The third would reach -2, so it is put at 8 in the next row. The gap after a piece
        // counts too, which matches yardCapacity.
        if (LastPos.x < amin.x) {
            currentCol = 0;
            currentRow += 1;
            if (currentRow < L) {
                // The row rises by the full height of the piece that opens it.
                r += 2 * pb.extents().y;
                p->transform()->set_position({amax.x - ExtendX.x, r, 0});
                LastPos =
                    engine::Vector3(amax.x - 2 * ExtendX.x - g.x, r - ExtendX.y - g.y, -ExtendX.z - g.z);
            }
        }
        if (currentRow < L)
            lastCollider = p->GenCollider;
        else
            removal.push_back(p);
        currentCol += 1;
        p->SpawnLayer = currentRow;
        if (p->image) p->image->sortingOrder = -100 - currentRow;
        p->gameObject()->set_name(fmt::format("{}_{}_{}", p->id_data, currentRow, currentCol));
        // The body is moved along with the transform; otherwise physics would keep the piece where
        // it was made.
        if (p->rb) p->rb->set_position({p->transform()->position().x, p->transform()->position().y});
    }
    // Done after the loop because RemoveCargo erases from _cargoSpawned, which would break the
    // iteration above.
    for (CargoItem* p : removal) RemoveCargo(p);
    _cargoSpawned.clear();
    isFirstSpawn = false;
}

void CargoLoadSpawner::RemoveCargo(CargoItem* Cargo) {
    // Sand piles and fluid are not removed this way; for them the call does nothing.
    if (Ftype != DM_cargo::TypePhysic::Rigid || !Cargo) return;
    _cargos.erase(std::remove_if(_cargos.begin(), _cargos.end(),
                                 [Cargo](const auto& r) { return !r.alive() || r.get() == Cargo; }),
                  _cargos.end());
    // A piece still waiting to be laid out (the main tutorial leaves the yard's pieces waiting)
    // must not take a place in the next layout on its way out.
    _cargoSpawned.erase(std::remove_if(_cargoSpawned.begin(), _cargoSpawned.end(),
                                       [Cargo](const auto& r) { return !r.alive() || r.get() == Cargo; }),
                        _cargoSpawned.end());
    // The water list shares ownership of the point, so destroying the piece alone would leave the
    // point listed.
    if (Water && Cargo->physicsPoint) {
        auto& list = Water->ObjectsInWater;
        list.erase(std::remove(list.begin(), list.end(), Cargo->physicsPoint), list.end());
    }
    engine::Engine::Get().Destroy(Cargo->gameObject());
}

// ---- Texts, GO and the crane's state ----

void CargoLoadSpawner::setCargoLoadtext(float v) {
    if (!_StartStantion || !dm_cargo || !_data) return;
    countInStantion = static_cast<int>(std::trunc(_StartStantion->getInventoryCount(dm_cargo->id, false)));
    // -100 is a marker, not an amount: it means that the value stored by the last call is used.
    // setManipulatorUsed passes it when the crane lets go.
    if (v == -100) v = countInBarge;
    const std::string unit = _data->getPrefix(dm_cargo->Prefix);
    if (Ftype == DM_cargo::TypePhysic::Fluid) {
        FuelLoad = v;
        // Station stock is converted to the unit of the load, so that the two can be subtracted
        // below.
        countInStantion *= _data->Fuel_In_PCB;
    }
    if (Ftype == DM_cargo::TypePhysic::Bulk) {
        // Bulk arrives in tenths: 25 is shown as 2.5.
        v /= 10;
        if (CountCargoLoad) CountCargoLoad->set_text(engine::FormatNumber(v, "N1") + unit);
        // Stock left is the rest of the current pile plus the loads not yet spawned: progress
        // 0.05, 7 in the station and 2 spawned give 1 + 5 = 6.
        if (_originSand && SkladCountCargo)
            SkladCountCargo->set_text(
                engine::FormatNumber(
                    _originSand->progress * 20 + static_cast<float>(countInStantion - SandSpawnedCount),
                    "N1") +
                unit);
    } else {
        if (CountCargoLoad) CountCargoLoad->set_text(engine::FormatNumber(v, "N0") + unit);
        if (SkladCountCargo)
            SkladCountCargo->set_text(engine::FormatNumber(static_cast<float>(countInStantion) - v, "N0") +
                                      unit);
    }
    countInBarge = v;
    SetGoButton();
    const float left = static_cast<float>(countInStantion) - v;
    // The event fires once when less than 1 is left and is armed again only above 1, so a value
    // hovering around 1 does not repeat it.
    if (left < 1 && !CargoOnSkladLostOnce) {
        CargoOnSkladLost.Invoke();
        CargoOnSkladLostOnce = true;
    } else if (left > 1) {
        CargoOnSkladLostOnce = false;
    }
    if (v > 0) CargoOnBarge.Invoke();
}

void CargoLoadSpawner::SetGoButton() {
    // GO needs some load on the barge and a gyroscope level below 3. Both setCargoLoadtext and
    // onGyroscopeLevel call this, as either can change the answer.
    if (GObutton) GObutton->set_interactable(countInBarge > 0 && GyroLevel < 3);
}

void CargoLoadSpawner::onGyroscopeLevel(int level) {
    GyroLevel = level;
    SetGoButton();
}

void CargoLoadSpawner::UpdateCountCargo() {
    if (!isInit || !_StartStantion || !dm_cargo || !_data) return;
    countCargos = static_cast<int>(std::trunc(_StartStantion->getInventoryCount(dm_cargo->id, false)));
    // Fuel is counted in smaller units than the station's stock, so the limit is multiplied before
    // it goes into the mission record.
    if (dm_cargo->id == _data->id_cargo_fuel) countCargos *= _data->Fuel_In_PCB;
    _data->player.mission.Count = static_cast<float>(countCargos);
}

void CargoLoadSpawner::setManipulatorUsed(bool act) {
    isManipulatorAlreadyUsed = act;
    if (act) return;
    setCargoLoadtext(-100);
    if (Ftype == DM_cargo::TypePhysic::Bulk && LadleController::instance)
        LadleController::instance->isSandLoad = 0;
}

void CargoLoadSpawner::returnSand(float needed) {
    SandShaderController* pile = _originSand.get();
    // The zero test must come first, as the next one divides by Depth. Amounts whose sign differs
    // from Depth are refused.
    if (!pile || pile->Depth == 0 || needed / pile->Depth < 0) return;
    pile->AddSand(pile->transform()->position().x, needed, -1);
}

void CargoLoadSpawner::SaveCargo() {
    if (isAdsLoadExecute) return;
    isStartExecute = true;
    // The barge's load, the count and the overweight mark all have to be in the player record
    // before the next scene is loaded.
    if (platformSpawner) platformSpawner->SaveCargo(Ftype);
    PlatformController* barge = _platformController.get();
    if (_data && barge) {
        _data->player.mission.Count = barge->getCargoCount();
        const float w = barge->getCargoWeigth();
        // Overweight is recorded but does not stop the departure. A weight exactly at the capacity
        // is not over.
        const bool over = w > barge->LoadCapacity;
        Utils::DebugLog(fmt::format("{} {} = {}", w, barge->LoadCapacity, over));
        _data->player.PlatformIsOverWeigth = over;
    }
    // The time server's latest answer; until it has answered, the device's own network state.
    const IConnectivity* server = IConnectivity::Instance();
    // The sources are asked in order: the probe if set, then the server if it has answered, then
    // the device.
    const bool online = ConnectionProbe                       ? ConnectionProbe()
                        : server && server->HasServerStatus() ? server->IsInternetConnected()
                                                              : engine::Device::internetReachability() !=
                                                                    engine::NetworkReachability::NotReachable;
    // Being offline holds the player back only if the pop-up exists, the tutorial is not running
    // and NoAds is not set.
    if (!InternetPopUp || online || tutorialRuns(_data) || (_data && _data->player.NoAds))
        Scene_manager::load_scene("Gameplay", false, false);
    else
        InternetPopUp->StartGame();
}

void CargoLoadSpawner::testSand(float n) {
    if (!_platformController || !_platformController->Sand) return;
    SandShaderController& s = *_platformController->Sand;
    // A zero KMass is skipped because the step for one load is found by dividing by it.
    if (s.KMass != 0) s.setProgress(s.Depth / s.KMass * n);
}
void CargoLoadSpawner::testSand1pcb() {
    testSand(1);
}
void CargoLoadSpawner::testSand4pcb() {
    testSand(4);
}
void CargoLoadSpawner::testSand8pcb() {
    testSand(8);
}

REGISTER_COMPONENT(CargoLoadSpawner) {
    t.method("MyAwake", &CargoLoadSpawner::MyAwake);
    t.method("SaveCargo", &CargoLoadSpawner::SaveCargo);
    t.method("SetGoButton", &CargoLoadSpawner::SetGoButton);
    t.method("onGyroscopeLevel", &CargoLoadSpawner::onGyroscopeLevel);
    t.method("UpdateCountCargo", &CargoLoadSpawner::UpdateCountCargo);
    t.method("setCargoLoadtext", &CargoLoadSpawner::setCargoLoadtext);
    t.method("CargoPlaceAds", &CargoLoadSpawner::CargoPlaceAds);
    t.method("testSand1pcb", &CargoLoadSpawner::testSand1pcb);
    t.method("testSand4pcb", &CargoLoadSpawner::testSand4pcb);
    t.method("testSand8pcb", &CargoLoadSpawner::testSand8pcb);
}

}  // namespace rivertow
