// The prompt queue: order over priorities (ties in arrival order), the waits for loading and
// for an interstitial, one prompt at a time, the end, and the prompts that never report back.
#include "ui/WindowAutoOpen.h"

#include "services/AppLovinBase.h"
#include "support/WindowsRig.h"
#include "ui/WindowButton.h"

namespace uitest {
namespace {

using rivertow::WindowAutoOpen;

// The tests fill the queue first and then call its MyAwake, which starts it and may open a prompt
// or end the queue within that same call. From then on the queue looks at its current prompt frame
// by frame and moves on when that prompt is no longer shown. The counter ended tells how often the
// end event fired, so a double end would show up as 2.
class PromptQueueTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        MakeStore();
        queue = engine::GameObject::Create("Queue")->AddComponent<WindowAutoOpen>();
        queue->OnAutoLoadEnd.Add([this] { ++ended; });
    }
    // A hidden prompt object.
    engine::GameObject* Prompt(const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        // Prompts start hidden, because activeSelf is how the tests tell that the queue has opened
        // one.
        go->SetActive(false);
        return go;
    }
    WindowAutoOpen* queue = nullptr;
    int ended = 0;
};

TEST_F(PromptQueueTest, OpensByPriorityWithTiesInArrivalOrder) {
    auto* p3 = Prompt("p3");
    auto* first0 = Prompt("first0");
    auto* p2 = Prompt("p2");
    auto* second0 = Prompt("second0");
    queue->AddWindowToOpen(p3, 3);
    queue->AddWindowToOpen(first0, 0);
    queue->AddWindowToOpen(p2, 2);
    queue->AddWindowToOpen(second0, 0);
    // A second add of the same object is ignored, priority included. If it took the new 0, p2
    // would come before p3 by another rank and the count would be 5 or the order different.
    queue->AddWindowToOpen(p2, 0);  // already queued: keeps priority 2
    EXPECT_EQ(queue->queuedCount(), 4u);
    EXPECT_TRUE(queue->IsShowWindowsOnStart());
    queue->MyAwake();

    std::vector<std::string> order;
    // Each pass runs one frame, expects exactly one active prompt and hides it, which lets the
    // queue open the next one in the following frame. The priorities 0, 0, 2, 3 give first0,
    // second0, p2, p3.
    for (int shown = 0; shown < 4; ++shown) {
        Step();
        int active = 0;
        for (auto* g : {p3, first0, p2, second0})
            if (g->activeSelf()) {
                ++active;
                order.push_back(g->name());
                g->SetActive(false);  // the player closes it
            }
        EXPECT_EQ(active, 1) << "one prompt at a time";
    }
    EXPECT_EQ(order, (std::vector<std::string>{"first0", "second0", "p2", "p3"}));
    // The fourth prompt was hidden at the end of the loop, so the queue needs one more frame to
    // notice it and end.
    Step();
    EXPECT_TRUE(queue->m_IsEnd);
    EXPECT_EQ(ended, 1);
    // Added after the end: never opens.
    auto* late = Prompt("late");
    queue->AddWindowToOpen(late, 0);
    Step(3);
    EXPECT_FALSE(late->activeSelf());
    EXPECT_EQ(ended, 1);
}

TEST_F(PromptQueueTest, WaitsForLoadingAndForTheInterstitial) {
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<rivertow::AppLovinBase>();
    auto* prompt = Prompt("prompt");
    queue->AddWindowToOpen(prompt, 0);
    rivertow::Scene_manager::isLoading = true;
    queue->MyAwake();
    Step(10);
    EXPECT_FALSE(prompt->activeSelf());
    rivertow::Scene_manager::isLoading = false;
    // No frame runs between clearing the loading flag and setting this one, so the queue has no
    // gap in which it could open the prompt.
    ads->isInterActive = true;  // an interstitial is on screen when loading ends
    Step(10);
    EXPECT_FALSE(prompt->activeSelf());
    // The scene counts as loaded for the queue only when both waits are over, so the flag is still
    // false here.
    EXPECT_FALSE(queue->m_IsSceneLoaded);
    ads->isInterActive = false;
    Step();
    EXPECT_TRUE(prompt->activeSelf()) << "opens on the first frame after the interstitial";
}

TEST_F(PromptQueueTest, EmptyQueueEndsOnceLoadingIsOver) {
    queue->MyAwake();  // no facade, no window manager: neither holds the queue
    // No frame has run since MyAwake, so an empty queue ends inside that call when nothing is
    // loading.
    EXPECT_TRUE(queue->m_IsEnd);
    EXPECT_TRUE(queue->IsAutoLoadDisabled());
    EXPECT_EQ(ended, 1);
}

