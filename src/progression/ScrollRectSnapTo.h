#pragma once
// ScrollRectSnapTo: a horizontal carousel with pagination on a scroll view. Its items are the
// content's active children; it always comes to rest with one item centred (a quick swipe moves
// one item on, a slow drag snaps to the nearest), fades and shrinks the items by their distance
// from the centre, and keeps one pagination toggle per item. With one item there is neither
// sideways scrolling nor pagination.
#include <vector>

#include "platform/Platform.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

namespace engine {
class Button;
class CanvasGroup;
class HorizontalLayoutGroup;
class RectTransform;
class ScrollRect;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace rivertow {

class ScrollRectSnapTo : public engine::Component,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
  public:
    // Settings
    engine::Ref<engine::GameObject> m_PaginationItemPrefab;  // a toggle template
    engine::Ref<engine::Transform> m_PaginationContainer;
    float m_MinSwipePower = 150;
    engine::Ref<engine::GameObject> m_NextButton, m_PreviewButton;
    engine::AnimationCurve m_FadeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve m_ScaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 0.3f);

    // State
    engine::Ref<engine::ScrollRect> m_Scroll;
    engine::Ref<engine::RectTransform> m_Content;
    engine::Ref<engine::ToggleGroup> m_PaginationGroup;
    engine::Ref<engine::HorizontalLayoutGroup> m_Group;
    std::vector<engine::Ref<engine::Toggle>> m_Toggles;
    std::vector<engine::Ref<engine::RectTransform>> m_Items;
    std::vector<engine::Ref<engine::CanvasGroup>> m_ItemsCG;
    int m_CurrentItemIndex = 0;
    int m_SwipeDirection = 0;
    engine::Tween m_SnapSequence;
    bool m_IsAnimateSnap = true;

    void Init();
    void UpdatePagination();
    void OpenByIndex(int _index);
    void GoToItem();
    void Next();
    void Preview();
    void SnapToItem();
    void FadeItems();
    int GetNearestPanel() const;
    float ItemDistanceToCenter(const engine::RectTransform* _item, int _index) const;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override;

  private:
    void setInertia(bool on);
    void switchToggle(int index);
};

}  // namespace rivertow
