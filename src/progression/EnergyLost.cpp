/*
 * Listens to the player's bank updates and switches a panel on when a check first finds energy
 * under the threshold. Awake subscribes once the data store is delivered, CheckEnergy unsubscribes
 * as soon as it shows the panel, and OnDestroy drops the subscription if that never happened. The
 * listening_ flag keeps adding and removing the handler paired.
 */
#include "progression/EnergyLost.h"

#include "core/DataManager.h"
#include "platform/Fields.h"
#include "ui/WindowManager.h"

namespace rivertow {

void EnergyLost::Reflect(engine::FieldVisitor& v) {
    v.field("Panel", Panel)
        .field("MinEnergy", MinEnergy)
        .field("isTutorialDone", isTutorialDone)
        .field("CheckOnStart", CheckOnStart);
}

void EnergyLost::Awake() {
    engine::Ref<EnergyLost> self(this);
    DataManager::getInstance([self](DataManager* d) {
        EnergyLost* e = self.get();
        if (!e || !d) return;
        e->_data = d;
        d->player.OnBankUpdate.Add(e, &EnergyLost::CheckEnergy);
        e->listening_ = true;
        if (e->CheckOnStart) e->CheckEnergy();
    });
}

void EnergyLost::OnDestroy() {
    if (listening_ && _data) _data->player.OnBankUpdate.Remove(this, &EnergyLost::CheckEnergy);
    listening_ = false;
}

void EnergyLost::CheckEnergy() {
    if (!_data || isShowed) return;
    if (isTutorialDone && !_data->Tutorial.IsPortFuelTutorComplete()) return;
    // Energy equal to the threshold is not low yet: with the default of 30, a balance of 30
    // returns here and 29 goes on to the panel.
    if (_data->player.Energy >= MinEnergy) return;
    isShowed = true;
    if (Panel) Panel->SetActive(true);
    if (listening_) _data->player.OnBankUpdate.Remove(this, &EnergyLost::CheckEnergy);
    listening_ = false;
}

void EnergyLost::OpenShop() {
    if (WindowManager* wm = WindowManager::instance.get()) wm->TryOpenShop(4, false);
    Close();
}

void EnergyLost::Close() {
    if (Panel) Panel->SetActive(false);
}

REGISTER_COMPONENT(EnergyLost) {
    t.method("CheckEnergy", &EnergyLost::CheckEnergy)
        .method("OpenShop", &EnergyLost::OpenShop)
        .method("Close", &EnergyLost::Close);
}

}  // namespace rivertow
