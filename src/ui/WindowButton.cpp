/*
 * Turns a button's click into a call on the manager held in windowManager. Init stores that
 * manager and hooks click to the button; OnEnable or the general manager's MyAwake calls it, and a
 * later call replaces the manager.
 */
#include "ui/WindowButton.h"

#include "ui/WindowManager.h"

namespace rivertow {

void WindowButton::Reflect(engine::FieldVisitor& v) {
    v.field("WindowName", WindowName)
        .field("isCloseAll", isCloseAll)
        .field("buttonType", type)
        .field("windowManager", windowManager)
        .field("button", button);
}

void WindowButton::Init(WindowManager* Wm) {
    windowManager = Wm;
    if (!button) button = GetComponent<engine::Button>();
    if (engine::Button* b = button.get()) {
        const engine::Delegate<> reaction(this, &WindowButton::click);
        b->onClick.RemoveListener(reaction);
        b->onClick.AddListener(reaction);
    }
    isInit = true;
}

void WindowButton::OnEnable() {
    // With no general manager yet, isInit stays clear and that manager's MyAwake binds the button
    // later, even an inactive one.
    if (!isInit && WindowManager::instance) Init(WindowManager::instance.get());
}

void WindowButton::click() {
    WindowManager* m = windowManager.get();
    if (!m) {
        engine::Log::Error("WindowButton: \"" + (gameObject() ? gameObject()->path() : std::string()) +
                           "\" has no window manager");
        return;
    }
    if (type == WindowTypeButton::close) {
        if (!WindowName.empty())
            m->close(WindowName);
        else
            m->closeAll(false);
    } else {
        m->openWindow(WindowName, isCloseAll);
    }
}

void WindowButton::CloseAll() {
    if (WindowManager* m = windowManager.get()) m->closeAll(true);
}

REGISTER_COMPONENT(WindowButton) {
    t.method("click", &WindowButton::click).method("CloseAll", &WindowButton::CloseAll);
}

}  // namespace rivertow
