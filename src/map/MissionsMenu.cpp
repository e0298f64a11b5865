/*
 * Builds the stage rows of the power station and carries a chosen mission through to the loading
 * scene. A mission press writes the track and the player's mission, then clicks the barge button;
 * the barge selector's event later comes back to PlatformSelected, which schedules the scene load.
 * A station press leaves the menu, and two flags follow the window names reported afterwards to
 * bring it back once. The selected mission is the shared state that tells this menu's barge
 * choices from others.
 */
#include "map/MissionsMenu.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "map/Map_rivers_drawer.h"
#include "map/Map_stantions_controller.h"
#include "map/MissionItem.h"
#include "map/MissionRecordItem.h"
#include "map/Platform_selector.h"
#include "map/StageItem.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/ui/LayoutGroup.h"
#include "services/EventManager.h"
#include "ui/FuelQuestWindow.h"
#include "ui/WindowButton.h"
#include "ui/WindowManager.h"

namespace rivertow {

void MissionsMenu::Reflect(engine::FieldVisitor& v) {
    v.field("m_StageTemplate", m_StageTemplate)
        .field("m_StagesContainer", m_StagesContainer)
        .field("m_RecordTemplate", m_RecordTemplate)
        .field("m_MissionTemplate", m_MissionTemplate)
        .field("m_Scroll", m_Scroll)
        .field("m_FuelQuestWindow", m_FuelQuestWindow)
        .field("m_Stations", m_Stations)
        .field("m_PlatformSelector", m_PlatformSelector)
        .field("m_PlatformSelectButton", m_PlatformSelectButton)
        .field("m_MenuButton", m_MenuButton)
        .field("m_StageScrollStep", m_StageScrollStep)
        .field("LoadDelay", LoadDelay)
        .field("onMissionClick", onMissionClick)
        .field("onClickToStantion", onClickToStantion)
        .field("onClickPlatform", onClickPlatform);
}

void MissionsMenu::Awake() {
    Instance = this;
    engine::Ref<MissionsMenu> self(this);
    // The data store may answer after this component is gone, so the callback goes through a
    // checked reference rather than the bare pointer.
    DataManager::getInstance([self](DataManager* d) {
        MissionsMenu* menu = self.get();
        if (!menu || !d) return;
        menu->m_Data = d;
        if (Platform_selector* ps = menu->m_PlatformSelector.get())
            ps->onSelect.Add(menu, &MissionsMenu::PlatformSelected);
        if (WindowManager* wm = WindowManager::instance.get()) {
            wm->onWindowsOpen.AddListener(
                engine::Delegate<const std::string&>(menu, &MissionsMenu::OnWindowOpened));
            // Remembered so that OnDestroy removes the window listener only if it was really
            // added.
            menu->listening_ = true;
        }
        menu->CreateUI();
    });
}

void MissionsMenu::OnDestroy() {
    // Another menu may have taken over the static pointer by now; only the owner clears it.
    if (Instance == this) Instance = nullptr;
    if (Platform_selector* ps = m_PlatformSelector.get())
        ps->onSelect.Remove(this, &MissionsMenu::PlatformSelected);
    if (listening_)
        if (WindowManager* wm = WindowManager::instance.get())
            wm->onWindowsOpen.RemoveListener(
                engine::Delegate<const std::string&>(this, &MissionsMenu::OnWindowOpened));
}

void MissionsMenu::CreateUI() {
    if (!m_Data) return;
    m_AesStantion = m_Data->getStantion(m_Data->id_stantion_aes);
    // An empty level list must stop here, because the row count below is worked out from L - 1.
    if (!m_AesStantion || m_AesStantion->levels.empty()) return;
    m_CurrentStage = m_AesStantion->GetConvertedCurLevel();
    // With 5 levels, stage 2 gives 4 rows, while stage 4, the last, gives 5.
    const int L = static_cast<int>(m_AesStantion->levels.size());
    // Every stage but the last has a row; the last one gets its row once it is current, so the
    // menu still offers the missions of the final stage.
    const std::size_t rows = static_cast<std::size_t>(m_CurrentStage == L - 1 ? L : L - 1);
    if (!m_StageTemplate || !m_StagesContainer) return;
    // Rows of an earlier making are set up again; only the missing ones are made.
    FitRows(m_Stages, rows, m_StageTemplate->gameObject(), m_StagesContainer->transform(), "Stage_");
    // The smaller of the two counts keeps the index inside both the rows and the levels.
    for (std::size_t i = 0; i < std::min(rows, m_Stages.size()); ++i) {
        StageItem* row = m_Stages[i].get();
        if (!row) continue;
        DM_stantion::Level& level = m_AesStantion->levels[i];
        // The level takes its list index as id before the row receives its address. The row gets a
        // pointer into the station's own list, not a copy. The stations controller and templates
        // are also handed over before Init, so that they are in place when it runs.
        level.id = static_cast<int>(i);
        row->m_Stations = m_Stations.get();
        if (m_RecordTemplate) row->m_RecordTemplate = m_RecordTemplate;
        if (m_MissionTemplate) row->m_MissionTemplate = m_MissionTemplate;
        row->Init(m_Data, &level, m_CurrentStage);
    }
    // Brings the current stage into view by a fixed step per stage: stage 3 with the default step
    // of 150 gives an offset of 450.
    setContentY(static_cast<float>(m_CurrentStage) * m_StageScrollStep);
}

StageItem* MissionsMenu::CurrentStage() const {
    for (const auto& s : m_Stages)
        if (s && s->IsCurrent()) return s.get();
    return nullptr;
}

void MissionsMenu::setContentY(float y) {
    engine::ScrollRect* scroll = m_Scroll.get();
    engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
    if (!content) return;
    // Vertical scrolling is off only while the position is written, and the earlier setting is put
    // back, so a list that had it off stays off. The horizontal position is kept.
    const bool was = scroll->vertical;
    scroll->vertical = false;
    content->set_anchoredPosition({content->anchoredPosition().x, y});
    scroll->vertical = was;
}

void MissionsMenu::MissionSelected(const MissionPtr& misisonData) {
    // When the fuel check returns true the press ends here, with the earlier selection, track and
    // player record untouched.
    if (m_FuelQuestWindow && m_FuelQuestWindow->CheckFuel()) return;
    if (!misisonData || !m_Data || !m_Stations) return;
    m_SelectedMission = misisonData;
    // The amount is taken from the stock at the moment of the press, since it may have changed
    // after the row was filled. The mission is shared, so other holders of the pointer see the new
    // count too.
    if (DM_stantion* st = m_Data->getStantion(misisonData->StartStantionID))
        misisonData->Count = st->getInventoryCount(misisonData->idCargo, false);
    if (!m_Stations->WriteMissionTrack(misisonData->StartStantionID, misisonData->EndStantionID)) {
        engine::Log::Warningf("MissionsMenu: mission {} -> {} has no route", misisonData->StartStantionID,
                              misisonData->EndStantionID);
        // Without this reset a later barge choice would pass the check in PlatformSelected and
        // load the scene for a mission that has no route.
        m_SelectedMission.reset();
        return;
    }
    onMissionClick.Invoke();
    // Must follow WriteMissionTrack, because the length is read from the player's track. A track
    // length of 12500 becomes 12.5 here.
    misisonData->Distance = m_Data->player.Track.getAllDistance() / 1000.0f;
    // The player record receives a copy, so Count and Distance have to be final before this line;
    // later changes to the shared mission do not reach it.
    m_Data->player.mission = *misisonData;
    if (m_PlatformSelectButton) m_PlatformSelectButton->click();
}

void MissionsMenu::OpenStation(const MissionPtr& misisonData) {
    if (!misisonData || !m_Stations) return;
    // The product is set before the station is selected, so it is already known when the selection
    // runs.
    m_Stations->setProductSelected(misisonData->idCargo);
    m_Stations->Select_stantion(m_Stations->getStantion(misisonData->StartStantionID), true);
    onClickToStantion.Invoke();
    CloseMissionsMenu();
    // Arms OnWindowOpened. The second flag starts as false so that a report of the map panel
    // arriving before the station's window does not bring the menu back too early.
    reopenAfterStation_ = true;
    stationShown_ = false;
}

void MissionsMenu::OnWindowOpened(const std::string& name) {
    if (!reopenAfterStation_) return;
    // First the station's window (whichever suits the station) opens; when the map's own panel
    // comes back after it, by its close button or by closing everything, the menu comes back
    // instead.
    if (name == "Inventory" || name == "Stages" || name == "FuelStantion") {
        stationShown_ = true;
        return;
    }
    if (name != "General" || !stationShown_) return;
    // Both flags are cleared before the click, so window reports that follow from it find nothing
    // to do. The reports "Inventory", "General", "General" therefore click the menu button once,
    // at the first "General".
    reopenAfterStation_ = stationShown_ = false;
    if (m_MenuButton) m_MenuButton->click();
}

void MissionsMenu::PlatformSelected(DM_platform* platform) {
    // The missions list chooses missions too; only a choice made here is this menu's to send.
    if (!m_SelectedMission) return;
    // The event is optional: without an event manager the barge choice still goes on to the
    // loading scene. A null barge is reported with an empty name.
    if (EventManager* em = EventManager::Instance())
        em->StageEvent(*m_SelectedMission, m_CurrentStage, platform ? platform->getName() : "", true, 0);
    onClickPlatform.Invoke();
    Invoke([] { Scene_manager::load_scene("CargoLoad"); }, LoadDelay, true);
}

void MissionsMenu::CargoCrafted() {
    // Moves the last-crafted mark to the first mission row whose station was opened, clearing it
    // on the others so that at most one row carries it. If no row was opened, the old marks stay.
    if (StageItem* cur = CurrentStage()) {
        MissionItem* opened = nullptr;
        for (auto& r : cur->GetMissions())
            if (r && r->m_IsOpenStantion) {
                opened = r.get();
                break;
            }
        if (opened) {
            for (auto& r : cur->GetMissions())
                if (r) r->m_IsLastCrafted = false;
            opened->m_IsLastCrafted = true;
        }
    }
    // Lets the next ScrollToMission call through, even when no row was marked.
    m_IsCrafted = true;
}

void MissionsMenu::CloseMissionsMenu() {
    if (!m_Stations) return;
    m_Stations->clearCirclesStantions();
    if (Map_rivers_drawer* d = m_Stations->Path_Drawer.get()) d->deactiv_Path();
}

void MissionsMenu::ScrollToMission(engine::RectTransform* missionRect) {
    if (!m_IsCrafted || !missionRect) return;
    // One crafting allows one scroll: the flag is used up here, even if no current stage is found
    // below.
    m_IsCrafted = false;
    StageItem* cur = CurrentStage();
    auto* curRt = cur ? engine::RectTransform::Find(cur->gameObject()) : nullptr;
    if (!curRt) return;
    // The stages stack down from the content's top edge, and the missions hang down inside
    // their stage: the content moves up by the distance from its top to the mission's top.
    // The stages above are summed from their heights rather than read from their positions,
    // which the layout pass sets only at the end of the frame.
    float spacing = 0, top = 0;
    if (m_StagesContainer)
        if (auto* group = m_StagesContainer->GetComponent<engine::VerticalLayoutGroup>()) {
            spacing = group->spacing;
            top = static_cast<float>(group->padding.top);
        }
    // Adds up hidden stages as nothing and stops at the current one. With a top padding of 10, a
    // spacing of 5 and two visible stages of heights 100 and 80, top becomes 10 + 105 + 85 = 200.
    for (const auto& s : m_Stages) {
        if (!s || s.get() == cur) break;
        if (s->gameObject()->activeSelf()) top += s->Height() + spacing;
    }
    // The mission's top edge, measured down from its stage's top edge.
    engine::Vector3 corners[4];
    missionRect->GetWorldCorners(corners);
    // The corner is turned into the stage's own space, where y grows upwards. With the stage's top
    // at 0 and the mission's top at -60, inStage is 60, and the 200 from above makes an offset of
    // 260.
    const engine::Vector3 local = curRt->transform()->InverseTransformPoint(corners[1]);
    const float inStage = curRt->rect().yMax() - local.y;
    // The lower limit of zero keeps the content from being pushed below its starting place.
    setContentY(std::max(0.0f, top + inStage));
}

void MissionsMenu::ActivateOnTutorial() {
    // The tutorial works on the first stage row, whichever stage is current, and does nothing
    // while no rows have been made.
    if (m_Stages.empty() || !m_Stages.front()) return;
    if (MissionItem* row = m_Stages.front()->GetTutorialMission()) row->EnableButtonsOnTutorial();
}

void MissionsMenu::ActivateTutorialStage(bool setState) {
    if (m_Stages.empty() || !m_Stages.front()) return;
    if (engine::GameObject* glow = m_Stages.front()->GetTutorialGlow()) glow->SetActive(setState);
}

REGISTER_COMPONENT(MissionsMenu) {
    t.method("CargoCrafted", &MissionsMenu::CargoCrafted)
        .method("CloseMissionsMenu", &MissionsMenu::CloseMissionsMenu)
        .method("ActivateOnTutorial", &MissionsMenu::ActivateOnTutorial)
        .method("ActivateTutorialStage", &MissionsMenu::ActivateTutorialStage);
}

}  // namespace rivertow
