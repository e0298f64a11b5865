// The window tree: what an opening closes, the event order, popups, the forced shop, the
// hand-over from the previous scene, slides on real time, and the interstitial rule.
#include "ui/WindowManager.h"

#include "core/SceneConteiner.h"
#include "platform/channel/ScriptedChannelSDK.h"
#include "services/AppLovinBase.h"
#include "services/RondelSDKManager.h"
#include "support/WindowsRig.h"
#include "ui/ShopSiblingIndexMover.h"
#include "ui/WindowAutoOpen.h"
#include "ui/WindowButton.h"

namespace uitest {
namespace {

using rivertow::WindowManager;
using Spec = TreeBuilder::Spec;

// The common ground of the window tests: a started engine and a store whose player data the tests
// can change. The trees are built per test with TreeBuilder. A tree does nothing until the MyAwake
// of its top manager runs, which opens the general window and binds the window buttons, so objects
// that must take part in the start are added before it.
class WindowManagerTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        store = MakeStore();
    }
    rivertow::DataManager* store = nullptr;
};

// ---- the event order of openings and closes ----

struct OrderCase {
    // It becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores, as GoogleTest demands.
    const char* name;
    // The order matters: the place of the general window in this list changes which events an
    // opening or a close raises.
    std::vector<Spec> level;
    // The child always hangs on the first window of the level, so a case that uses it has to list
    // the parent first.
    std::vector<Spec> popupChild;                // windows of a child manager inside level[0]
    std::function<void(WindowManager&)> before;  // runs before the log starts
    std::function<void(WindowManager&)> action;
    std::vector<std::string> expected;
    // At 0 no frames run after the action and expectedAfter is not looked at.
    float thenSeconds = 0;                   // frames run after the action
    std::vector<std::string> expectedAfter;  // events of those frames
};

// The fixture already is a test class, so the parameter comes in through the interface class and
// not through TestWithParam, which would bring in a second test base.
class WindowEventOrder : public WindowManagerTest, public ::testing::WithParamInterface<OrderCase> {};

// Builds the tree, starts it, lets it settle, and then compares the log with the expected list
// twice: right after the action, and after some frames if the case asks for them.
TEST_P(WindowEventOrder, FiresInOrder) {
    const OrderCase& c = GetParam();
    TreeBuilder t;
    for (const Spec& s : c.level) t.Add(s);
    if (!c.popupChild.empty()) {
        WindowManager* child = t.Child(t.general->Windows[0]);
        // The last argument is the parent object, so the child's windows sit inside the first
        // window and can be seen only while that one is shown.
        for (const Spec& s : c.popupChild) t.Add(child, s, t.general->Windows[0].WindowObject.get());
    }
    t.general->MyAwake();
    ASSERT_TRUE(t.general->isInit);
    // Lets the slides of the start-up end, so that their late onClose events do not fall into the
    // log.
    Seconds(0.5f);
    if (c.before) {
        c.before(*t.general);
        Seconds(0.5f);
    }
    EventLog log;
    // The log is attached after the start-up and the preparing step, so it holds nothing but what
    // the action raises.
    log.Watch(t.general);
    c.action(*t.general);
    // No frame has run since the action, so these are the events raised within the call itself.
    EXPECT_EQ(log.lines, c.expected);
    if (c.thenSeconds > 0) {
        // For a sliding window, close:A and change:0 come at once, while onClose:A waits for the
        // end of the slide and so appears in this second part. Until then the window counts as
        // shown, which is why General is not reopened.
        log.Clear();
        Seconds(c.thenSeconds);
        EXPECT_EQ(log.lines, c.expectedAfter);
    }
}

