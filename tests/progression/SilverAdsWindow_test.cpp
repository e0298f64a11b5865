// The shop's video panel: the free first tile, the 4-hour cycle on the test clock (never moved
// by a later tile, kept when the panel is reopened inside it, ended while the game was closed),
// the energy tile after the three paying ones, and station data with too few rewards.
#include "progression/SilverAdsWindow.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/ShopRig.h"

namespace {

using namespace rivertow;

// SetUp only prepares the engine. Each test calls Start itself, because the state of the store has
// to be filled in before the panel first shows.
class SilverAdsWindowTest : public rigs::RigTest<rigs::ShopRig> {
  protected:
    void SetUp() override {
        rigs::EngineSetup s;
        s.clearPrefs = true;
        Prepare(s);
    }
    // The engine stops first, so that no object of the panel is still running when the shop's
    // store is taken down.
    void TearDown() override {
        StopEngine();
        TearDownShop();
    }
    // fill changes the store before the panel exists. The panel is built by hand under an inactive
    // root and switched on at the end, so it first reads the player's timer and tiles with every
    // field in place.
    void Start(const rigs::StoreFill& fill = {}) {
        MakeShop({}, fill);
        root = engine::GameObject::Create("VideoPanel");
        root->SetActive(false);
        panel = root->AddComponent<SilverAdsWindow>();
        auto child = [&](const std::string& name, engine::GameObject* parent) {
            return engine::GameObject::Create(name, parent->transform());
        };
        // Tiles 0 to 2 are the paying ones and tile 3 is the energy. A tile's number is also its
        // place in the player's isAdsShowed.
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* t = child("Tile" + std::to_string(i), root);
            SilverAdsWindow::AdsPanel p;
            p.SilverPanel = t->AddComponent<engine::Image>();
            p.SilverIcon = child("Icon", t)->AddComponent<engine::Image>();
            p.SilverText = child("Amount", t)->AddComponent<engine::Text>();
            p.AdsButton = child("AdsButton", t);
            p.OkObject = child("Ok", t);
            p.AdsButtonNum = i;
            panel->AdsPanels.push_back(p);
        }
        auto* bar = child("Bar", root)->AddComponent<engine::Slider>();
        // Three and not four: the energy tile does not count towards the progress.
        bar->set_maxValue(3);
        panel->AdsProgress = bar;
        panel->ProgressText = child("Count", root)->AddComponent<engine::Text>();
        panel->TimerText = child("TimerValue", root)->AddComponent<engine::Text>();
        panel->TimerContainer = child("Timer", root);
        panel->progressPanel = child("Progress", root);
        panel->EnergyButton = child("Energy", root);
        root->SetActive(true);
        Step();
    }
    // A frame passes while the panel is off, so that closing and opening are seen as two separate
    // steps.
    void Reopen() {
        root->SetActive(false);
        Step();
        root->SetActive(true);
        Step();
    }
    // A video after the facade's repeat guard.
    void Video() {
        Seconds(2.1f);
        WatchVideo();
    }
    std::string Count() const { return panel->ProgressText->text(); }
    bool Taken(int i) const { return panel->AdsPanels[static_cast<std::size_t>(i)].OkObject->activeSelf(); }
    bool EnergyOffered() const { return panel->EnergyButton->activeSelf(); }

    engine::GameObject* root = nullptr;
    SilverAdsWindow* panel = nullptr;
};

TEST_F(SilverAdsWindowTest, TheFirstTileIsFreeAndStartsTheCycle) {
    Start();
    EXPECT_EQ(Count(), "0/3");
    EXPECT_FALSE(panel->TimerContainer->activeSelf());
    EXPECT_EQ(panel->AdsPanels[0].SilverText->text(), "+100");
    panel->ShowAdsSilver(0);
    EXPECT_EQ(store->player.Silver, 100) << "paid without a video";
    EXPECT_TRUE(Taken(0));
    EXPECT_EQ(Count(), "1/3");
    EXPECT_TRUE(panel->TimerContainer->activeSelf());
    const DateTime end = store->player.AdsTimer;
    // The two times can be compared exactly because the test clock has not moved since the click.
    EXPECT_EQ(end, DateTime::Now().Add(TimeSpan::FromHours(4)));
    // A later tile inside the cycle leaves its end where it is.
    AdvanceClock(600);
    panel->ShowAdsSilver(1);
    Video();
    // 100 from the free tile and 150 from the second one.
    EXPECT_EQ(store->player.Silver, 250);
    // Ten minutes have passed, so a timer started anew by the second tile would differ from the
    // saved end by 600 seconds.
    EXPECT_EQ(store->player.AdsTimer, end);
    DestroyStore(store);
    Step();
    // The store is made again from the saved data, and its fill sets no timer here, so an equal
    // end must have been read back.
    EXPECT_EQ(MakeStore([](DataManager& d) { FillShopWorld(d); })->player.AdsTimer, end) << "saved";
}

