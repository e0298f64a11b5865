// Video packs: videos towards a pack, its claim paying every reward, a disposable pack handing
// its slot to the next, a repeatable one starting again, and rewards naming no box.
#include "progression/AdsSales.h"

#include <gtest/gtest.h>

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/ShopRig.h"

namespace {

using namespace rivertow;

class AdsSalesTest : public rigs::RigTest<rigs::ShopRig> {
  protected:
    void SetUp() override {
        rigs::EngineSetup s;
        s.clearPrefs = true;
        Prepare(s);
        // Packs 0 and 2 start in view, with 1 and 3 waiting behind them. Pack 0 is the disposable
        // one and needs 3 videos; pack 2 needs one. The third number of a box reward is its
        // position, so pack 0 pays into Boxes[2], while position 8 in pack 2 names no box.
        MakeShop({}, [](DataManager& d) {
            d.AdsPacks = {{0,
                           "first",
                           {{BankType::Gold, 10, 0}, {BankType::Box, 1, 2}, {BankType::Fuel, 30, 0}},
                           true,
                           3},
                          {1, "second", {{BankType::Silver, 100, 0}}, false, 2},
                          {2, "third", {{BankType::Box, 1, 8}, {BankType::Energy, 5, 0}}, false, 1},
                          {3, "fourth", {{BankType::Gold, 1, 0}}, false, 1}};
        });
        auto* go = engine::GameObject::Create("Packs");
        // The object stays inactive while the items are made and wired, so AdsSales starts only
        // once its list is complete.
        go->SetActive(false);
        sales = go->AddComponent<AdsSales>();
        for (int i = 0; i < 4; ++i) {
            auto* item = engine::GameObject::Create("Pack" + std::to_string(i), go->transform())
                             ->AddComponent<AdsSaleUIItem>();
            item->m_ID = i;
            item->m_ProgressText =
                engine::GameObject::Create("Count", item->transform())->AddComponent<engine::Text>();
            item->m_Progress =
                engine::GameObject::Create("Slider", item->transform())->AddComponent<engine::Slider>();
            item->m_ProgressObject = engine::GameObject::Create("Progress", item->transform());
            item->m_ClaimBtnObject = engine::GameObject::Create("Claim", item->transform());
            sales->m_Items.push_back(item);
        }
        go->SetActive(true);
        Step();
    }
    void TearDown() override {
        StopEngine();
        TearDownShop();
    }
    AdsSaleUIItem* Item(int i) { return sales->m_Items[static_cast<std::size_t>(i)].get(); }
    bool Shown(int i) { return Item(i)->gameObject()->activeSelf(); }
    // QuestWindowCallback starts a video while the pack is short of its count and claims the pack
    // once the count is full. Use this helper only for the video half; the tests call the callback
    // directly to claim.
    void Video(AdsSaleUIItem* item) {
        Seconds(2.1f);
        item->QuestWindowCallback();
        WatchVideo();
    }
    AdsSales* sales = nullptr;
};

TEST_F(AdsSalesTest, ADisposablePackIsClaimedOnceAndHandsOverItsSlot) {
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(3));
    for (int i = 0; i < 3; ++i) Video(Item(0));
    EXPECT_EQ(Item(0)->m_ProgressText->text(), "3/3");
    EXPECT_TRUE(Item(0)->m_ClaimBtnObject->activeSelf());
    Item(0)->QuestWindowCallback();  // the claim
    EXPECT_EQ(store->player.Gold, 10);
    EXPECT_FLOAT_EQ(store->player.Fuel, 30);
    EXPECT_EQ(store->Boxes[2].CountBox, 1);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    Video(Item(0));
    // Zero shows two things: the claim cleared the three videos already counted, and the extra one
    // was not added.
    EXPECT_EQ(store->AdsPacks[0].ShowedCount, 0) << "a claimed disposable pack takes no more videos";
}

TEST_F(AdsSalesTest, ARepeatablePackStartsAgainAndABadBoxIsSkipped) {
    Video(Item(2));
    Item(2)->QuestWindowCallback();
    // The bad box comes before the energy in the reward list, so 5 energy proves that the claim
    // carries on past a reward it cannot pay.
    EXPECT_EQ(store->player.Energy, 5);
    EXPECT_TRUE(engine::Log::CapturedContains("box position 8", engine::LogLevel::Error));
    EXPECT_EQ(Item(2)->m_ProgressText->text(), "0/1");
    EXPECT_TRUE(Shown(2)) << "a repeatable pack stays until the packs are laid out again";
    // The disposable pack gave up its slot during the claim itself; a repeatable one gives way
    // only at this call.
    sales->RefreshPacks();
    EXPECT_FALSE(Shown(2));
    EXPECT_TRUE(Shown(3));
}

}  // namespace
