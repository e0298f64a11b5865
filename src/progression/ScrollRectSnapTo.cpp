/*
 * Keeps a row of items centred one at a time by moving the scroll content to an offset worked out
 * from the item index. Init caches the scroll parts and must come before UpdatePagination, which
 * collects the items and rebuilds the toggles whenever the set of children changes. Drags, Next,
 * Preview and OpenByIndex all set m_CurrentItemIndex and pass through GoToItem, which clamps it,
 * to SnapToItem, which moves the content. FadeItems reads the content's position, so it is called
 * again after each move.
 */
#include "progression/ScrollRectSnapTo.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"

namespace rivertow {

namespace {
// Items this close to the centre show whole; the curves run over the next 750 units.
constexpr float kFullView = 350;
constexpr float kFadeSpan = 750;
}  // namespace

void ScrollRectSnapTo::Reflect(engine::FieldVisitor& v) {
    v.field("m_PaginationItemPrefab", m_PaginationItemPrefab)
        .field("m_PaginationContainer", m_PaginationContainer)
        .field("m_MinSwipePower", m_MinSwipePower)
        .field("m_NextButton", m_NextButton)
        .field("m_PreviewButton", m_PreviewButton)
        .field("m_FadeCurve", m_FadeCurve)
        .field("m_ScaleCurve", m_ScaleCurve);
}

void ScrollRectSnapTo::Init() {
    if (m_PaginationContainer)
        m_PaginationGroup = m_PaginationContainer->gameObject()->GetComponent<engine::ToggleGroup>();
    m_Scroll = GetComponent<engine::ScrollRect>();
    if (engine::ScrollRect* s = m_Scroll.get()) {
        m_Content = s->content;
        if (engine::RectTransform* c = m_Content.get())
            m_Group = c->gameObject()->GetComponent<engine::HorizontalLayoutGroup>();
    }
}

// Rebuilds everything that depends on the set of items. m_Items, m_ItemsCG and m_Toggles share one
// index, so an item without a CanvasGroup or a toggle still takes a null entry to keep the others
// aligned.
void ScrollRectSnapTo::UpdatePagination() {
    m_Items.clear();
    m_ItemsCG.clear();
    if (engine::RectTransform* c = m_Content.get()) {
        for (int i = 0; i < c->transform()->childCount(); ++i) {
            engine::Transform* child = c->transform()->GetChild(i);
            // Inactive children take no index; otherwise the offsets, computed as index times
            // step, would leave gaps for them.
            if (!child || !child->gameObject()->activeSelf()) continue;
            auto* rt = child->gameObject()->GetComponent<engine::RectTransform>();
            if (!rt) continue;
            m_Items.emplace_back(rt);
            m_ItemsCG.emplace_back(child->gameObject()->GetComponent<engine::CanvasGroup>());
        }
    }
    for (auto& t : m_Toggles)
        if (t) engine::Object::Destroy(t->gameObject());
    m_Toggles.clear();
    const bool several = m_Items.size() > 1;
    if (m_PaginationItemPrefab && m_PaginationContainer) {
        for (std::size_t i = 0; i < m_Items.size(); ++i) {
            engine::GameObject* go =
                engine::Instantiate(m_PaginationItemPrefab.get(), m_PaginationContainer.get());
            go->SetActive(true);
            auto* t = go->GetComponent<engine::Toggle>();
            if (t && m_PaginationGroup) t->set_group(m_PaginationGroup.get());
            m_Toggles.emplace_back(t);
        }
        m_PaginationContainer->gameObject()->SetActive(several);
    }
    if (m_Group && m_Scroll && !m_Items.empty()) {
        const float view = m_Scroll->viewRect() ? m_Scroll->viewRect()->rect().width : 0;
        // Equal padding on both sides lets the first and last items reach the centre. A view 1080
        // wide with items 800 wide gets 140 on each side. The first item's width stands for all of
        // them.
        const int inset = static_cast<int>((view - m_Items[0]->rect().width) * 0.5f);
        m_Group->padding.left = inset;
        m_Group->padding.right = inset;
    }
    if (m_Scroll) m_Scroll->horizontal = several;
    // The list may have shrunk since the last call; an index past its end goes back to the first
    // item.
    if (m_CurrentItemIndex >= static_cast<int>(m_Items.size())) m_CurrentItemIndex = 0;
    FadeItems();
}

// The offset of an item from the first one, assuming equal widths. With spacing 20 and width 300,
// item 2 lies at 640, so it is centred when the content's x is -640. Callers therefore add the
// content's x to get the distance from the centre.
float ScrollRectSnapTo::ItemDistanceToCenter(const engine::RectTransform* _item, int _index) const {
    const float spacing = m_Group ? m_Group->spacing : 0;
    const float width = _item ? _item->rect().width : 0;
    return (spacing + width) * static_cast<float>(_index);
}

void ScrollRectSnapTo::FadeItems() {
    const float contentX = m_Content ? m_Content->anchoredPosition().x : 0;
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        engine::RectTransform* item = m_Items[i].get();
        if (!item) continue;
        const float d = std::fabs(ItemDistanceToCenter(item, static_cast<int>(i)) + contentX);
        // Zero up to 350 units, then growing in a straight line: a distance of 725 gives 0.5. With
        // the default curves that means alpha 0.5 and scale 0.85.
        const float t = d < kFullView ? 0 : (d - kFullView) / kFadeSpan;
        if (i < m_ItemsCG.size() && m_ItemsCG[i]) m_ItemsCG[i]->set_alpha(1 - m_FadeCurve.Evaluate(t));
        const float s = 1 - m_ScaleCurve.Evaluate(t);
        item->transform()->set_localScale({s, s, s});
    }
}

