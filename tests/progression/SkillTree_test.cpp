// The captain's skill tree on the shipped tree: which nodes can be learned, learning with
// experience, upgrades with gold, and the reset for a video with its refund and cool-down.
#include "progression/SkillTree.h"

#include "core/records/DM_offer.h"
#include "support/CaptainsRig.h"

namespace progtest {
namespace {

using rivertow::CapitanSkill;

// Plays the skill tree window through one captain, Captain(0), whose CurrentSkills list of {skill
// id, level} pairs is set before OpenTree() so that the window starts from it. A test then clicks
// a node to select it and acts through the learn, upgrade or reset button, or calls the method
// behind the button. The results are read back from the captain and from the player's balances in
// the store. Prices belong to tiers: Price(tier, 0) is the experience to learn a node, and columns
// 1 and 2 are the gold for its two upgrades.
class SkillTreeTest : public CaptainsFixture {
  protected:
    // A null button counts as hidden. Only the object's own active flag is read, so a hidden
    // parent does not change the answer.
    bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeSelf(); }
    rivertow::DM_Offer* CaptainOffer() {
        // Iterates by reference because the address of the element is returned. The pointer goes
        // stale once the store is destroyed and made again.
        for (auto& o : store->Offers)
            if (o.PurchaiseID == "captain_big_offer_kettlow") return &o;
        return nullptr;
    }
};

TEST_F(SkillTreeTest, ACaptainWithTheBaseSkillCanLearnWhatTheBaseLeadsTo) {
    Captain(0).CurrentSkills = {{0, 2}};
    OpenTree();
    // An ASSERT inside OpenTree() only leaves OpenTree(), so the test has to stop here itself
    // before it uses a tree that may not be there.
    if (HasFatalFailure()) return;
    // Groups 1 and 2 are indexed below, so a shorter tree must stop the test here.
    ASSERT_GE(tree->skillTree_Groups.size(), 3u);
    rivertow::SkillTree_item* base = Node(0);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(tree->currentSkillItem.get(), base) << "the base node ends selected";
    EXPECT_TRUE(base->SelectedPanel->activeSelf());
    EXPECT_TRUE(tree->skillTree_Groups[1]->isCurrent);
    for (const auto& c : base->ConnectedSkill) {
        ASSERT_TRUE(c.EndItem);
        EXPECT_TRUE(c.EndItem->IsAvaible && c.EndItem->Interactable) << c.EndItem->name();
        EXPECT_FALSE(c.EndItem->Lock->activeSelf());
        ASSERT_TRUE(c.Path) << "every connection draws its line";
    }
    // Two tiers up, a node may have one of the two flags set but not both; both together are what
    // makes it learnable.
    for (const auto& n : tree->skillTree_Groups[2]->Items) EXPECT_FALSE(n->Interactable && n->IsAvaible);
    EXPECT_TRUE(Shown(tree->ResetButton));
    EXPECT_FALSE(tree->ResetButton->interactable()) << "nothing to reset with one skill";
}

TEST_F(SkillTreeTest, LearningTakesExperienceAndOpensTheNextTier) {
    Captain(0).CurrentSkills = {{0, 2}};
    OpenTree();
    if (HasFatalFailure()) return;
    rivertow::SkillTree_item* node = Learnable(1);
    ASSERT_NE(node, nullptr);
    const int cost = Price(1, 0);
    ASSERT_GT(cost, 0);

    // One point short is the nearest balance that must still be refused.
    store->player.Expirience = cost - 1;
    node->Click();
    EXPECT_TRUE(Shown(tree->SkillExploredButton));
    EXPECT_FALSE(tree->SkillExploredButton->interactable());
    // Called directly because the button is disabled: this checks that the method itself refuses,
    // not just the button.
    tree->ExploreSkill();  // refused: one short
    EXPECT_EQ(Captain(0).GetLevel(), 1);
    EXPECT_EQ(store->player.Expirience, cost - 1);

    // The balance is written straight into the store, so the node is clicked again before the
    // button is read. Paying the cost out of cost + 5 must leave exactly 5.
    store->player.Expirience = cost + 5;
    node->Click();
    EXPECT_TRUE(tree->SkillExploredButton->interactable());
    tree->SkillExploredButton->Click();
    EXPECT_EQ(store->player.Expirience, 5);
    ASSERT_EQ(Captain(0).CurrentSkills.size(), 2u);
    // A learned skill is appended behind the base skill and starts at level 0; the gold upgrades
    // raise it from there.
    EXPECT_EQ(Captain(0).CurrentSkills[1], (CapitanSkill{node->id_data, 0}));
    EXPECT_TRUE(node->IsPayed());
    // The current group follows the number of skills: one skill made group 1 current, two make it
    // group 2.
    EXPECT_TRUE(tree->skillTree_Groups[2]->isCurrent);
    for (const auto& c : node->ConnectedSkill) EXPECT_TRUE(c.EndItem->IsAvaible) << c.EndItem->name();
    // One skill per tier: the other nodes of the learned tier are closed now.
    for (const auto& n : tree->skillTree_Groups[1]->Items) {
        if (n.get() != node) {
            EXPECT_FALSE(n->Interactable) << n->name();
        }
    }

    // Saved at once.
    rigs::SceneRig::DestroyStore(store);
    store = rigs::SceneRig::MakeStore({}, "gamedata/gamedata.json", "DataManager");
    EXPECT_EQ(Captain(0).GetSkillLevel(node->id_data), 0);
}

TEST_F(SkillTreeTest, UpgradesCostGoldUpToLevelTwo) {
    auto* shop = RecordShopPages();
    // Skill 1 is learned but not upgraded, so both gold upgrades are still ahead of it.
    Captain(0).CurrentSkills = {{0, 2}, {1, 0}};
    OpenTree();
    if (HasFatalFailure()) return;
    rivertow::SkillTree_item* node = Node(1);
    ASSERT_NE(node, nullptr);
    const int tier = Tier(node);
    const int lvl1 = Price(tier, 1), lvl2 = Price(tier, 2);

    store->player.Gold = lvl1 - 1;
    node->Click();
    ASSERT_TRUE(Shown(tree->SkillPayButton));
    tree->PaySkill();
    EXPECT_EQ(shop->pages, std::vector<int>{2}) << "short of gold: the gold page";
    EXPECT_EQ(Captain(0).GetSkillLevel(1), 0);

    // Exactly enough for both upgrades: the first must leave lvl2 and the second 0, so a wrong
    // price at either step shows in the balance.
    store->player.Gold = lvl1 + lvl2;
    node->Click();
    tree->SkillPayButton->Click();
    EXPECT_EQ(Captain(0).GetSkillLevel(1), 1);
    EXPECT_EQ(store->player.Gold, lvl2);
    // The price has to move on without another click on the node, because the next press of the
    // button pays whatever is held here.
    EXPECT_EQ(tree->_skillCost, lvl2) << "the next price is the level-2 one";
    tree->SkillPayButton->Click();
    EXPECT_EQ(Captain(0).GetSkillLevel(1), 2);
    EXPECT_EQ(store->player.Gold, 0);

    // At the top level: the bonus texts, no upgrade button, no arrow.
    node->Click();
    EXPECT_FALSE(Shown(tree->SkillPayButton));
    EXPECT_TRUE(tree->m_UpgradeContainer->activeSelf());
    EXPECT_FALSE(node->m_ArrowUpgradeMarker->activeSelf());
    // With plenty of gold, the refusal below can only come from the level limit, not from the
    // balance.
    store->player.Gold = 100000;
    tree->PaySkill();
    EXPECT_EQ(Captain(0).GetSkillLevel(1), 2) << "there is no level 3";
    EXPECT_EQ(store->player.Gold, 100000);
}

TEST_F(SkillTreeTest, TheThousandExperienceLearnUnlocksTheCaptainOffer) {
    rivertow::DM_Offer* offer = CaptainOffer();
    ASSERT_NE(offer, nullptr);
    // The neighbours on both sides show that the offer depends on a price of exactly 1000, not on
    // reaching 1000.
    for (int price : {999, 1000, 1001}) {
        SCOPED_TRACE(price);
        offer->IsActive = false;
        Captain(0).CurrentSkills = {{0, 2}};
        // The window is opened on the first pass only. Later passes find it still open, and Init()
        // makes it take up the skills just set back to the base.
        if (!tree->gameObject()->activeInHierarchy()) {
            OpenTree();
        } else {
            tree->Init();
        }
        if (HasFatalFailure()) return;
        // A reference into the tree's own table, so the price written below is the one the click
        // and the learning use. It must be set before the node is clicked.
        auto& prices = tree->SkillsPrice[1].Prices;
        ASSERT_FALSE(prices.empty());
        prices[0].Price = price;
        store->player.Expirience = 5000;
        rivertow::SkillTree_item* node = Learnable(1);
        ASSERT_NE(node, nullptr);
        node->Click();
        tree->ExploreSkill();
        EXPECT_EQ(Captain(0).GetLevel(), 2);
        EXPECT_EQ(offer->IsActive, price == 1000);
    }
}

TEST_F(SkillTreeTest, ResetRefundsEveryTierPriceAndWaitsADay) {
    sdk->rewardReady = true;
    Captain(0).CurrentSkills = {{0, 2}, {1, 1}, {2, 0}};
    OpenTree();
    if (HasFatalFailure()) return;
    // The refund sums below use the literal tiers 1 and 2, so they hold only if skills 1 and 2
    // really sit there.
    const int t1 = Tier(Node(1)), t2 = Tier(Node(2));
    ASSERT_EQ(t1, 1);
    ASSERT_EQ(t2, 2);
    // Base: its tier's three entries (zero in the shipped data); A at level 1: learn + level 1;
    // B at level 0: its learn price only.
    const int exp = Price(0, 0) + Price(1, 0) + Price(2, 0);
    const int gold = Price(0, 1) + Price(0, 2) + Price(1, 1);
    EXPECT_EQ(Price(0, 0) + Price(0, 1) + Price(0, 2), 0) << "the base skill was never bought";
    // Starting balances other than zero show that the refund is added to what the player has and
    // does not replace it.
    store->player.Expirience = 10;
    store->player.Gold = 20;

    Node(0)->Click();
    ASSERT_TRUE(tree->ResetButton->interactable());
    // Shown and closed with no reward in between, as when the player skips the video. The second
    // press below still works, so a skipped video starts no cool-down either.
    sdk->rewardShowEvents = {engine::ChannelAd::OnShow, engine::ChannelAd::OnClose};
    tree->ResetButton->Click();
    Seconds(1.0f);
    EXPECT_EQ(Captain(0).GetLevel(), 3) << "a skipped video resets nothing";

    sdk->rewardShowEvents = {engine::ChannelAd::OnShow, engine::ChannelAd::OnReward,
                             engine::ChannelAd::OnClose};
    tree->ResetButton->Click();
    Seconds(1.0f);
    ASSERT_EQ(Captain(0).CurrentSkills, (std::vector<CapitanSkill>{{0, 2}}));
    EXPECT_EQ(store->player.Expirience, 10 + exp);
    EXPECT_EQ(store->player.Gold, 20 + gold);
    const auto until = Captain(0).ResetSkillsTimer - rivertow::DateTime::Now();
    // The tolerance of 0.01 hours is 36 seconds, enough for the time that passes while the video
    // runs.
    EXPECT_NEAR(until.TotalHours(), 24.0, 0.01);
    EXPECT_TRUE(tree->TimerText->gameObject()->activeSelf());

    // The cool-down holds across a restart of the store, and a second reset waits for it.
    rigs::SceneRig::DestroyStore(store);
    store = rigs::SceneRig::MakeStore({}, "gamedata/gamedata.json", "DataManager");
    // Now() plus the remaining time gives back the stored end. The exact match needs Now() to
    // return the same value here as when the remaining time was taken.
    EXPECT_EQ(Captain(0).ResetSkillsTimer.ToBinary(), (rivertow::DateTime::Now() + until).ToBinary());
}

TEST_F(SkillTreeTest, TheCoolDownEndsOnTheClock) {
    sdk->rewardReady = true;
    Captain(0).CurrentSkills = {{0, 2}, {1, 0}};
    OpenTree();
    if (HasFatalFailure()) return;
    Node(0)->Click();
    sdk->rewardShowEvents = {engine::ChannelAd::OnShow, engine::ChannelAd::OnReward,
                             engine::ChannelAd::OnClose};
    tree->ResetButton->Click();
    Seconds(1.0f);
    ASSERT_EQ(Captain(0).GetLevel(), 1);

    // Learn again, then try to reset inside the cool-down.
    store->player.Expirience = 100000;
    Learnable(1)->Click();
    tree->ExploreSkill();
    ASSERT_EQ(Captain(0).GetLevel(), 2);
    Node(0)->Click();
    EXPECT_FALSE(tree->ResetButton->interactable());
    // The reward events set above are still in force, so a video started by this call would reset
    // the skills. The level staying at 2 shows that the call was refused.
    tree->ResetSkills();
    Seconds(1.0f);
    EXPECT_EQ(Captain(0).GetLevel(), 2) << "one reset per cool-down";

    // 23.5 hours are still inside the 24-hour wait; the further 0.6 make 24.1 and pass its end.
    // The steps after each jump let the window notice the new time.
    AdvanceClock(23.5 * 3600);
    Step(2);
    EXPECT_TRUE(tree->TimerText->gameObject()->activeSelf());
    AdvanceClock(0.6 * 3600);
    Step(2);
    EXPECT_FALSE(tree->TimerText->gameObject()->activeSelf());
    // An expired timer is cleared to zero, and the reset button comes back without another click
    // on the node.
    EXPECT_EQ(Captain(0).ResetSkillsTimer.ToBinary(), 0);
    EXPECT_TRUE(tree->ResetButton->interactable());
}

TEST_F(SkillTreeTest, ACaptainWithMoreSkillsThanTiersShowsTheLastTier) {
    // Eight skills, more than the tree has tiers, so the current tier can't simply be taken from
    // their number.
    Captain(0).CurrentSkills = {{0, 2}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {17, 0}, {18, 0}, {19, 0}};
    // Cleared before opening, so the warning found below must come from this opening of the tree.
    engine::Log::ClearCaptured();
    OpenTree();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(engine::Log::CapturedContains("the last tier is shown", engine::LogLevel::Warning));
    EXPECT_TRUE(Node(17)->IsPayed());
    EXPECT_EQ(tree->currentSkillItem.get(), Node(0));
}

}  // namespace
}  // namespace progtest
