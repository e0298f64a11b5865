/*
 * Sets the object's active state from the tutorial flag when the data store answers, unless the
 * component is gone by then.
 */
#include "ui/DisableOnTutorial.h"

#include "core/DataManager.h"

namespace rivertow {

void DisableOnTutorial::Awake() {
    engine::Ref<DisableOnTutorial> self(this);
    DataManager::getInstance([self](DataManager& d) {
        if (DisableOnTutorial* c = self.get()) c->gameObject()->SetActive(!d.Tutorial.isTutorial());
    });
}

REGISTER_COMPONENT(DisableOnTutorial) {}

}  // namespace rivertow
