/*
 * Shows one cargo requirement as an icon and a "held/required" text, with the text and border
 * sharing one colour that tells whether it is met.
 */
#include "map/RequiredResource.h"

#include <algorithm>

#include "platform/Fields.h"

namespace rivertow {

void RequiredResource::Reflect(engine::FieldVisitor& v) {
    v.field("m_Icon", m_Icon)
        .field("m_CompleteBorder", m_CompleteBorder)
        .field("m_ProgressText", m_ProgressText)
        .field("m_CompleteColor", m_CompleteColor)
        .field("m_DefaultColor", m_DefaultColor);
}

void RequiredResource::Init(const std::string& _icon, int _currentCount, int _requiredCount) {
    if (m_Icon) m_Icon->set_sprite(_icon);
    // Surplus is hidden and a negative count reads as zero: with 10 required, 14 shows "10/10" in
    // the complete colour and -3 shows "0/10".
    const int shown = std::min(std::max(_currentCount, 0), _requiredCount);
    const engine::Color c = shown >= _requiredCount ? m_CompleteColor : m_DefaultColor;
    if (m_ProgressText) {
        m_ProgressText->set_text(std::to_string(shown) + "/" + std::to_string(_requiredCount));
        m_ProgressText->set_color(c);
    }
    if (m_CompleteBorder) m_CompleteBorder->set_color(c);
}

REGISTER_COMPONENT(RequiredResource) {}

}  // namespace rivertow
