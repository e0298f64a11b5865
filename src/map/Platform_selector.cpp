/*
 * Fills the barge window with rows cloned from a template and turns a press on one of them into
 * the player's current barge. Both draws replace the old rows and hand each new one an action that
 * locks the window, stores the choice and tells the listeners. Buy is a second route: from the
 * quest window's action it pays for SelectPlatform, redraws the full list and saves. The data
 * store arrives through a callback requested in Awake; until then no rows are drawn and nothing is
 * bought. The tutorial state is laid over the rows again after Open and after each spawn.
 */
#include "map/Platform_selector.h"

#include "core/DataManager.h"
#include "map/Platform_item.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "ui/QuestWindow.h"
#include "ui/WindowButton.h"

namespace rivertow {

void Platform_selector::Reflect(engine::FieldVisitor& v) {
    v.field("PlatformList", PlatformList)
        .field("Template", Template)
        .field("BuyButton", BuyButton)
        .field("m_PlatformOffer", m_PlatformOffer)
        .field("OpenRepairButton", OpenRepairButton)
        .field("OpenLessPercent", OpenLessPercent)
        .field("OpenLessPercentPermoment", OpenLessPercentPermoment)
        .field("onSelectEvent", onSelectEvent);
}

void Platform_selector::Awake() {
    engine::Ref<Platform_selector> self(this);
    // The callback may run after this component is gone, so it goes through a Ref that is tested
    // first.
    DataManager::getInstance([self](DataManager* d) {
        if (self) self->data = d;
    });
}

bool Platform_selector::ShipHPLost(float heals) {
    if (!data) return false;
    DM_ship* ship = data->getShip(-1);
    // The threshold itself counts as damaged: with heals at 90, a ship at 90 opens the repair
    // window and one at 91 does not.
    if (!ship || ship->currentHeals > heals) return false;
    if (WindowButton* b = OpenRepairButton.get()) b->click();
    return true;
}

void Platform_selector::Open() {
    isSelected = false;
    m_IsLocked = false;
    // The rows are unlocked before the tutorial state is applied; in the other order this loop
    // would free the buttons the tutorial has just locked.
    for (auto& r : Items)
        if (r) r->SetPayButtonsInteractable(true);
    if (isSetTutorialState) SetTutorialState();
    ShipHPLost(OpenLessPercent);
}

void Platform_selector::clearRows() {
    for (auto& r : Items)
        if (r) engine::Object::Destroy(r->gameObject());
    // Row ids are taken from the size of Items, so emptying it makes the next draw number its rows
    // from 0 again.
    Items.clear();
    if (BuyButton) BuyButton->SetActive(false);
}

void Platform_selector::DrawPlatforms() {
    isSelected = false;
    m_IsLocked = false;
    if (!data) return;
    const DM_mission& m = data->player.mission;
    // Without a cargo the method leaves before clearRows, so rows drawn earlier stay in place.
    if (m.idCargo == -1) return;
    DM_cargo* cargo = data->getCargo(m.idCargo);
    if (!cargo) {
        engine::Log::Warningf("Platform_selector: the mission's cargo {} does not exist", m.idCargo);
        return;
    }
    clearRows();
    const auto barges = data->getPlatformsType(cargo->PlatformType);
    for (size_t i = 0; i < barges.size(); ++i) SpawndPlatform(barges[i], static_cast<int>(i));
    if (m_PlatformOffer) {
        // The offer needs both a gold barge picked earlier, which Buy records, and free barges not
        // yet owned.
        const bool show = data->player.IsGoldBargePicked && !data->player.FreeBarges;
        m_PlatformOffer->SetActive(show);
        if (show && PlatformList) m_PlatformOffer->transform()->SetAsLastSibling();
    }
}

void Platform_selector::DrawAllPlatforms() {
    isSelected = false;
    m_IsLocked = false;
    if (!data) return;
    clearRows();
    // The address of the stored record is passed, not a copy, so a later write such as isOpen
    // reaches the data store.
    for (size_t i = 0; i < data->platforms.size(); ++i)
        SpawndPlatform(&data->platforms[i], static_cast<int>(i));
    // The first row is announced to the listeners as a preview: neither the player's
    // CurrentPlatform nor SelectPlatform changes here.
    if (!Items.empty() && Items.front()) {
        onSelect.Invoke(Items.front()->dm_platform);
        onSelectEvent.Invoke();
    }
    if (BuyButton) BuyButton->SetActive(false);
}

Platform_item* Platform_selector::SpawndPlatform(DM_platform* Platform, int index) {
    if (!Template || !PlatformList || !Platform || !data) {
        engine::Log::Warning("Platform_selector: no row template, list or data store");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(Template->gameObject(), PlatformList->transform());
    go->set_name("Platform_" + std::to_string(Items.size()));
    go->SetActive(true);
    auto* row = go->GetComponent<Platform_item>();
    if (!row) return nullptr;
    // Read before the row is appended, so the id equals the row's index: the first row gets 0, the
    // second 1.
    row->id = static_cast<int>(Items.size());
    row->selector = this;
    Items.emplace_back(row);
    stantion = data->getStantion(data->player.mission.StartStantionID);

    engine::Ref<Platform_selector> self(this);
    engine::Ref<Platform_item> rowRef(row);
    // Runs when the row's barge is taken. It holds Refs and tests them on each call, since the
    // window or the row may have been destroyed by then.
    auto action = [self, rowRef] {
        Platform_selector* s = self.get();
        Platform_item* r = rowRef.get();
        if (!s || !r || !r->dm_platform || !s->data) return;
        DM_platform* barge = r->dm_platform;
        s->data->player.CurrentPlatform = barge->id;
        s->m_IsLocked = true;  // before the listeners run: nothing more is taken
        s->OnClick();
        s->curPlatform = r->id;
        s->SelectPlatform = barge;
        if (s->BuyButton) s->BuyButton->SetActive(false);
        s->onSelect.Invoke(barge);
        s->onSelectEvent.Invoke();
    };
    // The cargo may be null here, because the garage list is also drawn without a mission.
    row->Init(data->getCargo(data->player.mission.idCargo), stantion, Platform, data, action, index);
    if (isSetTutorialState) SetTutorialState();
    return row;
}

void Platform_selector::OnClick() {
    for (auto& r : Items)
        if (r) r->SetPayButtonsInteractable(false);
}

void Platform_selector::Buy() {
    QuestWindow* q = QuestWindow::instance();
    if (!q || !SelectPlatform || !data) return;
    engine::Ref<Platform_selector> self(this);
    // The purchase runs later, from the quest window, so the selection and the data store are
    // checked again inside the action.
    q->Open([self] {
        Platform_selector* s = self.get();
        if (!s || !s->SelectPlatform || !s->data) return;
        // Kept in a local because the redraw below runs listeners before p is used again.
        DM_platform* p = s->SelectPlatform;
        DM_player& pl = s->data->player;
        if (!p->isOpen) {  // an owned barge is never paid for again
            if (p->PriceType == BankType::Silver) {
                // A refused payment leaves at once: the barge stays closed and nothing is redrawn
                // or saved.
                if (!pl.GetSilver(p->Price)) return;
            } else {
                if (!pl.GetGold(p->Price)) return;
                Platform_item::ReportGoldSpent(*p);
                pl.IsGoldBargePicked = true;
            }
        }
        p->isOpen = true;
        pl.CurrentPlatform = p->id;
        s->DrawAllPlatforms();
        // DrawAllPlatforms has just announced the first row, so the bought barge is announced
        // after it to be the listeners' last word.
        s->onSelect.Invoke(p);
        s->onSelectEvent.Invoke();
        s->curPlatform = p->id;
        s->data->SaveData();
    });
}

void Platform_selector::TutorialActiveFirstElement() {
    isSetTutorialState = true;
    SetTutorialState();
}

void Platform_selector::SetTutorialState() {
    if (Items.empty()) return;
    for (size_t i = 0; i < Items.size(); ++i) {
        Platform_item* r = Items[i].get();
        if (!r) continue;
        if (i == 0) {
            if (r->ClosePanel) r->ClosePanel->SetActive(false);
            for (auto* b : {r->AdsButton.get(), r->FreeButton.get(), r->SilverButton.get()})
                if (b) {
                    b->set_enabled(true);
                    // The tutorial does not override the rules: the first row stays locked when
                    // its barge cannot carry the cargo or a choice has already been made.
                    b->set_interactable(r->CanCarry && !m_IsLocked);
                }
            if (r->Glow) r->Glow->SetActive(true);
        } else {
            for (auto* b : {r->AdsButton.get(), r->FreeButton.get(), r->SilverButton.get()})
                if (b) b->set_interactable(false);
            if (r->ClosePanel) r->ClosePanel->SetActive(true);
        }
    }
}

REGISTER_COMPONENT(Platform_selector) {
    t.method("Open", &Platform_selector::Open)
        .method("DrawPlatforms", &Platform_selector::DrawPlatforms)
        .method("DrawAllPlatforms", &Platform_selector::DrawAllPlatforms)
        .method("Buy", &Platform_selector::Buy)
        .method("TutorialActiveFirstElement", &Platform_selector::TutorialActiveFirstElement);
}

}  // namespace rivertow
