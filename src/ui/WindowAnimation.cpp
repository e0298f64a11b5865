/*
 * Moves a window's rectangle between two anchored positions. Opening and closing differ only in
 * target and ease, and both go through slide, which holds one tween at a time and passes the
 * caller's callback on as its end step.
 */
#include "ui/WindowAnimation.h"

#include "platform/tween/TweenShortcuts.h"

namespace rivertow {

void WindowAnimation::Reflect(engine::FieldVisitor& v) {
    v.field("Object", Object)
        .field("OpenPosition", OpenPosition)
        .field("ClosePosition", ClosePosition)
        .field("Time", Time)
        .field("typeOpen", typeOpen)
        .field("typeClose", typeClose);
}

void WindowAnimation::OpenAnimation(std::function<void()> callback) {
    slide(OpenPosition, typeOpen, std::move(callback));
}

void WindowAnimation::CloseAnimation(std::function<void()> callback) {
    slide(ClosePosition, typeClose, std::move(callback));
}

void WindowAnimation::Stop() {
    if (m_Slide.IsActive()) m_Slide.Kill();
    m_Slide.reset();
}

void WindowAnimation::slide(engine::Vector3 to, engine::Ease ease, std::function<void()> callback) {
    // Comes before the rectangle lookup, so the earlier slide is stopped even when nothing is
    // found to move.
    Stop();
    engine::RectTransform* rt = Object.get();
    if (!rt) rt = engine::RectTransform::Find(gameObject());
    if (!rt) {
        // Nothing to move: the slide ends at once.
        if (callback) callback();
        return;
    }
    // The length is Time whatever the distance: a window turned back halfway still takes the full
    // 0.3 s.
    m_Slide = engine::DOAnchorPos(rt, {to.x, to.y}, Time);
    m_Slide.SetEase(ease).SetRealtime(true).SetLink(this);
    if (callback) m_Slide.OnComplete(std::move(callback));
}

REGISTER_COMPONENT(WindowAnimation) {
    // Calls by name ignore the argument and pass no callback; an object of another type gives
    // false.
    t.method("OpenAnimation", MethodInvoker([](Object* o, const CallArg&) {
                 auto* a = dynamic_cast<WindowAnimation*>(o);
                 if (!a) return false;
                 a->OpenAnimation();
                 return true;
             }));
    t.method("CloseAnimation", MethodInvoker([](Object* o, const CallArg&) {
                 auto* a = dynamic_cast<WindowAnimation*>(o);
                 if (!a) return false;
                 a->CloseAnimation();
                 return true;
             }));
}

}  // namespace rivertow
