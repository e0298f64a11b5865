/*
 * Writes a box count into its label, so 3 shows as "X3"; without a label, SetOpenCount does
 * nothing.
 */
#include "ui/BoxAnimation.h"

#include <string>

#include "platform/Fields.h"

namespace rivertow {

void BoxAnimation::Reflect(engine::FieldVisitor& v) {
    v.field("m_OpenBoxCount", m_OpenBoxCount);
}

void BoxAnimation::SetOpenCount(int _count) {
    if (m_OpenBoxCount) m_OpenBoxCount->set_text("X" + std::to_string(_count));
}

REGISTER_COMPONENT(BoxAnimation) {
    t.method("SetOpenCount", &BoxAnimation::SetOpenCount);
}

}  // namespace rivertow
