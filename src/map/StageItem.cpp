/*
 * Builds one collapsible stage row of the missions list: the cargo the stage asks for, and the
 * deliveries that would bring it to the station. Init sets the status and fills the current stage
 * at once, while other stages are filled on their first click. Missions are found by walking back
 * through the stations' crafts, then merged, stripped of routes that cannot be sailed, sorted and
 * handed to the row items. Opening and closing go through an optional animation, and LateUpdate
 * keeps the row's height in step with it. Enabling the row again refreshes the stock counts and
 * the order.
 */
#include "map/StageItem.h"

#include <algorithm>

#include "core/DataManager.h"
#include "map/Map_path_finder.h"
#include "map/Map_stantion.h"
#include "map/Map_stantions_controller.h"
#include "map/MissionItem.h"
#include "map/MissionRecordItem.h"
#include "map/MissionsMenu.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "ui/AnimPropertyStageMission.h"

namespace rivertow {

void StageItem::Reflect(engine::FieldVisitor& v) {
    v.field("m_RecordsContainer", m_RecordsContainer)
        .field("m_MissionsContainer", m_MissionsContainer)
        .field("m_RecordTemplate", m_RecordTemplate)
        .field("m_MissionTemplate", m_MissionTemplate)
        .field("m_StageName", m_StageName)
        .field("m_Icon", m_Icon)
        .field("m_StageButton", m_StageButton)
        .field("m_StageButtonSprites", m_StageButtonSprites)
        .field("m_StageButtonColors", m_StageButtonColors)
        .field("m_TutorialGlow", m_TutorialGlow)
        .field("m_Body", m_Body)
        .field("m_Animation", m_Animation)
        .field("m_HeaderHeight", m_HeaderHeight)
        .field("m_RecordsHeight", m_RecordsHeight)
        .field("m_MissionSpacing", m_MissionSpacing);
}

// Sorting puts missions whose start station has stock at the end, so the last row is one of those
// whenever any exists. Null until mission rows have been made.
MissionItem* StageItem::GetTutorialMission() const {
    return m_MissionsItems.empty() ? nullptr : m_MissionsItems.back().get();
}

void StageItem::Init(DataManager* data, DM_stantion::Level* levelData, int currentLevel) {
    m_Data = data;
    m_LevelData = levelData;
    if (!data || !levelData) return;
    m_AesStation = data->getStantion(data->id_stantion_aes);
    // Stage ids are compared with the current level: at level 2, stage 1 is complete, stage 2
    // current and stage 3 still default.
    m_CurrentStatus = levelData->id == currentLevel  ? StatusType::Current
                      : levelData->id < currentLevel ? StatusType::Complete
                                                     : StatusType::Default;
    SetStageButtonSprite(m_CurrentStatus);
    if (m_StageName) m_StageName->set_text(levelData->GetName());
    if (m_Icon) m_Icon->set_sprite(levelData->Icon);
    // Init can run again on the same row; without the flag each run would add another listener,
    // and two listeners would open and close the row on one click.
    if (!bound_ && m_StageButton) {
        bound_ = true;
        engine::Ref<StageItem> self(this);
        m_StageButton->onClick.AddListener([self] {
            if (self) self->ButtonClick();
        });
    }
    // Marks the rows as stale, so that the first click on a stage that is not current builds them
    // for the new level data.
    m_Generated = false;
    if (!m_Animation) m_Animation = GetComponent<AnimPropertyStageMission>();
    // A row made again for another stage starts collapsed, as a new one does.
    if (AnimPropertyStageMission* a = m_Animation.get()) a->InitComponent();
    m_IsOpen = false;
    if (IsCurrent()) {
        CreateRecords();
        CreateMissions();
        Click(true, true);
    } else {
        Click(false, true);
    }
}

void StageItem::SetStageButtonSprite(StatusType status) {
    // The status value is the index into both the sprite and the colour list. A short list or an
    // empty sprite name leaves that part of the button as it is.
    const auto i = static_cast<std::size_t>(status);
    auto* img = m_StageButton ? m_StageButton->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (!img) return;
    if (i < m_StageButtonSprites.size() && !m_StageButtonSprites[i].empty())
        img->set_sprite(m_StageButtonSprites[i]);
    if (i < m_StageButtonColors.size()) img->set_color(m_StageButtonColors[i]);
}

void StageItem::ButtonClick() {
    if (!m_Generated) {
        CreateRecords();
        CreateMissions();
    }
    Click(!m_IsOpen, false);
}

// Opens or folds the row, at once when isFast is set. With an animation the resulting state is
// read back from it after the call instead of being taken from isOpen.
void StageItem::Click(bool isOpen, bool isFast) {
    AnimPropertyStageMission* a = m_Animation.get();
    if (a) {
        a->PlayAnimation(isOpen, isFast);
        m_IsOpen = !a->_check;
    } else {
        m_IsOpen = isOpen;
    }
    // The body shows while the row opens; a closing row hides it once it has folded up.
    if (m_Body && (m_IsOpen || !a || !a->IsAnimating())) m_Body->SetActive(m_IsOpen);
    UpdateMissionItems();
}

// The animation changes the height over several frames, so the row polls it here, and this is also
// where the body is hidden once folding has ended.
void StageItem::LateUpdate() {
    AnimPropertyStageMission* a = m_Animation.get();
    if (!a) return;
    if (!m_IsOpen && !a->IsAnimating() && m_Body && m_Body->activeSelf()) m_Body->SetActive(false);
    ApplyHeight();
}

// The animated layout's minimum height wins when there is one. Otherwise the height is summed: a
// header of 100, records of 60 and two missions of 80 with a spacing of 10 give 100 + 60 + 2 * 90
// = 340, and a closed row is just its header.
float StageItem::Height() const {
    if (const AnimPropertyStageMission* a = m_Animation.get())
        if (const engine::LayoutElement* le = a->_layout.get()) return le->minHeight();
    float h = m_HeaderHeight;
    if (!m_IsOpen) return h;
    h += m_RecordsHeight;
    for (const auto& r : m_MissionsItems)
        if (r)
            if (auto* rt = engine::RectTransform::Find(r->gameObject()))
                h += rt->sizeDelta().y + m_MissionSpacing;
    return h;
}

void StageItem::UpdateMissionItems() {
    if (AnimPropertyStageMission* a = m_Animation.get()) {
        a->UpdateMissionItems();
    } else {
        float y = 0;
        for (const auto& r : m_MissionsItems) {
            if (!r) continue;
            auto* rt = engine::RectTransform::Find(r->gameObject());
            if (!rt) continue;
            // Rows are stacked downwards, hence the negative offset: with a height of 80 and a
            // spacing of 10 they sit at 0, -90 and -180.
            rt->set_anchoredPosition({rt->anchoredPosition().x, -y});
            y += rt->sizeDelta().y + m_MissionSpacing;
        }
    }
    // Forgets the last height so that ApplyHeight writes the size again even if the sum has not
    // changed.
    appliedHeight_ = -1;
    ApplyHeight();
}

void StageItem::ApplyHeight() {
    const float h = Height();
    // LateUpdate comes through here each frame; leaving on an equal height avoids writing the same
    // layout values again.
    if (h == appliedHeight_) return;
    appliedHeight_ = h;
    if (auto* rt = engine::RectTransform::Find(gameObject())) rt->set_sizeDelta({rt->sizeDelta().x, h});
    if (auto* le = gameObject()->GetComponent<engine::LayoutElement>()) le->set_preferredHeight(h);
}

void StageItem::CreateRecords() {
    if (!m_LevelData || !m_Data || !m_RecordTemplate || !m_RecordsContainer) return;
    const std::size_t n = m_LevelData->price.size();
    FitRows(m_Records, n, m_RecordTemplate->gameObject(), m_RecordsContainer->transform(), "Record_");
    for (std::size_t i = 0; i < std::min(n, m_Records.size()); ++i) {
        const auto& p = m_LevelData->price[i];
        DM_cargo* cargo = m_Data->getCargo(p.id_cargo);
        // A complete stage shows its full price, since its stock was emptied when it was claimed.
        // The current stage shows what the station holds, and a later one stays at 0.
        int count = 0;
        if (m_CurrentStatus == StatusType::Complete)
            count = p.countCargo;
        else if (IsCurrent() && m_AesStation)
            count = static_cast<int>(m_AesStation->getInventoryCount(p.id_cargo, false));
        if (MissionRecordItem* row = m_Records[i].get())
            row->Init(cargo, count, p.countCargo, cargo ? m_Data->getPrefix(cargo->Prefix) : "",
                      m_CurrentStatus);
    }
}

// Works out the deliveries for the whole price list, then makes their rows. The order matters:
// merging comes first so that each route is checked and sorted once with its summed amounts.
void StageItem::CreateMissions() {
    m_MissionsData.clear();
    if (!m_Data || !m_LevelData) return;
    m_Generated = true;
    if (!m_AesStation) m_AesStation = m_Data->getStantion(m_Data->id_stantion_aes);
    if (!m_AesStation) return;
    // Reservations from an earlier pass are dropped first; otherwise they would lower the free
    // stock counted below.
    m_Data->Reset_stantion_used();
    for (const auto& p : m_LevelData->price) {
        const int free = static_cast<int>(m_AesStation->getInventoryCount(p.id_cargo, true));
        // Only the shortfall has to be delivered: for 30 asked and 12 free it is 18, and for 40
        // free it is 0.
        const int missing = std::clamp(p.countCargo - free, 0, std::max(p.countCargo, 0));
        if (IsCurrent()) m_AesStation->setUsed(p.id_cargo, free);
        for (auto& m : FindMinCraft(p.id_cargo, missing, m_AesStation)) {
            m->DefaultRequest = p.countCargo;
            m_MissionsData.push_back(m);
        }
    }
    MissionDuplicates();
    // A station that exports an ingredient it crafts with would send cargo to itself, and a
    // station off the rivers has no way there: neither mission can be sailed.
    std::erase_if(m_MissionsData, [this](const MissionPtr& m) { return !Routable(*m); });
    SortMissions();
    // A later stage shows its whole demand and a finished one asks for nothing, whatever the
    // stocks are. The current stage keeps its computed remainder.
    for (auto& m : m_MissionsData) {
        if (m_CurrentStatus == StatusType::Default) m->ProgressRequest = m->DefaultRequest;
        if (m_CurrentStatus == StatusType::Complete) m->ProgressRequest = 0;
    }
    MakeMissionRows();
}

// Tells whether a mission can be sailed: it needs two different stations and a path of at least
// two points between them. When no station controller is set the path cannot be checked and the
// mission is kept.
bool StageItem::Routable(const DM_mission& m) const {
    if (m.StartStantionID == m.EndStantionID || m.EndStantionID < 0) return false;
    if (!m_Stations) return true;
    Map_stantion* a = m_Stations->getStantion(m.StartStantionID);
    Map_stantion* b = m_Stations->getStantion(m.EndStantionID);
    if (!a || !b || !m_Stations->Path_finder) return false;
    return m_Stations->Path_finder->FindPath(a, b).size() >= 2;
}

// Starts the recursive search with an empty set of visited pairs.
std::vector<StageItem::MissionPtr> StageItem::FindMinCraft(int idCargo, int count, DM_stantion* endST) {
    std::set<std::pair<int, int>> visiting;
    return FindMinCraft(idCargo, count, endST, visiting);
}

// Lists a mission for each station that can source the cargo, followed by the missions bringing
// that station its own ingredients. The recursion passes the sourcing station on as the
// destination, so the chain runs backwards from endST.
std::vector<StageItem::MissionPtr> StageItem::FindMinCraft(int idCargo, int count, DM_stantion* endST,
                                                           std::set<std::pair<int, int>>& visiting) {
    std::vector<MissionPtr> out;
    if (!m_Data) return out;
    count = std::max(count, 0);
    for (DM_stantion* st : m_Data->getStantionCargo(idCargo, 0)) {
        const int free = static_cast<int>(st->getInventoryCount(idCargo, true));
        // Free stock is used before crafting: for 20 wanted and 8 free, 8 are held and ingredients
        // are asked for the other 12.
        const int held = std::min(std::max(free, 0), count);
        if (held > 0 && IsCurrent()) st->setUsed(idCargo, count);
        auto m = std::make_shared<DM_mission>();
        m->idCargo = idCargo;
        m->StageStatus = m_CurrentStatus;
        m->StartStantionID = st->id;
        m->EndStantionID = endST ? endST->id : -1;
        m->ProgressRequest = count;
        m->ProgressCount = static_cast<int>(st->getInventoryCount(idCargo, false));
        // The craft counts as available when no ingredient amount is left above or below zero,
        // which includes an empty list.
        const auto ingredients = st->GetAllCrafts(idCargo, count - held, true);
        m->isAvaibleCraft =
            std::all_of(ingredients.begin(), ingredients.end(), [](const auto& e) { return e.second == 0; });
        out.push_back(m);
        // A recipe chain that comes back to a (station, cargo) pair it is sourcing would not end.
        const std::pair<int, int> key{st->id, idCargo};
        // The mission is already in the list at this point, so a cycle keeps its closing delivery
        // and just stops being followed further.
        if (!visiting.insert(key).second) {
            engine::Log::Warningf("StageItem: recipe cycle through cargo {} at station {}", idCargo, st->id);
            continue;
        }
        // An amount of 0 is followed too, so an ingredient already in place still gets its
        // mission, with nothing left to request.
        for (const auto& [ingredient, amount] : ingredients) {
            auto sub = FindMinCraft(ingredient, amount, st, visiting);
            out.insert(out.end(), sub.begin(), sub.end());
        }
        // Removed on the way out, so the set holds just the chain being followed. Two separate
        // branches may use the same station and cargo without being taken for a cycle.
        visiting.erase(key);
    }
    return out;
}

// Missions with the same start, end and cargo become one: requests of 10 and 5 with defaults of 20
// each end as 15 of 40. The entry already in the list is changed in place.
void StageItem::addMissionExist(std::vector<MissionPtr>& list, const MissionPtr& m) {
    for (auto& e : list)
        if (e->StartStantionID == m->StartStantionID && e->EndStantionID == m->EndStantionID &&
            e->idCargo == m->idCargo) {
            e->ProgressRequest += m->ProgressRequest;
            e->DefaultRequest += m->DefaultRequest;
            return;
        }
    list.push_back(m);
}

void StageItem::MissionDuplicates() {
    std::vector<MissionPtr> merged;
    for (const auto& m : m_MissionsData) addMissionExist(merged, m);
    // Clamped after merging, when both sums are final, so a request never exceeds the total it is
    // shown against.
    for (auto& m : merged)
        m->ProgressRequest = std::clamp(m->ProgressRequest, 0, std::max(m->DefaultRequest, 0));
    m_MissionsData = std::move(merged);
}

// Orders the missions in three groups: nothing left to request, no stock at the start station, and
// ready to ship. The middle group is sorted by cargo id; the other two keep the order in which
// they were found.
void StageItem::SortMissions() {
    std::vector<MissionPtr> covered, empty, rest;
    for (auto& m : m_MissionsData) {
        if (m->ProgressRequest <= 0)
            covered.push_back(m);
        else if (m->ProgressCount <= 0)
            empty.push_back(m);
        else
            rest.push_back(m);
    }
    std::stable_sort(empty.begin(), empty.end(),
                     [](const MissionPtr& a, const MissionPtr& b) { return a->idCargo < b->idCargo; });
    m_MissionsData = std::move(covered);
    m_MissionsData.insert(m_MissionsData.end(), empty.begin(), empty.end());
    m_MissionsData.insert(m_MissionsData.end(), rest.begin(), rest.end());
}

void StageItem::MakeMissionRows() {
    if (!m_MissionTemplate || !m_MissionsContainer || !m_Data) return;
    FitRows(m_MissionsItems, m_MissionsData.size(), m_MissionTemplate->gameObject(),
            m_MissionsContainer->transform(), "Mission_");
    for (std::size_t i = 0; i < std::min(m_MissionsData.size(), m_MissionsItems.size()); ++i) {
        MissionItem* row = m_MissionsItems[i].get();
        if (!row) continue;
        const auto& m = m_MissionsData[i];
        // Rows are reused, so a flag left from an earlier mission must not make the list scroll to
        // this one.
        row->m_IsOpenStantion = false;
        row->m_IsLastCrafted = true;
        DM_cargo* cargo = m_Data->getCargo(m->idCargo);
        row->Init(cargo, m, cargo ? m_Data->getPrefix(cargo->Prefix) : "");
    }
    UpdateMissionItems();
}

void StageItem::OnEnable() {
    if (m_MissionsItems.empty()) return;
    RefreshMissions();
}

// Updates the counts in the existing rows without searching for missions again. For the current
// stage the rows are also put in order again, as new stock can move a mission to another group.
void StageItem::RefreshMissions() {
    for (auto& r : m_MissionsItems)
        if (r) r->UpdateInventoryCount(m_Data);
    if (IsCurrent()) {
        // Follows the groups of SortMissions but splits the last one: a mission with 5 requested
        // and 3 in stock ranks 3 if it is flagged as last crafted and 2 otherwise.
        auto rank = [](const MissionItem* r) {
            const DM_mission* m = r->GetMissionData().get();
            if (!m || m->ProgressRequest <= 0) return 0;
            if (m->ProgressCount <= 0) return 1;
            return r->IsLastCrafted() ? 3 : 2;
        };
        std::vector<engine::Ref<MissionItem>> rows;
        for (auto& r : m_MissionsItems)
            if (r) rows.push_back(r);
        std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
            const int ra = rank(a.get()), rb = rank(b.get());
            if (ra != rb) return ra < rb;
            // Reading the mission data unchecked is fine here, because a row without a mission
            // ranks 0 and never reaches this comparison.
            if (ra == 1) return a->GetMissionData()->idCargo < b->GetMissionData()->idCargo;
            return false;
        });
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i]->transform()->SetSiblingIndex(static_cast<int>(i));
        // The list takes the new order as well, because UpdateMissionItems stacks the rows by
        // their place in it.
        m_MissionsItems = std::move(rows);
    }
    UpdateMissionItems();
    // Comes after the layout, so that the menu is given a row already at its new position.
    ScrollToMission();
}

void StageItem::ScrollToMission() {
    for (auto& r : m_MissionsItems)
        if (r && r->m_IsOpenStantion) {
            // The request is used up even when no menu exists, so a later refresh does not scroll
            // again.
            r->m_IsOpenStantion = false;
            if (MissionsMenu* menu = MissionsMenu::Instance)
                menu->ScrollToMission(engine::RectTransform::Find(r->gameObject()));
            return;
        }
}

REGISTER_COMPONENT(StageItem) {
    t.method("ButtonClick", &StageItem::ButtonClick);
}

}  // namespace rivertow