// In the expected lists, onOpen and onClose are the events of a single window, while open, close
// and change come from the manager. An ancestor opened on the way to a child window logs onOpen
// but no open, as Pop does in InsidePopupChild. A top-level popup closes nothing, and an unknown
// name leaves the log empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowEventOrder,
    ::testing::Values(
        OrderCase{"OpenWithGeneralLast",
                  {{"A"}, {"B"}, {"General", true}},
                  {},
                  nullptr,
                  [](WindowManager& m) { m.openWindow("A", false); },
                  {"onClose:A", "onClose:B", "onClose:General", "onOpen:General", "change:0", "open:General",
                   "change:0", "onOpen:A", "open:A"}},
        OrderCase{"OpenWithGeneralFirst",
                  {{"General", true}, {"A"}, {"B", false, false, true}},
                  {},
                  nullptr,
                  [](WindowManager& m) { m.openWindow("B", false); },
                  {"onClose:General", "onOpen:General", "change:0", "open:General", "onClose:A", "onClose:B",
                   "onClose:General", "onClose:A", "change:1", "onOpen:B", "open:B"}},
        OrderCase{"TopLevelPopupClosesNothing",
                  {{"A"}, {"P", false, true}, {"General", true}},
                  {},
                  nullptr,
                  [](WindowManager& m) { m.openWindow("P", false); },
                  {"onOpen:P", "open:P"}},
        OrderCase{"InsidePopupChild",
                  {{"Pop", false, true}, {"A"}, {"General", true}},
                  {{"X", false, false, true}, {"Y"}},
                  nullptr,
                  [](WindowManager& m) { m.openWindow("X", false); },
                  {"onClose:Pop", "onClose:X", "onClose:Y", "onOpen:Pop", "change:1", "onOpen:X", "open:X"}},
        OrderCase{"CloseReopensGeneralFirst",
                  {{"General", true}, {"A"}},
                  {},
                  [](WindowManager& m) { m.openWindow("A", false); },
                  [](WindowManager& m) { m.close("A"); },
                  {"onClose:A", "close:A", "onOpen:General", "change:0", "open:General"}},
        OrderCase{"CloseWithGeneralLastReopensNothing",
                  {{"A"}, {"General", true}},
                  {},
                  [](WindowManager& m) { m.openWindow("A", false); },
                  [](WindowManager& m) { m.close("A"); },
                  {"onClose:A", "close:A", "change:0"}},
        OrderCase{"SlidingCloseCountsAsShown",
                  {{"General", true}, {"A", false, false, false, true}},
                  {},
                  [](WindowManager& m) { m.openWindow("A", false); },
                  [](WindowManager& m) { m.close("A"); },
                  {"close:A", "change:0"},
                  0.5f,
                  {"onClose:A"}},
        OrderCase{"UnknownNameDoesNothing",
                  {{"A"}, {"General", true}},
                  {},
                  nullptr,
                  [](WindowManager& m) { m.openWindow("Nope", false); },
                  {}}),
    [](const ::testing::TestParamInfo<OrderCase>& i) { return std::string(i.param.name); });

TEST_F(WindowManagerTest, OpeningLeavesTheExpectedWindowsShown) {
    TreeBuilder t;
    t.Add({"A"});
    t.Add({"P", false, true});
    t.Add({"General", true});
    t.general->MyAwake();
    EXPECT_TRUE(t.Shown("General"));
    EXPECT_FALSE(t.Shown("A"));

    // A popup opens over the general window. The next opening is a normal one and closes it again.
    t.general->openWindow("P", false);
    t.general->openWindow("A", false);  // closes the popup, keeps the general window below
    EXPECT_TRUE(t.Shown("A"));
    EXPECT_FALSE(t.Shown("P"));
    EXPECT_TRUE(t.Shown("General"));
    EXPECT_FALSE(t.general->isAllCloased);
    // LastWindow is the general window the inner close-all reopened, not the popup.
    ASSERT_TRUE(t.general->LastWindow);
    EXPECT_EQ(t.general->LastWindow->WindowName, "General");
    EXPECT_EQ(t.general->currentWindow->WindowName, "A");

    // An unknown name closes nothing, but the bookkeeping still moves: A passes from currentWindow
    // to LastWindow, and currentWindow becomes empty.
    t.general->openWindow("Nope", false);
    EXPECT_EQ(t.general->LastWindow->WindowName, "A");
    EXPECT_FALSE(t.general->currentWindow);
    EXPECT_TRUE(t.Shown("A"));
}

// The name is looked up from the top manager down through the child managers. The ancestor has to
// open too, since its child could not be seen otherwise.
TEST_F(WindowManagerTest, ChildWindowOpensItsAncestorsSilently) {
    TreeBuilder t;
    auto& cap = t.Add({"CapitanGeneral"});
    WindowManager* child = t.Child(cap);
    t.Add(child, {"CapitanSkillTree"}, cap.WindowObject.get());
    t.Add({"General", true});
    t.general->MyAwake();

    t.general->openWindow("CapitanSkillTree", false);
    EXPECT_TRUE(t.Shown("CapitanGeneral"));
    EXPECT_TRUE(t.Shown("CapitanSkillTree"));
    EXPECT_TRUE(t.general->Windows[0].isActive);
    // Closing the child does not undo the opening of its ancestor, which stays shown.
    t.general->close("CapitanSkillTree");
    EXPECT_FALSE(t.Shown("CapitanSkillTree"));
    EXPECT_TRUE(t.Shown("CapitanGeneral"));
}

