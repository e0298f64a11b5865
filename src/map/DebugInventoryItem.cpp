/*
 * Turns presses on a stock cell's two hold buttons into edits of the shown station's stock:
 * ChangeCount changes the record, saves and then adjusts the number on this cell alone, and
 * UpdateUI reopens the whole window at the release. OnEnable looks up the window and the cell
 * again, so both methods act on the cell the component sat under when it was last enabled.
 */
#include "map/DebugInventoryItem.h"

#include <cstdlib>

#include "core/DataManager.h"
#include "core/Utils.h"
#include "core/records/DM_stantion.h"
#include "map/Inventory_item.h"
#include "map/PressedButton.h"
#include "map/StantionWindow.h"
#include "platform/Log.h"

namespace rivertow {

void DebugInventoryItem::Reflect(engine::FieldVisitor& v) {
    v.field("m_AddButton", m_AddButton).field("m_SubButton", m_SubButton);
}

void DebugInventoryItem::Awake() {
    engine::Ref<DebugInventoryItem> self(this);
    for (PressedButton* b : {m_AddButton.get(), m_SubButton.get()}) {
        if (!b) continue;
        b->SetAction([self](int count) {
            if (DebugInventoryItem* d = self.get()) d->ChangeCount(count);
        });
        b->SetUnpressAction([self] {
            if (DebugInventoryItem* d = self.get()) d->UpdateUI();
        });
    }
    m_Data = DataManager::instance;
}

void DebugInventoryItem::OnEnable() {
    m_SW = StantionWindow::instance;
    m_Item = engine::Ref<Inventory_item>(GetComponentInParent<Inventory_item>());
    // Tries again for a store that was not there when Awake ran.
    if (!m_Data) m_Data = DataManager::instance;
}

void DebugInventoryItem::ChangeCount(int count) {
    if (!Utils::DebugToolsBuilt() || count == 0) return;
    Inventory_item* item = m_Item.get();
    DM_stantion* st = m_SW ? m_SW->stantion : nullptr;
    if (!item || !st || !m_Data || item->id < 0) return;
    // The sign picks the call, and removal takes the magnitude: -3 removes 3. Zero was refused
    // above, so it causes no save.
    if (count > 0)
        st->addInventoryItem(item->id, count);
    else
        st->removeInventoryItem(item->id, static_cast<float>(std::abs(count)));
    m_Data->SaveData();
    item->AddDebugCount(count);
}

void DebugInventoryItem::UpdateUI() {
    if (!Utils::DebugToolsBuilt() || !m_SW || !m_SW->stantion) return;
    // The window is drawn again in the layout it shows (a port stays a port).
    m_SW->Open(m_SW->isFuel);
}

REGISTER_COMPONENT(DebugInventoryItem) {
    t.method("ChangeCount", &DebugInventoryItem::ChangeCount)
        .method("UpdateUI", &DebugInventoryItem::UpdateUI);
}

}  // namespace rivertow
