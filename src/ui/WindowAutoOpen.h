#pragma once
// WindowAutoOpen: the prompt queue of a scene. Features queue prompts during the scene's
// start-up; once the scene has finished loading and no interstitial is on screen, the queue
// opens them one at a time, lowest priority number first (equal priorities in the order they
// were queued), each after the previous one has closed. It ends (OnAutoLoadEnd, once) when it
// has run out, or at once when a window was handed over from the previous scene.
//
// An entry is a WindowButton (clicked when its turn comes) or a scene object (shown and
// watched until it is hidden or destroyed). A button entry goes on when its window reports
// WindowClosed (a scene binding), when the window manager reports that window closed (and
// its close slide has ended), or when the window's object, once shown, is hidden (a close-all
// reports no name), so a window without the binding never stalls the queue; a button whose
// window is not in the tree counts as closed at once. A missing window manager
// or advertising facade is taken as "no hand-over" and "no interstitial".
#include <cstdint>
#include <string>
#include <vector>

#include "core/ServiceInterfaces.h"
#include "platform/Platform.h"

namespace rivertow {

class WindowButton;

class WindowAutoOpen : public engine::Component, public IPromptQueue {
  public:
    static WindowAutoOpen* Instance() { return _instance.get(); }

    engine::Event<> OnAutoLoadEnd;
    bool m_IsEnd = false;
    bool m_IsSceneLoaded = false;

    bool IsShowWindowsOnStart() const { return !m_WindowsToOpen.empty(); }
    bool IsAutoLoadDisabled() const { return m_IsEnd; }

    // Queues a button or an object; an entry already queued keeps its first priority.
    void AddWindowToOpen(engine::Object* _objectToOpen, int _priority) override;
    void MyAwake();
    // The prompt shown last has closed.
    void WindowClosed();

    std::size_t queuedCount() const { return m_WindowsToOpen.size(); }

    void OnDestroy() override;

  private:
    struct Entry {
        engine::Ref<engine::Object> object;
        int priority = 0;
        std::uint64_t order = 0;
    };
    engine::Routine WaitLoading();
    engine::Routine Watch(engine::Ref<engine::GameObject> go);
    engine::Routine WatchShown(engine::Ref<engine::GameObject> go);
    void OpenWindow();
    void OnManagerWindowClosed(const std::string& name);
    void listenToManager();

    std::vector<Entry> m_WindowsToOpen;
    std::uint64_t nextOrder_ = 0;
    engine::Ref<WindowButton> m_CurrentButton;  // the button entry shown, if any
    engine::Ref<engine::Object> m_Listened;     // the manager whose closes we hear
    inline static engine::Ref<WindowAutoOpen> _instance;
};

}  // namespace rivertow
