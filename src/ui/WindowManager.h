#pragma once
// WindowManager: the tree of named windows of a scene.
//
// One manager per scene is the general manager (isGeneralManager): it holds the top level of
// the tree, is reached through WindowManager::instance and registers in the scene registry.
// Any window may carry a child manager whose windows form the next level. Every opening and
// closing goes through the general manager by window name; names are unique over the tree.
//
// An opening decides what it closes (the whole level, or the other popups when the target
// sits inside a popup), opens the ancestors of the target silently, shows the target, fires
// onWindowsChange / onWindowsOpen and asks the advertising facade for an interstitial
// (never for a player who owns the no-ads purchase). A close reopens the level's general
// window when everything after it is hidden. TryOpenShop opens the shop over whatever is
// shown ("forced": nothing closes until the shop closes again).
//
// Events fired with isInit clear (before the data store answered at start-up) are held back,
// so the start-up closeAll(false) opens the general windows silently.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace rivertow {

class DataManager;
class WindowAnimation;
class WindowManager;

// One window of a level: a plain record kept inside its manager.
struct WindowItem {
    engine::Ref<engine::GameObject> WindowObject;
    engine::Ref<WindowManager> ChildManager;  // the next level, optional
    engine::Ref<WindowAnimation> Animation;   // looked up on WindowObject when empty
    std::string WindowName = "noname";
    bool isGeneral = false;  // a main screen: reopened by closeAll(false) and by close
    bool isPopup = false;    // opening it closes nothing at its level
    bool isSide = false;     // passed with onWindowsChange
    bool isHideUpmenuLeftPart = false;
    engine::SceneEvent<> onOpen, onClose, onAwake;
    std::function<void()> onNoSilenceOpen;  // after a full open, once the manager is initialised
    bool isActive = false;                  // marked open

    // Shows the window (slides it in when it has a slide); callback and onOpen follow the slide.
    void Open(std::function<void()> callback = nullptr);
    // Shows it and fires onOpen at once (the ancestors of an opened window).
    void OpenSilence();
    // Unmarks it at once and hides it (after the slide, when it has one).
    void Close(std::function<void()> callback = nullptr);

    WindowAnimation* animation();
    void Reflect(engine::FieldVisitor& v);

  private:
    friend class WindowManager;
    bool animationLooked_ = false;
    std::shared_ptr<engine::ObjectLife> ownerLife_;  // the manager holding this record
};

// A window of some manager's level, held by manager and position: reads null once the
// manager is gone.
class WindowItemRef {
  public:
    WindowItemRef() = default;
    WindowItemRef(WindowManager* manager, int index);
    WindowItem* get() const;
    WindowItem* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const WindowItemRef& o) const { return get() == o.get(); }
    WindowManager* manager() const { return manager_.get(); }

  private:
    engine::Ref<WindowManager> manager_;
    int index_ = -1;
};

class WindowManager : public engine::Component {
  public:
    // The scene's general manager.
    inline static engine::Ref<WindowManager> instance;

    bool isGeneralManager = false;
    std::vector<WindowItem> Windows;
    engine::SceneEvent<bool> onWindowsChange;
    engine::SceneEvent<const std::string&> onWindowsOpen;
    engine::SceneEvent<const std::string&> onWindowsClose;
    engine::SceneEvent<> onManagerDisabled;
    engine::Ref<engine::GameObject> UpMenuLeftPart;
    WindowItemRef LastWindow;     // the current window before the latest openWindow
    WindowItemRef currentWindow;  // the window opened last
    bool isAllCloased = true;
    engine::Ref<WindowManager> parentWindowManager;  // the popup child the latest search entered
    bool isCurrentPupup = false;                     // the latest search entered a popup's child manager
    bool isForsedOpen = false;       // TryOpenShop: openings close nothing until the shop closes
    bool isInit = false;             // the data store has answered
    bool IsDisableAutoOpen = false;  // a hand-over window opened: the prompt queue opens nothing
    engine::Ref<DataManager> _data;
    std::string m_ShopWindow = "ShopWindow";

    void openWindow(const std::string& name, bool CloseAll);
    void close(const std::string& name);
    void closeAll(bool closeAll);
    // The window of that name anywhere below this manager, or null.
    WindowItem* FindWindow(const std::string& name);
    WindowItem* OpenPathWindow(const std::string& name, bool isActivateAllPath, bool isDeactiveWrongPath);
    // Opens the shop at a page over the current windows; false when there is no shop.
    bool TryOpenShop(int _page, bool _isCloseAll);
    // No top-level window other than "General" has its object active.
    bool IsGeneralOpen() const;

    void MyAwake();
    void invokeAwakes();
    void OnSceneLoaded(engine::SceneInfo sc, engine::LoadSceneMode mode);

    void Reflect(engine::FieldVisitor& v) override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    WindowItemRef find(const std::string& name, int depth = 0);
    WindowItemRef openPath(const std::string& name, bool activate, bool deactivate, int depth = 0);
    void closeAllImpl(bool reopenGeneral, int depth);
    void bindItems();
    // The shop closed: back to its place among its siblings, openings close again.
    void releaseShop();
    void askInterstitial();
    bool listeningSceneLoaded_ = false;
};

}  // namespace rivertow
