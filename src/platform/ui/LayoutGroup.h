#pragma once
// Layout groups: arrange the active children of their object (those without ignoreLayout) and
// report the space they need to their own parent.
//
// HorizontalLayoutGroup / VerticalLayoutGroup place children in a row or a column, in sibling
// order (reversed with reverseArrangement), `spacing` apart inside `padding`:
//   - with childControlWidth / childControlHeight the group sets the children's sizes: from
//     their minimum toward their preferred size as space allows, then extra space shared by
//     flexible size (childForceExpand makes every child at least flexible 1); otherwise the
//     children keep their own sizes;
//   - across the row (column) a controlled child takes the inner size clamped between its
//     minimum and (flexible ? the whole size : its preferred size);
//   - childAlignment places the children in spare space.
// Children are anchored to the group's top-left corner, positions measured from the top.
#include <vector>

#include "platform/ui/LayoutElement.h"

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    void Reflect(FieldVisitor& v) {
        v.field("left", left).field("right", right).field("top", top).field("bottom", bottom);
    }
};

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
ENGINE_ENUM_NAMES(TextAnchor, {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                  {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                  {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                  {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                  {"LowerRight", TextAnchor::LowerRight});

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutController {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The children this group arranges (active, with a rectangle, not ignoring layout).
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    bool IsLayoutActive() const override { return isActiveAndEnabled(); }

    void Reflect(FieldVisitor& v) override;

  protected:
    void OnLinked(RectTransform& rt) override;
    void OnUnlinked(RectTransform& rt) override;

    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    float GetAlignmentOnAxis(int axis) const;
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const;
    void SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float scaleFactor) const;
    void SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float size,
                                    float scaleFactor) const;
    Vector2 ownSize() const;

    std::vector<RectTransform*> rectChildren_;

  private:
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

    void Reflect(FieldVisitor& v) override;

  protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

  private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool childForceExpand, float& min,
                       float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

}  // namespace engine
