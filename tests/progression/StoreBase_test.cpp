// The product service: the payout table, one payment per watched video, the order of payout
// and record (a process killed in between keeps the payout), malformed catalogue entries and
// payouts that name nothing, and the product button's one-time purchases.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "progression/StoreButton.h"
#include "support/ShopRig.h"

namespace {

using namespace rivertow;

// Follows a purchase from a catalogue entry through a rewarded video to the player's balances and
// the save. Product() builds entries for MakeShop(), PurchaisProduct() places the request,
// WatchVideo() lets the ad events arrive, and Reopen() rebuilds the data store from the
// preferences to show what was really saved. The shop keeps its own reference to the data store in
// _dataManager, so a test that goes on using the shop after Reopen() must point it at the new
// store. The button tests take the same path through StoreButton, which adds the one-time rule.
StoreProduct Product(std::string id, std::vector<StorePayout> payouts) {
    return {std::move(id), "Watch a video", std::move(payouts)};
}

class StoreBaseTest : public rigs::RigTest<rigs::ShopRig> {
  protected:
    void SetUp() override {
        // The save lives in the preferences, so they are cleared to keep one test's purchases out
        // of the next.
        rigs::EngineSetup s;
        s.clearPrefs = true;
        Prepare(s);
    }
    void TearDown() override {
        StopEngine();
        TearDownShop();
    }
    // The store as a restarted process finds it: what the preferences hold.
    DataManager* Reopen() {
        // The old store is gone after this, so pointers taken earlier must not be used; callers
        // continue with the new one.
        DestroyStore(store);
        Step();
        return MakeStore([](DataManager& d) { FillShopWorld(d); });
    }
    // The request alone pays nothing; a payout comes while the video runs. The ad events for it
    // must therefore be set before this call.
    void Buy(const std::string& id, std::function<void()> done = nullptr) {
        shop->PurchaisProduct(id, std::move(done), nullptr);
        WatchVideo();
    }
};

TEST_F(StoreBaseTest, EachPayoutKindCreditsThePlayerAndIsSaved) {
    // The check takes the store as an argument so that the same one runs before the video, after
    // it, and on the reopened store.
    struct Case {
        StorePayout payout;
        std::function<bool(const DataManager&)> paid;
    };
    // Quantity changes meaning with the kind. Gold of 100.9 is cut to 100, not rounded to 101. For
    // a box it is the index and the text is the count, so {2, "3"} puts three into Boxes[2]. For a
    // ship it is the id: 7 is found at ships[1]. Each case has a field of its own, so exact values
    // hold although the save carries over from case to case.
    const std::vector<Case> cases = {
        {{"Gold", 100.9, ""}, [](const DataManager& d) { return d.player.Gold == 100; }},
        {{"Silver", 250, ""}, [](const DataManager& d) { return d.player.Silver == 250; }},
        {{"Fuel", 40, ""}, [](const DataManager& d) { return d.player.Fuel == 40.0f; }},
        {{"Enegry", 12, ""}, [](const DataManager& d) { return d.player.Energy == 12; }},
        {{"Experience", 300, ""}, [](const DataManager& d) { return d.player.Expirience == 300; }},
        {{"Box", 2, "3"}, [](const DataManager& d) { return d.Boxes[2].CountBox == 3; }},
        {{"no_ads", 0, ""}, [](const DataManager& d) { return d.player.NoAds; }},
        {{"auto_load", 0, ""}, [](const DataManager& d) { return d.player.AutoLoad; }},
        {{"free_barges", 0, ""}, [](const DataManager& d) { return d.player.FreeBarges; }},
        {{"free_ship", 7, ""}, [](const DataManager& d) { return d.ships[1].isOpen && d.ships[1].id == 7; }},
    };
    std::vector<StoreProduct> catalogue;
    for (std::size_t i = 0; i < cases.size(); ++i)
        catalogue.push_back(Product("p" + std::to_string(i), {cases[i].payout}));
    MakeShop(catalogue);
    ASSERT_TRUE(StoreBase::isInit);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].payout.subtype);
        EXPECT_FALSE(cases[i].paid(*store)) << "paid before the video";
        Buy("p" + std::to_string(i));
        EXPECT_TRUE(cases[i].paid(*store));
        EXPECT_TRUE(store->player.isBuy);
        EXPECT_TRUE(cases[i].paid(*Reopen())) << "not in the save";
        // The shop would otherwise still refer to the destroyed store when the next case is
        // bought.
        shop->_dataManager = store;
    }
}

