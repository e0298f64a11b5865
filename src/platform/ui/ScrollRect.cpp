/*
 * Keeps two boxes in the view's local space, one for the view and one for the content, and derives
 * movement limits, scroll positions and change events from them. UpdateBounds refreshes the pair
 * and must run before CalculateOffset or a position is read, because those use the stored boxes.
 * Pointer and wheel handlers work out an anchored position and hand it to
 * SetContentAnchoredPosition. LateUpdate springs or coasts the content while no drag is on,
 * samples velocity while one is, and raises the event by comparing with the state saved by
 * UpdatePrevData.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutElement.h"

namespace engine {

// Falls back to the component's own rectangle when no viewport is set. Callers in this class still
// test the result for null before reading from it.
RectTransform* ScrollRect::viewRect() const {
    RectTransform* v = viewport.get();
    return v ? v : rectTransform();
}

// Takes the content's world corners into the view's space and grows a box round them, so scale and
// rotation between the two are accounted for. A missing content or view gives an empty box at the
// origin.
ScrollRect::Bounds ScrollRect::GetContentBounds() const {
    RectTransform* c = content.get();
    RectTransform* view = viewRect();
    if (!c || !view) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Bounds b;
    for (int i = 0; i < 4; ++i) {
        Vector2 p = Vector2(view->transform()->InverseTransformPoint(corners[i]));
        // The first corner seeds both ends; starting from the zero default would wrongly pull the
        // origin into the box.
        if (i == 0) b.min = b.max = p;
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (!view) return;
    Rect vr = view->rect();
    viewBounds_ = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
    contentBounds_ = GetContentBounds();
    RectTransform* c = content.get();
    if (!c) return;
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vector2 size = contentBounds_.size();
    Vector2 center = contentBounds_.center();
    const Vector2 pivot = c->pivot();
    // With a view of 0..100 and content at 0..60 with pivot 0, the excess is 40, the centre moves
    // from 30 to 50 and the box becomes 0..100. The content then rests against its pivot side and
    // CalculateOffset finds nothing to correct.
    const Vector2 excess = viewBounds_.size() - size;
    if (excess.x > 0) {
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.size().x;
    }
    if (excess.y > 0) {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.size().y;
    }
    contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction that closes the gap left inside the view if the content moved by delta;
// zero means the move is allowed. With the view at 0..100 and content at 0..300, a delta of 20
// bares the left edge and gives -20. Axes that are switched off stay at zero, and the 0.001 margin
// ignores rounding noise.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min, max = contentBounds_.max;
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = viewBounds_.max.x - max.x;
        const float minOffset = viewBounds_.min.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = viewBounds_.max.y - max.y;
        const float minOffset = viewBounds_.min.y - min.y;
        // UpdateBounds makes the content box at least as large as the view, so beyond rounding
        // only one side can show a gap at a time.
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Turns the distance pulled past an edge into the distance shown. The result grows ever more
// slowly and stays below viewSize: 100 over in a view of 100 gives (1 - 1/1.55) * 100, about 35.5.
// The sign follows the pull, and an empty view returns 0 before the division.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(over);
}

// The common way for drags, the wheel and LateUpdate to move the content. Non-finite positions are
// dropped, a disabled axis keeps its present coordinate, and the bounds are refreshed only after a
// real move.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c || !IsFinite(p)) return;
    const Vector2 now = c->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p != now) {
        c->set_anchoredPosition(p);
        UpdateBounds();
    }
}

// Stops coasting before a drag has begun, so a press that never turns into a drag also halts the
// content.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActive() || !content.get()) return;
    UpdateBounds();
    pointerStartLocal_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, pointerStartLocal_);
    // OnDrag adds the whole pointer travel to this starting point. Adding up per-event steps
    // instead would apply the elastic resistance again to positions it had already reduced.
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !IsActive() || !content.get()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, local)) return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The stored box belongs to the content's current position, so the proposed position is passed
    // as a difference from it.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    // The position has just been put back at the edge, and this gives part of the pull back. An
    // offset of -100 in a view of 100 subtracts about -35.5, leaving the content 35.5 past the
    // edge.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

// Velocity is left alone here so that LateUpdate can carry the motion on from the next pass.
void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive() || !content.get()) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y *= -1;  // wheel away from the user moves the content down: scrolls up
    // With a single axis enabled, the stronger wheel component drives it: (3, 1) on a vertical
    // list scrolls by 3.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Only Clamped corrects the step at once. An Elastic overshoot is left for LateUpdate to
    // spring back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float dt = Engine::Get().unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    // A non-zero offset is enough to enter, so content left out of bounds by a resize is handled
    // even when it has no velocity.
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{}) && dt > 0) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            float& p = axis == 0 ? position.x : position.y;
            const float off = axis == 0 ? offset.x : offset.y;
            // Out of bounds on this axis, the spring takes over from inertia. It starts from the
            // current velocity, so a fling that crosses the edge slows and returns without a jump.
            if (movementType == MovementType::Elastic && off != 0) {
                float speed = v;
                p = Mathf::SmoothDamp(p, p + off, speed, elasticity, Mathf::Infinity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                v = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135
                // and 1/60 s the factor is about 0.967, and two half steps multiply to the same as
                // one full step.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        // The content has not been moved yet, so the stored box still matches its anchored
        // position and the whole step can be checked.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // Needs prevPosition_ from the previous pass, so it must come before UpdatePrevData. Blending
    // a dt * 10 share, about a sixth at 60 frames per second, smooths uneven pointer samples, and
    // holding still before release lets the velocity fade.
    if (dragging_ && inertia && dt > 0) {
        const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
    if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        c->anchoredPosition() != prevPosition_) {
        // The first pass after enabling only records the state and raises nothing. Saving after
        // the call stores the position as it stands by then.
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
}

void ScrollRect::UpdatePrevData() {
    RectTransform* c = content.get();
    prevPosition_ = c ? c->anchoredPosition() : Vector2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

// Gives the share of the hidden width lying left of the view: content 300 wide starting at -50 in
// a view of 0..100 gives 50 / 200 = 0.25. The result is not clamped, so an elastic pull can take
// it below 0 or above 1. Content that fits has no hidden width to divide by and reports 0 or 1.
float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    const float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
    if (cs <= vs || Mathf::Approximately(cs, vs))
        return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    return (viewBounds_.min.x - contentBounds_.min.x) / (cs - vs);
}

// Same rule on the vertical axis, measured from the bottom edges.
float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    const float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
    if (cs <= vs || Mathf::Approximately(cs, vs))
        return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    return (viewBounds_.min.y - contentBounds_.min.y) / (cs - vs);
}

Vector2 ScrollRect::normalizedPosition() {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::set_normalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c || !std::isfinite(value)) return;
    // Layout comes first because the hidden size depends on the content's final size.
    if (RectTransform* own = rectTransform()) LayoutRebuilder::ForceRebuildLayoutImmediate(own);
    UpdateBounds();
    const float hidden = axis == 0 ? contentBounds_.size().x - viewBounds_.size().x
                                   : contentBounds_.size().y - viewBounds_.size().y;
    const float viewMin = axis == 0 ? viewBounds_.min.x : viewBounds_.min.y;
    const float contentMin = axis == 0 ? contentBounds_.min.x : contentBounds_.min.y;
    const float targetMin = viewMin - value * hidden;
    Vector3 lp = c->transform()->localPosition();
    float& coord = axis == 0 ? lp.x : lp.y;
    const float wanted = coord + targetMin - contentMin;
    // Differences up to 0.01 are ignored. A real move also clears this axis's velocity, or
    // coasting would carry the content away from the requested place.
    if (std::fabs(coord - wanted) > 0.01f) {
        coord = wanted;
        c->transform()->set_localPosition(lp);
        if (axis == 0)
            velocity_.x = 0;
        else
            velocity_.y = 0;
        UpdateBounds();
    }
}

// Forgets the saved state, so changes made while disabled do not raise an event on the first pass.
void ScrollRect::OnEnable() {
    UIBehaviour::OnEnable();
    hasPrev_ = false;
}

// Ends the drag here, so a component disabled in mid-drag does not wake up still dragging or
// coasting.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

// Only settings are visited; velocity, drag state and saved bounds are runtime state and stay out.
void ScrollRect::Reflect(FieldVisitor& v) {
    v.field("content", content)
        .field("viewport", viewport)
        .field("horizontal", horizontal)
        .field("vertical", vertical)
        .field("movementType", movementType)
        .field("elasticity", elasticity)
        .field("inertia", inertia)
        .field("decelerationRate", decelerationRate)
        .field("scrollSensitivity", scrollSensitivity)
        .field("onValueChanged", onValueChanged);
}

REGISTER_COMPONENT(ScrollRect) {
    t.method("set_verticalNormalizedPosition", &ScrollRect::set_verticalNormalizedPosition);
    t.method("set_horizontalNormalizedPosition", &ScrollRect::set_horizontalNormalizedPosition);
    t.method("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace engine