TEST_F(SilverAdsWindowTest, AllFourTakenStayTakenUntilTheCycleEnds) {
    Start();
    panel->ShowAdsSilver(0);
    panel->ShowAdsSilver(1);
    Video();
    // Two of the three paying tiles are taken, which is not enough; the energy appears only after
    // the third.
    EXPECT_FALSE(EnergyOffered());
    panel->ShowAdsGold(2);
    Video();
    EXPECT_EQ(store->player.Gold, 5);
    EXPECT_TRUE(EnergyOffered());
    panel->ShowEnergyAds();
    Video();
    EXPECT_EQ(store->player.Energy, 20);
    EXPECT_TRUE(Taken(3));
    // Reopened inside the cycle: nothing is offered again.
    Reopen();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Taken(i)) << i;
    // Still 3/3 with four tiles taken, as the energy is left out of the count.
    EXPECT_EQ(Count(), "3/3");
    EXPECT_FALSE(EnergyOffered());
    // The cycle ends while the panel is open: every tile is offered again.
    AdvanceClock(4 * 3600 + 1);
    Step();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Taken(i)) << i;
    EXPECT_EQ(Count(), "0/3");
    // The timer is cleared and not started again: the next cycle begins with the next tile taken.
    EXPECT_FALSE(store->player.AdsTimer.IsSet());
}

TEST_F(SilverAdsWindowTest, ACycleThatEndedWhileClosedOrNeverRanOffersEveryTile) {
    struct Case {
        const char* name;
        // A function and not a value, so that the clock is read while the store is being filled,
        // after the engine was prepared anew for the case.
        std::function<DateTime()> timer;
    };
    const std::vector<Case> cases = {
        {"ended", [] { return DateTime::Now().Add(TimeSpan::FromHours(-1)); }},
        {"none", [] { return DateTime(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp has already prepared an engine, and the first case leaves a shop behind, so each
        // case tears both down and begins with cleared prefs.
        StopEngine();
        TearDownShop();
        rigs::EngineSetup s;
        s.clearPrefs = true;
        Prepare(s);
        Start([&](DataManager& d) {
            // Three tiles taken and the energy still open, a state that would show 3/3 if the old
            // cycle were believed.
            d.player.isAdsShowed = {true, true, true, false};
            d.player.AdsTimer = c.timer();
        });
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(Taken(i)) << i;
        EXPECT_EQ(Count(), "0/3");
        // The flags are cleared in the store too, not only on the screen.
        EXPECT_EQ(store->player.isAdsShowed, std::vector<bool>(4, false));
    }
}

TEST_F(SilverAdsWindowTest, AStationLevelWithTooFewRewardsPaysNothingForTheMissingTiles) {
    // Leaves rewards 0 and 1, so tile 2 has none. The gap is logged when the panel opens, before
    // any tile is touched.
    Start([](DataManager& d) { d.stantions.back().levels[0].AdsRewards.resize(2); });
    EXPECT_TRUE(engine::Log::CapturedContains("has no video reward 2", engine::LogLevel::Error));
    panel->ShowAdsGold(2);
    Video();
    EXPECT_EQ(store->player.Gold, 0);
    // A tile that paid nothing is not marked as taken either.
    EXPECT_FALSE(Taken(2));
    // There are only four tiles, so number 7 must be ignored and must not block the valid request
    // that follows.
    panel->ShowAdsSilver(7);  // no such tile
    panel->ShowAdsSilver(1);
    Video();
    // Only tile 1 paid: 150, with nothing from tiles 2 and 7.
    EXPECT_EQ(store->player.Silver, 150);
}

}  // namespace
