/*
 * Pairs the player's flag slots with panels by index, sells flags for gold and activates them on
 * the ship. MyAwake waits for the data store, subscribes to the slots' count changes, wires the
 * buttons, draws the panels and lets AutoOpen decide whether to queue the window. BuyFlag and
 * ActivateFlag change the slot first, then save, then redraw its panel, so the store holds the
 * state and the panels only mirror it.
 */
#include "progression/FlagsWindow.h"

#include <string>

#include "core/DataManager.h"
#include "core/ServiceInterfaces.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "services/EventManager.h"
#include "simulation/ShipController.h"
#include "ui/WindowButton.h"
#include "ui/WindowManager.h"

namespace rivertow {

void FlagPanel::Reflect(engine::FieldVisitor& v) {
    v.field("Count", Count)
        .field("BuyButton", BuyButton)
        .field("ActivateButton", ActivateButton)
        .field("ActivatedObject", ActivatedObject)
        .field("ActivaIcon", ActivaIcon);
}

void FlagsWindow::Reflect(engine::FieldVisitor& v) {
    v.field("m_Panels", m_Panels).field("m_OpenButton", m_OpenButton).field("PromptPriority", PromptPriority);
}

void FlagsWindow::MyAwake() {
    engine::Ref<FlagsWindow> self(this);
    DataManager::getInstance([self](DataManager* d) {
        FlagsWindow* w = self.get();
        if (!w || !d) return;
        w->m_Data = d;
        if (w->m_Panels.size() < d->FlagSlots.size())
            engine::Log::Warningf("FlagsWindow: {0} panels for {1} flag slots; the others are not shown",
                                  w->m_Panels.size(), d->FlagSlots.size());
        w->listen(true);
        // The click listeners are not removed anywhere in this class, so bound_ keeps a second run
        // of MyAwake from adding them again; with two listeners, one click would buy two flags.
        if (!w->bound_) {
            w->bound_ = true;
            for (std::size_t i = 0; i < w->m_Panels.size(); ++i) {
                // The listeners copy this index, because the loop variable is gone by the time a
                // button is clicked.
                const int slot = static_cast<int>(i);
                if (auto& b = w->m_Panels[i].BuyButton)
                    b->onClick.AddListener([self, slot] {
                        if (self) self->BuyFlag(slot);
                    });
                if (auto& b = w->m_Panels[i].ActivateButton)
                    b->onClick.AddListener([self, slot] {
                        if (self) self->ActivateFlag(slot);
                    });
            }
        }
        w->SetData();
        w->AutoOpen();
    });
}

void FlagsWindow::listen(bool on) {
    // A call that asks for the current state does nothing, so running MyAwake twice does not
    // subscribe SetData twice to the same slots.
    if (!m_Data || listening_ == on) return;
    for (auto& s : m_Data->FlagSlots) {
        if (on)
            s.CountChanged.Add(this, &FlagsWindow::SetData);
        else
            s.CountChanged.Remove(this, &FlagsWindow::SetData);
    }
    listening_ = on;
}

void FlagsWindow::OnDestroy() {
    listen(false);
}

void FlagsWindow::SetData() {
    if (!m_Data) return;
    // Only indexes present in both lists are paired: 3 panels and 5 slots draw slots 0 to 2, while
    // surplus panels keep a null Data and are left untouched.
    const std::size_t n = std::min(m_Panels.size(), m_Data->FlagSlots.size());
    for (std::size_t i = 0; i < n; ++i) {
        m_Panels[i].Data = &m_Data->FlagSlots[i];
        SetPanelState(m_Panels[i]);
    }
}

void FlagsWindow::SetPanelState(FlagPanel& _panel) {
    if (!_panel.Data || !m_Data) return;
    const DM_FlagSlot& s = *_panel.Data;
    if (_panel.Count)
        _panel.Count->set_text(std::to_string(s.Count) + " " + m_Data->getPrefix(DM_Prefix::PrefixType::PCS));
    // At most one of the two buttons is shown: a count of 0 offers buying, a count of 2 offers
    // activating, and an activated slot hides both whatever its count.
    if (_panel.BuyButton) _panel.BuyButton->gameObject()->SetActive(s.Count == 0 && !s.IsActivated);
    if (_panel.ActivateButton) _panel.ActivateButton->gameObject()->SetActive(s.Count > 0 && !s.IsActivated);
    if (_panel.ActivatedObject) _panel.ActivatedObject->SetActive(s.IsActivated);
    if (_panel.ActivaIcon) _panel.ActivaIcon->SetActive(s.IsActivated);
}

void FlagsWindow::BuyFlag(int _slotIndex) {
    if (!m_Data || _slotIndex < 0 || _slotIndex >= static_cast<int>(m_Data->FlagSlots.size())) return;
    // Payment comes before anything is granted. When it is refused, the shop is offered instead
    // and the slot, the save and the panel stay as they were.
    if (!m_Data->player.GetGold(kFlagPrice)) {
        if (WindowManager* wm = WindowManager::instance.get()) wm->TryOpenShop(2, false);
        return;
    }
    if (EventManager* em = EventManager::Instance())
        em->GoldWastingEvent("buy_flag_booster_" + std::to_string(_slotIndex), kFlagPrice);
    m_Data->FlagSlots[static_cast<std::size_t>(_slotIndex)].AddCount(1);
    m_Data->SaveData(true);
    if (static_cast<std::size_t>(_slotIndex) < m_Panels.size())
        SetPanelState(m_Panels[static_cast<std::size_t>(_slotIndex)]);
}

void FlagsWindow::ActivateFlag(int _slotIndex) {
    if (!m_Data || _slotIndex < 0 || _slotIndex >= static_cast<int>(m_Data->FlagSlots.size())) return;
    DM_FlagSlot& s = m_Data->FlagSlots[static_cast<std::size_t>(_slotIndex)];
    if (s.IsActivated || s.Count <= 0) return;  // nothing to activate: no flag is spent
    s.ActivateFlag();
    m_Data->Tutorial.isPayedFlagSkinRope = true;
    // A scene without a ship skips this step; the activation is stored in the slot and saved all
    // the same.
    if (ShipController* ship = engine::FindObjectOfType<ShipController>()) ship->setFlags();
    m_Data->SaveData(true);
    if (static_cast<std::size_t>(_slotIndex) < m_Panels.size())
        SetPanelState(m_Panels[static_cast<std::size_t>(_slotIndex)]);
}

void FlagsWindow::AutoOpen() {
    // A new player meets the menu in the main tutorial: nothing opens over its steps.
    if (!m_Data || !m_OpenButton || m_Data->Tutorial.isTutorial()) return;
    bool any = false;
    // One activated slot is enough to stay silent. Otherwise a single owned flag or the price in
    // gold justifies the prompt: no flags and 299 gold queue nothing, no flags and 300 gold do.
    for (const auto& s : m_Data->FlagSlots) {
        if (s.IsActivated) return;
        any = any || s.Count >= 1;
    }
    if (!any && m_Data->player.Gold < kFlagPrice) return;
    if (IPromptQueue* q = IPromptQueue::Instance()) {
        m_OpenButton->Init(WindowManager::instance.get());
        q->AddWindowToOpen(m_OpenButton.get(), PromptPriority);
    }
}

REGISTER_COMPONENT(FlagsWindow) {
    t.method("MyAwake", &FlagsWindow::MyAwake).method("AutoOpen", &FlagsWindow::AutoOpen);
}

}  // namespace rivertow
