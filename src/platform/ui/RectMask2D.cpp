/*
 * Publishes a mask in its rectangle's links and, on unlinking, clears only its own entry.
 */
#include "platform/ui/RectMask2D.h"

namespace engine {

void RectMask2D::OnLinked(RectTransform& rt) {
    rt.links().mask = this;
}
void RectMask2D::OnUnlinked(RectTransform& rt) {
    if (rt.links().mask == this) rt.links().mask = nullptr;
}

REGISTER_COMPONENT(RectMask2D) {}
REGISTER_COMPONENT(Mask) {}

}  // namespace engine
