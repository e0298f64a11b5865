/*
 * Stores designer-set layout sizes and resolves the competing sizes that the components of one
 * object report. Linking puts each element into lists held by the RectTransform; LayoutUtility
 * walks those lists on every query and caches nothing, so changed values count at the next call.
 * Forced rebuilds are passed on to the current UISystem.
 */
#include "platform/ui/LayoutElement.h"

#include <algorithm>

#include "platform/ui/UISystem.h"

namespace engine {

// Values are taken unchecked; GetSizes later discards negative ones as no opinion.
void LayoutElement::Reflect(FieldVisitor& v) {
    v.field("ignoreLayout", ignoreLayout_)
        .field("minWidth", minWidth_)
        .field("minHeight", minHeight_)
        .field("preferredWidth", preferredWidth_)
        .field("preferredHeight", preferredHeight_)
        .field("flexibleWidth", flexibleWidth_)
        .field("flexibleHeight", flexibleHeight_)
        .field("layoutPriority", layoutPriority_);
}

void LayoutElement::OnLinked(RectTransform& rt) {
    rt.links().layoutElements.push_back(this);
    // A second list with the concrete type, because ILayoutElement has no ignoreLayout for
    // IgnoresLayout to ask. Both entries must be removed on unlinking.
    rt.links().layoutElementComponents.push_back(this);
}
void LayoutElement::OnUnlinked(RectTransform& rt) {
    std::erase(rt.links().layoutElements, static_cast<ILayoutElement*>(this));
    std::erase(rt.links().layoutElementComponents, static_cast<const LayoutElement*>(this));
}

REGISTER_COMPONENT(LayoutElement) {
    t.method("set_minHeight", &LayoutElement::set_minHeight);
    t.method("set_minWidth", &LayoutElement::set_minWidth);
    t.method("set_preferredHeight", &LayoutElement::set_preferredHeight);
    t.method("set_preferredWidth", &LayoutElement::set_preferredWidth);
    t.method("set_ignoreLayout", &LayoutElement::set_ignoreLayout);
}

namespace LayoutUtility {

// Each of the three sizes is decided separately. An Image of priority 0 preferring 200 loses to a
// LayoutElement of priority 1 preferring 50, but wins if that element leaves the width at -1. With
// no opinion, or a null rt, the size is 0.
void GetSizes(const RectTransform* rt, int axis, float& min, float& preferred, float& flexible) {
    min = preferred = flexible = 0;
    if (!rt) return;
    // The winning opinion of each: highest priority, then largest; negative means none.
    int bestMin = std::numeric_limits<int>::min(), bestPref = bestMin, bestFlex = bestMin;
    auto take = [](float v, int prio, float& value, int& best) {
        // Written as a negation so that NaN is rejected along with negative values.
        if (!(v >= 0) || prio < best) return;
        if (prio > best) {
            value = v;
            best = prio;
        } else if (v > value) {
            value = v;
        }
    };
    for (const ILayoutElement* e : rt->links().layoutElements) {
        if (!e->IsLayoutActive()) continue;
        const int prio = e->layoutPriority();
        if (axis == 0) {
            take(e->minWidth(), prio, min, bestMin);
            take(e->preferredWidth(), prio, preferred, bestPref);
            take(e->flexibleWidth(), prio, flexible, bestFlex);
        } else {
            take(e->minHeight(), prio, min, bestMin);
            take(e->preferredHeight(), prio, preferred, bestPref);
            take(e->flexibleHeight(), prio, flexible, bestFlex);
        }
    }
    // Minimum and preferred may come from different elements: 80 and 50 give a preferred size of
    // 80.
    preferred = std::max(min, preferred);
}

// Does the full pass and keeps one result; call GetSizes when several are needed.
float GetMinSize(const RectTransform* rt, int axis) {
    float a, b, c;
    GetSizes(rt, axis, a, b, c);
    return a;
}

float GetPreferredSize(const RectTransform* rt, int axis) {
    float a, b, c;
    GetSizes(rt, axis, a, b, c);
    return b;
}

float GetFlexibleSize(const RectTransform* rt, int axis) {
    float a, b, c;
    GetSizes(rt, axis, a, b, c);
    return c;
}

bool IgnoresLayout(const RectTransform* rt) {
    if (!rt) return false;
    // One active element asking to be ignored is enough, and a disabled one has no say.
    for (const LayoutElement* le : rt->links().layoutElementComponents)
        if (le->ignoreLayout() && le->isActiveAndEnabled()) return true;
    return false;
}

}  // namespace LayoutUtility

namespace LayoutRebuilder {
void ForceRebuildLayoutImmediate(RectTransform* rt) {
    // Does nothing when there is no current UISystem.
    if (UISystem* ui = UISystem::Current()) ui->RebuildLayout(rt);
}
}  // namespace LayoutRebuilder

}  // namespace engine
