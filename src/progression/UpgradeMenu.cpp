/*
 * Exposes the onPayAnyway event to scene data and keeps the data manager once it is available,
 * raising nothing itself.
 */
#include "progression/UpgradeMenu.h"

#include "core/DataManager.h"
#include "platform/Fields.h"

namespace rivertow {

void UpgradeMenu::Reflect(engine::FieldVisitor& v) {
    v.field("onPayAnyway", onPayAnyway);
}

void UpgradeMenu::Awake() {
    engine::Ref<UpgradeMenu> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (self) self->_data = d;
    });
}

REGISTER_COMPONENT(UpgradeMenu) {}

}  // namespace rivertow