TEST_F(StoreBaseTest, OneWatchedVideoPaysOnceAndOnlyTheLatestRequest) {
    MakeShop({Product("a", {{"Gold", 10, ""}}), Product("b", {{"Silver", 5, ""}})});
    shop->PurchaisProduct("a", nullptr, nullptr);
    // The second request replaces the first before any video is seen, so the one video pays 5
    // silver and no gold.
    shop->PurchaisProduct("b", nullptr, nullptr);
    WatchVideo();
    EXPECT_EQ(store->player.Gold, 0);
    EXPECT_EQ(store->player.Silver, 5);
    // A repeated reward report without a new request pays nothing.
    sdk->QueueAd(engine::ChannelAd::RewardVideo, engine::ChannelAd::OnReward);
    WatchVideo();
    EXPECT_EQ(store->player.Silver, 5);
    // A video closed early pays nothing.
    sdk->rewardShowEvents = {engine::ChannelAd::OnShow, engine::ChannelAd::OnClose};
    Buy("a");
    EXPECT_EQ(store->player.Gold, 0);
}

TEST_F(StoreBaseTest, APurchaseIsRecordedOnlyAfterItsPayoutIsSaved) {
    MakeShop({Product("gold_pile", {{"Gold", 40, ""}})});
    // The data store is not known to the store yet: the grant waits, and so does the record.
    shop->_dataManager.reset();
    std::string savedAtCompletion;
    bool completed = false;
    Buy("gold_pile", [&] {
        completed = true;
        // Copies the save at the very moment completion runs; a payout saved any later would be
        // missing from the copy.
        savedAtCompletion = engine::PlayerPrefs::GetString("save");
    });
    EXPECT_FALSE(completed);
    EXPECT_EQ(store->player.Gold, 0);
    shop->_dataManager = store;
    // Time for the waiting grant to find the store that has just been given back.
    Seconds(0.6f);
    ASSERT_TRUE(completed);
    // The process dies as the completion starts: the save it finds holds the payout.
    engine::PlayerPrefs::SetString("save", savedAtCompletion);
    DataManager* after = Reopen();
    EXPECT_EQ(after->player.Gold, 40);
}

TEST_F(StoreBaseTest, PayoutsNamingNothingAreSkippedAndTheRestPaid) {
    // The valid silver stands last, so it is paid only if none of the entries before it ends the
    // payout.
    MakeShop({Product("broken", {{"Box", 9, "1"},
                                 {"Box", -1, "1"},
                                 {"Box", 0, "two"},
                                 {"free_ship", 99, ""},
                                 {"Energy", 50, ""},  // not a payout kind: pays nothing
                                 {"Gold", 1e300, ""},
                                 {"Silver", 30, ""}})});
    Buy("broken");
    EXPECT_EQ(store->player.Silver, 30);
    // 1e300 does not fit an int. The amount is held at the largest int, as a plain conversion
    // would be undefined.
    EXPECT_EQ(store->player.Gold, std::numeric_limits<int>::max());
    EXPECT_EQ(store->player.Energy, 0);
    for (const auto& b : store->Boxes) EXPECT_EQ(b.CountBox, 0);
    int errors = 0;
    for (const auto& line : engine::Log::Captured())
        if (line.level == engine::LogLevel::Error && line.text.find("product broken") != std::string::npos)
            ++errors;
    // Five of the seven entries pay nothing but only four errors are expected, so not every such
    // entry is reported as an error.
    EXPECT_EQ(errors, 4);
    // An unknown product grants nothing.
    Buy("missing");
    EXPECT_EQ(store->player.Silver, 30);
}

