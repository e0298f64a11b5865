// The tutorial controller: which slide of each branch it arms from the saved progress, that a
// later search never arms a waiting slide twice, the write-back and save on close, branch
// completion and the delay on game time.
#include "tutorial/TutorialController.h"

#include "cargo/CargoLoadSpawner.h"
#include "support/TutorialRig.h"

namespace {

using rivertow::CargoLoadSpawner;
using rivertow::SlideBranch;
using rivertow::TutorialController;
using rivertow::TutorialSlide;
using TT = TutorialSlide::TriggerType;
using namespace rigs;

// Runs TutorialController on a store and slides built in code with the rig's helpers. The store
// has to exist before MakeController, which picks the slide to arm from the saved open and close
// numbers. A slide reveals itself through the panel it activates, and a click on its trigger
// button closes it. That close updates the store and lets the next slide open, which the tests
// follow through panels, listener counts and reloaded saves.
class TutorialControllerTest : public TutorialRig {};

TEST_F(TutorialControllerTest, TheSavedPairPicksTheSlideToArm) {
    // In the first three cases the slide shown is close + 1: 3 gives 4, 2 gives 3 and -1 gives 0.
    // The test switch ignores the saved pair and gives 0.
    struct Case {
        int open, close;
        bool testFirst;
        int shown;
    };
    const Case cases[] = {
        {3, 3, false, 4},   // slide 3 closed: the next one
        {3, 2, false, 3},   // slide 3 shown but never closed: again
        {0, -1, false, 0},  // a new game
        {3, 3, true, 0},    // the test switch starts over
    };
    for (const Case& c : cases) {
        Restart();
        MakeTutorialStore(2, [&](rivertow::DM_tutorial& t) {
            t.Branches[0].CurSlideOpen = c.open;
            t.Branches[0].CurSlideClose = c.close;
        });
        std::vector<engine::GameObject*> panels;
        SlideBranch b = Branch(0);
        for (int i = 0; i < 5; ++i) {
            panels.push_back(engine::GameObject::Create("Panel" + std::to_string(i)));
            panels.back()->SetActive(false);
            // Without an open trigger the slide opens as soon as it is armed, and nothing here
            // closes it, so the one active panel identifies the armed slide.
            TutorialSlide s = Slide(i, TT::None, TT::DownObject);
            s.openActivateObjects = {engine::Ref<engine::Object>(panels.back())};
            b.Slides.push_back(s);
        }
        // The empty second branch is there to match the store's two branches; a differing count
        // would run no tutorial at all.
        MakeController({b, Branch(1)}, c.testFirst);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(panels[i]->activeSelf(), i == c.shown) << c.open << "," << c.close << " slide " << i;
    }
}

TEST_F(TutorialControllerTest, ASceneWhoseBranchCountDiffersFromTheSaveRunsNoTutorial) {
    // Three saved branches against two in the scene. The slide below has neither trigger nor delay
    // to wait for, so its hidden panel shows that nothing was armed.
    MakeTutorialStore(3);
    auto* panel = engine::GameObject::Create("Panel");
    panel->SetActive(false);
    SlideBranch b = Branch(0);
    TutorialSlide s = Slide(1, TT::None, TT::DownObject);
    s.openActivateObjects = {engine::Ref<engine::Object>(panel)};
    b.Slides.push_back(s);
    MakeController({b, Branch(1)});
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(TutorialControllerTest, ArmingAfterEveryCloseKeepsOneSetOfListenersOnAWaitingSlide) {
    MakeTutorialStore(2);
    auto* spawnerObj = engine::GameObject::Create("Spawner");
    spawnerObj->SetActive(false);
    auto* spawner = spawnerObj->AddComponent<CargoLoadSpawner>();
    // The spawner's object stays inactive, so the instance is set by hand; the test needs only its
    // CargoOnBarge event.
    CargoLoadSpawner::instance = spawner;

    auto* ok = MakeButton("Ok");
    SlideBranch main = Branch(0);
    for (int i = 0; i < 6; ++i) {
        TutorialSlide s = Slide(i, TT::None, TT::None);
        s.openTriggerObjects = {engine::Ref<engine::GameObject>(ok)};
        main.Slides.push_back(s);
    }
    // The waiting slide has its own button, so the clicks that advance the main branch cannot
    // close it.
    auto* ok2 = MakeButton("Ok2");
    SlideBranch cargo = Branch(1);
    TutorialSlide waiting = Slide(0, TT::CargoInBarge, TT::None);
    waiting.activateType = TutorialSlide::ActivateType::More;  // shows each time its open action runs
    waiting.openTriggerObjects = {engine::Ref<engine::GameObject>(ok2)};
    cargo.Slides.push_back(waiting);
    TutorialController* c = MakeController({main, cargo});

    // Each of the six closes makes the controller search again while the cargo slide still waits;
    // a search that armed it anew would raise the listener counts below above 1.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(Click(ok)) << "main slide " << i;
        Step();
    }
    EXPECT_EQ(store->Tutorial.Branches[0].CurSlideClose, 5);
    EXPECT_EQ(spawner->CargoOnBarge.size(), 1u);
    // The slides were copied into the branches, so the controller's own slide is examined, not the
    // local one.
    TutorialSlide& w = c->Branches[1].Slides[0];
    EXPECT_EQ(w.onClose.listenerCount(), 1u);
    EXPECT_EQ(w.onOpen.listenerCount(), 1u);

    // One event must open the slide once: a second set of listeners would show up as an extra
    // relay on the button or an extra entry in TutorialEvents.
    spawner->CargoOnBarge.Invoke();
    EXPECT_EQ(Relays(ok2), 1);
    EXPECT_EQ(w.TutorialEvents.size(), 1u);
    // The static pointer outlives this test, so it is cleared before its object goes.
    CargoLoadSpawner::instance = nullptr;
}

TEST_F(TutorialControllerTest, ProgressIsSavedAtEachCloseAndARestartResumesThere) {
    MakeTutorialStore(2);
    auto* ok = MakeButton("Ok");
    std::vector<engine::GameObject*> panels;
    // Used both before and after the simulated restart; the list is emptied first because the old
    // panels are destroyed by then.
    auto build = [&] {
        panels.clear();
        SlideBranch b = Branch(0);
        for (int i = 0; i < 3; ++i) {
            panels.push_back(engine::GameObject::Create("Panel" + std::to_string(i)));
            panels.back()->SetActive(false);
            TutorialSlide s = Slide(i, TT::None, TT::None);
            s.openActivateObjects = {engine::Ref<engine::Object>(panels.back())};
            s.openTriggerObjects = {engine::Ref<engine::GameObject>(ok)};
            // Only the last slide completes the branch, so isTutorial stays true until slide 2
            // closes.
            s.isCompliteBranch = i == 2;
            b.Slides.push_back(s);
        }
        return MakeController({b, Branch(1)});
    };
    TutorialController* c = build();
    ASSERT_TRUE(panels[0]->activeSelf());
    ASSERT_TRUE(Click(ok));
    Step();
    EXPECT_TRUE(panels[1]->activeSelf());

    // The game ends with slide 1 shown: only the close of slide 0 reached the save.
    engine::Object::DestroyImmediate(c->gameObject());
    for (auto* p : panels) engine::Object::DestroyImmediate(p);
    // The store goes too, so the values checked next can come only from the kept save. The button
    // survives and serves the second controller.
    DestroyStore(store);
    MakeTutorialStore(2, nullptr, /*keepSave=*/true);
    EXPECT_EQ(store->Tutorial.Branches[0].CurSlideClose, 0);
    EXPECT_TRUE(store->Tutorial.isTutorial());
    build();
    EXPECT_FALSE(panels[0]->activeSelf());
    EXPECT_TRUE(panels[1]->activeSelf());

    int completions = 0;
    // Added to the reloaded store's branch, since the earlier store is gone; the closes of slides
    // 1 and 2 must raise it just once.
    store->Tutorial.Branches[0].onComplited.Add([&] { ++completions; });
    ASSERT_TRUE(Click(ok));
    Step();
    ASSERT_TRUE(Click(ok));  // slide 2 completes the main branch
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(store->Tutorial.isTutorial());
    // A second reload shows that the completion itself was saved and not merely held in memory.
    DestroyStore(store);
    MakeTutorialStore(2, nullptr, true);
    EXPECT_FALSE(store->Tutorial.isTutorial());
    EXPECT_EQ(store->Tutorial.Branches[0].CurSlideClose, 2);
}

TEST_F(TutorialControllerTest, TheOpeningDelayRunsOnGameTime) {
    MakeTutorialStore(2);
    auto* panel = engine::GameObject::Create("Panel");
    panel->SetActive(false);
    SlideBranch b = Branch(0);
    TutorialSlide s = Slide(0, TT::None, TT::DownObject);
    s.OpenTimer = 1;
    s.openActivateObjects = {engine::Ref<engine::Object>(panel)};
    b.Slides.push_back(s);
    // Stopped before the controller arms the slide, so the whole one-second delay is still ahead
    // after 3 s of real time. Then 0.8 s is too short, and 1.2 s in total is enough.
    engine::Time::set_timeScale(0);
    MakeController({b, Branch(1)});
    Seconds(3);
    EXPECT_FALSE(panel->activeSelf());
    engine::Time::set_timeScale(1);
    Seconds(0.8f);
    EXPECT_FALSE(panel->activeSelf());
    Seconds(0.4f);
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
