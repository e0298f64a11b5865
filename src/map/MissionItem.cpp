/*
 * Fills one mission row, keeps its numbers current and passes its clicks to the missions menu.
 * Init stores the mission and writes the cargo's fixed texts; Init and UpdateInventoryCount both
 * end in refreshTexts, which works out the progress and then lets SetButtonsState pick the
 * buttons. The mission is held by shared_ptr, so a stock count written here is seen by its other
 * holders too.
 */
#include "map/MissionItem.h"

#include <algorithm>

#include "core/DataManager.h"
#include "map/MissionsMenu.h"
#include "platform/Fields.h"
#include "platform/ui/NumberFormat.h"

namespace rivertow {

void MissionItem::Reflect(engine::FieldVisitor& v) {
    v.field("m_CountText", m_CountText)
        .field("m_RequirementText", m_RequirementText)
        .field("m_NameText", m_NameText)
        .field("m_RewardText", m_RewardText)
        .field("m_ProgressText", m_ProgressText)
        .field("m_Icon", m_Icon)
        .field("m_ProgressImage", m_ProgressImage)
        .field("m_StartButton", m_StartButton)
        .field("m_StationButton", m_StationButton)
        .field("m_CreateCargoButton", m_CreateCargoButton)
        .field("m_ButtonObjects", m_ButtonObjects)
        .field("m_TutorialGlow", m_TutorialGlow);
}

void MissionItem::Init(DM_cargo* cargo, std::shared_ptr<DM_mission> data, const std::string& prefix) {
    m_MissionData = std::move(data);
    Prefix = prefix;
    // Without a cargo the name, pay and icon keep what they showed before. The pay is cut to a
    // whole number, so 12.9 reads 12.
    if (cargo) {
        if (m_NameText) m_NameText->set_text(cargo->getName());
        if (m_RewardText) m_RewardText->set_text(std::to_string(static_cast<int>(cargo->SilverOnKM)));
        if (m_Icon) m_Icon->set_sprite(cargo->icon);
    }
    // Init can run again with another mission. Listeners are added once, or a click would be
    // handled several times; they read m_MissionData when clicked, so they follow the new mission.
    if (!bound_) {
        bound_ = true;
        engine::Ref<MissionItem> self(this);
        if (m_StartButton)
            m_StartButton->onClick.AddListener([self] {
                if (self) self->StartMission();
            });
        auto station = [self] {
            if (self) self->OpenStation();
        };
        if (m_StationButton) m_StationButton->onClick.AddListener(station);
        if (m_CreateCargoButton) m_CreateCargoButton->onClick.AddListener(station);
    }
    refreshTexts();
}

void MissionItem::refreshTexts() {
    if (!m_MissionData) return;
    const DM_mission& m = *m_MissionData;
    if (m_CountText) m_CountText->set_text(std::to_string(m.ProgressCount) + Prefix);
    if (m_RequirementText)
        m_RequirementText->set_text(engine::FormatNumber(m.ProgressRequest, "N0") + Prefix);
    // ProgressRequest is what remains. With DefaultRequest 40 and 10 remaining, done is 30, the
    // text reads 30/40 and the bar fills to 0.75.
    const int done = m.DefaultRequest - m.ProgressRequest;
    if (m_ProgressText)
        m_ProgressText->set_text(std::to_string(done) + "/" + std::to_string(m.DefaultRequest));
    // A mission that asks for nothing counts as full, which also avoids a division by zero. The
    // clamp limits the bar, not the text.
    const float fill =
        m.DefaultRequest > 0
            ? std::clamp(static_cast<float>(done) / static_cast<float>(m.DefaultRequest), 0.0f, 1.0f)
            : 1.0f;
    if (m_ProgressImage) m_ProgressImage->set_fillAmount(fill);
    // Must be set before SetButtonsState, which reads it.
    m_IsComplete = fill >= 1.0f;
    SetButtonsState();
}

void MissionItem::SetButtonsState() {
    for (auto& g : m_ButtonObjects)
        if (g) g->SetActive(false);
    if (!m_MissionData) return;
    const DM_mission& m = *m_MissionData;
    auto show = [this](std::size_t i) {
        if (i < m_ButtonObjects.size() && m_ButtonObjects[i]) m_ButtonObjects[i]->SetActive(true);
    };
    // Default is tested first, so a mission of a later stage shows that group even when its bar is
    // full.
    if (m.StageStatus == StatusType::Default) {
        show(0);
    } else if (m.StageStatus == StatusType::Complete || m_IsComplete) {
        show(1);
    } else {
        show(2);
    }
    // The two buttons exclude each other: with stock at the source the player can start, with none
    // he is sent to the station.
    if (m.StageStatus == StatusType::Current) {
        if (m_StartButton) m_StartButton->gameObject()->SetActive(m.ProgressCount > 0);
        if (m_StationButton) m_StationButton->gameObject()->SetActive(m.ProgressCount <= 0);
    }
}

void MissionItem::UpdateInventoryCount(DataManager* data) {
    if (!m_MissionData || !data) return;
    // An unknown station leaves the old count in place, and the texts are still redrawn. Fractions
    // of stock are dropped.
    if (DM_stantion* st = data->getStantion(m_MissionData->StartStantionID))
        m_MissionData->ProgressCount = static_cast<int>(st->getInventoryCount(m_MissionData->idCargo, false));
    refreshTexts();
}

void MissionItem::StartMission() {
    if (MissionsMenu* menu = MissionsMenu::Instance) menu->MissionSelected(m_MissionData);
}

void MissionItem::OpenStation() {
    // Raised before the menu is called, so code run from there already gets true from
    // IsShowMission. It is raised even when there is no menu.
    m_IsOpenStantion = true;
    if (MissionsMenu* menu = MissionsMenu::Instance) menu->OpenStation(m_MissionData);
}

void MissionItem::EnableButtonsOnTutorial() {
    for (auto* b : {m_StartButton.get(), m_StationButton.get()})
        if (b) {
            b->set_enabled(true);
            b->set_interactable(true);
        }
    for (auto& g : m_TutorialGlow)
        if (g) g->SetActive(true);
}

REGISTER_COMPONENT(MissionItem) {
    t.method("StartMission", &MissionItem::StartMission).method("OpenStation", &MissionItem::OpenStation);
}

}  // namespace rivertow
