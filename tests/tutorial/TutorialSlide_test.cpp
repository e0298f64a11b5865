// Tutorial slides: locking the scene's buttons and giving each its own state back, the skip
// rule, how trigger objects react, time stop and start, and the glow pulse and message slide-in
// on real time.
#include "tutorial/TutorialSlide.h"

#include "core/SceneConteiner.h"
#include "core/Scene_manager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progression/GarageWindow.h"
#include "support/TutorialRig.h"
#include "support/WindowsRig.h"
#include "ui/WindowAutoOpen.h"

namespace {

using rivertow::SlideBranch;
using rivertow::TutorialController;
using rivertow::TutorialSlide;
using TT = TutorialSlide::TriggerType;

class TutorialSlideTest : public rigs::TutorialRig {
  protected:
    // A pulsing object as a slide finds it: hidden until shown, with its own colour.
    static engine::Image* Ring(const char* name, engine::Color start) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);
        auto* img = go->AddComponent<engine::Image>();
        img->set_color(start);
        return img;
    }
};

TEST_F(TutorialSlideTest, LockingKeepsTheTriggerButtonAndUnlockingRestoresEachButtonsOwnState) {
    MakeTutorialStore(1);
    auto* ok = MakeButton("Ok");
    auto* plain = MakeButton("Plain");
    auto* gameOff = MakeButton("GameOff");  // the game had switched this one off
    gameOff->GetComponent<engine::Button>()->set_enabled(false);
    auto* greyed = MakeButton("Greyed");  // not interactable: left alone
    greyed->GetComponent<engine::Button>()->set_interactable(false);
    auto* hidden = MakeButton("Hidden");  // inactive buttons are locked too
    hidden->SetActive(false);

    SlideBranch b = Branch(0);
    TutorialSlide s = Slide(0, TT::None, TT::None);
    s.openTriggerObjects = {engine::Ref<engine::GameObject>(ok)};
    s.isDisableAllButtons = true;
    b.Slides.push_back(s);
    MakeController({b});

    auto on = [](engine::GameObject* g) { return g->GetComponent<engine::Button>()->enabled(); };
    EXPECT_TRUE(on(ok));
    EXPECT_FALSE(on(plain));
    EXPECT_FALSE(on(hidden));
    EXPECT_FALSE(on(gameOff));
    EXPECT_TRUE(on(greyed));

    ASSERT_TRUE(Click(ok));
    EXPECT_TRUE(on(ok));
    EXPECT_TRUE(on(plain));
    EXPECT_TRUE(on(hidden));
    EXPECT_FALSE(on(gameOff));
    EXPECT_TRUE(on(greyed));
}

TEST_F(TutorialSlideTest, WithoutReturnTheButtonsStayLockedAfterTheClose) {
    MakeTutorialStore(1);
    auto* ok = MakeButton("Ok");
    auto* plain = MakeButton("Plain");
    SlideBranch b = Branch(0);
    TutorialSlide s = Slide(0, TT::None, TT::None);
    s.openTriggerObjects = {engine::Ref<engine::GameObject>(ok)};
    s.isDisableAllButtons = true;
    s.isReturnDisabledButtons = false;
    b.Slides.push_back(s);
    MakeController({b});
    ASSERT_TRUE(Click(ok));
    EXPECT_FALSE(plain->GetComponent<engine::Button>()->enabled());
}

TEST_F(TutorialSlideTest, TheSkipRuleCompletesTheOwnBranchInMemoryInsteadOfShowing) {
    struct Case {
        bool otherComplete;
        bool shown;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        Restart();
        MakeTutorialStore(2, [&](rivertow::DM_tutorial& t) { t.Branches[0].isComplited = c.otherComplete; });
        auto* panel = engine::GameObject::Create("Panel");
        panel->SetActive(false);
        SlideBranch own = Branch(1);
        TutorialSlide s = Slide(0, TT::None, TT::DownObject);
        s.openActivateObjects = {engine::Ref<engine::Object>(panel)};
        s.isDontComplitedCustomBranch = true;
        s.DCompliteBranchID = 0;
        own.Slides.push_back(s);
        TutorialController* ctl = MakeController({Branch(0), own});
        EXPECT_EQ(panel->activeSelf(), c.shown);
        EXPECT_EQ(ctl->Branches[1].isComplited, !c.shown);
        // Only the scene's branch changes: the save learns of it when one of its slides closes.
        EXPECT_FALSE(store->Tutorial.Branches[1].isComplited);
    }
}

