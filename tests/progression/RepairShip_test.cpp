// The repair panel of the workshop: the price of whole missing percents, the gates of its two
// buttons, the payment, the video and the barge choice's health check.
#include "support/WorkshopRig.h"

namespace progtest {
namespace {

class RepairTest : public WorkshopFixture {};

struct RepairCase {
    float heals;
    int silver;
    const char* price;
    bool payable, video;
    float healsAfter;
    int silverAfter;
};

TEST_F(RepairTest, ThePriceShownIsThePriceCharged) {
    const RepairCase cases[] = {
        {62.5f, 1850, "1850", true, true, 100, 0},  // 37 whole percents x 50
        {62.5f, 1849, "1850", false, true, 62.5f, 1849},
        {99.5f, 0, "0", true, true, 100, 0},  // a fraction of a percent is mended free
        {100, 5000, "0", false, false, 100, 5000},
        {0, 6000, "5000", true, true, 100, 1000},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "health " << c.heals << ", silver " << c.silver);
        Ship(1).currentHeals = c.heals;
        store->player.Silver = c.silver;
        repair->gameObject()->SetActive(true);
        repair->Open();
        EXPECT_EQ(repair->PriceText->text(), c.price);
        EXPECT_EQ(repair->PayButton->interactable(), c.payable);
        EXPECT_EQ(repair->AdsButton->interactable(), c.video);
        if (repair->PayButton->interactable()) repair->RepairGold();
        EXPECT_FLOAT_EQ(Ship(1).currentHeals, c.healsAfter);
        EXPECT_EQ(store->player.Silver, c.silverAfter);
        EXPECT_EQ(repair->gameObject()->activeSelf(), c.healsAfter != 100 || !c.payable)
            << "a paid repair closes the panel";
    }
}

TEST_F(RepairTest, AVideoRepairsOnItsRewardAndIgnoresTheOtherButtonMeanwhile) {
    sdk->rewardReady = true;
    Ship(1).currentHeals = 30;
    store->player.Silver = 10000;
    repair->gameObject()->SetActive(true);
    repair->Open();
    repair->RepairADS();
    EXPECT_TRUE(repair->isAdsExecute);
    repair->RepairGold();  // ignored while the video runs
    EXPECT_EQ(store->player.Silver, 10000);
    Step(5);
    EXPECT_FLOAT_EQ(Ship(1).currentHeals, 100);
    EXPECT_EQ(store->player.Silver, 10000);
    EXPECT_FALSE(repair->isAdsExecute);
    EXPECT_EQ(sdk->Count("ShowRewardVideo"), 1);
}

TEST_F(RepairTest, TheHealthCheckAnswersAtItsThreshold) {
    // The panel has never been shown, so the first question only fetches the store.
    Ship(1).currentHeals = 10;
    EXPECT_FALSE(repair->ShipHPLost(repair->OpenLessPercent));
    for (auto [heals, lost] : {std::pair{90.0f, true}, {90.5f, false}, {10.0f, true}, {100.0f, false}}) {
        Ship(1).currentHeals = heals;
        EXPECT_EQ(repair->ShipHPLost(repair->OpenLessPercent), lost) << heals;
    }
}

TEST_F(RepairTest, AMissingCurrentShipIsLoggedAndLeavesThePanelAlone) {
    store->player.CurrentShip = 99;
    repair->Open();
    EXPECT_TRUE(engine::Log::CapturedContains("does not exist", engine::LogLevel::Error));
    EXPECT_FALSE(repair->ShipHPLost(100));
}

}  // namespace
}  // namespace progtest
