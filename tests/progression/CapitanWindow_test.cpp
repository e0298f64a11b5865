// The captain window on the shipped captains: skill slots, buying a captain for gold through
// the yes/no dialog, choosing the current captain, and the hints that tell a skill can be
// bought now.
#include "progression/CapitanWindow.h"

#include <algorithm>

#include "platform/Random.h"
#include "support/CaptainsRig.h"

namespace progtest {
namespace {

using rivertow::CapitanSkill;

// Helpers shared by the plain tests and by the two parameterised fixtures derived from this one.
class CaptainWindow : public CaptainsFixture {
  protected:
    // Counts the lit pips of a slot. A null marker counts as unlit instead of crashing the test.
    int Lit(const rivertow::SkillList_item* slot) {
        return static_cast<int>(std::count_if(slot->LevelMarkers.begin(), slot->LevelMarkers.end(),
                                              [](const auto& m) { return m && m->activeSelf(); }));
    }
    // True only when every marker exists and is active, so one dark marker is enough for false. An
    // empty list would also give true.
    bool MarkersShown() {
        return std::all_of(window->UpgradeMarkers.begin(), window->UpgradeMarkers.end(),
                           [](const auto& m) { return m && m->activeSelf(); });
    }
};

TEST_F(CaptainWindow, LearnedSkillsFillTheSlotsAndTheRestAreEmpty) {
    // Each pair is a skill and its level, with levels counted from 0. The expected pips follow
    // from it: level 1 lights two and level 0 lights one.
    Captain(0).CurrentSkills = {{0, 2}, {1, 1}, {2, 0}};
    OpenCaptains();
    if (HasFatalFailure()) return;
    ASSERT_EQ(window->SkillItems.size(), 3u);
    // Three learned skills and four empty slots make up the seven slots of the window.
    EXPECT_EQ(window->emptySlots.size(), 4u);
    ASSERT_NE(window->lastItem, nullptr);
    EXPECT_NE(std::find(window->SkillItems.begin(), window->SkillItems.end(), window->lastItem),
              window->SkillItems.end())
        << "the selected slot is one of the learned skills";
    // Pips: none for the base skill, level + 1 for the others.
    EXPECT_FALSE(window->SkillItems[0]->ProgressBar->activeSelf());
    EXPECT_EQ(Lit(window->SkillItems[1].get()), 2);
    EXPECT_EQ(Lit(window->SkillItems[2].get()), 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "game time stands still while the captains are shown";

    // Selecting a learned skill shows the text for its current level. Selecting an empty slot
    // afterwards must clear that text and take the highlight off the earlier slot.
    window->SelectSkill(window->SkillItems[1].get());
    EXPECT_EQ(window->Description->text(), store->Skills[1].getDescription(1));
    window->SelectSkill(window->emptySlots[0].get());
    EXPECT_EQ(window->Description->text(), "");
    EXPECT_FALSE(window->SkillItems[1]->Selceted->activeSelf());

    ClickPath("MenuWindows/CapitanGeneral/CloseButton");
    Seconds(0.5f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(CaptainWindow, ALoneSkillIsAlwaysTheSelectedOne) {
    // Several seeds are tried because the result must not depend on the random source: with one
    // learned skill there is only one valid choice.
    for (int seed = 0; seed < 5; ++seed) {
        engine::Random::InitState(seed);
        Captain(0).CurrentSkills = {{0, 2}};
        // The captain is set and the slots drawn directly, without opening the window.
        window->CurrentCapitan = &Captain(0);
        window->DrawSkill(false);
        ASSERT_EQ(window->SkillItems.size(), 1u);
        EXPECT_EQ(window->lastItem, window->SkillItems[0]);
    }
}

TEST_F(CaptainWindow, TheMenuButtonFollowsTheCurrentCaptain) {
    ASSERT_TRUE(window->CapitanButtonIcon && window->m_CapitanButtonGlow);
    // Set before the window opens, so that a click on this row chooses the captain instead of
    // offering him for sale.
    Captain(1).isOpen = true;
    OpenCaptains();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(window->m_CapitanButtonGlow->activeSelf()) << "the captain tutorial is done";
    window->m_CapitansList[1]->button->Click();
    const engine::Sprite* mini = window->CapitanButtonIcon->sprite();
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(mini->name(), Captain(1).MiniIcon);
}

// Opening the window stops game time, so hiding it by any route has to start time again, or the
// game would stay frozen after the window is gone.
TEST_F(CaptainWindow, AWindowTakenDownWithoutItsCloseResumesTime) {
    OpenCaptains();
    if (HasFatalFailure()) return;
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    window->gameObject()->SetActive(false);  // as a scene change takes it down
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// One purchase attempt: the gold held, the answer given to the dialog, and the expected outcome.
// The last field lists the shop pages that should open, in order.
struct BuyCase {
    const char* name;
    int gold;
    bool answerYes;
    bool bought;
    std::vector<int> shopPages;
};

class CaptainPurchase : public CaptainWindow, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(CaptainPurchase, GoldIsTakenOnlyForAConfirmedPurchase) {
    const BuyCase& c = GetParam();
    auto* shop = RecordShopPages();
    // The price comes from the shipped data. The cases rely on it lying above 10 and at or below
    // 1000, so a price change outside that range breaks them.
    const int price = Captain(1).CostGold;
    ASSERT_GT(price, 0);
    ASSERT_FALSE(Captain(1).isOpen);
    store->player.Gold = c.gold;
    OpenCaptains();
    if (HasFatalFailure()) return;
    ASSERT_EQ(window->m_CapitansList.size(), store->Capitans.size());
    rivertow::CapitanList_item* row = window->m_CapitansList[1].get();
    EXPECT_TRUE(row->BuyPanel->activeSelf());
    // The click only selects the locked captain: it enables the buy button and shows his empty
    // slots, while the current captain stays the same.
    row->button->Click();
    EXPECT_TRUE(window->BuyButton->interactable());
    EXPECT_TRUE(window->SkillItems.empty()) << "a captain not bought shows seven empty slots";
    EXPECT_EQ(window->emptySlots.size(), 7u);
    EXPECT_FALSE(MarkersShown());
    EXPECT_EQ(store->player.CurrentCapitan, 0) << "looking at a locked captain does not choose him";

    // Cleared here so that a "bought for" line found later can only come from this attempt.
    engine::Log::ClearCaptured();
    window->BuyCapitan();
    if (c.answerYes) {
        AnswerYes();
    } else if (auto* q = rivertow::QuestWindow::instance(); q && q->callback) {
        // Pressed only when a dialog is waiting for an answer, which the callback check above
        // tells.
        q->No();
        Seconds(0.4f);
    }
    EXPECT_EQ(Captain(1).isOpen, c.bought);
    // Gold drops by exactly the price on success and stays untouched when the player declines or
    // cannot pay.
    EXPECT_EQ(store->player.Gold, c.bought ? c.gold - price : c.gold);
    EXPECT_EQ(store->player.CurrentCapitan, c.bought ? 1 : 0);
    EXPECT_EQ(shop->pages, c.shopPages);
    EXPECT_EQ(engine::Log::CapturedContains("bought for"), c.bought) << "reported once it is paid";
    if (c.bought) {
        ASSERT_EQ(window->m_CapitansList.size(), store->Capitans.size());
        EXPECT_TRUE(window->m_CapitansList[1]->ActivatedPanel->activeSelf());
        // The previous captain stays owned and moves from the active state to the available one.
        EXPECT_TRUE(window->m_CapitansList[0]->AvaiblePanel->activeSelf());
        EXPECT_FALSE(window->BuyButton->interactable());
        // The bought captain knows the base skill and is saved as the current one.
        rigs::SceneRig::DestroyStore(store);
        // The store is built again from the saved data, so the checks below read what was written
        // and not what was still in memory.
        store = rigs::SceneRig::MakeStore({}, "gamedata/gamedata.json", "DataManager");
        EXPECT_TRUE(Captain(1).isOpen);
        EXPECT_EQ(store->player.CurrentCapitan, 1);
    }
}

// The third case answers yes with too little gold: nothing is bought and shop page 2 opens
// instead. The other two must leave the shop closed.
INSTANTIATE_TEST_SUITE_P(Cases, CaptainPurchase,
                         ::testing::Values(BuyCase{"Confirmed", 1000, true, true, {}},
                                           BuyCase{"Declined", 1000, false, false, {}},
                                           BuyCase{"ShortOfGoldOpensTheGoldPage", 10, true, false, {2}}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(CaptainWindow, ChoosingABoughtCaptainMakesHimCurrent) {
    Captain(1).isOpen = true;
    // Two learned skills, so the slot count after the click shows that the window redrew for this
    // captain.
    Captain(1).CurrentSkills = {{0, 2}, {5, 0}};
    OpenCaptains();
    if (HasFatalFailure()) return;
    window->m_CapitansList[1]->button->Click();
    EXPECT_EQ(store->player.CurrentCapitan, 1);
    EXPECT_EQ(window->SkillItems.size(), 2u);
    EXPECT_TRUE(window->m_CapitansList[1]->ActivatedPanel->activeSelf());
    EXPECT_FALSE(window->m_CapitansList[0]->ActivatedPanel->activeSelf());
    EXPECT_FALSE(window->BuyButton->interactable());
}

TEST_F(CaptainWindow, ACaptainTheSaveDoesNotKnowIsReadAsTheFirst) {
    // An index past the end of the captain list. The window must fall back to the first captain
    // and log an error instead of reading outside the list.
    store->player.CurrentCapitan = 9;
    engine::Log::ClearCaptured();
    OpenCaptains();
    if (HasFatalFailure()) return;
    EXPECT_EQ(window->CurrentCapitan, &Captain(0));
    EXPECT_TRUE(engine::Log::CapturedContains("captain 9 does not exist", engine::LogLevel::Error));
}

// The balances are offsets from prices read at run time, so the cases stay on the boundary when
// the shipped prices change.
struct HintCase {
    const char* name;
    std::vector<CapitanSkill> skills;
    int expOffset;   // experience minus the next tier's learn price
    int goldOffset;  // gold minus the next upgrade's price (when there is one)
    bool markers;
    bool goldUpgradable;
};

class CaptainHints : public CaptainWindow, public ::testing::WithParamInterface<HintCase> {};

TEST_P(CaptainHints, MarkersShowWhenTheBalanceBuysTheNextSkill) {
    const HintCase& c = GetParam();
    Captain(0).CurrentSkills = c.skills;
    OpenCaptains();
    if (HasFatalFailure()) return;
    // The prices the hints read: the tier after the highest learned skill, and the next level of
    // the lowest skill below the top level.
    window->SetCapitanButtonComponents(false);
    // The call above has filled in the prices. Without a next tier to learn, MinExpSkill would be
    // no use as a base for the balance.
    ASSERT_TRUE(store->ExpSkillUpgradeble);
    store->player.Expirience = store->MinExpSkill + c.expOffset;
    // MinGoldSkill is -1 when no upgrade is left. The clamp turns that into 0, so the last case
    // holds exactly 1000 gold and not 999.
    store->player.Gold = std::max(0, store->MinGoldSkill) + c.goldOffset;
    // Called a second time because the hints have to be worked out again from the balances just
    // set.
    window->SetCapitanButtonComponents(false);
    EXPECT_EQ(store->GoldSkillUpgradeble, c.goldUpgradable);
    if (!c.goldUpgradable) {
        EXPECT_EQ(store->MinGoldSkill, -1);
    }
    // Either currency alone is enough to show the markers, and isOpenSkills must agree with them.
    EXPECT_EQ(MarkersShown(), c.markers);
    EXPECT_EQ(window->isOpenSkills, c.markers);
}

// The two limits differ: experience equal to the price is enough, but gold must exceed it. For a
// price of 100, 100 experience lights the markers while gold needs 101. The gold cases keep
// experience one short so that only gold can decide, and the last shows that gold is no help once
// every learned skill is at the top level.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptainHints,
    ::testing::Values(HintCase{"ExperienceEqualToThePrice", {{0, 2}, {1, 0}}, 0, -1, true, true},
                      HintCase{"ExperienceOneShort", {{0, 2}, {1, 0}}, -1, -1, false, true},
                      HintCase{"GoldEqualToThePriceIsNotEnough", {{0, 2}, {1, 0}}, -1, 0, false, true},
                      HintCase{"GoldAbovePrice", {{0, 2}, {1, 0}}, -1, 1, true, true},
                      HintCase{"EverySkillAtTheTopLevel", {{0, 2}, {1, 2}}, -1, 1000, false, false}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace progtest