TEST_F(TutorialSlideTest, TriggerObjectsReactToAClickOrToThePressByTheOkKind) {
    struct Case {
        TT ok;
        bool pressOnly;
        bool closes;
    };
    const Case cases[] = {
        {TT::None, false, true},
        {TT::None, true, false},  // a press alone is not a click
        {TT::DownObject, true, true},
    };
    for (const Case& c : cases) {
        Restart();
        MakeTutorialStore(1);
        auto* ok = MakeButton("Ok");
        SlideBranch b = Branch(0);
        TutorialSlide s = Slide(0, TT::None, c.ok);
        s.openTriggerObjects = {engine::Ref<engine::GameObject>(ok)};
        b.Slides.push_back(s);
        MakeController({b});
        ASSERT_TRUE(Click(ok, c.pressOnly));
        EXPECT_EQ(store->Tutorial.Branches[0].CurSlideClose, c.closes ? 0 : -1)
            << static_cast<int>(c.ok) << " press only " << c.pressOnly;
    }
}

TEST_F(TutorialSlideTest, TimeStopsWhileShownAndStartsAtTheClose) {
    MakeTutorialStore(1);
    auto* ok = MakeButton("Ok");
    SlideBranch b = Branch(0);
    TutorialSlide s = Slide(0, TT::None, TT::None);
    s.openTriggerObjects = {engine::Ref<engine::GameObject>(ok)};
    s.isTimeStop = true;
    s.isTimeStart = true;
    b.Slides.push_back(s);
    MakeController({b});
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(Click(ok));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TutorialSlideTest, AGlowObjectPulsesWhateverTheCaseOfItsNameAndIsBackToItsColourAtTheClose) {
    MakeTutorialStore(1);
    auto* ok = MakeButton("Ok");
    const engine::Color start{0.2f, 0.2f, 0.2f, 1};
    engine::Image* img = Ring("ArrowGLOW", start);
    engine::GameObject* glow = img->gameObject();
    SlideBranch b = Branch(0);
    TutorialSlide s = Slide(0, TT::None, TT::None);
    s.openActivateObjects = {engine::Ref<engine::Object>(glow)};
    s.openTriggerObjects = {engine::Ref<engine::GameObject>(ok)};
    b.Slides.push_back(s);
    TutorialController* c = MakeController({b});
    c->TimeAnim = 1;
    Seconds(0.5f);
    EXPECT_GT(img->color().r, 0.3f);
    ASSERT_TRUE(Click(ok));
    Seconds(0.5f);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_NEAR(img->color().r, start.r, 1e-4);
}

// A slide that stops the game (as windows do) still plays its ring's pulse and its message's
// slide-in: both run on real time while game time stands still.
TEST_F(TutorialSlideTest, TheRingPulsesAndTheMessageSlidesInOnRealTimeWhileTheGameIsStopped) {
    MakeTutorialStore(1);
    auto* ok = MakeButton("Ok");
    engine::Image* img = Ring("RingGlow", {0.2f, 0.2f, 0.2f, 1});
    engine::GameObject* ring = img->gameObject();
    auto* message = engine::GameObject::Create("HintMessage");
    message->SetActive(false);
    auto* rt = message->AddComponent<engine::RectTransform>();
    rt->set_anchoredPosition({0, -200});
    auto* group = message->AddComponent<engine::CanvasGroup>();
    group->set_alpha(0);
    SlideBranch b = Branch(0);
    TutorialSlide s = Slide(0, TT::None, TT::None);
    s.openActivateObjects = {engine::Ref<engine::Object>(ring), engine::Ref<engine::Object>(message)};
    s.openTriggerObjects = {engine::Ref<engine::GameObject>(ok)};
    s.isTimeStop = true;
    s.isTimeStart = true;
    b.Slides.push_back(s);
    TutorialController* c = MakeController({b});
    c->TimeAnim = 1;
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    const double gameTime = engine::Time::time();

    Seconds(0.5f);
    EXPECT_EQ(engine::Time::time(), gameTime) << "the game is stopped";
    EXPECT_GT(img->color().r, 0.3f) << "the ring pulses";
    EXPECT_GT(group->alpha(), 0.3f) << "the message fades in";
    EXPECT_LT(rt->anchoredPosition().y, -200.0f) << "the message is on its way";
    Seconds(1.0f);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition().y, -200.0f, 1e-3) << "the message is back in its place";
    EXPECT_NEAR(message->transform()->localScale().x, 1.0f, 1e-3);
    ASSERT_TRUE(Click(ok));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The garage's barge tab is the source of its trigger: showing it opens the slide, the ship tab