TEST_F(WindowManagerTest, AChildManagerThatHoldsItsParentIsRefused) {
    TreeBuilder t;
    auto& a = t.Add({"A"});
    // A search for a missing name would go round in this level for ever, so the manager stops at a
    // depth limit and logs an error. closeAll walks the same tree and must come to an end as well.
    a.ChildManager = t.general;  // a broken tree: the level holds itself
    t.Add({"General", true});
    EXPECT_EQ(t.general->FindWindow("Missing"), nullptr);
    EXPECT_TRUE(engine::Log::CapturedContains("deeper than", engine::LogLevel::Error));
    t.general->closeAll(false);
    EXPECT_TRUE(t.Shown("General"));
}

// ---- slides ----

TEST_F(WindowManagerTest, SlidesRunOnRealTimeWhileGameTimeIsStopped) {
    TreeBuilder t;
    t.Add({"Settings", false, false, false, true});
    t.Add({"General", true});
    t.general->MyAwake();
    Seconds(0.5f);
    auto* rt = engine::RectTransform::Find(t.Object("Settings"));
    EXPECT_FALSE(t.Shown("Settings"));

    // With a time scale of 0, slides on game time would not move at all. The positions 0 and 1000
    // can be reached only on real time.
    engine::Time::set_timeScale(0);  // the settings window stops game time
    t.general->openWindow("Settings", false);
    Seconds(0.4f);
    EXPECT_NEAR(rt->anchoredPosition().x, 0, 1e-3);
    t.general->close("Settings");
    Seconds(0.4f);
    // 1000 is the resting place outside the screen, and the object is switched off once the slide
    // gets there.
    EXPECT_NEAR(rt->anchoredPosition().x, 1000, 1e-3);
    EXPECT_FALSE(t.Shown("Settings"));
}

TEST_F(WindowManagerTest, ReopenDuringTheCloseSlideKeepsTheWindowShown) {
    TreeBuilder t;
    t.Add({"A", false, false, false, true});
    t.Add({"General", true});
    t.general->MyAwake();
    t.general->openWindow("A", false);
    Seconds(0.5f);
    t.general->close("A");
    Seconds(0.1f);  // halfway out
    t.general->openWindow("A", false);
    // The old close slide would have ended within this time and hidden the window. The reopening
    // must therefore cancel it, or A would vanish although it was opened last.
    Seconds(0.5f);  // past the end of the old close slide
    EXPECT_TRUE(t.Shown("A"));
    EXPECT_TRUE(t.general->Windows[0].isActive);
    EXPECT_NEAR(engine::RectTransform::Find(t.Object("A"))->anchoredPosition().x, 0, 1e-3);
}

// ---- the shop opened over the other windows ----

class ShopTest : public WindowManagerTest {
  protected:
    // The tree is created but left empty, so that a test can choose between Build and a tree of
    // its own without a shop in it.
    void SetUp() override {
        WindowManagerTest::SetUp();
        tree = std::make_unique<TreeBuilder>();
    }
    // Three windows with the general one last, and on the shop window a page recorder and the
    // component that moves it among its siblings. All of it is in place before the manager starts.
    void Build() {
        TreeBuilder& t = *tree;
        t.Add({"Workshop"});
        t.Add({"ShopWindow"});
        t.Add({"General", true});
        shopObject = t.Object("ShopWindow");
        shop = shopObject->AddComponent<FakeShop>();
        mover = shopObject->AddComponent<rivertow::ShopSiblingIndexMover>();
        // Read before any opening, so it is the place to which the shop must return after a forced
        // opening.
        defaultIndex = shopObject->transform()->GetSiblingIndex();
        t.general->MyAwake();
    }
    std::unique_ptr<TreeBuilder> tree;
    engine::GameObject* shopObject = nullptr;
    FakeShop* shop = nullptr;
    rivertow::ShopSiblingIndexMover* mover = nullptr;
    int defaultIndex = 0;
};

