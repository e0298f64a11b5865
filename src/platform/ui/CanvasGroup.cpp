/*
 * Folds the groups at and above an object into one alpha and two flags, walking its parents on
 * each call, so a changed group shows in the next StateOf result.
 */
#include "platform/ui/CanvasGroup.h"

#include <cmath>

namespace engine {

void CanvasGroup::set_alpha(float a) {
    if (!std::isfinite(a)) return;
    alpha_ = Mathf::Clamp01(a);
}

CanvasGroup::State CanvasGroup::StateOf(const GameObject* go) {
    State s;
    for (const GameObject* g = go; g; g = g->parentObject()) {
        const RectTransform* rt = RectTransform::Find(g);
        // The link kept on the RectTransform spares a component search here.
        const CanvasGroup* cg = rt ? rt->links().group : g->GetComponent<CanvasGroup>();
        if (!cg || !cg->isActiveAndEnabled()) continue;
        s.alpha *= cg->alpha_;
        s.interactable = s.interactable && cg->interactable_;
        s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts_;
        // This group is already counted: 0.5 under an ignoring 0.8 gives 0.4, whatever lies above.
        if (cg->ignoreParentGroups_) break;
    }
    return s;
}

void CanvasGroup::Reflect(FieldVisitor& v) {
    v.field("alpha", alpha_)
        .field("interactable", interactable_)
        .field("blocksRaycasts", blocksRaycasts_)
        .field("ignoreParentGroups", ignoreParentGroups_);
    // Loading bypasses set_alpha, so the range is enforced again.
    if (v.reading()) alpha_ = std::isfinite(alpha_) ? Mathf::Clamp01(alpha_) : 1.0f;
}

void CanvasGroup::OnLinked(RectTransform& rt) {
    rt.links().group = this;
}
void CanvasGroup::OnUnlinked(RectTransform& rt) {
    // Another group may hold the link by now; leave that one alone.
    if (rt.links().group == this) rt.links().group = nullptr;
}

REGISTER_COMPONENT(CanvasGroup) {
    t.method("set_alpha", &CanvasGroup::set_alpha);
    t.method("set_interactable", &CanvasGroup::set_interactable);
    t.method("set_blocksRaycasts", &CanvasGroup::set_blocksRaycasts);
}

}  // namespace engine