// does not.
TEST_F(TutorialSlideTest, TheGaragesBargeTabOpensItsSlide) {
    MakeTutorialStore(1);
    auto* garageObject = engine::GameObject::Create("Garage");
    auto* garage = garageObject->AddComponent<rivertow::GarageWindow>();
    ASSERT_EQ(rivertow::GarageWindow::instance, garage);
    auto* panel = engine::GameObject::Create("Panel");
    panel->SetActive(false);
    SlideBranch b = Branch(0);
    TutorialSlide s = Slide(0, TT::FirstOpenBarges, TT::DownObject);
    s.openActivateObjects = {engine::Ref<engine::Object>(panel)};
    b.Slides.push_back(s);
    MakeController({b});
    garage->ShowShips();
    EXPECT_FALSE(panel->activeSelf());
    garage->ShowPlatforms();
    EXPECT_TRUE(panel->activeSelf());
}

// The low-fuel rule: once the prompt queue has run out and every window is closed, a player
// below 50 fuel with no fuel run and no offer in its last chance gets the slide.
class LowFuelTest : public TutorialSlideTest {
  protected:
    struct Scene {
        rivertow::WindowManager* wm = nullptr;
        rivertow::WindowAutoOpen* queue = nullptr;
        engine::GameObject* panel = nullptr;
    };
    Scene Build(int fuel, bool fuelRun, bool lastChance, bool withQueue) {
        MakeTutorialStore(1);
        store->player.Fuel = fuel;
        if (fuelRun) store->player.StartTimerFuel = rivertow::DateTime::Now();
        store->Offers.clear();
        if (lastChance) {
            rivertow::DM_Offer o;
            o.IsActive = true;
            o.IsShowed = true;
            store->Offers.push_back(o);  // no time left: its last chance
        }
        Scene sc;
        engine::GameObject::Create("SceneConteiner")->AddComponent<rivertow::SceneConteiner>();
        uitest::TreeBuilder tree;
        tree.Add({.name = "General", .general = true});
        tree.Add({.name = "Shop"});
        sc.wm = tree.general;
        sc.wm->MyAwake();
        if (withQueue) {
            // The queue waits while the scene still loads.
            rivertow::Scene_manager::isLoading = true;
            sc.queue = tree.root->AddComponent<rivertow::WindowAutoOpen>();
            sc.queue->MyAwake();
        }
        sc.panel = engine::GameObject::Create("Panel");
        sc.panel->SetActive(false);
        SlideBranch b = Branch(0);
        TutorialSlide s = Slide(0, TT::FirstFuelLess50, TT::DownObject);
        s.openActivateObjects = {engine::Ref<engine::Object>(sc.panel)};
        b.Slides.push_back(s);
        MakeController({b});
        return sc;
    }
};

TEST_F(LowFuelTest, OpensWhenTheLastPromptIsOverAndTheFuelIsLow) {
    struct Case {
        const char* what;
        int fuel;
        bool fuelRun, lastChance, opens;
    } cases[] = {
        {"49 fuel, nothing running", 49, false, false, true},
        {"50 fuel", 50, false, false, false},
        {"a fuel run under way", 10, true, false, false},
        {"an offer in its last chance", 10, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Scene sc = Build(c.fuel, c.fuelRun, c.lastChance, /*withQueue=*/true);
        // The queue has not run out yet: nothing opens, even with every window closed.
        EXPECT_FALSE(sc.panel->activeSelf());
        rivertow::Scene_manager::isLoading = false;
        Step(3);  // the scene has loaded and the queue has nothing to show: it ends
        ASSERT_TRUE(sc.queue->IsAutoLoadDisabled());
        EXPECT_EQ(sc.panel->activeSelf(), c.opens);
    }
}

TEST_F(LowFuelTest, WithoutAQueueItWaitsForEveryWindowToClose) {
    Scene sc = Build(20, false, false, /*withQueue=*/false);
    // The rule checked at once: the general window alone counts as open.
    const bool openedAtOnce = sc.panel->activeSelf();
    if (!openedAtOnce) {
        sc.wm->openWindow("Shop", false);
        EXPECT_FALSE(sc.panel->activeSelf());
        sc.wm->closeAll(false);
        Step();
    }
    EXPECT_TRUE(sc.panel->activeSelf());
    // Shown once: more window changes do not show it again or stack relays.
    sc.wm->openWindow("Shop", false);
    sc.wm->closeAll(false);
    EXPECT_EQ(sc.wm->onWindowsChange.listenerCount(), 0u);
}

}  // namespace
