#pragma once
// Automatic layout: the interfaces, the LayoutElement component and the utilities.
//
// Layout elements report minimum, preferred and flexible sizes (-1: no opinion); among the
// elements of one object the highest layoutPriority with an opinion wins, and of equal
// priority the largest value. Preferred sizes are at least the minimum. Layout controllers
// (layout groups, content size fitters) set sizes and positions from them.
//
// The interface pass lays out every canvas once a frame, after every LateUpdate, in four
// steps over each tree: widths bottom-up (children before parents), then set widths top-down
// (self-fitters before groups), then heights the same way, so heights may depend on widths.
// LayoutRebuilder::ForceRebuildLayoutImmediate runs the same steps on one subtree at once.
#include "platform/ui/RectTransform.h"

namespace engine {

class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const { return 0; }
    virtual bool IsLayoutActive() const = 0;
};

class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Self-controllers (content size fitters) size their own object and run before groups.
    virtual bool isSelfController() const { return false; }
    virtual bool IsLayoutActive() const = 0;
};

// Designer overrides of an object's layout sizes; ignoreLayout takes it out of its parent's
// layout group.
class LayoutElement : public UIBehaviour, public ILayoutElement {
  public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void set_ignoreLayout(bool v) { ignoreLayout_ = v; }
    float minWidth() const override { return minWidth_; }
    void set_minWidth(float v) { minWidth_ = v; }
    float minHeight() const override { return minHeight_; }
    void set_minHeight(float v) { minHeight_ = v; }
    float preferredWidth() const override { return preferredWidth_; }
    void set_preferredWidth(float v) { preferredWidth_ = v; }
    float preferredHeight() const override { return preferredHeight_; }
    void set_preferredHeight(float v) { preferredHeight_ = v; }
    float flexibleWidth() const override { return flexibleWidth_; }
    void set_flexibleWidth(float v) { flexibleWidth_ = v; }
    float flexibleHeight() const override { return flexibleHeight_; }
    void set_flexibleHeight(float v) { flexibleHeight_ = v; }
    int layoutPriority() const override { return layoutPriority_; }
    void set_layoutPriority(int v) { layoutPriority_ = v; }
    bool IsLayoutActive() const override { return isActiveAndEnabled(); }

    void Reflect(FieldVisitor& v) override;

  protected:
    void OnLinked(RectTransform& rt) override;
    void OnUnlinked(RectTransform& rt) override;

  private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

namespace LayoutUtility {
// axis 0 horizontal, 1 vertical
// Minimum, preferred (at least the minimum) and flexible size along an axis in one pass.
void GetSizes(const RectTransform* rt, int axis, float& min, float& preferred, float& flexible);
float GetMinSize(const RectTransform* rt, int axis);
float GetPreferredSize(const RectTransform* rt, int axis);
float GetFlexibleSize(const RectTransform* rt, int axis);
inline float GetMinWidth(const RectTransform* rt) {
    return GetMinSize(rt, 0);
}
inline float GetMinHeight(const RectTransform* rt) {
    return GetMinSize(rt, 1);
}
inline float GetPreferredWidth(const RectTransform* rt) {
    return GetPreferredSize(rt, 0);
}
inline float GetPreferredHeight(const RectTransform* rt) {
    return GetPreferredSize(rt, 1);
}
inline float GetFlexibleWidth(const RectTransform* rt) {
    return GetFlexibleSize(rt, 0);
}
inline float GetFlexibleHeight(const RectTransform* rt) {
    return GetFlexibleSize(rt, 1);
}
// True when an active LayoutElement with ignoreLayout is on the object.
bool IgnoresLayout(const RectTransform* rt);
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Lays out the subtree of rt now (its own layout components and everything below).
void ForceRebuildLayoutImmediate(RectTransform* rt);
// Layout runs every frame; kept for callers that ask for a rebuild.
inline void MarkLayoutForRebuild(RectTransform*) {}
}  // namespace LayoutRebuilder

}  // namespace engine
