/*
 * Scrolls the content of a ScrollRect in proportion to a value, keeping its x.
 */
#include "voyage/Rope_force_indicator.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace rivertow {

using namespace engine;

void Rope_force_indicator::setValue(float v) {
    auto* sr = dynamic_cast<ScrollRect*>(indicator.get());
    if (!sr || !sr->content) return;
    RectTransform* content = sr->content.get();
    RectTransform* view = sr->viewRect();
    const float viewH = view ? view->rect().height : 0.0f;
    // With content 500 high in a view of 200, v = 0 gives y 300, 0.5 gives 150 and 1 gives 0.
    newpos = {content->anchoredPosition().x, (1 - v) * (content->rect().height - viewH)};
    content->set_anchoredPosition(newpos);
}

REGISTER_COMPONENT(Rope_force_indicator) {
    t.method("setValue", &Rope_force_indicator::setValue);
}

}  // namespace rivertow
