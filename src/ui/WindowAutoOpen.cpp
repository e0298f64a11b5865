/*
 * Drives a loop of coroutines over a list of entries. MyAwake starts WaitLoading, which ends in
 * OpenWindow; that takes one entry off the list, shows it and leaves a watcher running. The
 * watcher calls WindowClosed, which stops the remaining coroutines and enters OpenWindow again,
 * until the list is empty or the manager's IsDisableAutoOpen is set. For button entries the
 * manager's close report is a second way to the same point, through OnManagerWindowClosed.
 */
#include "ui/WindowAutoOpen.h"

#include <algorithm>

#include "core/Scene_manager.h"
#include "core/Utils.h"
#include "ui/WindowButton.h"
#include "ui/WindowManager.h"

namespace rivertow {

void WindowAutoOpen::AddWindowToOpen(engine::Object* _objectToOpen, int _priority) {
    if (!_objectToOpen) return;
    for (const auto& e : m_WindowsToOpen)
        if (e.object.get() == _objectToOpen) return;
    m_WindowsToOpen.push_back({engine::Ref<engine::Object>(_objectToOpen), _priority, nextOrder_++});
}

namespace {
// The constant exists for its initialiser, which registers the lookup during static
// initialisation. The lambda asks Instance() when called, so no component has to exist yet.
[[maybe_unused]] const bool kPromptQueueLookup =
    ServiceLookup<IPromptQueue>::Install([]() -> IPromptQueue* { return WindowAutoOpen::Instance(); });
}  // namespace

void WindowAutoOpen::MyAwake() {
    _instance = this;
    StartCoroutine(WaitLoading());
}

engine::Routine WindowAutoOpen::WaitLoading() {
    auto busy = [] {
        IInterstitialAds* ads = IInterstitialAds::Instance();
        return (ads && ads->IsInterstitialOnScreen()) || Scene_manager::isLoading;
    };
    while (busy()) co_await engine::NextFrame();
    // Until this is set WindowClosed returns at once, so a window closing during loading cannot
    // start the queue early.
    m_IsSceneLoaded = true;
    OpenWindow();
}

void WindowAutoOpen::OpenWindow() {
    m_CurrentButton.reset();
    WindowManager* wm = WindowManager::instance.get();
    // Entries whose objects were destroyed are gone: they would open nothing.
    std::erase_if(m_WindowsToOpen, [](const Entry& e) { return !e.object; });
    if (m_WindowsToOpen.empty() || (wm && wm->IsDisableAutoOpen)) {
        m_IsEnd = true;
        OnAutoLoadEnd.Invoke();
        return;
    }
    // With entries (priority 5, order 0), (2, 1) and (2, 2) this picks (2, 1): the lower priority
    // wins, then the lower order.
    auto first =
        std::min_element(m_WindowsToOpen.begin(), m_WindowsToOpen.end(), [](const Entry& a, const Entry& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
    engine::Object* obj = first->object.get();
    m_WindowsToOpen.erase(first);

    if (auto* button = dynamic_cast<WindowButton*>(obj)) {
        // The button and the listener are set before the click, because a close report fired
        // inside click is matched against m_CurrentButton.
        m_CurrentButton = button;
        listenToManager();
        button->click();
        WindowManager* m = button->windowManager ? button->windowManager.get() : wm;
        WindowItem* w = m ? m->FindWindow(button->WindowName) : nullptr;
        if (!w) {
            Utils::DebugLog("WindowAutoOpen: no window \"" + button->WindowName + "\"; next prompt");
            StartCoroutine(Watch({}));
            return;
        }
        // A window closed together with all the others (a close-all button) is not reported by
        // name: once it has shown, its object going away counts as closed too.
        StartCoroutine(WatchShown(w->WindowObject));
        return;
    }
    if (auto* go = dynamic_cast<engine::GameObject*>(obj)) {
        go->SetActive(true);
        StartCoroutine(Watch(go));
        return;
    }
    // Any other kind of entry opens nothing; the queue waits for WindowClosed.
}

// The Ref is taken by value so that the coroutine keeps its own copy across suspensions. It is
// resolved anew each frame, since the object may be destroyed in between; an empty Ref counts as
// closed at the first check.
engine::Routine WindowAutoOpen::Watch(engine::Ref<engine::GameObject> go) {
    for (;;) {
        engine::GameObject* g = go.get();
        if (!g || !g->activeInHierarchy()) {
            WindowClosed();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine WindowAutoOpen::WatchShown(engine::Ref<engine::GameObject> go) {
    // A window that is not up by the next frame is left to the manager's report.
    if (!go || !go->activeInHierarchy()) co_await engine::NextFrame();
    if (!go || !go->activeInHierarchy()) co_return;
    while (go && go->activeInHierarchy()) co_await engine::NextFrame();
    WindowClosed();
}

void WindowAutoOpen::listenToManager() {
    WindowManager* wm = WindowManager::instance.get();
    if (!wm || m_Listened.get() == wm) return;
    if (auto* old = dynamic_cast<WindowManager*>(m_Listened.get()))
        old->onWindowsClose.RemoveListener(
            engine::Delegate<const std::string&>(this, &WindowAutoOpen::OnManagerWindowClosed));
    wm->onWindowsClose.AddListener(
        engine::Delegate<const std::string&>(this, &WindowAutoOpen::OnManagerWindowClosed));
    m_Listened = wm;
}

void WindowAutoOpen::OnManagerWindowClosed(const std::string& name) {
    WindowButton* b = m_CurrentButton.get();
    if (!b || m_IsEnd || b->WindowName != name) return;
    WindowManager* m = b->windowManager ? b->windowManager.get() : WindowManager::instance.get();
    WindowItem* w = m ? m->FindWindow(name) : nullptr;
    // Cleared so that a repeated report for the same name starts no second watch.
    m_CurrentButton.reset();
    // Goes on once the window has finished sliding out.
    StartCoroutine(Watch(w ? w->WindowObject : engine::Ref<engine::GameObject>()));
}

void WindowAutoOpen::WindowClosed() {
    if (m_IsEnd || !m_IsSceneLoaded) return;
    // WatchShown and the Watch started by a close report can follow the same window. Whichever
    // gets here first stops the other, so one closing advances the queue once.
    StopAllCoroutines();
    OpenWindow();
}

void WindowAutoOpen::OnDestroy() {
    // m_Listened reads null if the manager went first, and the cast then skips the removal.
    if (auto* wm = dynamic_cast<WindowManager*>(m_Listened.get()))
        wm->onWindowsClose.RemoveListener(
            engine::Delegate<const std::string&>(this, &WindowAutoOpen::OnManagerWindowClosed));
}

REGISTER_COMPONENT(WindowAutoOpen) {
    t.method("MyAwake", &WindowAutoOpen::MyAwake).method("WindowClosed", &WindowAutoOpen::WindowClosed);
}

}  // namespace rivertow
