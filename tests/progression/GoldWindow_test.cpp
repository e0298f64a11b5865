// Video-paid gold and loot boxes earned with videos: the video sequence to the claim, the
// rest after it on the test clock, progress kept across a restart in the middle, sequences
// and box positions that name nothing.
#include "progression/GoldWindow.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/StoreBoxes_item.h"
#include "support/ShopRig.h"

namespace {

using namespace rivertow;

// Gold items and loot boxes are built by hand and bound to a test store, then pressed through
// their videos to the claim. The same button starts a video and, once the count is reached,
// collects the reward, so a full round is one press more than the number of videos. Progress lives
// in the store's records and its saves, which lets a test destroy the store, make another and
// expect the count to carry on.
void FillGold(DataManager& d) {
    // Both records need three videos, but the second lists a kind for just the first of them,
    // which the short-sequence test depends on.
    d.AdsGold = {{0,
                  "pouch",
                  20,
                  3,
                  8,
                  {AdsVideoType::Reward, AdsVideoType::Interstitial, AdsVideoType::Reward},
                  {},
                  0},
                 {1, "short", 50, 3, 24, {AdsVideoType::Reward}, {}, 0}};
    d.Boxes[1].neededCountReward = 10;
}

class VideoRewardsTest : public rigs::RigTest<rigs::ShopRig> {
  protected:
    void SetUp() override {
        rigs::EngineSetup s;
        // Saved progress outlives a store, so it is cleared here to keep one test's videos from
        // counting in the next.
        s.clearPrefs = true;
        Prepare(s);
    }
    void TearDown() override {
        StopEngine();
        TearDownShop();
    }
    void Start(const rigs::StoreFill& extra = {}) {
        MakeShop({}, [&](DataManager& d) {
            FillGold(d);
            if (extra) extra(d);
        });
    }
    GoldUIItem* MakeGoldItem(int id) {
        auto* go = engine::GameObject::Create("Gold" + std::to_string(id));
        auto* item = go->AddComponent<GoldUIItem>();
        // The id has to be set before Init, which binds the item to the gold record of that id.
        item->m_ID = id;
        auto child = [&](const char* n) { return engine::GameObject::Create(n, go->transform()); };
        item->m_ProgressText = child("Count")->AddComponent<engine::Text>();
        item->m_TimerText = child("Timer")->AddComponent<engine::Text>();
        item->m_Progress = child("Slider")->AddComponent<engine::Slider>();
        item->m_AdsButton = child("Button")->AddComponent<engine::Button>();
        item->m_ProgressObject = child("Progress");
        item->m_ClaimBtnObject = child("Claim");
        item->Init(store);
        return item;
    }
    // Serves for the claim and for ignored presses too, where there is no video to finish.
    void Press(GoldUIItem* item) {
        Seconds(2.1f);  // past the facade's repeat guard
        item->m_AdsButton->Click();
        WatchVideo();
    }
};

TEST_F(VideoRewardsTest, GoldAfterItsVideosThenARestThenAgainFromNothing) {
    Start();
    GoldUIItem* item = MakeGoldItem(0);
    EXPECT_EQ(item->m_ProgressText->text(), "0/3");
    for (int i = 0; i < 3; ++i) Press(item);
    EXPECT_EQ(item->m_ProgressText->text(), "3/3");
    EXPECT_TRUE(item->m_ClaimBtnObject->activeSelf());
    EXPECT_EQ(store->AdsGold[0].ShowedCount, 3) << "every video is saved as it is watched";
    Press(item);  // the claim
    EXPECT_EQ(store->player.Gold, 20);
    // The comparison is exact, so the clock must not move between the claim and this line.
    EXPECT_EQ(store->AdsGold[0].RecoverTime, DateTime::Now().Add(TimeSpan::FromHours(8)));
    EXPECT_TRUE(item->m_TimerText->gameObject()->activeSelf());
    EXPECT_FALSE(item->m_AdsButton->interactable());
    Press(item);  // resting: ignored
    EXPECT_EQ(store->player.Gold, 20);
    // One second past the eight-hour rest, 28801 s in all; the step then lets the item notice that
    // it is over.
    AdvanceClock(8 * 3600 + 1);
    Step();
    EXPECT_EQ(item->m_ProgressText->text(), "0/3");
    EXPECT_TRUE(item->m_AdsButton->interactable());
}

TEST_F(VideoRewardsTest, VideosWatchedBeforeARestartAreKept) {
    Start();
    GoldUIItem* item = MakeGoldItem(0);
    Press(item);
    Press(item);
    // The item goes before the store it was initialised with, so it is never left holding a
    // destroyed one.
    engine::Object::DestroyImmediate(item->gameObject());
    DestroyStore(store);
    Step();
    // The refill alone would show "0/3", as in the test above, so the "2/3" below can come only
    // from the save.
    MakeStore([](DataManager& d) {
        FillShopWorld(d);
        FillGold(d);
    });
    GoldUIItem* again = MakeGoldItem(0);
    EXPECT_EQ(again->m_ProgressText->text(), "2/3");
    Press(again);
    EXPECT_TRUE(again->m_ClaimBtnObject->activeSelf());
}

TEST_F(VideoRewardsTest, ASequenceShorterThanItsCountStillPays) {
    Start();
    GoldUIItem* item = MakeGoldItem(1);
    // Videos 1 and 2 have no listed kind. Each is still played and counted, and the gap is
    // reported as an error.
    for (int i = 0; i < 3; ++i) Press(item);
    EXPECT_EQ(store->AdsGold[1].ShowedCount, 3);
    EXPECT_TRUE(engine::Log::CapturedContains("lists no video kind for video 2", engine::LogLevel::Error));
    Press(item);
    EXPECT_EQ(store->player.Gold, 50);
    // No gold record has id 5, so the item must survive both Init and a press without paying.
    GoldUIItem* none = MakeGoldItem(5);
    Press(none);
    EXPECT_EQ(store->player.Gold, 50);
}

TEST_F(VideoRewardsTest, ALootBoxAfterTenVideos) {
    Start();
    auto* go = engine::GameObject::Create("Box");
    auto* box = go->AddComponent<StoreBox_item>();
    box->id = 1;
    box->button = go->AddComponent<engine::Button>();
    box->progressText = engine::GameObject::Create("Count", go->transform())->AddComponent<engine::Text>();
    box->RewardButton = engine::GameObject::Create("Claim", go->transform());
    box->Init(store);
    EXPECT_EQ(box->progressText->text(), "0/10");
    for (int i = 0; i < 10; ++i) {
        // Checked before each of the ten videos, so the claim mark may appear only after the
        // tenth.
        EXPECT_FALSE(box->RewardButton->activeSelf());
        Seconds(2.1f);
        box->button->Click();
        WatchVideo();
    }
    EXPECT_TRUE(box->RewardButton->activeSelf());
    box->button->Click();
    EXPECT_EQ(store->Boxes[1].CountBox, 1);
    EXPECT_EQ(box->progressText->text(), "0/10");
    DestroyStore(store);
    Step();
    // The fill here sets no box count, so the one box must have been read back from the save.
    EXPECT_EQ(MakeStore([](DataManager& d) { FillShopWorld(d); })->Boxes[1].CountBox, 1) << "saved";
    // A box position outside the list does nothing.
    box->id = 9;
    box->Init(store);
    box->button->Click();
    EXPECT_TRUE(engine::Log::CapturedContains("box position 9", engine::LogLevel::Error));
}

}  // namespace
