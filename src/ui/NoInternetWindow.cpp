/*
 * Gates an action on network reachability: it runs now, or is kept behind an overlay until Retry
 * succeeds or Close drops it.
 */
#include "ui/NoInternetWindow.h"

#include "platform/Device.h"
#include "platform/ui/Canvas.h"

namespace rivertow {

namespace {
bool Online() {
    return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
}
}  // namespace

void NoInternetWindow::Reflect(engine::FieldVisitor& v) {
    v.field("window", window);
}

void NoInternetWindow::Awake() {
    // The home parent is recorded before any request moves the window, so that Close can put it
    // back.
    m_ParentTransform = transform()->parent();
    m_MainCanvas = GetComponentInParent<engine::Canvas>();
}

void NoInternetWindow::Execute_if_InternetAvaible(std::function<void()> onAvaibleInternet) {
    if (Online()) {
        if (onAvaibleInternet) onAvaibleInternet();
        return;
    }
    onInternet = std::move(onAvaibleInternet);
    if (engine::Canvas* c = m_MainCanvas.get()) {
        transform()->SetParent(c->transform(), false);
        transform()->SetAsLastSibling();
    }
    if (window) window->SetActive(true);
}

void NoInternetWindow::Retry() {
    if (!Online()) return;
    // Moved to a local first, so the callable stays alive while it runs even if it leads to Close,
    // which clears onInternet.
    auto action = std::move(onInternet);
    // A moved-from std::function holds an unspecified value, so it is emptied explicitly.
    onInternet = nullptr;
    if (action) action();
    Close();
}

void NoInternetWindow::Close() {
    onInternet = nullptr;
    if (window) window->SetActive(false);
    if (engine::Transform* p = m_ParentTransform.get(); p && transform()->parent() != p)
        transform()->SetParent(p, false);
}

REGISTER_COMPONENT(NoInternetWindow) {
    t.method("Retry", &NoInternetWindow::Retry).method("Close", &NoInternetWindow::Close);
}

}  // namespace rivertow
