/*
 * Keeps a row of copied pip images and colours them by index. Both SetProgress overloads repaint
 * the whole row, so earlier colours never matter. Only the integer overload creates pips, so it or
 * Init has to run before the float one has any effect.
 */
#include "map/MapStantionProgressBar.h"

#include "core/Utils.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/ui/RectTransform.h"

namespace rivertow {

void MapStantionProgressBar::Reflect(engine::FieldVisitor& v) {
    v.field("Template", Template)
        .field("m_Container", m_Container)
        .field("m_DefaultColor", m_DefaultColor)
        .field("m_CompleteColor", m_CompleteColor);
}

void MapStantionProgressBar::Init(int count) {
    for (auto& p : m_ItemsArray)
        if (p) engine::Object::Destroy(p->gameObject());
    m_ItemsArray.clear();
    if (!Template || !m_Container) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::Instantiate(Template->gameObject(), m_Container->transform());
        go->set_name("Pip_" + std::to_string(i));
        go->SetActive(true);
        // A copy without an Image still takes a slot, so the array size matches `count` and
        // indexes stay aligned with levels.
        m_ItemsArray.emplace_back(go->GetComponent<engine::Image>());
    }
}

void MapStantionProgressBar::SetProgress(int current, int max) {
    if (static_cast<int>(m_ItemsArray.size()) != max) Init(max);
    // The index is compared as int, so a `current` of -1 leaves the whole row default; as size_t
    // it would colour all of it.
    for (size_t i = 0; i < m_ItemsArray.size(); ++i)
        if (auto* p = m_ItemsArray[i].get())
            p->set_color(static_cast<int>(i) <= current ? m_CompleteColor : m_DefaultColor);
}

void MapStantionProgressBar::SetProgress(float precent) {
    if (m_ItemsArray.empty()) return;
    const float n = static_cast<float>(m_ItemsArray.size());
    // The cast drops the fraction: 5 pips at 0.5 give 2.5, then 2, so pips 0 to 2 are complete.
    const int value = static_cast<int>(Utils::remap(0, 1, 0, n, precent));
    for (size_t i = 0; i < m_ItemsArray.size(); ++i)
        if (auto* p = m_ItemsArray[i].get())
            p->set_color(static_cast<int>(i) <= value ? m_CompleteColor : m_DefaultColor);
}

float MapStantionProgressBar::Height() const {
    if (!m_Container) return 0;
    engine::RectTransform* rt = engine::RectTransform::Find(m_Container.get());
    return rt ? rt->sizeDelta().y : 0;
}

REGISTER_COMPONENT(MapStantionProgressBar) {}

}  // namespace rivertow