TEST_F(PromptQueueTest, DestroyedOrHiddenParentCountsAsClosedAtOnce) {
    auto* parent = engine::GameObject::Create("HiddenParent");
    auto* inside = engine::GameObject::Create("inside", parent->transform());
    // The child stays active by itself, but it cannot be seen under an inactive parent. The queue
    // must judge what is really shown, or it would wait on this entry for ever.
    parent->SetActive(false);
    auto* gone = Prompt("gone");
    auto* last = Prompt("last");
    queue->AddWindowToOpen(gone, 0);
    queue->AddWindowToOpen(inside, 1);
    queue->AddWindowToOpen(last, 2);
    // The entry is already queued when its object goes, so the queue has to cope with a dead
    // reference. Both gone (0) and inside (1) are passed over within MyAwake, and last (2) opens.
    engine::Object::DestroyImmediate(gone);
    queue->MyAwake();
    EXPECT_TRUE(last->activeSelf()) << "the next prompt opens in the same frame";
}

// Adds a window tree, so that the queue can hold window buttons as well as plain objects. For a
// button the queue opens the window it names and has to find out from the window manager when that
// window has closed.
class ButtonPromptTest : public PromptQueueTest {
  protected:
    void SetUp() override {
        PromptQueueTest::SetUp();
        tree = std::make_unique<TreeBuilder>();
        tree->Add({"Flags", false, true, false, true});  // a popup with a slide
        tree->Add({"Port", false, true});
        tree->Add({"General", true});
        // The tree starts before the queue does, so its windows can be opened as soon as a test
        // calls the queue's MyAwake.
        tree->general->MyAwake();
    }
    rivertow::WindowButton* Opener(const std::string& window) {
        auto* go = engine::GameObject::Create("Open" + window, tree->root->transform());
        auto* b = go->AddComponent<rivertow::WindowButton>();
        b->WindowName = window;
        // The manager started in SetUp, before this button existed, so the button has to be bound
        // by hand.
        b->Init(tree->general);
        return b;
    }
    std::unique_ptr<TreeBuilder> tree;
};

TEST_F(ButtonPromptTest, AWindowThatNeverReportsBackStillLetsTheQueueGoOn) {
    queue->AddWindowToOpen(Opener("Flags"), 0);
    auto* after = Prompt("after");
    queue->AddWindowToOpen(after, 1);
    queue->MyAwake();
    EXPECT_TRUE(tree->Shown("Flags"));
    // Lets the opening slide finish, so that the close below starts from a window fully in place.
    Seconds(0.5f);
    tree->general->close("Flags");  // nobody calls WindowClosed
    // No frame has run since the close, so the popup is still sliding out and the next prompt must
    // not cover it.
    EXPECT_FALSE(after->activeSelf()) << "waits for the close slide";
    Seconds(0.5f);
    EXPECT_TRUE(after->activeSelf());
}

TEST_F(ButtonPromptTest, AReportAndTheManagerEventAdvanceOnlyOnce) {
    // The port window reports WindowClosed itself when it closes, as a scene binding would.
    tree->general->FindWindow("Port")->onClose.AddListener([this] { queue->WindowClosed(); });
    auto* b1 = Opener("Port");
    auto* second = Prompt("second");
    auto* third = Prompt("third");
    queue->AddWindowToOpen(b1, 0);
    queue->AddWindowToOpen(second, 1);
    queue->AddWindowToOpen(third, 2);
    queue->MyAwake();
    ASSERT_TRUE(tree->Shown("Port"));
    tree->general->close("Port");
    // Two frames give a wrong second advance the time to show itself.
    Step(2);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_FALSE(third->activeSelf()) << "no prompt is skipped";
}

// A close-all button closes the window without naming it: the queue still goes on, once.
TEST_F(ButtonPromptTest, AWindowClosedWithAllTheOthersLetsTheQueueGoOn) {
    auto* second = Prompt("second");
    auto* third = Prompt("third");
    queue->AddWindowToOpen(Opener("Port"), 0);
    queue->AddWindowToOpen(second, 1);
    queue->AddWindowToOpen(third, 2);
    queue->MyAwake();
    ASSERT_TRUE(tree->Shown("Port"));
    Step(3);
    EXPECT_FALSE(second->activeSelf()) << "the port is still up";
    // This closing carries no window name, so a queue that waited for the name Port would stay
    // stuck.
    tree->general->closeAll(false);
    Step(2);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_FALSE(third->activeSelf()) << "no prompt is skipped";
}

TEST_F(ButtonPromptTest, AButtonWhoseWindowIsMissingIsSkipped) {
    // The button is valid but its window is not in the tree, so nothing opens and no close event
    // will come. The queue must go on within the same call.
    queue->AddWindowToOpen(Opener("NoSuchWindow"), 0);
    auto* after = Prompt("after");
    queue->AddWindowToOpen(after, 1);
    queue->MyAwake();
    EXPECT_TRUE(after->activeSelf());
}

TEST_F(ButtonPromptTest, HandOverWindowSwitchesTheQueueOff) {
    // The flag is set before the queue starts, as after a hand-over between scenes. The queue then
    // ends and raises its end event, but opens nothing.
    tree->general->IsDisableAutoOpen = true;
    auto* p = Prompt("p");
    queue->AddWindowToOpen(p, 0);
    queue->MyAwake();
    EXPECT_TRUE(queue->m_IsEnd);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(p->activeSelf());
}

}  // namespace
}  // namespace uitest
