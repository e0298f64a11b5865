// Testers' switches: the secret tap sequence, the stage debug control, the frame-rate label and
// the components that hide their object by stage or tutorial.
#include "ui/CheatCode.h"

#include "core/DataManager.h"
#include "core/Utils.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Text.h"
#include "support/WindowsRig.h"
#include "ui/DebugSettings.h"
#include "ui/DisableOnStage.h"
#include "ui/DisableOnTutorial.h"
#include "ui/FPSmetr.h"

namespace uitest {
namespace {

using rivertow::CheatCode;
using rivertow::DataManager;

// The debug-tools switch is global, so it is turned on before each test and again afterwards; a
// test that turns it off cannot affect the next one.
class DebugSwitchesTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        rivertow::Utils::SetDebugToolsBuilt(true);
    }
    void TearDown() override {
        rivertow::Utils::SetDebugToolsBuilt(true);
        UiFixture::TearDown();
    }
    CheatCode* MakeCheat(const std::vector<engine::GameObject*>& seq) {
        auto* go = engine::GameObject::Create("Cheat");
        // The sequence must be filled before the object is switched on, since the click triggers
        // are added to its objects at start.
        go->SetActive(false);
        auto* c = go->AddComponent<CheatCode>();
        for (auto* o : seq) c->code.emplace_back(o);
        c->Action.AddListener([this] { ++fired; });
        go->SetActive(true);
        Step();
        return c;
    }
    int fired = 0;
};

TEST_F(DebugSwitchesTest, TheTapSequenceFiresOnceAndAWrongTapStartsOver) {
    auto* a = engine::GameObject::Create("A");
    auto* b = engine::GameObject::Create("B");
    auto* c = engine::GameObject::Create("C");
    CheatCode* cheat = MakeCheat({a, b, c});
    // cur_id is the position in the sequence. For A, A, B, C it goes to 1, the second A sets it
    // back to 0, and B and C are then both wrong first taps, so nothing fires. For C, A, B, C, A,
    // B, C the first C leaves it at 0 and each full run after that fires once.
    struct Case {
        std::vector<engine::GameObject*> taps;
        int fires;
    } cases[] = {
        {{a, b, c}, 1},          {{a, b, a}, 0},  // reset on the third tap
        {{a, a, b, c}, 0},                        // the wrong second A is not a new first tap
        {{a, b, a, a, b, c}, 1}, {{c, a, b, c, a, b, c}, 2},
    };
    for (const Case& k : cases) {
        // All rows share one component, so progress left by a row must not carry over.
        cheat->cur_id = 0;
        fired = 0;
        for (auto* t : k.taps) cheat->EnterNumCode(t);
        EXPECT_EQ(fired, k.fires) << k.taps.size() << " taps";
    }
    // The taps arrive through click triggers added at start, one per object.
    EXPECT_NE(a->GetComponent<engine::EventTrigger>(), nullptr);
    // The rows above call EnterNumCode directly; this checks only that a click entry was added,
    // without sending a click.
    EXPECT_TRUE(a->GetComponent<engine::EventTrigger>()->HasEntry(engine::EventTriggerType::PointerClick));
}

TEST_F(DebugSwitchesTest, AOneObjectSequenceFiresOnEveryTapAndAReleaseBuildAddsNoTriggers) {
    auto* a = engine::GameObject::Create("A");
    CheatCode* cheat = MakeCheat({a});
    for (int i = 0; i < 3; ++i) cheat->EnterNumCode(a);
    // With one object the first tap is also the last, so the position returns to 0 each time and
    // three taps fire three times.
    EXPECT_EQ(fired, 3);

    // Switched off before the component is made, because the decision to add triggers falls at its
    // start.
    rivertow::Utils::SetDebugToolsBuilt(false);
    auto* x = engine::GameObject::Create("X");
    MakeCheat({x});
    EXPECT_EQ(x->GetComponent<engine::EventTrigger>(), nullptr) << "no build without the tools listens";
}

class StageDebugTest : public DebugSwitchesTest {
  protected:
    void SetUp() override {
        DebugSwitchesTest::SetUp();
        // The station takes the id the store already looks for, and gets three levels, so the last
        // stage is index 2. The two inventory entries are there to be seen removed, and the
        // tutorial branches exist because a test below writes to the first.
        store = MakeStore([](DataManager& d) {
            rivertow::DM_stantion aes;
            aes.id = d.id_stantion_aes;
            aes.levels.resize(3);
            aes.Inventory.resize(2);
            d.stantions = {aes};
            d.Tutorial.Branches.resize(11);
        });
        debug = engine::GameObject::Create("Debug")->AddComponent<rivertow::DebugSettings>();
        debug->OnDebugStageChange.AddListener([this] { ++forward; });
    }
    // Returns a reference into the store, so what a test sets here is what the components read.
    rivertow::DM_stantion& aes() { return store->stantions[0]; }
    DataManager* store = nullptr;
    rivertow::DebugSettings* debug = nullptr;
    int forward = 0;
};

