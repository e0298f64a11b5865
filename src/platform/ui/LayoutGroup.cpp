/*
 * Measures a set of child rectangles and then places them in a row or a column, one axis at a
 * time. CalculateLayoutInputHorizontal comes first because it rebuilds the child list that the
 * other passes read. CalcAlongAxis turns that list into minimum, preferred and flexible totals,
 * and SetChildrenAlongAxis reads the totals of the same axis to hand out the space. Placement ends
 * in SetChildAlongAxisWithScale, which converts a top-left position into anchors, pivot offset and
 * size. Row and column share this code and differ in the isVertical flag.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace engine {

// ---------------- LayoutGroup ----------------

void LayoutGroup::OnLinked(RectTransform& rt) {
    // Registered in two roles: as an element whose size can be asked for, and as a controller that
    // arranges children. OnUnlinked has to undo both, since raw pointers to this object are
    // stored.
    rt.links().layoutElements.push_back(this);
    rt.AddLayoutController(this);
}
void LayoutGroup::OnUnlinked(RectTransform& rt) {
    // The cast yields the address of the ILayoutElement base, which is the pointer stored on
    // linking and can differ from the address of the whole object.
    std::erase(rt.links().layoutElements, static_cast<ILayoutElement*>(this));
    rt.RemoveLayoutController(this);
}

// Collects raw, non-owning pointers in child order. The vertical pass does not collect again, so
// children added, removed or deactivated afterwards are noticed at the next horizontal pass.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Cleared before the early return, so a group without an object keeps no pointers from an
    // earlier pass.
    rectChildren_.clear();
    const GameObject* go = gameObject();
    if (!go) return;
    for (const auto& ch : go->children()) {
        if (!ch->activeInHierarchy()) continue;
        RectTransform* rt = RectTransform::Find(ch.get());
        if (!rt || LayoutUtility::IgnoresLayout(rt)) continue;
        rt->EnsureInit();
        rectChildren_.push_back(rt);
    }
}

// Axis 0 is width and axis 1 is height. The value indexes two-element arrays directly, so no other
// value is allowed.
void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

Vector2 LayoutGroup::ownSize() const {
    return rectTransform()->rect().size();
}

// TextAnchor is numbered row by row with three entries a row, so the remainder gives the column
// and the quotient the row. MiddleRight is 5: 5 % 3 = 2 gives 1.0 horizontally, 5 / 3 = 1 gives
// 0.5 vertically. Reordering the enumeration would break this.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Finds where a block of the given size begins, measured from the left or top edge. With width
// 200, padding 10 on both sides, a block of 100 and centre alignment, the surplus is 80 and the
// start is 10 + 40 = 50. If the content is too large the surplus is negative, and centred or
// end-aligned content starts before the padding edge.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    const Vector2 size = ownSize();
    const float available = axis == 0 ? size.x : size.y;
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) const {
    SetChildAlongAxisWithScale(child, axis, pos, 1.0f);
}
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    SetChildAlongAxisWithScale(child, axis, pos, size, 1.0f);
}

// Passes the child's current size back in, so the child moves but is not resized.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos,
                                             float scaleFactor) const {
    if (!child) return;
    const float size = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    SetChildAlongAxisWithScale(child, axis, pos, size, scaleFactor);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float size,
                                             float scaleFactor) const {
    if (!child) return;
    // Anchored to the top-left corner; x measured from the left, y from the top.
    Vector2 sd = child->sizeDelta();
    // Starts from the current values so that the other axis is carried over; the horizontal and
    // vertical passes each change their own component.
    Vector2 ap = child->anchoredPosition();
    const Vector2 pivot = child->pivot();
    if (axis == 0) {
        sd.x = size;
        // The anchored position refers to the pivot, not to the edge. For pos 10, size 100, pivot
        // 0.5 and scale 1 the result is 60.
        ap.x = pos + size * pivot.x * scaleFactor;
    } else {
        sd.y = size;
        // Layout positions grow downwards while y grows upwards, hence the negation. The pivot is
        // measured from the bottom, so its distance from the top is 1 - pivot.y: pos 10, size 40
        // and pivot 0.5 give -30.
        ap.y = -pos - size * (1 - pivot.y) * scaleFactor;
    }
    // Repeating a pass with unchanged results returns here without calling Set.
    if (child->anchorMin() == Vector2{0, 1} && child->anchorMax() == Vector2{0, 1} &&
        child->sizeDelta() == sd && child->anchoredPosition() == ap)
        return;
    child->Set({0, 1}, {0, 1}, pivot, ap, sd);
}

void LayoutGroup::Reflect(FieldVisitor& v) {
    v.field("padding", padding).field("childAlignment", childAlignment);
}

// ---------------- HorizontalOrVerticalLayoutGroup ----------------

void HorizontalOrVerticalLayoutGroup::Reflect(FieldVisitor& v) {
    LayoutGroup::Reflect(v);
    v.field("spacing", spacing)
        .field("childForceExpandWidth", childForceExpandWidth)
        .field("childForceExpandHeight", childForceExpandHeight)
        .field("childControlWidth", childControlWidth)
        .field("childControlHeight", childControlHeight)
        .field("childScaleWidth", childScaleWidth)
        .field("childScaleHeight", childScaleHeight)
        .field("reverseArrangement", reverseArrangement);
}

// Used by both measuring and placing, so the two work from the same numbers. An uncontrolled child
// reports its current size as minimum and preferred, which leaves nothing to shrink.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool childForceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
    }
    // Applies to uncontrolled children too: their cell grows while the child keeps its size. A
    // flexible value above 1 is kept.
    if (childForceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the arrangement: width in a column (axis 0, vertical) or
    // height in a row (axis 1, not vertical).
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            const Vector3 s = child->transform()->localScale();
            const float k = axis == 0 ? s.x : s.y;
            min *= k, preferred *= k, flexible *= k;
        }
        if (alongOtherAxis) {
            // Across the arrangement children do not add up; the largest one decides. Padding is
            // added before comparing because the running total already contains it.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds one spacing per child, but n children have n - 1 gaps. Three children of 50
    // with spacing 10 and padding 20 give 20 + 180 - 10 = 190. An empty group reports its padding
    // alone.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps preferred at or above minimum, so the interpolation in SetChildrenAlongAxis divides by
    // a positive difference.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Needs the totals CalcAlongAxis stored for this axis and the child list of the last horizontal
// pass; stale totals would distribute the wrong amount of space.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Vector2 own = ownSize();
    const float size = axis == 0 ? own.x : own.y;
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const int count = static_cast<int>(rectChildren_.size());
    auto childAt = [&](int i) {
        return rectChildren_[static_cast<std::size_t>(reverseArrangement ? count - 1 - i : i)];
    };
    auto scaleOf = [&](RectTransform* c) {
        if (!useScale) return 1.0f;
        const Vector3 s = c->transform()->localScale();
        return axis == 0 ? s.x : s.y;
    };
    auto sizeDeltaOf = [&](RectTransform* c) { return axis == 0 ? c->sizeDelta().x : c->sizeDelta().y; };

    if (alongOtherAxis) {
        const float innerSize =
            size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (int i = 0; i < count; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = scaleOf(child);
            // With size 200 and total padding 20, the inner size is 180. A child with minimum 50
            // and preferred 120 gets 120, or 180 if it is flexible. The minimum wins even when it
            // exceeds the inner size.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxisWithScale(child, axis, start, required, scale);
            } else {
                // The child keeps its size and is aligned inside its cell: a child of 100 in a
                // cell of 180, centred, moves by 40. Without forced expansion the cell equals the
                // child and the offset is 0.
                const float offsetInCell = (required - sizeDeltaOf(child)) * alignment;
                SetChildAlongAxisWithScale(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // With no flexible child to absorb the surplus, the whole block is shifted by the
        // alignment. Padding is taken off the total because GetStartOffset adds it again.
        // Otherwise the surplus is split by flexible size: 60 shared by weights 1 and 2 gives a
        // multiplier of 20, so 20 and 40.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(
                axis, GetTotalPreferredSize(axis) -
                          static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // How far children grow from minimum to preferred: totals of 100 and 200 in a size of 150 give
    // 0.5. Equal totals keep 0, which avoids dividing by zero. Below the total minimum the factor
    // is clamped to 0 and the children overflow.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (int i = 0; i < count; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = scaleOf(child);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - sizeDeltaOf(child)) * alignment;
            SetChildAlongAxisWithScale(child, axis, pos + offsetInCell, scale);
        }
        // Advances by the scaled cell, matching the scaled totals from CalcAlongAxis.
        pos += childSize * scale + spacing;
    }
}

// ---------------- Horizontal / Vertical ----------------

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call refills rectChildren_ and must come before the totals are computed from it.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
// Reuses the list gathered by the horizontal pass.
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

REGISTER_COMPONENT(HorizontalLayoutGroup) {
    t.method("set_enabled", MethodInvoker([](Object* o, const CallArg& a) {
                 auto* g = dynamic_cast<HorizontalLayoutGroup*>(o);
                 bool on = true;
                 // An object of another type or an argument that does not convert makes the call
                 // return false and leaves the group untouched.
                 if (!g || !detail::ConvertArg(a, on)) return false;
                 g->set_enabled(on);
                 return true;
             }));
}
REGISTER_COMPONENT(VerticalLayoutGroup) {
    t.method("set_enabled", MethodInvoker([](Object* o, const CallArg& a) {
                 auto* g = dynamic_cast<VerticalLayoutGroup*>(o);
                 bool on = true;
                 if (!g || !detail::ConvertArg(a, on)) return false;
                 g->set_enabled(on);
                 return true;
             }));
}

}  // namespace engine
