/*
 * Builds the towing pair for a voyage and connects it to the scene. MyAwake asks for the data
 * manager and hands it to Init, which works in a fixed order: route check, barge, cargo, tug,
 * placement, then camera, control panel and sound. SpawnShip and FitRope leave their results in
 * _shipController and the tug's Rope, and ReplaceAll reads both, so it has to follow them.
 */
#include "voyage/ShipSpawner.h"

#include <string>

#include "cargo/PlatformController.h"
#include "core/DataManager.h"
#include "core/SceneConteiner.h"
#include "core/Scene_manager.h"
#include "core/Scene_names.h"
#include "platform/render/CameraRig.h"
#include "simulation/CableComponent.h"
#include "simulation/ShipController.h"
#include "simulation/SoundController.h"
#include "ui/WindowButton.h"
#include "voyage/CMSwipeCam.h"
#include "voyage/CargoSpawner.h"
#include "voyage/FinishController.h"
#include "voyage/PlatformSpawner.h"
#include "voyage/ShipController_UI.h"

namespace rivertow {

using namespace engine;

void ShipSpawner::Reflect(FieldVisitor& v) {
    v.field("CMSCam", CMSCam)
        .field("SplashAnimation", SplashAnimation)
        .field("SpawnPoint", SpawnPoint)
        .field("DistanceBetween", DistanceBetween)
        .field("UIController", UIController)
        .field("SoundController", SoundController)
        .field("WButton", WButton)
        .field("RopePrefab", RopePrefab)
        .field("RopeOffset", RopeOffset);
}

void ShipSpawner::MyAwake() {
    // The callback carries a Ref and tests it, so Init is skipped if the Ref is empty when the
    // data manager arrives.
    DataManager::getInstance([self = Ref<ShipSpawner>(this)](DataManager* d) {
        if (self) self->Init(d);
    });
}

bool ShipSpawner::Init(DataManager* d) {
    _data = d;
    if (!d) return false;
    std::string why;
    if (!FinishController::IsTrackPlayable(*d, &why)) {
        // Set only on this path, which tells a refused route from the other cases where Init
        // returns false.
        isRefused = true;
        Log::Errorf("ShipSpawner: the voyage cannot start: {}. Back to the map.", why);
        Scene_manager::load_scene(Scene_names::Map);
        return false;
    }
    _platrormSpawner = GetComponent<PlatformSpawner>();
    _cargoSpawner = GetComponent<CargoSpawner>();
    if (!_platrormSpawner) {
        Log::Error("ShipSpawner: no barge spawner on the spawner object.");
        return false;
    }
    PlatformController* barge = _platrormSpawner->SpawnPlatform(d);
    if (!barge) return false;
    // Stored before SpawnShip runs, because that passes the barge on to the tug's Init.
    _platformController = barge;
    if (_cargoSpawner) _cargoSpawner->SpawnCargo(d, barge);
    if (!SpawnShip()) return false;
    ReplaceAll();
    ShipController* tug = _shipController.get();
    // The camera and the control panel register themselves in the scene's registry.
    if (SceneConteiner* c = SceneConteiner::Conteiner()) {
        // A reference set in the scene wins; the registry only fills an empty one. Init still
        // returns true when either stays empty.
        if (!CMSCam) CMSCam = c->CMCamera();
        if (!UIController) UIController = c->Controller_UI();
    }
    if (CMSCam && tug && tug->TargetPoint)
        if (VirtualCamera* vcam = CMSCam->virtualCamera()) vcam->Follow = tug->TargetPoint->transform();
    if (UIController && tug) UIController->setShip(tug);
    if (!SoundController)
        if (auto* sc = SceneRegistry::Of(this).Find<rivertow::SoundController>()) SoundController = sc;
    // The field shares its name with the class, hence the rivertow:: qualifier. It holds a plain
    // Component, so one of another type fails the cast and gets no Init.
    if (auto* sc = dynamic_cast<rivertow::SoundController*>(SoundController.get()); sc && tug)
        sc->Init(_data, tug);
    return true;
}

ShipController* ShipSpawner::SpawnShip() {
    DM_ship* rec = _data ? _data->getShip(_data->player.CurrentShip) : nullptr;
    if (!rec) return nullptr;  // the lookup logged it
    GameObject* go = rec->prefab.empty() ? nullptr : Engine::Get().Instantiate(rec->prefab, transform());
    ShipController* tug = go ? go->GetComponentInChildren<ShipController>(true) : nullptr;
    if (!tug) {
        Log::Errorf("ShipSpawner: the model \"{}\" of ship {} has no ship controller.", rec->prefab, rec->id);
        if (go) Object::Destroy(go);
        return nullptr;
    }
    _shipController = tug;
    FitRope(tug);
    tug->set_Heals(rec->currentHeals);
    tug->SplashAnim = SplashAnimation;
    tug->Init(_data, _platformController.get(), rec);
    // Counted only once the tug exists: a missing record or model returns earlier, leaving
    // LevelStart unchanged and nothing saved here.
    _data->player.LevelStart += 1;
    _data->SaveData(true);
    return tug;
}

void ShipSpawner::FitRope(ShipController* tug) {
    if (RopePrefab.empty() || tug->Rope) return;
    PhysicsPoint* stern = tug->Bodys.empty() ? nullptr : tug->Bodys[0].get();
    Transform* at = (stern && stern->body) ? stern->body->transform() : tug->transform();
    GameObject* go = Engine::Get().Instantiate(RopePrefab, at);
    auto* rope = go ? go->GetComponentInChildren<CableComponent>(true) : nullptr;
    if (!rope) {
        Log::Errorf("ShipSpawner: the rope model \"{}\" has no rope.", RopePrefab);
        if (go) Object::Destroy(go);
        return;
    }
    go->transform()->set_localPosition(RopeOffset);
    tug->Rope = rope;
}

void ShipSpawner::ReplaceAll() {
    ShipController* tug = _shipController.get();
    PlatformController* barge = _platformController.get();
    if (!tug || !barge) return;
    // With both roots at the origin, the rope points read below are offsets from their own root.
    tug->transform()->set_position({0, 0, 0});
    barge->transform()->set_position({0, 0, 0});

    auto* rope = dynamic_cast<CableComponent*>(tug->Rope.get());
    Vector3 tugPoint =
        (rope && rope->AdapterCircle) ? rope->AdapterCircle->ropePoint() : tug->transform()->position();
    Vector3 bargePoint = barge->RopePoint ? barge->RopePoint->position() : barge->transform()->position();
    DeltaPos = (tugPoint - bargePoint) * 0.5f;
    DeltaPos.y = 0;
    DeltaPos.z = 0;
    // The two shifts leave the rope points 0.8 of minLenght apart along x, the tug's ahead. With
    // tugPoint.x = -3, bargePoint.x = 5 and minLenght = 10, DeltaPos.x is -4 and DistanceBetween.x
    // is 4: the tug goes to spawn + 8 and the barge to spawn - 8, so the points lie at +5 and -3.
    // Without a rope the term is 0 and the points meet in x.
    DistanceBetween.x = (rope ? rope->minLenght : 0.0f) * 0.4f;

    Vector3 spawn = SpawnPoint ? SpawnPoint->position() : transform()->position();
    tug->transform()->set_position(spawn - DeltaPos + DistanceBetween);
    barge->transform()->set_position(spawn + DeltaPos - DistanceBetween);
}

// Takes effect only after Init has stored the tug and barge; before that both references are empty
// and nothing happens.
void ShipSpawner::TutorialImmortalCargoAndShip() {
    if (_shipController) _shipController->isImmortal = true;
    if (_platformController) _platformController->isImmortal = true;
}

void ShipSpawner::debugTeleport() {
    Vector3 p = transform()->position();
    p.x += 100;
    transform()->set_position(p);
}

REGISTER_COMPONENT(ShipSpawner) {
    t.method("MyAwake", &ShipSpawner::MyAwake);
    t.method("TutorialImmortalCargoAndShip", &ShipSpawner::TutorialImmortalCargoAndShip);
    t.method("debugTeleport", &ShipSpawner::debugTeleport);
}

}  // namespace rivertow
