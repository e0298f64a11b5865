/*
 * Finds the station whose id is id_stantion_aes once the data store answers, and switches the
 * object off from the set stage on.
 */
#include "ui/DisableOnStage.h"

#include "core/DataManager.h"

namespace rivertow {

void DisableOnStage::Awake() {
    engine::Ref<DisableOnStage> self(this);
    DataManager::getInstance([self](DataManager& d) {
        DisableOnStage* c = self.get();
        if (!c) return;
        DM_stantion* st = nullptr;
        for (DM_stantion& s : d.stantions)
            if (s.id == d.id_stantion_aes) st = &s;
        if (!st || st->levels.empty()) return;  // no stages known: nothing to hide by
        // With StageNumDisabled 2, converted level 0 gives 1 and stays; level 1 gives 2 and hides.
        if (st->GetConvertedCurLevel() + 1 >= c->StageNumDisabled) c->gameObject()->SetActive(false);
    });
}

REGISTER_COMPONENT(DisableOnStage) {}

}  // namespace rivertow