TEST_F(ShopTest, ForcedOpenKeepsTheOtherWindowAndReturnsOnClose) {
    Build();
    TreeBuilder& t = *tree;
    t.general->openWindow("Workshop", false);
    // The forced opening leaves Workshop open, sends the shop to page 4 and moves it to the end of
    // its siblings, where it is drawn over the other windows.
    ASSERT_TRUE(t.general->TryOpenShop(4, true));
    EXPECT_EQ(shop->pages, std::vector<int>{4});
    EXPECT_TRUE(t.general->isForsedOpen);
    EXPECT_TRUE(t.Shown("ShopWindow"));
    EXPECT_TRUE(t.Shown("Workshop"));  // nothing closed
    EXPECT_EQ(shopObject->transform()->GetSiblingIndex(), t.root->transform()->childCount() - 1);

    // Closing the shop ends the forced state: the flag drops, the sibling index goes back, and
    // Workshop appears again without being reopened, as it was never closed.
    t.general->close("ShopWindow");
    EXPECT_FALSE(t.general->isForsedOpen);
    EXPECT_EQ(shopObject->transform()->GetSiblingIndex(), defaultIndex);
    EXPECT_TRUE(t.Shown("Workshop"));
    // Openings close again.
    t.general->openWindow("ShopWindow", false);
    EXPECT_FALSE(t.Shown("Workshop"));
}

TEST_F(ShopTest, CloseAllThatClosesTheShopReleasesIt) {
    Build();
    TreeBuilder& t = *tree;
    auto* closeAll = engine::GameObject::Create("CloseAll", t.root->transform());
    auto* b = closeAll->AddComponent<rivertow::WindowButton>();
    b->type = rivertow::WindowButton::WindowTypeButton::close;  // an empty name closes everything
    // Build has already started the manager, so this later button is bound by hand.
    b->Init(t.general);

    ASSERT_TRUE(t.general->TryOpenShop(2, false));
    // This path does not name the shop, yet it must clear the forced flag and restore the sibling
    // index just as closing it by name does.
    b->click();
    EXPECT_FALSE(t.Shown("ShopWindow"));
    EXPECT_FALSE(t.general->isForsedOpen);
    EXPECT_EQ(shopObject->transform()->GetSiblingIndex(), defaultIndex);
    // Checks the release by its effect: if the forced state were still on, opening the shop would
    // leave Workshop shown.
    t.general->openWindow("Workshop", false);
    t.general->openWindow("ShopWindow", false);
    EXPECT_FALSE(t.Shown("Workshop"));
}

TEST_F(ShopTest, NoStoreNoShop) {
    TreeBuilder& t = *tree;
    // This shop window has no shop component on it. TryOpenShop must return false and leave the
    // window hidden and the forced flag off, or later openings would stop closing windows.
    t.Add({"ShopWindow"});
    t.Add({"General", true});
    t.general->MyAwake();
    EXPECT_FALSE(t.general->TryOpenShop(2, false));
    EXPECT_FALSE(t.Shown("ShopWindow"));
    EXPECT_FALSE(t.general->isForsedOpen);
}

// ---- buttons ----

TEST_F(WindowManagerTest, WindowButtonIsBoundOnceAndFollowsItsType) {
    TreeBuilder t;
    t.Add({"A"});
    t.Add({"General", true});
    auto* go = engine::GameObject::Create("OpenA", t.root->transform());
    auto* button = go->AddComponent<engine::Button>();
    auto* wb = go->AddComponent<rivertow::WindowButton>();
    wb->WindowName = "A";
    t.general->MyAwake();  // binds every window button of the scene
    // A second binding of the same button. If it added another listener, the click below would log
    // open:A twice.
    wb->Init(t.general);
    EventLog log;
    log.Watch(t.general);
    button->Click();
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "open:A"), 1);
    EXPECT_TRUE(t.Shown("A"));

    // The type is changed after the binding, so the button has to read it at the click and not
    // when it is bound.
    wb->type = rivertow::WindowButton::WindowTypeButton::close;
    button->Click();
    EXPECT_FALSE(t.Shown("A"));
}

