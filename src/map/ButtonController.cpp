/*
 * Links the map's buttons to the store: the rent button follows the store's rent count, and the
 * shop shortcuts pass a page number to the menu scene. Both work only once Awake has received the
 * DataManager.
 */
#include "map/ButtonController.h"

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "core/Scene_names.h"
#include "platform/Fields.h"

namespace rivertow {

void ButtonController::Reflect(engine::FieldVisitor& v) {
    v.field("m_RentButton", m_RentButton);
}

void ButtonController::Awake() {
    engine::Ref<ButtonController> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (!self) return;
        self->_data = d;
        d->onRentCountChange.Add(self.get(), &ButtonController::UpdateRentButton);
        // The event reports later changes only, so the starting state is set by hand.
        self->UpdateRentButton(static_cast<int>(d->Rents.size()));
    });
}

void ButtonController::OnDestroy() {
    if (_data) _data->onRentCountChange.Remove(this, &ButtonController::UpdateRentButton);
}

void ButtonController::UpdateRentButton(int _count) {
    if (m_RentButton) m_RentButton->SetActive(_count > 0);
}

void ButtonController::goStore(int page) {
    if (!_data) return;
    // Stored before the scene change, because the page travels in the player record.
    _data->player.OpenShopItem = page;
    Scene_manager::load_scene_and_open(Scene_names::Menu, "ShopWindow");
}

REGISTER_COMPONENT(ButtonController) {
    t.method("goStoreGold", &ButtonController::goStoreGold)
        .method("goStoreSilver", &ButtonController::goStoreSilver)
        .method("goStoreEnergy", &ButtonController::goStoreEnergy);
}

}  // namespace rivertow
