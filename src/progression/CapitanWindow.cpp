/*
 * Fills a captain list and a row of skill slots from the game data and handles the clicks on both.
 * Init asks for the data store, and onData converts the captains' skills and subscribes to changes
 * before the first refresh of the menu button. Open starts from the player's captain; a click on a
 * row then goes through SelectCapitan, which redraws the slots, and a click on a slot through
 * SelectSkill. The window's CurrentCapitan is the captain on show, locked or not, while the one in
 * the player record is the captain in use. Open stops game time, so Close has to follow it.
 */
#include "progression/CapitanWindow.h"

#include <algorithm>

#include "core/DataManager.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "progression/SkillTree.h"
#include "services/EventManager.h"
#include "ui/QuestWindow.h"
#include "ui/WindowButton.h"
#include "ui/WindowManager.h"

namespace rivertow {

namespace {
// Scene references may be unset, so a missing object is skipped here and the callers need no check
// of their own.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// ---- CapitanList_item ----

void CapitanList_item::Reflect(engine::FieldVisitor& v) {
    // The strings are the keys the fields are visited by, odd spellings included. They have to
    // stay in step with the scene data even if a member is renamed.
    v.field("BuyPanel", BuyPanel)
        .field("AvaiblePanel", AvaiblePanel)
        .field("ActivatedPanel", ActivatedPanel)
        .field("SelectedBorder", SelectedBorder)
        .field("PriceContainer", PriceContainer)
        .field("Cost", Cost)
        .field("NameContainer", NameContainer)
        .field("NameText", NameText)
        .field("IconCapitan", IconCapitan)
        .field("button", button);
}

// A null captain stores the pointer and the callback and stops there: the panels keep their state
// and the button is not bound.
void CapitanList_item::Init(DM_capitan* capitan, std::function<void(CapitanList_item*)> callback,
                            bool isCurrent) {
    Capitan = capitan;
    _callback = std::move(callback);
    if (!capitan) return;
    UpdateState(isCurrent);
    Show(SelectedBorder, false);
    Show(NameContainer, capitan->isOpen);
    Show(PriceContainer, !capitan->isOpen);
    if (NameText) NameText->set_text(capitan->GetName());
    if (Cost) Cost->set_text(std::to_string(capitan->CostGold));
    if (IconCapitan && !capitan->Icon.empty()) IconCapitan->set_sprite(capitan->Icon);
    // The listener is added once and looks up _callback at the time of the click. A second Init
    // can therefore swap the callback without making one click fire twice.
    if (button && !_bound) {
        _bound = true;
        engine::Ref<CapitanList_item> self(this);
        button->onClick.AddListener(engine::Delegate<>(this, "capitan", [self] {
            if (self && self->_callback) self->_callback(self.get());
        }));
    }
}

// Exactly one of the three panels is on: buy for a locked captain, available for a bought one,
// activated for the bought one in use. A row without a captain counts as locked.
void CapitanList_item::UpdateState(bool isCurrent) {
    const bool bought = Capitan && Capitan->isOpen;
    Show(BuyPanel, !bought);
    Show(AvaiblePanel, bought && !isCurrent);
    Show(ActivatedPanel, bought && isCurrent);
}

// ---- SkillList_item ----

void SkillList_item::Reflect(engine::FieldVisitor& v) {
    v.field("Icon", Icon)
        .field("Selceted", Selceted)
        .field("button", button)
        .field("ProgressBar", ProgressBar)
        .field("LevelMarkers", LevelMarkers);
}

// Serves learned and empty slots alike. With a null skill the icon is left as the template has it,
// yet the button still works, so an empty slot can be selected too.
void SkillList_item::Init(DM_skill* s, std::function<void(SkillList_item*)> callback, int skillLvl) {
    skill = s;
    _callback = std::move(callback);
    if (s && Icon && !s->Icon.empty()) Icon->set_sprite(s->Icon);
    Show(Selceted, false);
    if (button && !_bound) {
        _bound = true;
        engine::Ref<SkillList_item> self(this);
        button->onClick.AddListener(engine::Delegate<>(this, "skill", [self] {
            if (self && self->_callback) self->_callback(self.get());
        }));
    }
    SetProgress(skillLvl);
}

void SkillList_item::SetProgress(int level) {
    const bool pips = skill && skill->ID != 0;
    Show(ProgressBar, pips);
    if (!pips) return;
    // Level 0 already lights the first pip: level 1 lights pips 0 and 1, and level 2 lights pips 0
    // to 2.
    for (size_t i = 0; i < LevelMarkers.size(); ++i) Show(LevelMarkers[i], level >= static_cast<int>(i));
}

// ---- CapitanWindow ----

void CapitanWindow::Reflect(engine::FieldVisitor& v) {
    v.field("Name", Name)
        .field("PriceUpgrade", PriceUpgrade)
        .field("SkillName", SkillName)
        .field("Description", Description)
        .field("Experience", Experience)
        .field("Icon", Icon)
        .field("CapitanButtonIcon", CapitanButtonIcon)
        .field("SkillList", SkillList)
        .field("CapitansList", CapitansList)
        .field("SkillTemplate", SkillTemplate)
        .field("CapitanTemplate", CapitanTemplate)
        .field("BuyButton", BuyButton)
        .field("UpgradeMarkers", UpgradeMarkers)
        .field("SkillTreeScript", SkillTreeScript)
        .field("SkillsButton", SkillsButton)
        .field("m_CapitanButtonGlow", m_CapitanButtonGlow);
}

// Reads the saved captain as a position in the list. With four captains, 0 to 3 are accepted,
// while -1 or 4 is logged and gives the first one. The pointer refers into the list itself, so it
// holds only as long as the list is not rebuilt.
DM_capitan* CapitanWindow::PlayerCapitan(DataManager& data) {
    if (data.Capitans.empty()) return nullptr;
    const int c = data.player.CurrentCapitan;
    if (c < 0 || static_cast<size_t>(c) >= data.Capitans.size()) {
        engine::Log::Errorf("CapitanWindow: captain {} does not exist; the first captain is shown", c);
        return &data.Capitans.front();
    }
    return &data.Capitans[static_cast<size_t>(c)];
}

void CapitanWindow::Awake() {
    // The row and slot templates are only patterns for the drawn ones.
    if (SkillTemplate) SkillTemplate->gameObject()->SetActive(false);
    if (CapitanTemplate) CapitanTemplate->gameObject()->SetActive(false);
}

// May be called again at any time: once the store is known, it just refreshes the menu button.
void CapitanWindow::Init() {
    if (_data) {
        SetCapitanButtonComponents(false);
        return;
    }
    engine::Ref<CapitanWindow> self(this);
    // The callback holds a reference to the window and tests it, because the window may be gone by
    // the time the store is ready.
    DataManager::getInstance([self](DataManager* d) {
        if (self) self->onData(d);
    });
}

void CapitanWindow::onData(DataManager* d) {
    // Init can run twice before the store arrives, for example from the scene and then from Open,
    // which brings two callbacks. The second one ends here.
    if (_data) return;
    _data = d;
    // Conversion comes first because the button refresh below reads CurrentSkills to work out the
    // upgrade prices.
    ConvertCapitansSkills();
    if (!_listening) {
        _listening = true;
        _data->player.OnBankUpdate.Add(
            engine::Delegate<>(this, "capitan-bank", [this] { SetCapitanButtonComponents(false); }));
        if (_data->Tutorial.Branches.size() > 7)
            _data->Tutorial.Branches[7].onComplited.Add(
                engine::Delegate<>(this, "capitan-tutor", [this] { SetCapitanButtonComponents(false); }));
    }
    SetCapitanButtonComponents(false);
}

// Undoes what onData and Open set up. The delegates capture the bare this pointer, so they must be
// removed by owner before the component goes away; otherwise a later bank change would call into a
// dead window.
void CapitanWindow::OnDestroy() {
    if (_timeStopped) Close();
    if (_data && _listening) {
        _data->player.OnBankUpdate.RemoveOwner(this);
        if (_data->Tutorial.Branches.size() > 7) _data->Tutorial.Branches[7].onComplited.RemoveOwner(this);
    }
    _listening = false;
}

// A conversion is noticed by a changed number of skills, compared captain by captain, and one save
// at the end covers them all.
void CapitanWindow::ConvertCapitansSkills() {
    if (!_data) return;
    bool changed = false;
    for (DM_capitan& c : _data->Capitans) {
        const size_t before = c.CurrentSkills.size();
        c.SkillConvertation();
        changed = changed || c.CurrentSkills.size() != before;
    }
    // Only a migration that changed something is written.
    if (changed) _data->SaveData(true);
}

// Each opening starts from the captain in use, even if a locked one was on show before. Both early
// returns come before the time scale is touched, so a failed opening does not leave the game
// paused.
void CapitanWindow::Open() {
    if (!_data) {
        Init();
        // Init may deliver the store at once or later. If it is not here yet, this opening is
        // dropped.
        if (!_data) return;
    }
    CurrentCapitan = PlayerCapitan(*_data);
    if (!CurrentCapitan) {
        engine::Log::Error("CapitanWindow: there are no captains to show");
        return;
    }
    if (Icon && !CurrentCapitan->Icon.empty()) Icon->set_sprite(CurrentCapitan->Icon);
    if (Name) Name->set_text(CurrentCapitan->GetName());
    if (PriceUpgrade) PriceUpgrade->set_text(std::to_string(CurrentCapitan->CostGold));
    if (Experience) Experience->set_text(std::to_string(_data->player.Expirience));
    DrawSkill(false);
    if (CapitanTemplate) DrawCapitans();
    engine::Time::set_timeScale(0);
    _timeStopped = true;
    // Runs last because it relies on isOpenSkills, which the SelectCapitan call inside
    // DrawCapitans has just brought up to date.
    OpenSkills();
}

void CapitanWindow::Close() {
    engine::Time::set_timeScale(1);
    _timeStopped = false;
}

void CapitanWindow::OnDisable() {
    // A window taken down without its close (a scene change) must not leave the game paused.
    if (_timeStopped) Close();
}

// Jumps on to the skill tree by clicking its button in code, when a skill can be bought and the
// captain tutorial is done. Returns whether the click was made.
bool CapitanWindow::OpenSkills() {
    if (!isOpenSkills || !_data || !_data->Tutorial.IsCapitanTutorComplete()) return false;
    WindowManager* wm = WindowManager::instance.get();
    if (!wm) return false;
    WindowItem* last = wm->currentWindow.get();
    // Another open window blocks the jump; only no window or the one named General lets it
    // through.
    if (last && last->WindowObject && last->WindowName != "General") return false;
    if (!SkillsButton) return false;
    SkillsButton->click();
    return true;
}

// Destroys the drawn slots but spares the template, which may sit under the same parent and is
// needed for the next drawing. The references are dropped as well, lastItem included, so that
// SelectSkill does not touch the frame of a destroyed slot.
void CapitanWindow::clearSlots() {
    if (SkillList)
        for (const auto& c : SkillList->children())
            if (!SkillTemplate || c.get() != SkillTemplate->gameObject()) engine::Object::Destroy(c.get());
    SkillItems.clear();
    emptySlots.clear();
    lastItem = nullptr;
}

// Rebuilds the slots from nothing. A captain with three known skills gets three filled slots and
// four empty ones; isDrawNull leaves out the skills, so a locked captain shows seven empty slots.
void CapitanWindow::DrawSkill(bool isDrawNull) {
    clearSlots();
    if (!SkillList || !SkillTemplate || !_data) return;
    engine::Ref<CapitanWindow> self(this);
    const auto select = [self](SkillList_item* s) {
        if (self) self->SelectSkill(s);
    };
    const auto make = [&]() -> SkillList_item* {
        engine::GameObject* go = engine::Instantiate(SkillTemplate->gameObject(), SkillList->transform());
        go->SetActive(true);
        go->transform()->set_localScale({1, 1, 1});
        return go->GetComponent<SkillList_item>();
    };
    if (!isDrawNull && CurrentCapitan) {
        for (const CapitanSkill& cs : CurrentCapitan->CurrentSkills) {
            DM_skill* skill = _data->getSkill(cs.ID);
            if (!skill) {
                engine::Log::Errorf(
                    "CapitanWindow: captain {} knows skill {}, which does not exist; not shown",
                    CurrentCapitan->ID, cs.ID);
                continue;
            }
            SkillList_item* slot = make();
            // A copy without the slot component means the template lacks it, so further copies
            // would fail in the same way.
            if (!slot) break;
            slot->Init(skill, select, cs.Level);
            SkillItems.emplace_back(slot);
        }
    }
    // Pads by the number of slots really drawn, so a skill skipped above is replaced by an empty
    // slot. With seven or more skills the loop does not run.
    for (size_t n = SkillItems.size(); n < static_cast<size_t>(SlotCount); ++n) {
        SkillList_item* slot = make();
        if (!slot) break;
        slot->Init(nullptr, select, 0);
        emptySlots.emplace_back(slot);
    }
    // One learned skill is picked at random for the text area, so a redraw can move the selection.
    // With no learned skill the texts are cleared, or they would still describe the previous
    // captain.
    if (!SkillItems.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(SkillItems.size()));
        SelectSkill(SkillItems[static_cast<size_t>(pick)].get());
    } else {
        if (Description) Description->set_text("");
        if (SkillName) SkillName->set_text("");
    }
}

void CapitanWindow::SelectSkill(SkillList_item* slot) {
    if (!slot) return;
    // The frame is taken off the old slot only when it is a different one, which makes selecting
    // the same slot again a plain refresh of its texts.
    if (lastItem && lastItem.get() != slot) Show(lastItem->Selceted, false);
    Show(slot->Selceted, true);
    lastItem = slot;
    const DM_skill* skill = slot->skill;
    // The level is read from the captain and not from the slot, so the description follows the
    // captain's data even if the pips were drawn earlier.
    const int level = skill && CurrentCapitan ? CurrentCapitan->GetSkillLevel(skill->ID) : 0;
    if (Description) Description->set_text(skill ? skill->getDescription(level) : std::string());
    if (SkillName) SkillName->set_text(skill ? skill->getName() : std::string());
}

// Rebuilds the rows from nothing. Rows keep pointers to the elements of Capitans, so that list
// must not be resized while they exist.
void CapitanWindow::DrawCapitans() {
    for (const auto& r : m_CapitansList)
        if (r) engine::Object::Destroy(r->gameObject());
    m_CapitansList.clear();
    lastCapItem = nullptr;
    if (!_data || !CapitansList || !CapitanTemplate) return;
    engine::Ref<CapitanWindow> self(this);
    CapitanList_item* current = nullptr;
    for (DM_capitan& cap : _data->Capitans) {
        engine::GameObject* go =
            engine::Instantiate(CapitanTemplate->gameObject(), CapitansList->transform());
        go->SetActive(true);
        go->transform()->set_localScale({1, 1, 1});
        auto* row = go->GetComponent<CapitanList_item>();
        if (!row) {
            engine::Log::Error("CapitanWindow: the captain row template has no CapitanList_item");
            break;
        }
        m_CapitansList.emplace_back(row);
        const bool isCurrent = cap.ID == _data->player.CurrentCapitan;
        row->Init(
            &cap,
            [self](CapitanList_item* r) {
                if (self) self->SelectCapitan(r);
            },
            isCurrent);
        if (isCurrent) current = row;
    }
    // Selection waits until the loop is over because SelectCapitan updates the state of the rows
    // in m_CapitansList, which has to be complete by then.
    if (current) SelectCapitan(current);
}

// Shows a captain and, if he is bought, also makes him the captain in use. A locked one is only
// previewed: the player record keeps its captain and the rows keep their panels.
void CapitanWindow::SelectCapitan(CapitanList_item* row) {
    if (!row || !row->Capitan || !_data) return;
    DM_capitan* cap = row->Capitan;
    CurrentCapitan = cap;
    if (cap->isOpen) {
        _data->player.CurrentCapitan = cap->ID;
        DrawSkill(false);
        // The panels of all rows are set again, since the row that was activated before has to
        // fall back to available.
        for (const auto& r : m_CapitansList)
            if (r) r->UpdateState(r->Capitan && r->Capitan->ID == cap->ID);
    } else {
        DrawSkill(true);
    }
    if (lastCapItem && lastCapItem.get() != row) Show(lastCapItem->SelectedBorder, false);
    Show(row->SelectedBorder, true);
    lastCapItem = row;
    if (Icon && !cap->Icon.empty()) Icon->set_sprite(cap->Icon);
    if (Name) Name->set_text(cap->GetName());
    if (PriceUpgrade) PriceUpgrade->set_text(std::to_string(cap->CostGold));
    if (BuyButton) BuyButton->set_interactable(!cap->isOpen);
    SetCapitanButtonComponents(false);
    // The refresh above works on the captain in use, who may have an upgrade to offer. On the
    // preview of a locked captain those markers would be misleading, so they are hidden
    // afterwards.
    if (!cap->isOpen)
        for (const auto& m : UpgradeMarkers) Show(m, false);
}

// Acts on the last selected row. Too little gold leads to the shop instead of the question; a
// price of 500 is met by exactly 500 gold.
void CapitanWindow::BuyCapitan() {
    if (!_data || !lastCapItem || !lastCapItem->Capitan) return;
    DM_capitan* cap = lastCapItem->Capitan;
    if (cap->isOpen) return;
    if (_data->player.Gold < cap->CostGold) {
        if (WindowManager* wm = WindowManager::instance.get()) wm->TryOpenShop(2, false);
        return;
    }
    QuestWindow* quest = QuestWindow::instance();
    if (!quest) {
        engine::Log::Error("CapitanWindow: no yes/no dialog; the captain is not bought");
        return;
    }
    // The answer comes later, when rows may have been redrawn and destroyed. The callback
    // therefore keeps the captain's id, which is used as his position in the list, and looks
    // everything up again.
    engine::Ref<CapitanWindow> self(this);
    const int id = cap->ID;
    quest->Open([self, id] {
        CapitanWindow* w = self.get();
        if (!w || !w->_data) return;
        if (id < 0 || static_cast<size_t>(id) >= w->_data->Capitans.size()) return;
        DM_capitan& c = w->_data->Capitans[static_cast<size_t>(id)];
        // The captain may have been bought while the question was open; leaving here avoids
        // charging twice.
        if (c.isOpen) return;
        // The spend is reported only once it has gone through.
        if (!w->_data->player.GetGold(c.CostGold)) return;
        if (EventManager* em = EventManager::Instance()) em->GoldWastingEvent("buy_capitan", c.CostGold);
        engine::Log::Infof("Captain {} bought for {} gold", c.ID, c.CostGold);
        // Opening the captain and making him current come before the save, so both are stored
        // together with the spend. The redraw follows, as it takes the row to select from
        // CurrentCapitan.
        c.isOpen = true;
        w->_data->player.CurrentCapitan = c.ID;
        w->_data->SaveData(true);
        w->DrawCapitans();
    });
}

// Works out the state of the menu's captain button from the player's captain, not from the one on
// show. It also leaves the prices and flags of the next affordable skill in the data store and
// sets isOpenSkills, which OpenSkills reads.
void CapitanWindow::SetCapitanButtonComponents(bool isAfterTutor) {
    if (!_data) return;
    DM_capitan* cap = nullptr;
    // The captain is matched by ID here; the lookup by position is the fallback if no ID fits.
    for (DM_capitan& c : _data->Capitans)
        if (c.ID == _data->player.CurrentCapitan) cap = &c;
    if (!cap) cap = PlayerCapitan(*_data);
    if (!cap) return;
    if (CapitanButtonIcon && !cap->MiniIcon.empty()) CapitanButtonIcon->set_sprite(cap->MiniIcon);
    if (m_CapitanButtonGlow) m_CapitanButtonGlow->SetActive(!_data->Tutorial.IsCapitanTutorComplete());
    if (cap->CurrentSkills.empty() || !SkillTreeScript || UpgradeMarkers.empty()) return;

    const SkillTree& tree = *SkillTreeScript;
    DM_player& p = _data->player;

    // Experience: the tier after the one of the highest learned skill prices the next learn.
    bool expHint = false;
    const auto highest =
        std::max_element(cap->CurrentSkills.begin(), cap->CurrentSkills.end(),
                         [](const CapitanSkill& a, const CapitanSkill& b) { return a.ID < b.ID; });
    // If the highest learned skill is in no tier, or its tier is the last, there is nothing left
    // to learn and no experience hint.
    SkillTree_Group* tier = tree.GroupOfSkill(highest->ID);
    SkillTree_Group* next = tier ? tree.NextGroup(tier) : nullptr;
    if (next) {
        _data->MinExpSkill = tree.PriceOf(next, 0);
        _data->ExpSkillUpgradeble = true;
        expHint = p.Expirience >= _data->MinExpSkill;
    } else {
        _data->ExpSkillUpgradeble = false;
    }

    // Gold: the lowest learned skill still below the top level prices the next upgrade.
    bool goldHint = false;
    const CapitanSkill* lowest = nullptr;
    // Levels run from 0 to 2, so a skill at 2 is finished. With skills 3 at level 2, 4 at level 0
    // and 6 at level 1, skill 4 is chosen and priced for level 1.
    for (const CapitanSkill& s : cap->CurrentSkills)
        if (s.Level < 2 && (!lowest || s.ID < lowest->ID)) lowest = &s;
    SkillTree_Group* gtier = lowest ? tree.GroupOfSkill(lowest->ID) : nullptr;
    if (lowest && gtier) {
        _data->MinGoldSkill = tree.PriceOf(gtier, lowest->Level + 1);
        _data->GoldSkillUpgradeble = true;
        goldHint = p.Gold > _data->MinGoldSkill;
    } else {
        _data->MinGoldSkill = -1;
        _data->GoldSkillUpgradeble = false;
    }

    // One affordable step, by experience or gold, is enough. A running tutorial suppresses the
    // markers unless the call comes through UpdateAfterTutor, but the captain tutorial must be
    // complete in either case.
    isOpenSkills = (expHint || goldHint) && (!_data->Tutorial.isTutorial() || isAfterTutor) &&
                   _data->Tutorial.IsCapitanTutorComplete();
    for (const auto& m : UpgradeMarkers) Show(m, isOpenSkills);
}

// Reads the name and the selected skill's texts again without redrawing the slots, so the
// selection stays where it is.
void CapitanWindow::RefrashText() {
    if (!gameObject()->activeInHierarchy() || !CurrentCapitan) return;
    if (Name) Name->set_text(CurrentCapitan->GetName());
    if (lastItem) SelectSkill(lastItem.get());
}

void CapitanWindow::RefrashSkills() {
    if (!_data || !gameObject()->activeInHierarchy()) return;
    // A locked captain is skipped because DrawSkill(false) would fill his slots, which
    // SelectCapitan had drawn empty.
    if (CurrentCapitan && CurrentCapitan->isOpen) DrawSkill(false);
    if (Experience) Experience->set_text(std::to_string(_data->player.Expirience));
    SetCapitanButtonComponents(false);
}

REGISTER_COMPONENT(CapitanList_item) {}

REGISTER_COMPONENT(SkillList_item) {}

REGISTER_COMPONENT(CapitanWindow) {
    t.method("Init", &CapitanWindow::Init)
        .method("Open", &CapitanWindow::Open)
        .method("Close", &CapitanWindow::Close)
        .method("BuyCapitan", &CapitanWindow::BuyCapitan)
        .method("UpdateAfterTutor", &CapitanWindow::UpdateAfterTutor)
        .method("RefrashText", &CapitanWindow::RefrashText)
        .method("RefrashSkills", &CapitanWindow::RefrashSkills);
}

}  // namespace rivertow
