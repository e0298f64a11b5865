/*
 * Sets the object's size along each axis from what LayoutUtility reports, as a controller that the
 * RectTransform holds between OnLinked and OnUnlinked.
 */
#include "platform/ui/ContentSizeFitter.h"

#include <algorithm>

namespace engine {

void ContentSizeFitter::fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // An unconstrained axis keeps whatever size it has.
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = rectTransform();
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    const float now = axis == 0 ? rt->rect().width : rt->rect().height;
    // Writing only on a difference leaves the rectangle untouched once it already has the wanted
    // size.
    if (size != now)
        rt->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::Reflect(FieldVisitor& v) {
    v.field("horizontalFit", horizontalFit).field("verticalFit", verticalFit);
}

void ContentSizeFitter::OnLinked(RectTransform& rt) {
    rt.AddLayoutController(this);
}
void ContentSizeFitter::OnUnlinked(RectTransform& rt) {
    rt.RemoveLayoutController(this);
}

REGISTER_COMPONENT(ContentSizeFitter) {}

}  // namespace engine