// The manager binds every window button of the loaded scenes: in its tree or not, on inactive
// objects and kept across scenes, but not one being destroyed.
TEST_F(WindowManagerTest, WindowButtonsOfEveryLoadedSceneAreBoundInactiveOnesIncluded) {
    TreeBuilder t;
    t.Add({"A"});
    t.Add({"General", true});
    auto makeButton = [](engine::Transform* parent, const char* name, bool active) {
        auto* go = engine::GameObject::Create(name, parent);
        go->SetActive(active);  // an inactive one is not bound as it wakes: the manager binds it
        go->AddComponent<engine::Button>();
        return go->AddComponent<rivertow::WindowButton>();
    };
    auto* inTree = makeButton(t.root->transform(), "InTree", false);
    auto* otherRoot = makeButton(nullptr, "OtherRoot", false);
    auto* kept = makeButton(nullptr, "Kept", false);
    // This moves the button out of the loaded scene, so a search through that scene's roots alone
    // would miss it.
    engine::Engine::Get().DontDestroyOnLoad(kept->gameObject());
    auto* going = makeButton(nullptr, "Going", false);
    // Destroy takes effect later, so the component still exists while MyAwake runs and must be
    // left out on purpose. No frame follows, which is why it can still be read at the end.
    engine::Engine::Get().Destroy(going);
    t.general->MyAwake();
    for (auto* b : {inTree, otherRoot, kept}) {
        EXPECT_TRUE(b->isInit) << b->gameObject()->name();
        EXPECT_EQ(b->windowManager.get(), t.general) << b->gameObject()->name();
    }
    EXPECT_FALSE(going->isInit);
}

// ---- the interstitial asked at every opening ----

TEST_F(WindowManagerTest, NoInterstitialForAPlayerWhoOwnsNoAds) {
    // The scripted service is installed before the components that use it are created, and it
    // records the calls made to it.
    auto* sdk = engine::ChannelSDK::Install<engine::ScriptedChannelSDK>();
    sdk->interstitialReady = true;
    engine::GameObject::Create("ChannelSDK")->AddComponent<rivertow::RondelSDKManager>();
    engine::GameObject::Create("Ads")->AddComponent<rivertow::AppLovinBase>();
    Step(2);
    TreeBuilder t;
    t.Add({"A"});
    t.Add({"B"});
    t.Add({"General", true});
    t.general->MyAwake();

    store->player.NoAds = true;
    // isBuy stays true in both halves, so the difference between 0 and 1 interstitials comes from
    // NoAds alone.
    store->player.isBuy = true;
    t.general->openWindow("A", false);
    Step(2);
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 0);

    store->player.NoAds = false;  // another purchase does not stop them
    t.general->openWindow("B", false);
    Step(2);
    // The count runs over the whole test, so 1 means that the first opening added none and the
    // second added exactly one.
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 1);
    // The service is global, so it is taken out again to keep it from the tests that follow.
    engine::ChannelSDK::SetService(nullptr);
}

// ---- the hand-over from the previous scene ----

TEST_F(WindowManagerTest, HandOverOpensTheNamedWindowAndSwitchesThePromptsOff) {
    // The name has to be stored before the scene loads, because the new manager reads it as it
    // starts.
    store->player.OpenWindowInScene = "Workshop";
    rivertow::Scene_manager::isLoading = true;  // as the loading screen leaves it
    ASSERT_TRUE(engine::SceneManager::LoadScene("MenuWindowsTest"));
    WindowManager* m = WindowManager::instance.get();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->IsDisableAutoOpen);
    EXPECT_TRUE(m->FindWindow("Workshop")->isActive);
    EXPECT_EQ(m->currentWindow->WindowName, "Workshop");
    // The name is used up by the opening, so the next scene does not open Workshop again.
    EXPECT_TRUE(store->player.OpenWindowInScene.empty());
    EXPECT_EQ(rivertow::SceneConteiner::Conteiner()->WindowsManager(), m);

    // A prompt queued during the start-up never opens; the queue ends once loading is over.
    Step(8);  // the start-up list has reached the queue's start-up
    auto* q = rivertow::WindowAutoOpen::Instance();
    ASSERT_NE(q, nullptr);
    // The prompts are already switched off, but the loading flag is still up, so the queue has not
    // ended. That leaves time to attach the listener and add a prompt before the end.
    EXPECT_FALSE(q->m_IsEnd);
    int ended = 0;
    q->OnAutoLoadEnd.Add([&ended] { ++ended; });
    auto* prompt = engine::GameObject::Create("Prompt");
    prompt->SetActive(false);
    q->AddWindowToOpen(prompt, 0);
    Step(20);  // the start-up list ends and clears the loading flag
    EXPECT_FALSE(rivertow::Scene_manager::isLoading);
    EXPECT_TRUE(q->m_IsEnd);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(prompt->activeSelf());
}

}  // namespace
}  // namespace uitest