TEST_F(StageDebugTest, StageMovesAreClampedClaimedAndSaved) {
    // Index 2 is the last of three, so a forward move has nowhere to go, yet it still claims that
    // level's reward, empties the inventory and counts as forward.
    aes().currentLevel = 2;
    debug->ChangeStageLevel(1);
    EXPECT_EQ(aes().currentLevel, 2) << "the last stage stays";
    EXPECT_TRUE(aes().levels[2].rewards.isClaim);
    EXPECT_TRUE(aes().Inventory.empty());
    EXPECT_EQ(forward, 1);
    EXPECT_NE(engine::PlayerPrefs::GetString("save"), "");

    aes().currentLevel = 0;
    aes().levels[0].rewards.isClaim = true;
    // At stage 0 a backward move is limited too, but it takes back the claim on that level.
    debug->ChangeStageLevel(-1);
    EXPECT_EQ(aes().currentLevel, 0);
    EXPECT_FALSE(aes().levels[0].rewards.isClaim);
    EXPECT_EQ(forward, 1) << "only a forward move tells the stage prompt";

    debug->ChangeStageLevel(1);
    EXPECT_EQ(aes().currentLevel, 1);
    // A forward move claims the level it leaves, here 0 on the way to 1.
    EXPECT_TRUE(aes().levels[0].rewards.isClaim);
}

TEST_F(StageDebugTest, HidingByStageAndByTutorial) {
    struct Case {
        int stage, disabledFrom;
        // currentLevel counts from 0 and StageNumDisabled from 1, so the object hides once
        // currentLevel + 1 reaches the limit: stage 1 with limit 2 gives 2 >= 2, hidden, while
        // stage 1 with limit 3 stays visible. Stage 9 lies past the three levels and is still
        // simply hidden.
        bool visible;
    } cases[] = {{0, 2, true}, {1, 2, false}, {2, 2, false}, {1, 3, true}, {9, 3, false}};
    for (const Case& c : cases) {
        aes().currentLevel = c.stage;
        auto* go = engine::GameObject::Create("Hint");
        go->SetActive(false);
        // Set while the object is off, so the component has its limit when it first wakes.
        go->AddComponent<rivertow::DisableOnStage>()->StageNumDisabled = c.disabledFrom;
        go->SetActive(true);
        EXPECT_EQ(go->activeSelf(), c.visible) << "stage " << c.stage << " from " << c.disabledFrom;
    }
    for (bool tutorial : {true, false}) {
        // An unfinished first branch is what counts as a running tutorial here.
        store->Tutorial.Branches[0].isComplited = !tutorial;
        auto* go = engine::GameObject::Create("Shop");
        go->AddComponent<rivertow::DisableOnTutorial>();
        EXPECT_EQ(go->activeSelf(), !tutorial);
    }
}

TEST_F(StageDebugTest, TheFrameMeterAveragesRealFramesAndSkipsEmptyOnes) {
    store->player.isFPS = true;
    auto* go = engine::GameObject::Create("Fps");
    go->SetActive(false);
    auto* m = go->AddComponent<rivertow::FPSmetr>();
    m->FPSText = go->AddComponent<engine::Text>();
    // Two refreshes a second, so the label is due after 30 frames of 1/60 s.
    m->countUpdate = 2;
    go->SetActive(true);
    Step(31, 1.0f / 60);  // 0.5 s at 60 per second, and a frame for the refresh
    EXPECT_EQ(m->FPSText->text(), "60\n");
    engine::Time::set_timeScale(0);
    // Sum and count are cleared together, or the frames at 60 would be mixed into the average of
    // 30.
    m->fps = 0;
    m->count = 0;
    Step(30, 1.0f / 30);
    EXPECT_EQ(m->FPSText->text(), "60\n") << "not refreshed while game time is stopped";
    // LabelText works out the text from the frames counted so far, which shows the counting goes
    // on although the visible text stands still.
    EXPECT_EQ(m->LabelText(), "30\n") << "yet it counts real frames";
    engine::Time::set_timeScale(1);
    m->fps = 0;
    m->count = 0;
    Step(1, 0.0f);
    // A rate is one over the frame time, which has no finite value for zero, so one such frame
    // would spoil the whole average.
    EXPECT_EQ(m->count, 0) << "a frame that took no time is left out";

    // Must be cleared before the component is added, as the label decides at that moment whether
    // to hide itself.
    store->player.isFPS = false;
    auto* off = engine::GameObject::Create("FpsOff");
    auto* label = off->AddComponent<rivertow::FPSmetr>();
    EXPECT_FALSE(off->activeSelf()) << "without the coupon's flag the label hides itself";
    // The testers' switch wakes it later; its label runs from then on.
    label->FPSText = off->AddComponent<engine::Text>();
    rivertow::FPSmetr::ShowAll(true);
    EXPECT_TRUE(off->activeSelf());
    // This label keeps its default refresh rate, so it is given a full second and one more frame.
    Step(61, 1.0f / 60);
    EXPECT_EQ(label->FPSText->text(), "60\n");
}

}  // namespace
}  // namespace uitest
