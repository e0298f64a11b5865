/*
 * Instantiates the barge model named in the player's current platform record and connects it to
 * the tilt gauge, load bar, overweight alert and pump offer. MyAwake reaches SpawnPlatform through
 * spawnForLoading, which afterwards empties the barge and tethers it; SpawnPlatform can also be
 * called directly. From then on the barge calls back through its events and voyageHooks, and later
 * methods test platformController before they act. OnDestroy takes these callbacks off again.
 */
#include "voyage/PlatformSpawner.h"

#include "cargo/SandShaderController.h"
#include "core/DataManager.h"
#include "core/GyroscopeIndicator.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "services/AppLovinBase.h"
#include "ui/WindowButton.h"
#include "voyage/FinishController.h"
#include "voyage/ProgressBar.h"
#include "voyage/PumpTimerController.h"

namespace rivertow {

using namespace engine;

void PlatformSpawner::Reflect(FieldVisitor& v) {
    v.field("isWaitShipInit", isWaitShipInit)
        .field("gyroscopeIndicator", gyroscopeIndicator)
        .field("MassBar", MassBar)
        .field("OverWeightAlert", OverWeightAlert)
        .field("PumpAdsOpen", PumpAdsOpen)
        .field("PumpAdsClose", PumpAdsClose)
        .field("isCargoLoad", isCargoLoad)
        .field("isDisablePumps", isDisablePumps);
}

void PlatformSpawner::MyAwake() {
    if (isWaitShipInit) return;
    // The Ref is tested inside the callback, so a call that comes after this component is
    // destroyed does nothing.
    DataManager::getInstance([self = Ref<PlatformSpawner>(this)](DataManager* d) {
        if (self) self->spawnForLoading(d);
    });
}

void PlatformSpawner::spawnForLoading(DataManager* d) {
    PlatformController* barge = SpawnPlatform(d);
    if (!barge) return;
    // SpawnPlatform has already run Init and onSpawn, so the sand and cargo are emptied last;
    // anything a spawn listener puts into Cargos is dropped here too.
    if (barge->Sand) barge->Sand->progress = 0;
    barge->Cargos.clear();

    // Stand the barge where its own spawn point meets the spawner, floating at its water line.
    float spawnX = barge->SpawnPoint ? barge->SpawnPoint->localPosition().x : 0.0f;
    PhysicsPoint* first = barge->Bodys.empty() ? nullptr : barge->Bodys[0].get();
    float bodyY = (first && first->body) ? first->body->transform()->position().y : 0.0f;
    // With the spawn point at local x 3, offsetWater 0.5 and the first body at y -1.2, the barge
    // goes to (-3, 1.7, 0). A missing spawn point or body counts as 0.
    barge->transform()->set_localPosition({-spawnX, barge->offsetWater - bodyY, 0});

    // A tether to the world that keeps the barge within 2 units of where it stands.
    if (first && first->body) {
        auto* tether = first->body->gameObject()->AddComponent<DistanceJoint2D>();
        // Automatic distance is off so that the 2 set below stays in force. With maxDistanceOnly
        // the joint acts as a rope: slack inside 2 units, pulling only beyond them.
        tether->set_autoConfigureDistance(false);
        tether->set_autoConfigureConnectedAnchor(true);
        tether->set_maxDistanceOnly(true);
        tether->set_distance(2);
    } else {
        Log::Warning("PlatformSpawner: the barge has no first body to tether.");
    }
}

PlatformController* PlatformSpawner::SpawnPlatform(DataManager* d) {
    _data = d;
    if (!d) {
        Log::Error("PlatformSpawner: no data store.");
        return nullptr;
    }
    DM_platform* rec = d->getPlatform(d->player.CurrentPlatform);
    if (!rec) return nullptr;  // the lookup logged it
    GameObject* go = rec->prefab.empty() ? nullptr : Engine::Get().Instantiate(rec->prefab, transform());
    PlatformController* barge = go ? go->GetComponentInChildren<PlatformController>(true) : nullptr;
    if (!barge) {
        Log::Errorf("PlatformSpawner: the model \"{}\" of barge {} has no barge controller.", rec->prefab,
                    rec->id);
        // A model without a controller is removed again, so a failed spawn leaves no stray object
        // under the spawner.
        if (go) Object::Destroy(go);
        return nullptr;
    }
    platformController = barge;
    // Set before Init, so the barge already has its hooks while it initialises; isCargoLoad
    // follows only after Init.
    barge->voyageHooks = this;
    barge->Init(d);  // the barge registers itself in the scene's registry
    barge->isCargoLoad = isCargoLoad;

    if (gyroscopeIndicator) {
        PhysicsPointPtr main = barge->getGeneralRB();
        if (main && main->body) gyroscopeIndicator->Init(main->body->transform());
    }
    // Without a load bar the barge's cargo changes are not watched, so they do not start the
    // overweight alert either.
    if (MassBar) barge->onCargoChange.Add(this, &PlatformSpawner::CheckOverweight);
    onSpawn.Invoke(barge);
    barge->onPlatformDown.Add(this, &PlatformSpawner::onPlatformDown);
    barge->SetPump(!isDisablePumps);
    return barge;
}

void PlatformSpawner::onPlatformDown() {
    if (PumpAdsOpen) PumpAdsOpen->click();
}

// The argument is ignored and the weight read anew from the barge. A load of 120 on a capacity of
// 100 gives 1.2 and starts the alert; exactly 1 does not, and a capacity of 0 or less counts as
// ratio 0.
void PlatformSpawner::CheckOverweight(float) {
    PlatformController* barge = platformController.get();
    if (!barge) return;
    float capacity = barge->LoadCapacity;
    float ratio = capacity > 0 ? barge->getCargoWeigth() / capacity : 0.0f;
    if (MassBar) MassBar->setProgress(ratio);
    if (ratio > 1) {
        // Kill runs OnKill, which hides the image, so the old sequence must end before the new one
        // shows it. Each further cargo change while overloaded restarts the blink this way.
        if (m_WeightAlertSequence.IsActive()) m_WeightAlertSequence.Kill();
        if (!OverWeightAlert) return;
        Image* alert = OverWeightAlert.get();
        m_WeightAlertSequence = Tweens::Sequence();
        m_WeightAlertSequence.Append(DOFade(alert, 1.0f, 0.5f).SetEase(Ease::Linear))
            .SetLoops(-1, LoopType::Yoyo)
            .OnStart([alert = Ref<Image>(alert)] {
                if (alert) alert->gameObject()->SetActive(true);
            })
            .OnKill([self = Ref<PlatformSpawner>(this)] {
                if (self) self->DisableWeightAlert();
            })
            .SetLink(this);
    } else if (m_WeightAlertSequence.IsActive()) {
        m_WeightAlertSequence.Kill();
    }
}

// Alpha goes back to 0 so that the next blink, which fades from the current alpha to 1, starts
// from transparent.
void PlatformSpawner::DisableWeightAlert() {
    if (!OverWeightAlert) return;
    Color c = OverWeightAlert->color();
    c.a = 0;
    OverWeightAlert->set_color(c);
    OverWeightAlert->gameObject()->SetActive(false);
}

void PlatformSpawner::SaveCargo(DM_cargo::TypePhysic type) {
    if (!_data || !platformController) return;
    platformController->SaveCargo(_data, type);
}

void PlatformSpawner::PlatformUpAds() {
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) {
        Log::Warning("PlatformSpawner: no advertising service for the pump offer.");
        return;
    }
    // Set before the advert is requested, so the callback is in place however soon the service
    // uses it. The pump starts only from inside it.
    ads->SetInterCallback(nullptr, nullptr, [self = Ref<PlatformSpawner>(this)] {
        if (!self) return;
        if (FinishController::instance) FinishController::instance->PlatformPumpAds();
        if (self->PumpAdsClose) self->PumpAdsClose->click();
        if (self->platformController) self->platformController->StartPump();
    });
    ads->ShowInterstitialAd("pump", true, false);
}

bool PlatformSpawner::IsFinishOpen() const {
    return FinishController::instance && FinishController::instance->isOpen;
}

void PlatformSpawner::SetPumpTime(float seconds) {
    if (PumpTimerController* p = PumpTimerController::Instance()) p->SetTime(seconds);
}

void PlatformSpawner::OnDestroy() {
    if (m_WeightAlertSequence.IsActive()) m_WeightAlertSequence.Kill();
    if (PlatformController* barge = platformController.get()) {
        // The hook is cleared only while it still points here, so one set by another object since
        // then is left alone.
        if (barge->voyageHooks == this) barge->voyageHooks = nullptr;
        barge->onCargoChange.Remove(this, &PlatformSpawner::CheckOverweight);
        barge->onPlatformDown.Remove(this, &PlatformSpawner::onPlatformDown);
    }
}

REGISTER_COMPONENT(PlatformSpawner) {
    t.method("MyAwake", &PlatformSpawner::MyAwake);
    t.method("PlatformUpAds", &PlatformSpawner::PlatformUpAds);
    t.method("DisableWeightAlert", &PlatformSpawner::DisableWeightAlert);
    t.method("SaveCargo", &PlatformSpawner::SaveCargo);
}

}  // namespace rivertow
