/*
 * Shows one cargo requirement as held against asked, and picks the text colour from the result.
 */
#include "map/MissionRecordItem.h"

#include <algorithm>

#include "core/records/DM_cargo.h"
#include "platform/Fields.h"

namespace rivertow {

void MissionRecordItem::Reflect(engine::FieldVisitor& v) {
    v.field("m_NameText", m_NameText)
        .field("m_CountText", m_CountText)
        .field("m_Icon", m_Icon)
        .field("m_CompleteIcon", m_CompleteIcon)
        .field("m_textColors", m_textColors);
}

void MissionRecordItem::Init(DM_cargo* data, int count, int request, const std::string& prefix,
                             StatusType status) {
    m_CargoData = data;
    if (data) {
        if (m_Icon) m_Icon->set_sprite(data->iconMini);
        if (m_NameText) m_NameText->set_text(data->getName());
    }
    // The held amount is kept between 0 and the request: with 50 asked, 70 reads 50/50 and -3
    // reads 0/50. A request of 0 therefore counts as done.
    const int shown = std::min(std::max(count, 0), request);
    if (m_CountText)
        m_CountText->set_text(std::to_string(shown) + prefix + "/" + std::to_string(request) + prefix);
    const bool done = shown >= request;
    if (m_CompleteIcon) m_CompleteIcon->SetActive(done);
    // A met requirement takes the Complete colour whatever the stage's status is.
    SetTextColor(done ? StatusType::Complete : status);
}

void MissionRecordItem::SetTextColor(StatusType status) {
    const auto i = static_cast<std::size_t>(status);
    // The status is used as an index, so m_textColors must follow the enum's order. With too few
    // colours the texts keep the colour they had.
    if (i >= m_textColors.size()) return;
    if (m_NameText) m_NameText->set_color(m_textColors[i]);
    if (m_CountText) m_CountText->set_color(m_textColors[i]);
}

REGISTER_COMPONENT(MissionRecordItem) {}

}  // namespace rivertow