// Gives 0 when there are no items. On equal distances the lower index wins, because only a
// strictly smaller distance replaces the best one.
int ScrollRectSnapTo::GetNearestPanel() const {
    const float contentX = m_Content ? m_Content->anchoredPosition().x : 0;
    int best = 0;
    float bestD = 0;
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        const float d = std::fabs(ItemDistanceToCenter(m_Items[i].get(), static_cast<int>(i)) + contentX);
        if (i == 0 || d < bestD) {
            best = static_cast<int>(i);
            bestD = d;
        }
    }
    return best;
}

void ScrollRectSnapTo::switchToggle(int index) {
    if (index >= 0 && index < static_cast<int>(m_Toggles.size()) &&
        m_Toggles[static_cast<std::size_t>(index)])
        m_Toggles[static_cast<std::size_t>(index)]->set_isOn(true);
}

void ScrollRectSnapTo::setInertia(bool on) {
    if (m_Scroll) m_Scroll->inertia = on;
}

void ScrollRectSnapTo::OnBeginDrag(engine::PointerEventData&) {
    // A snap still under way would go on moving the content against the finger.
    m_SnapSequence.Kill();
}

void ScrollRectSnapTo::OnDrag(engine::PointerEventData&) {
    // Keeps the index and the toggle in step with the finger, so OnEndDrag normally finds the
    // nearest item already current.
    m_CurrentItemIndex = GetNearestPanel();
    switchToggle(m_CurrentItemIndex);
    FadeItems();
}

void ScrollRectSnapTo::OnEndDrag(engine::PointerEventData&) {
    // Must be read before GoToItem, since SnapToItem stops the movement.
    const engine::Vector2 velocity = m_Scroll ? m_Scroll->velocity() : engine::Vector2{};
    // At the default threshold of 150, a speed of 400 gives 1, -400 gives -1 and 100 gives 0. A
    // release at 400 on item 3 goes to item 2; at 100 it settles back on item 3.
    m_SwipeDirection = std::fabs(velocity.x) > m_MinSwipePower ? (velocity.x >= 0 ? 1 : -1) : 0;
    const int nearest = GetNearestPanel();
    // Content moving right (a swipe to the right) brings the previous item to the centre.
    m_CurrentItemIndex = nearest == m_CurrentItemIndex ? m_CurrentItemIndex - m_SwipeDirection : nearest;
    GoToItem();
}

void ScrollRectSnapTo::Next() {
    ++m_CurrentItemIndex;
    GoToItem();
}

void ScrollRectSnapTo::Preview() {
    --m_CurrentItemIndex;
    GoToItem();
}

void ScrollRectSnapTo::OpenByIndex(int _index) {
    // Holds for one snap only: SnapToItem jumps straight to the item and sets the flag back to
    // true.
    m_IsAnimateSnap = false;
    m_CurrentItemIndex = _index;
    GoToItem();
}

void ScrollRectSnapTo::GoToItem() {
    const int last = static_cast<int>(m_Items.size()) - 1;
    // Next on the last item and Preview on the first stay where they are. With no items last is
    // -1, and the inner max keeps the upper bound at 0, as std::clamp needs a range that is not
    // reversed.
    m_CurrentItemIndex = std::clamp(m_CurrentItemIndex, 0, std::max(last, 0));
    SnapToItem();
}

void ScrollRectSnapTo::SnapToItem() {
    const int last = static_cast<int>(m_Items.size()) - 1;
    const std::size_t i = static_cast<std::size_t>(m_CurrentItemIndex);
    const float x = i < m_Items.size() ? ItemDistanceToCenter(m_Items[i].get(), m_CurrentItemIndex) : 0;
    switchToggle(m_CurrentItemIndex);
    setInertia(false);
    if (m_Scroll) m_Scroll->StopMovement();
    if (m_PreviewButton) m_PreviewButton->SetActive(m_CurrentItemIndex > 0);
    if (m_NextButton) m_NextButton->SetActive(m_CurrentItemIndex < last);
    // Two tweens must not drive the content at once, for instance when Next is pressed twice
    // within a quarter of a second.
    m_SnapSequence.Kill();
    if (!m_IsAnimateSnap || !m_Content) {
        m_IsAnimateSnap = true;
        setInertia(true);
        if (m_Content) m_Content->set_anchoredPosition({-x, 0});
        FadeItems();
        return;
    }
    engine::Ref<ScrollRectSnapTo> self(this);
    // The items fade on every step of the tween, so their look follows the content instead of
    // jumping at the end.
    m_SnapSequence = engine::DOAnchorPos(m_Content.get(), {-x, 0}, 0.25f)
                         .OnUpdate([self] {
                             if (self) self->FadeItems();
                         })
                         .OnKill([self] {
                             if (self) self->setInertia(true);
                         })
                         .SetLink(this);
}

void ScrollRectSnapTo::OnDestroy() {
    m_SnapSequence.Kill();
}

REGISTER_COMPONENT(ScrollRectSnapTo) {
    t.method("Init", &ScrollRectSnapTo::Init);
    t.method("Next", &ScrollRectSnapTo::Next);
    t.method("Preview", &ScrollRectSnapTo::Preview);
}

}  // namespace rivertow
