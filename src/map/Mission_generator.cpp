/*
 * Works out which deliveries a station still needs, down to the ingredients of cargo that has to
 * be crafted, and lists them as rows the player can start. BuildMissionList creates the missions,
 * measures them, drops those without a route and sorts the rest; generateMissionsImport turns the
 * result into rows. Measuring writes the player's track, so MissionClick writes it again for the
 * mission chosen. A timer repeats the first step alone to mark stations on the map, and borrows
 * the same Missions list for it.
 */
#include "map/Mission_generator.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "map/Map_rivers_drawer.h"
#include "map/Map_stantions_controller.h"
#include "map/Mission_item.h"
#include "map/Platform_selector.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/ui/RectTransform.h"
#include "ui/FuelQuestWindow.h"
#include "ui/WindowButton.h"
#include "ui/WindowManager.h"

namespace rivertow {

void Mission_generator::Reflect(engine::FieldVisitor& v) {
    v.field("General_stantion_id", General_stantion_id)
        .field("Current_stantion_ID", Current_stantion_ID)
        .field("stantions", stantions)
        .field("MissionList", MissionList)
        .field("Template", Template)
        .field("LevelDoneTemplate", LevelDoneTemplate)
        .field("PlatformSelectButton", PlatformSelectButton)
        .field("fuelQuestWindow", fuelQuestWindow)
        .field("platform_Selector", platform_Selector)
        .field("LoadDelay", LoadDelay)
        .field("MarkInterval", MarkInterval)
        .field("onMissionClick", onMissionClick)
        .field("onClickToStantion", onClickToStantion)
        .field("onClickPlatform", onClickPlatform);
}

void Mission_generator::Awake() {
    instance = this;
    engine::Ref<Mission_generator> self(this);
    DataManager::getInstance([self](DataManager* d) {
        Mission_generator* g = self.get();
        if (!g) return;
        g->data = d;
        if (Platform_selector* ps = g->platform_Selector.get())
            ps->onSelect.Add(g, &Mission_generator::OnSelectPlatform);
        // The timer starts once data is assigned, so its first pass already has something to read.
        g->StartCoroutine(g->missionMarkTimer());
    });
}

engine::Routine Mission_generator::missionMarkTimer() {
    // Stocks change with crafting, deliveries and claimed stages; a pass is cheap (a few
    // stations and recipes), so the marks simply follow on a short timer.
    for (;;) {
        UpdateMissionMarks();
        // The floor of 0.05 seconds keeps a zero or negative MarkInterval from running the pass
        // without a pause.
        co_await engine::WaitForSecondsRealtime(std::max(MarkInterval, 0.05f));
    }
}

std::set<int> Mission_generator::StantionsWithMissions() {
    std::set<int> out;
    if (!data) return out;
    // The distance pass would write the player's route, so only the needs are walked here.
    std::vector<MissionPtr> shown = std::move(Missions);
    // A moved-from vector has no specified content, and CreateMissions merges into whatever it
    // finds, so the list must be emptied here. Otherwise the requests of the missions on show
    // would grow with each timer pass.
    Missions.clear();
    CreateMissions();
    // Cargo that is needed where it is sourced calls for no voyage, so it earns no mark.
    for (const auto& m : Missions)
        if (m->StartStantionID != m->EndStantionID) out.insert(m->StartStantionID);
    Missions = std::move(shown);
    return out;
}

void Mission_generator::UpdateMissionMarks() {
    if (!data || !stantions) return;
    const std::set<int> marked = StantionsWithMissions();
    // Goes over the whole map rather than the marked set, so that marks no longer due are taken
    // off.
    for (const auto& st : stantions->Stantions)
        if (st) st->SetMissionMark(marked.count(st->id_data) > 0);
}

void Mission_generator::OnDestroy() {
    if (instance == this) instance = nullptr;
    // The selector would otherwise keep a handler that points to a destroyed component.
    if (Platform_selector* ps = platform_Selector.get())
        ps->onSelect.Remove(this, &Mission_generator::OnSelectPlatform);
}

void Mission_generator::generateMissionsImport() {
    if (!data) return;
    BuildMissionList();
    for (auto& r : Items)
        if (r) engine::Object::Destroy(r->gameObject());
    Items.clear();
    if (MissionList) {
        // Clears whatever else lies in the list but spares the two templates, which may be
        // children of it and are copied below. Counting down keeps the remaining indexes valid if
        // a child leaves the list at once.
        for (int i = MissionList->transform()->childCount() - 1; i >= 0; --i) {
            engine::GameObject* c = MissionList->transform()->GetChild(i)->gameObject();
            if (c != (Template ? Template->gameObject() : nullptr) && c != LevelDoneTemplate.get())
                engine::Object::Destroy(c);
        }
        if (auto* rt = engine::RectTransform::Find(MissionList.get())) rt->set_anchoredPosition({0, 0});
    }
    if (!Template || !MissionList) return;
    for (size_t i = 0; i < Missions.size(); ++i) {
        const MissionPtr m = Missions[i];
        engine::GameObject* go = engine::Instantiate(Template->gameObject(), MissionList->transform());
        go->set_name("Mission_" + std::to_string(i));
        go->SetActive(true);
        auto* row = go->GetComponent<Mission_item>();
        if (!row) continue;
        Items.emplace_back(row);
        // The callbacks hold the mission itself, not its index, so they stay right when Missions
        // is rebuilt or sorted again.
        engine::Ref<Mission_generator> self(this);
        row->Init(data->getCargo(m->idCargo), data->getStantion(m->StartStantionID),
                  data->getStantion(m->EndStantionID), data, m, [self, m] {
                      if (self) self->OnMissionRowClick(m);
                  });
        row->SetStantionClick([self, m] {
            if (self) self->OnStantionRowClick(m);
        });
        if (row->StantionWButton) row->StantionWButton->Init(WindowManager::instance.get());
    }
    // Measuring the distances drew circles and a path for each mission tried; both are wiped so
    // the map doesn't show the last one.
    if (stantions) stantions->clearCirclesStantions();
    if (Map_rivers_drawer* d = stantions ? stantions->Path_Drawer.get() : nullptr) d->deactiv_Path();
    if (Missions.empty() && LevelDoneTemplate) {
        DM_stantion* aes = data->getStantion(General_stantion_id);
        DM_stantion::Level* lvl = aes ? aes->getLevel() : nullptr;
        // An empty list alone doesn't mean the level is done: the row appears only while its
        // reward is still unclaimed.
        if (lvl && !lvl->rewards.isClaim) {
            engine::GameObject* go = engine::Instantiate(LevelDoneTemplate.get(), MissionList->transform());
            go->set_name("LevelDone");
            go->SetActive(true);
        }
    }
}

void Mission_generator::OnMissionRowClick(const MissionPtr& m) {
    const bool prompt = fuelQuestWindow && fuelQuestWindow->CheckFuel();
    // A refused click stops here, so the platform choice opens only after the mission and its
    // track are stored.
    if (!MissionClick(m, prompt)) return;
    onMissionClick.Invoke();
    if (PlatformSelectButton) PlatformSelectButton->click();
}

void Mission_generator::OnStantionRowClick(const MissionPtr& m) {
    if (!m || !stantions) return;
    // The cargo is set before the event fires, so that a station window opened by a listener can
    // preselect it. Passing false stores the selection without the delayed opening that a tap
    // causes.
    stantions->setProductSelected(m->idCargo);
    stantions->Select_stantion(stantions->getStantion(m->StartStantionID), false);
    onClickToStantion.Invoke();
}

void Mission_generator::OnSelectPlatform(DM_platform* /*platform*/) {
    onClickPlatform.Invoke();
    Invoke([] { Scene_manager::load_scene("CargoLoad"); }, LoadDelay, true);
}

void Mission_generator::TutorialSetActiveFirstElement() {
    for (size_t i = 0; i < Items.size(); ++i) {
        Mission_item* r = Items[i].get();
        if (!r) continue;
        if (i == 0) {
            for (auto* b : {r->StantionBigButton.get(), r->StartButton.get()})
                if (b) b->set_enabled(true);
            if (r->StantionBigButton) r->StantionBigButton->set_interactable(true);
            for (auto& g : r->Glow)
                if (g) g->SetActive(true);
        } else if (r->StantionBigButton) {
            r->StantionBigButton->set_interactable(false);
        }
    }
}

std::vector<Mission_generator::MissionPtr>& Mission_generator::GetMissions() {
    CreateMissions();
    return Missions;
}

void Mission_generator::CreateMissions() {
    if (!data) return;
    // The used amounts are reset here and built up again during the walk, so that several needs
    // don't count the same stock twice. Missions is not cleared: new entries are merged into it.
    data->Reset_stantion_used();
    DM_stantion* aes = data->getStantion(General_stantion_id);
    if (!aes) return;
    std::vector<DM_stantion::Level::Price> needs;
    if (Current_stantion_ID == General_stantion_id) {
        if (DM_stantion::Level* lvl = aes->getLevel())
            for (const auto& p : lvl->price)
                if (aes->getInventoryCount(p.id_cargo, false) < p.countCargo) needs.push_back(p);
    } else if (DM_stantion* cur = data->getStantion(Current_stantion_ID)) {
        for (int id : cur->id_cargo_import) needs.emplace_back(id, -1);
    }
    for (const auto& need : needs) {
        const int free = static_cast<int>(aes->getInventoryCount(need.id_cargo, true));
        aes->setUsed(need.id_cargo, free);
        // With 50 asked and 20 free, 30 are missing; with 60 free the result is 0 and the need is
        // skipped. The inner max keeps the upper bound from falling below the lower one, which
        // std::clamp requires, when countCargo is -1.
        const int missing = std::clamp(need.countCargo - free, 0, std::max(need.countCargo, 0));
        if (missing == 0) continue;
        for (const auto& m : FindeMinCraft(need.id_cargo, missing, aes)) addMissionExist(m);
    }
}

std::vector<Mission_generator::MissionPtr> Mission_generator::FindeMinCraft(int idCargo, int count,
                                                                            DM_stantion* endST) {
    // Each need starts with an empty set, so a chain walked for one need doesn't block another.
    // data must be set, as it is used below without a test.
    std::set<std::pair<int, int>> visiting;
    return FindeMinCraft(idCargo, count, endST, visiting);
}

std::vector<Mission_generator::MissionPtr> Mission_generator::FindeMinCraft(
    int idCargo, int count, DM_stantion* endST, std::set<std::pair<int, int>>& visiting) {
    std::vector<MissionPtr> out;
    // Each station listed for the cargo gets a mission of its own for the full count, not a share
    // of it. Where the count is below 1, stock may be set as used but no mission is made.
    for (DM_stantion* st : data->getStantionCargo(idCargo, 0)) {
        const int c = static_cast<int>(st->getInventoryCount(idCargo, true));
        if (c >= 1) st->setUsed(idCargo, count);
        if (count < 1) continue;
        auto m = std::make_shared<Mission>();
        m->idCargo = idCargo;
        m->StartStantionID = st->id;
        m->EndStantionID = endST ? endST->id : -1;
        m->ProgressRequest = count;
        m->ProgressCount = c;
        // Only the shortfall has to be crafted: with 30 asked and 10 in stock, the recipe is
        // checked for 20. What comes back is the list of lacking ingredients, and an empty list
        // means the station can craft now.
        const auto missing = st->isAvaibleCraft(idCargo, count - c, true);
        m->isAvaibleCraft = missing.empty();
        // Added before the cycle test, so a repeated pair still yields its mission; only its
        // ingredients are not followed again.
        out.push_back(m);
        // A recipe chain that comes back to a (station, cargo) pair already being sourced
        // would recurse without end; the pair is walked once per chain.
        const std::pair<int, int> key{st->id, idCargo};
        if (!visiting.insert(key).second) {
            engine::Log::Warningf("Mission_generator: recipe cycle through cargo {} at station {}", idCargo,
                                  st->id);
            continue;
        }
        // The ingredients are needed where the crafting happens, so this station becomes the
        // destination of their missions.
        for (const auto& [ingredient, amount] : missing) {
            auto sub = FindeMinCraft(ingredient, amount, st, visiting);
            out.insert(out.end(), sub.begin(), sub.end());
        }
        // The set holds only the pairs of the chain being walked. Taking the key out lets a
        // sibling branch source the same pair.
        visiting.erase(key);
    }
    return out;
}

void Mission_generator::addMissionExist(const MissionPtr& m) {
    for (auto& e : Missions)
        if (e->StartStantionID == m->StartStantionID && e->EndStantionID == m->EndStantionID &&
            e->idCargo == m->idCargo) {
            // Requests for the same cargo on the same leg add up: 30 and then 20 become one
            // mission for 50. Stock and craftability stay as the first entry found them.
            e->ProgressRequest += m->ProgressRequest;
            return;
        }
    Missions.push_back(m);
}

void Mission_generator::CalcMissionsDistance() {
    if (!stantions || !data) return;
    for (auto& m : Missions) {
        if (!stantions->getStantion(m->StartStantionID) || !stantions->getStantion(m->EndStantionID))
            continue;
        // Each successful call replaces the player's track, including the start allowance, which
        // therefore counts in the distance. A track of 12400 units gives 12.4.
        if (stantions->WriteMissionTrack(m->StartStantionID, m->EndStantionID))
            m->Distance = data->player.Track.getAllDistance() / 1000.0f;
    }
}

void Mission_generator::SortMissions() {
    // Missions with stock at the source come first, nearest first, then those that can be crafted
    // now, then the others. The last two groups keep the order in which they were created.
    std::vector<MissionPtr> held, craft, rest;
    for (auto& m : Missions) {
        if (m->ProgressCount > 0)
            held.push_back(m);
        else if (m->isAvaibleCraft)
            craft.push_back(m);
        else
            rest.push_back(m);
    }
    std::stable_sort(held.begin(), held.end(),
                     [](const MissionPtr& a, const MissionPtr& b) { return a->Distance < b->Distance; });
    Missions = std::move(held);
    Missions.insert(Missions.end(), craft.begin(), craft.end());
    Missions.insert(Missions.end(), rest.begin(), rest.end());
}

void Mission_generator::BuildMissionList() {
    // Without this, CreateMissions would add the new requests on top of the old ones.
    Missions.clear();
    CreateMissions();
    CalcMissionsDistance();
    // A mission that no route serves can be neither shown nor started.
    if (stantions) {
        // Relies on the distances just measured, so it can't move above CalcMissionsDistance.
        // Missions whose two ends are the same station go as well.
        std::erase_if(Missions, [this](const MissionPtr& m) {
            Map_stantion* a = stantions->getStantion(m->StartStantionID);
            Map_stantion* b = stantions->getStantion(m->EndStantionID);
            return a && b && (a == b || m->Distance <= 0);
        });
    }
    SortMissions();
}

bool Mission_generator::MissionClick(const MissionPtr& m, bool fuelPromptOpened) {
    if (fuelPromptOpened && isFuelCheck) {
        isFuelCheck = true;
        return false;
    }
    // Back to true on any click that gets past the prompt test, so a false value lasts for a
    // single click.
    isFuelCheck = true;
    if (!m || !data) return false;
    // The stock is read again at the click, as it may have changed since the list was built.
    if (DM_stantion* st = data->getStantion(m->StartStantionID))
        m->Count = st->getInventoryCount(m->idCargo, false);
    // The track still belongs to whichever mission was measured last, so it is written anew for
    // this one.
    if (!stantions || !stantions->WriteMissionTrack(m->StartStantionID, m->EndStantionID)) {
        engine::Log::Warningf("Mission_generator: mission {} -> {} has no route", m->StartStantionID,
                              m->EndStantionID);
        return false;
    }
    // Stored last, so a click refused for want of a route leaves the earlier mission in the
    // player's record.
    data->player.mission = *m;
    return true;
}

REGISTER_COMPONENT(Mission_generator) {
    t.method("generateMissionsImport", &Mission_generator::generateMissionsImport)
        .method("setNoCheckFuel", &Mission_generator::setNoCheckFuel)
        .method("TutorialSetActiveFirstElement", &Mission_generator::TutorialSetActiveFirstElement);
}

}  // namespace rivertow
