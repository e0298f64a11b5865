/*
 * Keeps a tree of windows and opens or closes them by name. find walks the tree depth first and
 * records whether it entered a popup; openWindow uses that to choose what to close, then openPath
 * shows the ancestors and WindowItem::Open the target. close hides one window and may bring back a
 * general one, while closeAllImpl goes down through the child managers. MyAwake sets up the
 * general manager and binds the buttons; isInit turns true when the data store answers, and
 * several events are withheld until then. Slides finish through callbacks, guarded by the owner's
 * life record.
 */
#include "ui/WindowManager.h"

#include <typeinfo>

#include "core/DataManager.h"
#include "core/SceneConteiner.h"
#include "core/ServiceInterfaces.h"
#include "core/Utils.h"
#include "ui/IShopPages.h"
#include "ui/ShopSiblingIndexMover.h"
#include "ui/WindowAnimation.h"
#include "ui/WindowButton.h"

namespace rivertow {

namespace {
// Deeper trees than this are taken as a child manager that holds one of its own ancestors.
constexpr int kMaxDepth = 32;

// The top call has depth 0, so 33 levels pass and the call at depth 33 is refused. Callers then
// return empty or do nothing, which ends a cycle of managers instead of exhausting the stack.
bool TooDeep(int depth, const WindowManager* m) {
    if (depth <= kMaxDepth) return false;
    engine::Log::Error("WindowManager: window tree deeper than " + std::to_string(kMaxDepth) +
                       " levels at \"" + (m && m->gameObject() ? m->gameObject()->path() : std::string("?")) +
                       "\" (a child manager that holds its own parent?)");
    return true;
}

// activeSelf ignores hidden parents. It can differ from isActive, which Close clears before the
// slide has hidden the object.
bool ObjectShown(const WindowItem& w) {
    return w.WindowObject && w.WindowObject->activeSelf();
}

// Every window button of the loaded scenes, inactive ones included, in the order
// FindObjectsOfType gives them. Nothing derives from a window button, so a component is one
// when its own type is, which is much cheaper to ask than a cast of each of the menu's
// thousands of components.
void CollectWindowButtons(const engine::GameObject* g, std::vector<WindowButton*>& out) {
    for (const auto& c : g->components())
        if (typeid(*c) == typeid(WindowButton) && !c->isDestroyPending())
            out.push_back(static_cast<WindowButton*>(c.get()));
    for (const auto& ch : g->children()) CollectWindowButtons(ch.get(), out);
}

// Asks the general manager, not the one owning the window: isInit is set in MyAwake's callback,
// which child managers do not reach.
bool ManagerReady() {
    WindowManager* g = WindowManager::instance.get();
    return g && g->isInit;
}
}  // namespace

// ---- WindowItem ----

void WindowItem::Reflect(engine::FieldVisitor& v) {
    v.field("WindowObject", WindowObject)
        .field("ChildManager", ChildManager)
        .field("Animation", Animation)
        .field("WindowName", WindowName)
        .field("isGeneral", isGeneral)
        .field("isPopup", isPopup)
        .field("isSide", isSide)
        .field("isHideUpmenuLeftPart", isHideUpmenuLeftPart)
        .field("onOpen", onOpen)
        .field("onClose", onClose)
        .field("onAwake", onAwake);
}

// The flag also remembers a failed search, so a window without a slide is searched once and not on
// each open and close.
WindowAnimation* WindowItem::animation() {
    if (!Animation && !animationLooked_) {
        animationLooked_ = true;
        if (WindowObject) Animation = WindowObject->GetComponent<WindowAnimation>();
    }
    return Animation.get();
}

void WindowItem::Open(std::function<void()> callback) {
    engine::GameObject* go = WindowObject.get();
    if (!go) return;
    go->SetActive(true);
    isActive = true;
    auto finish = [this, life = ownerLife_, cb = std::move(callback)] {
        // The slide may end after the manager and this record are gone. The captured life record
        // is shared and outlives them, so it is tested before any member is touched; Windows must
        // also keep its storage while a slide runs.
        if (life && life->destroyed) return;
        if (cb) cb();
        if (ManagerReady()) onOpen.Invoke();
        if (onNoSilenceOpen && ManagerReady()) onNoSilenceOpen();
    };
    if (WindowAnimation* a = animation())
        a->OpenAnimation(std::move(finish));
    else
        finish();
}

void WindowItem::OpenSilence() {
    engine::GameObject* go = WindowObject.get();
    if (!go) return;
    go->SetActive(true);
    isActive = true;
    if (WindowAnimation* a = animation()) a->OpenAnimation();
    onOpen.Invoke();
}

void WindowItem::Close(std::function<void()> callback) {
    WindowAnimation* a = animation();
    isActive = false;
    if (!WindowObject) return;
    if (a) {
        // With a slide the object is hidden first, then the callback and onClose run; without one,
        // below, both run while the object is still active.
        a->CloseAnimation([this, life = ownerLife_, cb = std::move(callback)] {
            if (life && life->destroyed) return;
            if (engine::GameObject* g = WindowObject.get()) g->SetActive(false);
            if (cb) cb();
            onClose.Invoke();
        });
        return;
    }
    if (callback) callback();
    if (ManagerReady()) onClose.Invoke();
    if (engine::GameObject* g = WindowObject.get()) g->SetActive(false);
}

// ---- WindowItemRef ----

WindowItemRef::WindowItemRef(WindowManager* manager, int index) : manager_(manager), index_(index) {}

WindowItem* WindowItemRef::get() const {
    WindowManager* m = manager_.get();
    // The position is checked on each read, because Windows may have shrunk. The reference names a
    // slot rather than a window, so reordering Windows changes what it yields.
    if (!m || index_ < 0 || index_ >= static_cast<int>(m->Windows.size())) return nullptr;
    return &m->Windows[static_cast<std::size_t>(index_)];
}

// ---- WindowManager ----

void WindowManager::Reflect(engine::FieldVisitor& v) {
    v.field("isGeneralManager", isGeneralManager)
        .field("Windows", Windows)
        .field("onWindowsChange", onWindowsChange)
        .field("onWindowsOpen", onWindowsOpen)
        .field("onWindowsClose", onWindowsClose)
        .field("onManagerDisabled", onManagerDisabled)
        .field("UpMenuLeftPart", UpMenuLeftPart)
        .field("m_ShopWindow", m_ShopWindow);
}

// Ties each record to its manager's life, which the slide callbacks test. Windows is public and
// can be filled at any time, so find, openPath and closeAllImpl call this before they hand out or
// touch a record.
void WindowManager::bindItems() {
    const auto& life = this->life();
    for (auto& w : Windows)
        if (w.ownerLife_ != life) w.ownerLife_ = life;
}

// The first match in depth-first order wins. A child's search sets the child's own popup fields,
// so here isCurrentPupup speaks only of popups at this level. parentWindowManager keeps its old
// value when none was entered, so it has a meaning only together with that flag.
WindowItemRef WindowManager::find(const std::string& name, int depth) {
    isCurrentPupup = false;
    if (TooDeep(depth, this)) return {};
    bindItems();
    for (std::size_t i = 0; i < Windows.size(); ++i) {
        WindowItem& w = Windows[i];
        if (w.WindowName == name) return {this, static_cast<int>(i)};
        if (WindowManager* child = w.ChildManager.get()) {
            if (w.isPopup) {
                isCurrentPupup = true;
                parentWindowManager = child;
            }
            if (WindowItemRef r = child->find(name, depth + 1)) return r;
        }
    }
    return {};
}

WindowItem* WindowManager::FindWindow(const std::string& name) {
    return find(name).get();
}

// Stops at the match, so windows after it are untouched, and ancestors are shown from the
// innermost outwards. For windows A, B (child: C, D), E and name D with both flags set: A, B and C
// are closed, then B is shown again as the call returns; E keeps its state and D itself is left to
// the caller.
WindowItemRef WindowManager::openPath(const std::string& name, bool activate, bool deactivate, int depth) {
    if (TooDeep(depth, this)) return {};
    bindItems();
    for (std::size_t i = 0; i < Windows.size(); ++i) {
        WindowItem& w = Windows[i];
        if (w.WindowName == name) return {this, static_cast<int>(i)};
        if (deactivate) w.Close();
        if (WindowManager* child = w.ChildManager.get()) {
            if (WindowItemRef r = child->openPath(name, activate, deactivate, depth + 1)) {
                if (activate) w.OpenSilence();
                return r;
            }
        }
    }
    return {};
}

WindowItem* WindowManager::OpenPathWindow(const std::string& name, bool isActivateAllPath,
                                          bool isDeactiveWrongPath) {
    return openPath(name, isActivateAllPath, isDeactiveWrongPath).get();
}

void WindowManager::openWindow(const std::string& name, bool CloseAll) {
    LastWindow = currentWindow;
    // An unknown name closes nothing, yet LastWindow has moved and currentWindow becomes empty.
    currentWindow = find(name);
    WindowItemRef target = currentWindow;
    if (!target) return;
    // What the search found; listeners of the closes below may search the tree again.
    const bool inPopup = isCurrentPupup;
    const engine::Ref<WindowManager> popupLevel = parentWindowManager;
    const bool targetPopup = target->isPopup;

    // A popup target or a forced opening closes nothing here. When the search went through a
    // popup, the level's popups are closed, and the one holding the target is shown again by
    // openPath; any other target goes through closeAll.
    if (!targetPopup && !isForsedOpen) {
        if (inPopup) {
            for (auto& w : Windows)
                if (w.isPopup && &w != target.get()) w.Close();
        } else {
            closeAll(CloseAll);
        }
    }
    if (inPopup && popupLevel && !isForsedOpen) popupLevel->closeAll(true);

    // Only a plain opening also closes the windows openPath passes on the way, for instance a
    // general window placed before the target that closeAll(false) has just reopened.
    const bool offPath = (targetPopup || inPopup) ? false : !isForsedOpen;
    if (WindowItemRef opened = openPath(name, true, offPath)) target = opened;
    currentWindow = target;
    WindowItem* w = target.get();
    if (!w) return;

    if (UpMenuLeftPart && !targetPopup) UpMenuLeftPart->SetActive(!w->isHideUpmenuLeftPart);
    isAllCloased = false;
    if (!targetPopup) onWindowsChange.Invoke(w->isSide);
    w->Open();
    const std::string opened = w->WindowName;
    engine::Log::Info("WindowManager: окно \"" + opened + "\" открыто");
    onWindowsOpen.Invoke(opened);
    askInterstitial();
}

void WindowManager::askInterstitial() {
    IInterstitialAds* ads = IInterstitialAds::Instance();
    if (!ads) return;
    DataManager* d = _data.get();
    // _data is filled once getInstance answers, so until then a data manager that is already
    // loaded is used. With neither, NoAds cannot be read and the request goes ahead.
    if (!d && DataManager::instance && DataManager::instance->_isLoad) d = DataManager::instance;
    if (d && d->player.NoAds) {
        Utils::DebugLog("WindowManager: the player owns no-ads; no interstitial");
        return;
    }
    ads->ShowInterstitialAd("wheel_of_fortune_roll", true, false);
}

void WindowManager::releaseShop() {
    if (ShopSiblingIndexMover* mover = ShopSiblingIndexMover::Instance()) mover->Return();
    isForsedOpen = false;
    // closeAllImpl may run this on a child manager, while openings made through the general
    // manager test that manager's flag, so both are cleared.
    if (WindowManager* g = instance.get()) g->isForsedOpen = false;
}

void WindowManager::close(const std::string& name) {
    if (WindowItem* w = find(name).get()) {
        if (w->WindowName == m_ShopWindow) releaseShop();
        w->Close();
        const std::string closed = w->WindowName;
        const bool showLeftPart = w->isHideUpmenuLeftPart;
        onWindowsClose.Invoke(closed);
        if (UpMenuLeftPart && showLeftPart) UpMenuLeftPart->SetActive(true);
    }
    if (Utils::isDebug) Utils::Log("закрыли окно " + name);

    // reopen ends true when a general window is hidden and no later window is shown. General
    // hidden, A shown gives false; A shown, General hidden gives true, since a shown window clears
    // only what came before it. With several general windows the last is the candidate.
    int candidate = -1;
    bool reopen = false;
    for (std::size_t i = 0; i < Windows.size(); ++i) {
        const WindowItem& w = Windows[i];
        if (w.isGeneral) candidate = static_cast<int>(i);
        if (ObjectShown(w))
            reopen = false;
        else if (w.isGeneral)
            reopen = true;
    }
    isAllCloased = true;
    for (const auto& w : Windows)
        if (w.isActive) isAllCloased = false;

    if (reopen && candidate >= 0) {
        WindowItem& g = Windows[static_cast<std::size_t>(candidate)];
        g.Open();
        onWindowsChange.Invoke(g.isSide);
        const std::string opened = g.WindowName;
        onWindowsOpen.Invoke(opened);
        currentWindow = WindowItemRef(this, candidate);
        if (Utils::isDebug) Utils::Log("Открыли окно " + opened);
    } else {
        onWindowsChange.Invoke(false);
    }
}

void WindowManager::closeAll(bool closeAll) {
    // The public flag means that general windows stay closed, so it is inverted here:
    // closeAll(false) reopens them.
    closeAllImpl(!closeAll, 0);
}

void WindowManager::closeAllImpl(bool reopenGeneral, int depth) {
    if (TooDeep(depth, this)) return;
    bindItems();
    if (UpMenuLeftPart) UpMenuLeftPart->SetActive(true);
    isAllCloased = true;
    for (std::size_t i = 0; i < Windows.size(); ++i) {
        WindowItem& w = Windows[i];
        if (w.WindowObject) {
            // A shop shown over the others goes back to its place when it closes this way too.
            if (w.WindowName == m_ShopWindow && (w.isActive || ObjectShown(w))) releaseShop();
            w.Close();
        }
        // Child levels get false, so their general windows stay closed even when this level's
        // reopen.
        if (WindowManager* child = w.ChildManager.get()) child->closeAllImpl(false, depth + 1);
        if (w.isGeneral && reopenGeneral) {
            w.Open();
            // Replaces the value openWindow has just stored, when it comes here through
            // closeAll(false).
            LastWindow = WindowItemRef(this, static_cast<int>(i));
            if (isInit) {
                onWindowsChange.Invoke(w.isSide);
                const std::string opened = w.WindowName;
                onWindowsOpen.Invoke(opened);
            }
        }
    }
}

bool WindowManager::TryOpenShop(int _page, bool _isCloseAll) {
    WindowItem* shop = FindWindow(m_ShopWindow);
    IShopPages* store = shop && shop->WindowObject ? shop->WindowObject->GetComponent<IShopPages>() : nullptr;
    if (!store) return false;
    // A shop created hidden has not woken yet: its mover is on its object.
    ShopSiblingIndexMover* mover = ShopSiblingIndexMover::Instance();
    if (!mover) mover = shop->WindowObject->GetComponent<ShopSiblingIndexMover>();
    if (mover) mover->Move();
    // Set before openWindow, which would otherwise close the windows the shop is to lie over.
    isForsedOpen = true;
    store->GoToItem(_page);
    openWindow(m_ShopWindow, _isCloseAll);
    return true;
}

bool WindowManager::IsGeneralOpen() const {
    for (const auto& w : Windows)
        if (w.WindowName != "General" && ObjectShown(w)) return false;
    return true;
}

void WindowManager::invokeAwakes() {
    for (auto& w : Windows) {
        w.onAwake.Invoke();
        if (WindowManager* child = w.ChildManager.get()) {
            if (child == this) continue;
            child->invokeAwakes();
        }
    }
}

void WindowManager::MyAwake() {
    if (!isGeneralManager) return;
    // Set before closeAll, because ManagerReady and any button enabled by the windows it opens
    // read instance.
    instance = this;
    if (SceneConteiner* reg = SceneConteiner::Conteiner()) reg->set_WindowsManager(this);
    closeAll(false);
    invokeAwakes();
    std::vector<WindowButton*> buttons;
    engine::Engine::Get().forEachRoot([&](engine::GameObject* r) { CollectWindowButtons(r, buttons); });
    for (WindowButton* b : buttons) b->Init(this);
    Utils::DebugLog("Window init");
    // The answer may come after this manager is destroyed; the Ref then reads null and the
    // callback stops.
    engine::Ref<WindowManager> self(this);
    DataManager::getInstance([self](DataManager* d) {
        WindowManager* m = self.get();
        if (!m) return;
        m->_data = d;
        if (!d->player.OpenWindowInScene.empty()) {
            Utils::DebugLog("_data.player.OpenWindowInScene = " + d->player.OpenWindowInScene);
            if (!m->listeningSceneLoaded_) {
                engine::SceneManager::sceneLoaded().Add(m, &WindowManager::OnSceneLoaded);
                m->listeningSceneLoaded_ = true;
            }
        }
        Utils::DebugLog("Window init done!");
        m->isInit = true;
    });
}

void WindowManager::OnSceneLoaded(engine::SceneInfo, engine::LoadSceneMode) {
    engine::SceneManager::sceneLoaded().Remove(this, &WindowManager::OnSceneLoaded);
    listeningSceneLoaded_ = false;
    DataManager* d = _data.get();
    if (!d) return;
    const std::string name = d->player.OpenWindowInScene;
    // Set before the window opens; WindowAutoOpen::OpenWindow reads it and ends its queue without
    // a prompt.
    if (!name.empty()) IsDisableAutoOpen = true;
    openWindow(name, true);
    d->player.OpenWindowInScene.clear();
}

void WindowManager::OnDisable() {
    onManagerDisabled.Invoke();
}

void WindowManager::OnDestroy() {
    if (listeningSceneLoaded_)
        engine::SceneManager::sceneLoaded().Remove(this, &WindowManager::OnSceneLoaded);
    listeningSceneLoaded_ = false;
}

// Scene bindings pass one argument, so the adapters for TryOpenShop and openWindow supply false
// for the second. An adapter returns false when the object is of another type or the argument does
// not convert.
REGISTER_COMPONENT(WindowManager) {
    t.method("MyAwake", &WindowManager::MyAwake)
        .method("invokeAwakes", &WindowManager::invokeAwakes)
        .method("closeAll", &WindowManager::closeAll)
        .method("close", MethodInvoker([](Object* o, const CallArg& a) {
                    auto* m = dynamic_cast<WindowManager*>(o);
                    std::string name;
                    if (!m || !detail::ConvertArg(a, name)) return false;
                    m->close(name);
                    return true;
                }))
        .method("TryOpenShop", MethodInvoker([](Object* o, const CallArg& a) {
                    auto* m = dynamic_cast<WindowManager*>(o);
                    int page = 0;
                    if (!m || !detail::ConvertArg(a, page)) return false;
                    m->TryOpenShop(page, false);
                    return true;
                }))
        .method("openWindow", MethodInvoker([](Object* o, const CallArg& a) {
                    auto* m = dynamic_cast<WindowManager*>(o);
                    std::string name;
                    if (!m || !detail::ConvertArg(a, name)) return false;
                    m->openWindow(name, false);
                    return true;
                }));
}

}  // namespace rivertow