TEST(StoreCatalogue, EntriesWithoutAnIdOrRepeatingOneAreSkipped) {
    // Two of the five entries survive: the first "a", and "b", which needs neither price nor
    // payouts. The one without an id, the repeated "a" and the bare number are dropped.
    const engine::Json j = engine::Json::parse(R"({"products": [
        {"id": "a", "price": "1", "payouts": [{"subtype": "Gold", "quantity": 5}]},
        {"price": "no id"},
        {"id": "a", "price": "again"},
        7,
        {"id": "b"}]})");
    std::vector<StoreProduct> out;
    ASSERT_TRUE(StoreBase::ReadCatalogue(j, "test", out));
    ASSERT_EQ(out.size(), 2u);
    // "1" and not "again": the first entry with an id wins over later ones.
    EXPECT_EQ(out[0].price, "1");
    EXPECT_EQ(out[1].id, "b");
    // A bad entry is only skipped, but a root that is not an object with products fails the whole
    // read.
    EXPECT_FALSE(StoreBase::ReadCatalogue(engine::Json::parse("[1]"), "test", out));
}

class StoreButtonTest : public StoreBaseTest {
  protected:
    StoreButton* MakeButton(const std::string& id, bool once) {
        auto* go = engine::GameObject::Create("Buy");
        // Kept inactive while the fields are filled in, so that the component starts up with its
        // product id and one-time flag already set.
        go->SetActive(false);
        go->AddComponent<engine::Button>();
        auto* b = go->AddComponent<StoreButton>();
        b->product_id = id;
        b->isOnePay = once;
        go->SetActive(true);
        return b;
    }
};

TEST_F(StoreButtonTest, AOneTimeProductIsRefusedTheSecondTime) {
    // The gold is there to count payouts: no_ads is a flag and looks the same after a second one,
    // while the gold would read 10.
    MakeShop({Product("noads", {{"no_ads", 0, ""}, {"Gold", 5, ""}})});
    StoreButton* b = MakeButton("noads", true);
    int paid = 0;
    b->OnPay.Add(engine::Delegate<>([&] { ++paid; }));
    ASSERT_TRUE(b->button->interactable());
    b->button->Click();
    WatchVideo();
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(store->player.NoAds);
    EXPECT_FALSE(b->button->interactable());
    b->button->Click();
    // Gives a wrongly accepted second click the video it would need to pay.
    WatchVideo();
    EXPECT_EQ(store->player.Gold, 5);
    EXPECT_EQ(paid, 1);
    // A new button for an owned one-time product starts disabled and never pays.
    DataManager* after = Reopen();
    shop->_dataManager = after;
    EXPECT_EQ(after->player.StorePayedItem, std::vector<std::string>{"noads"});
    StoreButton* again = MakeButton("noads", true);
    Step();
    EXPECT_TRUE(again->isPayed);
    EXPECT_FALSE(again->button->interactable());
}

TEST_F(StoreButtonTest, AConsumableIsRecordedOnceAndCanBeBoughtAgain) {
    MakeShop({Product("fuel", {{"Fuel", 100, ""}})});
    StoreButton* b = MakeButton("fuel", false);
    for (int i = 0; i < 2; ++i) {
        b->button->Click();
        WatchVideo();
        Seconds(2.1f);  // the facade's repeat guard is not involved: the store asks the driver
    }
    // Two purchases of 100 add up to 200, yet the product is listed once in AllPayedItems.
    // StorePayedItem, where the one-time product was recorded, stays empty, and the button stays
    // usable.
    EXPECT_EQ(store->player.Fuel, 200.0f);
    EXPECT_EQ(store->player.AllPayedItems, std::vector<std::string>{"fuel"});
    EXPECT_TRUE(store->player.StorePayedItem.empty());
    EXPECT_TRUE(b->button->interactable());
}

}  // namespace
