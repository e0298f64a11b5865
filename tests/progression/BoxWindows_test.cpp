// The loot-box window of the menu (data/prefabs/ui/RewardWindows.json in the menu's window
// tree), driven through its buttons: the draw on the seeded random source, the merged totals
// in rows of three and what reaches the banks, the opening panel's delay and its video.
#include "progression/BoxWindows.h"

#include <gtest/gtest.h>

#include <map>

#include "core/Scene_manager.h"
#include "platform/Random.h"
#include "platform/channel/ScriptedChannelSDK.h"
#include "progression/BoxOpenWindow.h"
#include "progression/StoreBase.h"
#include "services/AppLovinBase.h"
#include "services/RondelSDKManager.h"
#include "support/RewardsMenuRig.h"
#include "ui/BoxAnimation.h"

namespace progressiontest {
namespace {

using namespace rivertow;
using Kind = DM_box::Drop::type;

// Both ends of the count range are the same amount, so a test can state the exact payout whatever
// the random source returns.
DM_box::Drop Fixed(Kind k, float amount, float weight = 1) {
    DM_box::Drop d;
    d.DropType = k;
    d.Count = {amount, amount};
    d.DropRarity = weight;
    return d;
}

// CountDrop is how many drops one box draws from its table, while owned is how many such boxes the
// player holds. Box(0, 2, ..., 3) therefore stands for three boxes of two drops each.
DM_box Box(int id, int countDrop, std::vector<DM_box::Drop> drops, int owned,
           const std::string& picture = "boxes/wooden_crate_open") {
    DM_box b;
    b.ID = id;
    b.CountDrop = countDrop;
    b.Drops = std::move(drops);
    b.CountBox = owned;
    b.PrefabAnim = picture;
    return b;
}

const char* const kWin = "MenuWindows/RewardWindows/BoxWindow";
const char* const kPanel = "MenuWindows/RewardWindows/BoxWindow/OpenPanel";

// Each test calls Start once for a loaded menu with the loot-box window open. The helpers then
// read the window and the store directly, so a test can compare what is shown with what was paid.
class BoxWindowsTest : public uitest::RewardsMenuFixture {
  protected:
    void Start(std::vector<DM_box> boxes) {
        LoadRewardsMenu(
            [&](DataManager& d) {
                d.Boxes = boxes;
                d.Tutorial.Branches.resize(11);
                d.Tutorial.Branches[0].isComplited = true;
            },
            0.5f);
        if (HasFatalFailure()) return;
        // Seeded after the menu has loaded, so random numbers used up by loading cannot shift the
        // draws. The test that compares two runs depends on this order.
        engine::Random::InitState(2024);
        ClickPath("MenuWindows/General/RewardButtons/BoxesButton");
        Seconds(0.4f);
        win = engine::GameObject::Find(kWin)->GetComponent<BoxWindows>();
        ASSERT_TRUE(win->gameObject()->activeInHierarchy());
    }
    // A missing button records a failure but does not stop the test, and the result is then null.
    // A path under the panel resolves only while the panel is active.
    engine::Button* ButtonAt(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
    // Gives a marker text instead of dereferencing null, so a missing object or Text shows up as a
    // readable mismatch.
    static std::string TextOf(engine::GameObject* go) {
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    static std::string TextOf(const std::string& path) { return TextOf(engine::GameObject::Find(path)); }
    // (Find only finds active objects.)
    bool PanelShown() { return engine::GameObject::Find(kPanel) != nullptr; }
    // The rows as shown: kind → amount, and the number of rewards in each row container.
    std::map<Kind, int> Shown() {
        std::map<Kind, int> out;
        // Amounts of the same kind are added up, so this map alone cannot tell one merged row from
        // two separate ones. The row checks in the tests cover that.
        for (auto& r : win->rewardList_Items) out[r->DropType] += r->GetRewardCount();
        return out;
    }
    // Inactive containers are skipped, so unused rows do not appear as zeros: three kinds give {3}
    // and five give {3, 2}.
    std::vector<int> RowSizes() {
        std::vector<int> out;
        for (auto& r : win->m_RowObjects)
            if (r->activeSelf()) out.push_back(r->transform()->childCount());
        return out;
    }
    std::vector<int> PictureCounts() {
        std::vector<int> out;
        for (auto* a : win->SpawnPoint->GetComponentsInChildren<BoxAnimation>(true)) {
            // Leaves out a picture whose parent lookup ends at a different BoxWindows, so that
            // only this window's openings are counted.
            if (a->gameObject()->GetComponentInParent<BoxWindows>() != win) continue;
            // The label has one character before the number, which substr(1) drops. std::stoi
            // throws if what follows is not a number.
            out.push_back(std::stoi(a->m_OpenBoxCount->text().substr(1)));
        }
        return out;
    }
    // A copy of the balances at one moment. Tests compare two copies, so the amounts the store
    // starts with do not matter.
    struct Banks {
        int silver, gold, energy, exp;
        float fuel;
    };
    Banks Now() const {
        const auto& p = store->player;
        return {p.Silver, p.Gold, p.Energy, p.Expirience, p.Fuel};
    }

    // Null until Start has found the window, and found anew by each Start because the scene is
    // loaded again.
    BoxWindows* win = nullptr;
};

TEST_F(BoxWindowsTest, OpenAllMergesEveryKindIntoOneTotalAndPaysWhatItShows) {
    // Every drop of each table is drawn (CountDrop = table size), so the totals are known
    // whatever order the draw takes; the flag drop is drawn but neither shown nor paid.
    Start({Box(0, 2, {Fixed(Kind::Silver, 50), Fixed(Kind::Fuel, 10)}, 3),
           Box(1, 1, {Fixed(Kind::Gold, 1)}, 0),
           Box(2, 3, {Fixed(Kind::Gold, 4), Fixed(Kind::Silver, 20), Fixed(Kind::Flag, 1)}, 1,
               "boxes/captains_chest_open")});
    EXPECT_TRUE(ButtonAt(std::string(kWin) + "/OpenAllButton")->interactable());
    EXPECT_EQ(win->CurrentBox, 2) << "the last kind owned is selected";
    const Banks before = Now();

    ClickPath(std::string(kWin) + "/OpenAllButton");
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(store->Boxes[0].CountBox, 0);
    EXPECT_EQ(store->Boxes[2].CountBox, 0);
    // Silver is 3 x 50 from the first kind plus 20 from the third, fuel is 3 x 10 and gold is 4.
    // The second kind is not owned, so its 1 gold must not appear.
    const std::map<Kind, int> want{{Kind::Silver, 170}, {Kind::Fuel, 30}, {Kind::Gold, 4}};
    EXPECT_EQ(Shown(), want);
    EXPECT_EQ(RowSizes(), std::vector<int>{3});
    // One picture per kind opened, in list order, labelled with how many were opened. The kind
    // with none owned gets no picture.
    EXPECT_EQ(PictureCounts(), (std::vector<int>{3, 1}));
    // Two pictures at 450 each.
    EXPECT_FLOAT_EQ(win->SpawnPoint->sizeDelta().x, 900);
    // Read while the panel is still open: the rewards are banked by the opening itself, not by the
    // Continue button.
    const Banks after = Now();
    EXPECT_EQ(after.silver - before.silver, 170);
    EXPECT_EQ(after.gold - before.gold, 4);
    EXPECT_FLOAT_EQ(after.fuel - before.fuel, 30);
    for (const auto& s : store->FlagSlots) EXPECT_EQ(s.Count, 0);
    // The window refreshed behind the panel: nothing left to open.
    EXPECT_FALSE(ButtonAt(std::string(kWin) + "/OpenOneButton")->interactable());
    EXPECT_FALSE(ButtonAt(std::string(kWin) + "/OpenAllButton")->interactable());
}

TEST_F(BoxWindowsTest, ARandomStackPaysExactlyItsShownTotalsAndOpensTheSameForTheSameSeed) {
    auto table = [] {
        std::vector<DM_box::Drop> d;
        const Kind kinds[] = {Kind::Silver, Kind::Gold, Kind::Energy, Kind::Fuel, Kind::Experience};
        for (int i = 0; i < 5; ++i) {
            DM_box::Drop x;
            x.DropType = kinds[i];
            // The ranges grow with the index, from 1-10 for silver up to 5-50 for experience, and
            // the weights below run from 1 to 5.
            x.Count = {static_cast<float>(i + 1), static_cast<float>(10 * (i + 1))};
            x.DropRarity = static_cast<float>(i + 1);
            d.push_back(x);
        }
        return d;
    };
    std::map<Kind, int> first;
    for (int run = 0; run < 2; ++run) {
        // The second run rebuilds the whole fixture, so it starts from a fresh store and scene and
        // not from the balances the first run left.
        if (run) {
            TearDown();
            SetUp();
        }
        // A hundred boxes make 40 x 2 + 25 x 3 + 35 x 1 = 190 draws, enough for each of the five
        // kinds to turn up.
        Start({Box(0, 2, table(), 40), Box(1, 3, table(), 25), Box(2, 1, table(), 35)});
        const Banks before = Now();
        ClickPath(std::string(kWin) + "/OpenAllButton");
        std::map<Kind, int> shown = Shown();
        const Banks after = Now();
        EXPECT_EQ(after.silver - before.silver, shown[Kind::Silver]);
        EXPECT_EQ(after.gold - before.gold, shown[Kind::Gold]);
        EXPECT_EQ(after.energy - before.energy, shown[Kind::Energy]);
        EXPECT_EQ(after.exp - before.exp, shown[Kind::Experience]);
        EXPECT_FLOAT_EQ(after.fuel - before.fuel, static_cast<float>(shown[Kind::Fuel]));
        EXPECT_EQ(shown.size(), 5u);
        EXPECT_EQ(RowSizes(), (std::vector<int>{3, 2})) << "five kinds fill a row of three and one of two";
        EXPECT_EQ(win->rewardList_Items.size(), 5u) << "one row per kind";
        if (run == 0)
            first = shown;
        else
            EXPECT_EQ(shown, first) << "the same seed draws the same boxes";
    }
}

TEST_F(BoxWindowsTest, OpenOneOpensOnlyTheSelectedKind) {
    // The last kind has none owned, so the selection has to fall back to the middle one. Clicking
    // the first row then moves it away from that default.
    Start({Box(0, 1, {Fixed(Kind::Silver, 7)}, 2), Box(1, 1, {Fixed(Kind::Gold, 3)}, 1),
           Box(2, 1, {Fixed(Kind::Energy, 5)}, 0)});
    EXPECT_EQ(win->CurrentBox, 1);
    ClickPath(std::string(kWin) + "/List/Box0");
    EXPECT_EQ(win->CurrentBox, 0);
    const Banks before = Now();
    ClickPath(std::string(kWin) + "/OpenOneButton");
    EXPECT_EQ(store->Boxes[0].CountBox, 1);
    // The kind selected before the click keeps its box, so the opening follows the current
    // selection.
    EXPECT_EQ(store->Boxes[1].CountBox, 1);
    EXPECT_EQ(Now().silver - before.silver, 7);
    EXPECT_EQ(Now().gold, before.gold);
    EXPECT_EQ(PictureCounts(), std::vector<int>{1});
    EXPECT_EQ(TextOf(std::string(kWin) + "/List/Box0/Count"), "1");
}

TEST_F(BoxWindowsTest, ThePanelWaitsTwoSecondsAndItsVideoDoublesOnce) {
    Start({Box(0, 1, {Fixed(Kind::Silver, 150)}, 1), Box(1, 1, {Fixed(Kind::Gold, 1)}, 0),
           Box(2, 1, {Fixed(Kind::Gold, 1)}, 0)});
    ClickPath(std::string(kWin) + "/OpenAllButton");
    // Taken after the opening, so it already holds the first 150. The video is expected to add
    // only the second 150.
    const int afterOpen = store->player.Silver;
    engine::Button* cont = ButtonAt(std::string(kPanel) + "/ContinueButton");
    ASSERT_TRUE(PanelShown());
    ASSERT_NE(cont, nullptr);
    EXPECT_FALSE(cont->interactable());
    // The two waits, 1.9 s and then 2.1 s in total, bracket the two-second delay from both sides.
    Seconds(1.9f);
    EXPECT_FALSE(cont->interactable());
    Seconds(0.2f);
    EXPECT_TRUE(cont->interactable());

    // Two taps on the video: one video is asked for and its reward doubles once.
    ClickPath(std::string(kPanel) + "/AdsButton");
    ClickPath(std::string(kPanel) + "/AdsButton");
    Step(10);
    EXPECT_EQ(sdk->Count("ShowRewardVideo"), 1);
    EXPECT_EQ(store->player.Silver, afterOpen + 150);
    // Find sees active objects only, so null here means the button is hidden or gone.
    EXPECT_EQ(engine::GameObject::Find(std::string(kPanel) + "/AdsButton"), nullptr)
        << "the video is offered once";
    // The bank is checked before this wait and the rows after it, which gives the displayed amount
    // time to reach 300.
    Seconds(0.6f);
    ASSERT_EQ(Shown().count(Kind::Silver), 1u);
    EXPECT_EQ(Shown().at(Kind::Silver), 300);
    EXPECT_EQ(TextOf(win->rewardList_Items[0]->CountText->gameObject()), "300");
    // A late second reward of the same opening pays nothing.
    win->RewardMultiplier(2);
    EXPECT_EQ(store->player.Silver, afterOpen + 150);

    ClickPath(std::string(kPanel) + "/ContinueButton");
    EXPECT_FALSE(PanelShown());
}

TEST_F(BoxWindowsTest, AFailedVideoLeavesTheRewardsAsTheyWere) {
    Start({Box(0, 1, {Fixed(Kind::Gold, 9)}, 1), Box(1, 1, {Fixed(Kind::Gold, 1)}, 0),
           Box(2, 1, {Fixed(Kind::Gold, 1)}, 0)});
    ClickPath(std::string(kWin) + "/OpenAllButton");
    // The 9 gold of the opening is already in this balance, so an unchanged value means the video
    // added nothing.
    const int gold = store->player.Gold;
    // The scripted video is shown and closed without a reward event in between. The script has to
    // be set before the button is clicked.
    sdk->rewardShowEvents = {engine::ChannelAd::OnShow, engine::ChannelAd::OnClose};
    ClickPath(std::string(kPanel) + "/AdsButton");
    Step(10);
    EXPECT_EQ(store->player.Gold, gold);
    ASSERT_EQ(Shown().count(Kind::Gold), 1u);
    EXPECT_EQ(Shown().at(Kind::Gold), 9);
}

TEST_F(BoxWindowsTest, FiveOpenedKindsShrinkThePicturesAndKindsWithoutARowStayShut) {
    std::vector<DM_box> boxes;
    // Six kinds with one box each, all paying 1 silver, so the silver total equals the number of
    // boxes opened.
    for (int i = 0; i < 6; ++i) boxes.push_back(Box(i, 1, {Fixed(Kind::Silver, 1)}, 1));
    Start(boxes);
    // Two more rows beside the window's three: five listed kinds, a sixth without a row.
    for (int i = 0; i < 2; ++i) {
        // The copy goes under the same parent as the existing rows, and its item is appended to
        // the window's list, where position decides which kind a row stands for.
        engine::GameObject* row =
            engine::Instantiate(win->Boxes[0]->gameObject(), win->Boxes[0]->transform()->parent());
        win->Boxes.emplace_back(row->GetComponent<ListBox_item>());
    }
    // Start opened the window while it had three rows, so it is opened again to take in the two
    // added ones.
    win->Open();
    ClickPath(std::string(kWin) + "/OpenAllButton");
    EXPECT_EQ(PictureCounts(), (std::vector<int>{1, 1, 1, 1, 1}));
    // Five pictures at 450 each make 2250, and the container is scaled down to 0.7 as well.
    EXPECT_FLOAT_EQ(win->SpawnPoint->sizeDelta().x, 2250);
    EXPECT_NEAR(win->SpawnPoint->transform()->localScale().x, 0.7f, 1e-5f);
    // Five and not six: the kind without a row is neither paid nor used up, as its remaining box
    // below confirms.
    EXPECT_EQ(Shown().at(Kind::Silver), 5);
    EXPECT_EQ(store->Boxes[5].CountBox, 1);
}

}  // namespace
}  // namespace progressiontest
