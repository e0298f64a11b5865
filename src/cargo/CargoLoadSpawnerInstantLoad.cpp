// Instant loading of the yard: the barge is filled at once, as far as its load capacity, the
// mission count and the station's stock allow. Bulk cargo becomes a ready sand load, liquid
// cargo fills the tanks, solid cargo is laid straight onto the barge in rows of the cargo's
// lightest model and centred on the barge's instant-load area.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cargo/CargoItem.h"
#include "cargo/CargoLoadSpawner.h"
#include "cargo/FluidContainer.h"
#include "cargo/LadleController.h"
#include "cargo/Manipulator.h"
#include "cargo/PlatformController.h"
#include "cargo/SandShaderController.h"
#include "cargo/TubeController.h"
#include "core/DataManager.h"
#include "core/Utils.h"
#include "platform/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"

namespace rivertow {

namespace {

// The barge straightens itself when it offers to.
template <class P>
void resetPlatform(P& barge) {
    // The check is made at compile time, so a barge type without ResetPlatform still compiles and
    // the call vanishes. It has to stay in a template: outside one, naming a missing member here
    // would be an error.
    if constexpr (requires { barge.ResetPlatform(); }) barge.ResetPlatform();
}

// floor(capacity / unit), as a count; a unit that is not positive limits nothing.
int unitsThatFit(float capacity, float unit, int limit) {
    // Written as a negation so that a NaN unit also takes this exit.
    if (!(unit > 0)) return limit;
    const double fit = std::floor(static_cast<double>(capacity) / static_cast<double>(unit));
    // With capacity 10, unit 3 and limit 5 the floor is 3, which is returned; capacity 20 gives 6
    // and is cut to 5. The negated test also sends NaN to the limit, before the cast to int.
    if (!(fit < static_cast<double>(limit))) return limit;
    return fit < 0 ? 0 : static_cast<int>(fit);
}

}  // namespace

void CargoLoadSpawner::CargoPlaceAds() {
    if (isStartExecute) return;
    isAdsLoadExecute = true;
    // The solid path moves transforms and then reads collider bounds within the same call, so
    // transforms must reach physics at once. The previous setting is put back at the end, also
    // when PlaceAdsCargo returns early.
    const bool wasSync = engine::Physics2D::autoSyncTransforms();
    engine::Physics2D::set_autoSyncTransforms(true);
    isFirstSpawn = false;
    PlaceAdsCargo();
    isOneAdsPlace = true;
    isAdsLoadExecute = false;
    engine::Physics2D::set_autoSyncTransforms(wasSync);
}

void CargoLoadSpawner::PlaceAdsCargo() {
    PlatformController* barge = _platformController.get();
    if (!barge || !dm_cargo) {
        engine::Log::Error("CargoLoad: instant load without a barge or a mission cargo");
        return;
    }
    resetPlatform(*barge);
    if (Manipulator::instance) Manipulator::instance->ResetManipulator();

    switch (Ftype) {
        case DM_cargo::TypePhysic::Bulk: {
            // The factor 1.001 makes an exact multiple round down: capacity 10 and weight 2 give 4
            // units, not 5.
            const int n = unitsThatFit(barge->LoadCapacity, dm_cargo->Weight * 1.001f, countCargos);
            Utils::DebugLog(fmt::format("CargoLoad: Loading sand {}", n));
            if (SandShaderController* sand = barge->Sand.get())
                sand->setProgress(sand->KMass != 0 ? sand->Depth / sand->KMass * static_cast<float>(n)
                                                   : 0.0f);
            if (_originSand) _originSand->setProgress(0);
            SandSpawnedCount = n;
            // The ladle is looked up when the delayed call runs, so one that is gone by then is
            // simply skipped.
            Invoke(
                [] {
                    if (LadleController::instance) LadleController::instance->isSandLoad = 0;
                },
                1.0f, true);
            break;
        }
        case DM_cargo::TypePhysic::Fluid: {
            // Each tank is filled to its capacity, but never beyond what the station holds:
            // what the tube (or an earlier instant load) has delivered counts against it.
            float left = _StartStantion ? _StartStantion->getInventoryCount(dm_cargo->id, false) : 0.0f;
            // Converts station units into tank units, so that tank progress can be subtracted
            // below. Without a station the amount is 0 and no tank is filled.
            if (_data) left *= static_cast<float>(_data->Fuel_In_PCB);
            // Subtracted for all tanks before any is filled. Stock 10 at 2 per unit is 20; tanks
            // of depth 12 holding 4 and 0 leave 16, so the first takes 8 and the second the
            // remaining 8.
            for (const auto& t : barge->FluidContainers)
                if (t) left -= t->progress;
            float given = 0;
            for (const auto& tr : barge->FluidContainers) {
                FluidContainer* t = tr.get();
                if (!t || left <= 0) continue;
                const float room = std::max(0.0f, t->DepthContainer - t->progress);
                if (room <= left) {
                    t->AddProgress(1000);  // fills it and closes the hatch
                    // Counts the room that was left, not the 1000 passed in, so the tube's total
                    // matches what the tanks gained.
                    given += room;
                    left -= room;
                } else {
                    t->AddProgress(left);
                    given += left;
                    left = 0;
                }
            }
            if (Manipulator::instance)
                if (auto* tube = dynamic_cast<TubeController*>(Manipulator::instance->currentHead()))
                    tube->CountFluid += given;
            barge->onCargoChange.Invoke(barge->getCargoCount());
            break;
        }
        case DM_cargo::TypePhysic::Rigid: {
            Utils::DebugLog("Cargo: ads load rigid spawn start");
            int n = unitsThatFit(barge->LoadCapacity, dm_cargo->Weight * CargoMassK, countCargos);
            const std::string model = dm_cargo->GetMinMassPrefab();
            if (!model.empty()) {
                // A throwaway piece, made only to read the real mass of the lightest model; it
                // replaces the estimate from Weight. It is destroyed immediately so that it is
                // gone before the pieces are spawned.
                if (engine::GameObject* probe = engine::Engine::Get().Instantiate(model, transform())) {
                    if (auto* ci = probe->GetComponentInChildren<CargoItem>(true))
                        n = unitsThatFit(barge->LoadCapacity, ci->OriginMass * CargoMassK, countCargos);
                    engine::Object::DestroyImmediate(probe);
                }
            }
            // Placement works on the current area, so both the area and the flag must be switched
            // before spawnCargos and put back afterwards for the yard.
            Trigger = barge->CargoPlaceAds;
            isPlatform = true;
            // Iterates over a copy because RemoveCargo may change _cargos. Pieces already on the
            // barge are in that list too, so a repeated load replaces them.
            const std::vector<engine::Ref<CargoItem>> old = _cargos;
            for (const auto& c : old)
                if (c) RemoveCargo(c.get());
            spawnCargos(n, false, true);
            for (const auto& c : std::vector<engine::Ref<CargoItem>>(_cargos))
                if (c && c->GenCollider) barge->CargoAreaEnter(c->GenCollider.get());
            SandSpawnedCount += n;
            CargoCentring();
            isPlatform = false;
            Trigger = OriginalTrigger;
            isFirstSpawn = true;
            Utils::DebugLog("Cargo: ads load rigid spawn end");
            break;
        }
    }
}

// Splits _cargos into rows by height and centres each one. This relies on pieces of the same row
// being neighbours in the list.
void CargoLoadSpawner::CargoCentring() {
    for (const auto& ref : std::vector<engine::Ref<CargoItem>>(_cargos)) {
        CargoItem* p = ref.get();
        if (!p) continue;
        const engine::Vector3 pos = p->transform()->position();
        const engine::Collider2D* box = p->GenCollider.get();
        const float halfHeight = box ? box->bounds().size.y * 0.5f : 0.0f;
        const float offsetX = box ? box->offset().x : 0.0f;
        // A height step of more than half a piece closes the row: with height 1 and y of 0, 0, 1,
        // the third piece first gets the other two centred, then opens a new row.
        if (!CentringItems.empty() && std::fabs(CurrentY - pos.y) > halfHeight) CentringArrayCargo();
        CentringItems.emplace_back(p);
        CurrentY = pos.y;
        if (pos.x < minPos) minPos = pos.x + offsetX;
        if (pos.x > maxPos) maxPos = pos.x + offsetX;
    }
    // The last row has no following piece to close it.
    CentringArrayCargo();
}

void CargoLoadSpawner::CentringArrayCargo() {
    CenterPosition = (maxPos + minPos) * 0.5f;
    const engine::BoxCollider2D* area =
        _platformController ? _platformController->CargoPlaceAds.get() : nullptr;
    if (area) {
        // One shift for the whole row keeps its spacing: ends at 2 and 6 have centre 4, so an area
        // at 5 moves every piece by 1.
        const float shift = area->transform()->position().x - CenterPosition;
        for (const auto& ref : CentringItems) {
            if (!ref) continue;
            newPos = ref->transform()->position();
            newPos.x += shift;
            ref->transform()->set_position(newPos);
        }
    }
    // Reset even when there is no area, otherwise the next row would inherit these pieces and
    // limits.
    CentringItems.clear();
    minPos = 1000;
    maxPos = -1000;
}

}  // namespace rivertow
