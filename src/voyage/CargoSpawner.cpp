/*
 * Turns the load stored in the player record back into objects on the barge. SpawnCargo looks up
 * the mission's cargo record and takes one of three routes: sand, tanks or separate solid pieces.
 * Sand and tanks are refilled in place and return early, while solid pieces are instantiated under
 * the barge's main body and added to its list. Whichever route restores something ends by invoking
 * the barge's cargo-change event once.
 */
#include "voyage/CargoSpawner.h"

#include "cargo/CargoItem.h"
#include "cargo/FluidContainer.h"
#include "cargo/PlatformController.h"
#include "cargo/SandShaderController.h"
#include "core/DataManager.h"
#include "platform/render/SpriteRenderer.h"

namespace rivertow {

using namespace engine;

namespace {

// The caller has already checked that the barge has a sand controller; main may be null.
// StartPercent is derived from progress, so it has to follow Init: a progress of 0.2 gives 0.8.
void spawnSand(DataManager& d, PlatformController& barge, Rigidbody2D* main) {
    SandShaderController* sand = barge.Sand.get();
    sand->setRB(main);
    sand->setParts(d.player.SandParts);
    sand->Init(true, false);
    sand->StartPercent = sand->progress * 4;
    sand->AddSand(0, false);
    if (auto* sprite = sand->GetComponent<SpriteRenderer>()) sprite->sortingOrder = -100;
}

// The tank fills; false when the barge has no tanks.
bool spawnTanks(DataManager& d, PlatformController& barge) {
    if (barge.FluidContainers.empty()) return false;
    const auto& fills = d.player.FluidContainers;
    // Fills are matched to tanks by index, so a differing count makes them all unusable: 3 stored
    // fills on a barge with 2 tanks set both to 0.
    const bool match = fills.size() == barge.FluidContainers.size();
    if (!match) Log::Warning("CargoSpawn: the number of containers does not match the stored cargo.");
    for (std::size_t i = 0; i < barge.FluidContainers.size(); ++i)
        if (FluidContainer* tank = barge.FluidContainers[i].get())
            tank->setProgress(match ? fills[i] : 0.0f, false, true);
    return true;
}

}  // namespace

// The result counts solid pieces only, so 0 is also the normal answer for a restored sand or fluid
// load.
int CargoSpawner::SpawnCargo(DataManager* d, PlatformController* platform) {
    _data = d;
    // Cleared first, so a spawn that stops early does not leave the previous mission's record
    // behind.
    cargo = nullptr;
    if (!d || !platform) {
        Log::Error("CargoSpawner: no data store or no barge.");
        return 0;
    }
    DebugLog("Груз начал спавн");
    YardTriggersOff(*platform);
    cargo = d->getCargo(d->player.mission.idCargo);
    if (!cargo) return 0;
    PhysicsPointPtr mainPoint = platform->getGeneralRB();
    Rigidbody2D* main = mainPoint ? mainPoint->body.get() : nullptr;
    Transform* parent = main ? main->transform() : platform->transform();

    // The barge's listeners (the LOAD gauge) learn the restored load: the pieces are put on it
    // directly, without the cargo-area entries that report a load in the yard.
    auto report = [platform] { platform->onCargoChange.Invoke(platform->getCargoCount()); };
    if (cargo->PhysicType == DM_cargo::TypePhysic::Bulk && platform->Sand) {
        spawnSand(*d, *platform, main);
        report();
        return 0;
    }
    if (cargo->PhysicType == DM_cargo::TypePhysic::Fluid && spawnTanks(*d, *platform)) {
        report();
        return 0;
    }
    // Reached by solid loads and by fluid on a barge without tanks; neither uses the sand object.
    if (platform->Sand) platform->Sand->gameObject()->SetActive(false);
    if (cargo->PhysicType != DM_cargo::TypePhysic::Rigid) return 0;

    // Tube pieces skip AutoJoint here; other solid pieces are joined before their Init.
    const bool joinNow = !(cargo->ManipulatorType == DM_cargo::TypeManipulator::Tube &&
                           cargo->PhysicType == DM_cargo::TypePhysic::Rigid);
    int created = 0;
    for (const DM_CargoItem& item : d->player.Cargos) {
        if (item.variantPrefab < 0 || item.variantPrefab >= static_cast<int>(cargo->prefab.size())) {
            Log::Errorf("CargoSpawner: cargo {} has no model {}; the piece is skipped.", cargo->id,
                        item.variantPrefab);
            continue;
        }
        GameObject* go =
            Engine::Get().Instantiate(cargo->prefab[static_cast<std::size_t>(item.variantPrefab)], parent);
        CargoItem* piece = go ? go->GetComponentInChildren<CargoItem>(true) : nullptr;
        if (!piece) {
            Log::Errorf("CargoSpawner: the model \"{}\" has no cargo piece.",
                        cargo->prefab[item.variantPrefab]);
            // A model without a cargo piece is removed again, so no bare object stays on the
            // barge.
            if (go) Object::Destroy(go);
            continue;
        }
        go->transform()->set_localPosition({item.LocalPosition.x, item.LocalPosition.y, 0});
        go->transform()->set_rotation(item.Angle);
        piece->platformController = platform;
        if (joinNow) piece->AutoJoint(true);
        piece->Init(true, 1.0f);
        if (Transform* hook = go->transform()->Find("HookZone")) hook->gameObject()->SetActive(false);
        piece->isOnPlatform = true;
        if (piece->rb) {
            piece->rb->set_mass(item.Mass);
            // Read back from the body, so the piece and its body agree on the mass.
            piece->mass = piece->rb->mass();
        } else {
            piece->mass = item.Mass;
        }
        if (piece->image) piece->image->sortingOrder = item.layer;
        // Pieces are appended and the list is not emptied here; a caller that spawns again clears
        // it first, as CargoRepairNow does.
        platform->Cargos.emplace_back(piece);
        ++created;
    }
    if (created > 0) report();
    return created;
}

void CargoSpawner::YardTriggersOff(PlatformController& platform) {
    if (platform.CargoPlaceAds) platform.CargoPlaceAds->set_enabled(false);
}

REGISTER_COMPONENT(CargoSpawner) {}

}  // namespace rivertow
