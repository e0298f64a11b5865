// The advertising facade over the driver and the scripted SDK.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/DataManager.h"
#include "core/UserConsentManager.h"
#include "platform/Device.h"
#include "support/AdsRig.h"

namespace {

using namespace rivertow;
using engine::ChannelAd::Interstitial;
using engine::ChannelAd::RewardVideo;

// Sends ad requests through the facade and plays the SDK's answers from a script, then checks
// which callbacks ran and which flags are left set. A request stores its callbacks and raises its
// flags at once; the scripted events arrive over the following steps and settle it as paid, failed
// or closed. Later tests cover the gates in front of an interstitial, the single instance and the
// country answer. The last one starts a new engine for each case to read the stored consent.
class FacadeTest : public rt_test::AdsFixture {
  protected:
    // Counters rather than flags, so that a callback run twice shows up.
    struct Tally {
        int paid = 0, failed = 0;
    };
    // The callbacks hold the tally by reference, so it has to live as long as an event could still
    // reach them.
    void Ask(Tally& t, const std::string& placement = "ship_repair") {
        ads->ShowRewardAd([&t] { ++t.paid; }, [&t] { ++t.failed; }, placement);
    }
};

TEST_F(FacadeTest, WatchedVideoPaysOnceAndTheCloseRunsNoFailure) {
    sdk->rewardReady = true;
    Tally t;
    Ask(t);
    // No step has run yet: both flags are raised by the request itself, before the SDK reports the
    // video as shown.
    EXPECT_TRUE(ads->isRewardActive);
    EXPECT_TRUE(ads->isDisplayedADS);
    Step(4);  // shown, rewarded, closed
    EXPECT_EQ(t.paid, 1);
    EXPECT_EQ(t.failed, 0);
    // The reward uses up both callbacks, which is why the close that follows finds no failure to
    // run.
    EXPECT_FALSE(ads->callback);
    EXPECT_FALSE(ads->callbackFail);
    EXPECT_FALSE(ads->isRewardActive);
    EXPECT_FALSE(ads->isDisplayedADS);
}

TEST_F(FacadeTest, DuplicateAndUnrequestedRewardsPayAtMostOnce) {
    sdk->rewardReady = true;
    // One repeated reward comes before the close and one after it. The first has already used up
    // the callback, so neither pays again.
    sdk->rewardShowEvents = {engine::ChannelAd::OnShow, engine::ChannelAd::OnReward,
                             engine::ChannelAd::OnReward, engine::ChannelAd::OnClose,
                             engine::ChannelAd::OnReward};
    Tally t;
    Ask(t);
    Step(8);
    EXPECT_EQ(t.paid, 1);
    EXPECT_EQ(t.failed, 0);
    // A reward nobody asked for pays nothing, not even the last request.
    sdk->QueueAd(RewardVideo, "onReward");
    Step(2);
    EXPECT_EQ(t.paid, 1);
}

TEST_F(FacadeTest, CloseWithoutRewardRunsTheFailureOnce) {
    sdk->rewardReady = true;
    sdk->rewardShowEvents = {engine::ChannelAd::OnShow, engine::ChannelAd::OnClose};
    Tally t;
    Ask(t);
    Step(4);
    EXPECT_EQ(t.paid, 0);
    EXPECT_EQ(t.failed, 1);
    EXPECT_FALSE(ads->isRewardActive);
    // A stray close after the request is settled has no callback left to run, so the count stays
    // at 1.
    sdk->QueueAd(RewardVideo, "onClose");
    Step(2);
    EXPECT_EQ(t.failed, 1);
}

TEST_F(FacadeTest, VideoNotReadyFailsTheRequest) {
    sdk->rewardReady = false;
    Tally t;
    Ask(t);
    Step(1);
    EXPECT_EQ(t.paid, 0);
    // A request that cannot be shown still answers, so the caller is not left waiting, and both
    // flags drop again.
    EXPECT_EQ(t.failed, 1);
    EXPECT_FALSE(ads->isRewardActive);
    EXPECT_FALSE(ads->isDisplayedADS);
    EXPECT_FALSE(ads->isRewardReadyBool);
    // The driver loaded the next one; the facade hears of it.
    Step(2);
    EXPECT_TRUE(ads->isRewardReadyBool);
}

TEST_F(FacadeTest, RepeatGuardDropsRequestsWithinTwoSecondsOfAShownVideo) {
    sdk->rewardReady = true;
    sdk->rewardShowEvents = {engine::ChannelAd::OnShow};  // stays on screen
    Tally first, second, third;
    Ask(first);
    Wait(1.5f);
    Ask(second);  // ignored, callbacks not stored
    Wait(0.6f);
    Ask(third);  // 2.1 s after the first: accepted, replaces the callbacks
    sdk->QueueAd(RewardVideo, "onReward");
    Step();
    // The reward goes only to the callbacks stored last. Those of the first request were replaced
    // without being run, and those of the second were never taken.
    EXPECT_EQ(first.paid, 0);
    EXPECT_EQ(second.paid, 0);
    EXPECT_EQ(third.paid, 1);
}

TEST_F(FacadeTest, InterstitialIsActiveOnlyWhileOnScreen) {
    sdk->interstitialReady = true;
    sdk->interstitialShowEvents = {engine::ChannelAd::OnShow};
    int shown = 0, closed = 0, failed = 0;
    // The order is shown, failed, closed.
    ads->SetInterCallback([&] { ++shown; }, [&] { ++failed; }, [&] { ++closed; });
    ads->ShowInterstitialAd("wheel_of_fortune_roll", true, false);
    EXPECT_TRUE(ads->isInterActive);
    EXPECT_EQ(ads->placement, "wheel_of_fortune_roll");
    Step(2);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(ads->isInterActive);
    sdk->QueueAd(Interstitial, "onClose");
    Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(ads->isInterActive);

    // Within the driver's cool-down nothing shows and the flag stays clear.
    sdk->interstitialReady = true;
    ads->ShowInterstitialAd("wheel_of_fortune_roll", true, false);
    EXPECT_FALSE(ads->isInterActive);
    EXPECT_FALSE(ads->isShowingInter);
}

TEST_F(FacadeTest, InterstitialThatIsNotLoadedLeavesTheFlagClear) {
    sdk->interstitialReady = false;
    ads->ShowInterstitialAd("finish_mission", true, false);
    EXPECT_FALSE(ads->isInterActive);
    Step(5);
    // Steps later the flag is still clear: the refused request is not kept and shown once an
    // advert has loaded.
    EXPECT_FALSE(ads->isInterActive);
}

TEST_F(FacadeTest, InterstitialFailingToShowClearsTheFlagAndRunsTheFailure) {
    sdk->interstitialReady = true;
    sdk->interstitialShowEvents = {engine::ChannelAd::OnShowFailed};
    int failed = 0;
    ads->SetInterCallback(
        nullptr, [&] { ++failed; }, nullptr);
    ads->ShowInterstitialAd("finish_mission", true, false);
    // The flag goes up with the request, so the failure event has to take it down; if it stayed
    // up, the game would go on as if an advert were on screen.
    EXPECT_TRUE(ads->isInterActive);
    Step(2);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(ads->isInterActive);
}

TEST_F(FacadeTest, PurchaseAndTutorialGates) {
    auto* store = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
    ads->_data = store;
    // A purchase holds interstitials back unless the second argument is true: the first call never
    // reaches the SDK, the second does.
    store->player.isBuy = true;
    sdk->interstitialReady = true;
    ads->ShowInterstitialAd("x", false, false);
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 0);
    ads->ShowInterstitialAd("x", true, false);
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 1);
    EXPECT_TRUE(ads->isInterActive);
}

TEST_F(FacadeTest, TutorialHoldsInterstitialsBackUnlessAsked) {
    auto* store = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
    ads->_data = store;
    // One unfinished branch is enough for the tutorial to count as running. The third argument
    // lets an advert through in spite of it; the second is true in both calls, so only the
    // tutorial decides.
    store->Tutorial.Branches.resize(1);
    store->Tutorial.Branches[0].isComplited = false;
    ASSERT_TRUE(store->Tutorial.isTutorial());
    sdk->interstitialReady = true;
    ads->ShowInterstitialAd("x", true, false);
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 0);
    ads->ShowInterstitialAd("x", true, true);
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 1);
}

TEST_F(FacadeTest, ReadinessAnswersAndSingleInstance) {
    // The stored flag is made wrong on purpose: asking for readiness looks again and corrects the
    // flag as well.
    ads->isRewardReadyBool = false;
    EXPECT_TRUE(ads->isRewardReady());
    EXPECT_TRUE(ads->isRewardReadyBool);
    EXPECT_FALSE(ads->isInterReady());
    // The reference turns false once its object is destroyed, which shows that the second facade
    // removed itself and left the first as the instance.
    engine::Ref<engine::GameObject> second(engine::GameObject::Create("Ads2"));
    second->AddComponent<AppLovinBase>();
    Step();
    EXPECT_EQ(AppLovinBase::Instance(), ads);
    EXPECT_FALSE(second);
}

// The country answer follows the device's region, from the override or from the locale.
TEST_F(FacadeTest, CurrentCountryIsTheDevicesRegion) {
    struct Case {
        const char* region;  // override; empty: the locale below decides
        const char* lcAll;
        const char* code;
        bool expected;
    };
    // Letter case does not matter, and GB and UK stand for each other in both directions. From a
    // locale the country is the part between the underscore and the dot, so en_GB.UTF-8 gives GB,
    // while C.UTF-8 names none.
    const Case cases[] = {
        {"US", "", "us", true},          {"us", "", "US", true},           {"RU", "", "us", false},
        {"GB", "", "uk", true},          {"UK", "", "gb", true},           {"DE", "", "", false},
        {"", "en_US.UTF-8", "us", true}, {"", "de_DE.UTF-8", "us", false}, {"", "en_GB.UTF-8", "uk", true},
        {"", "C.UTF-8", "us", false},    {"", "POSIX", "", false},
    };
    const char* saved = std::getenv("LC_ALL");
    // Copied at once, because setenv may invalidate the pointer getenv returned. After the loop
    // the pointer is only tested for null, to tell a variable that was set from one that was not.
    const std::string savedValue = saved ? saved : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region) + "/" + c.lcAll + "/" + c.code);
        engine::Device::SetSystemRegion(c.region);
        setenv("LC_ALL", c.lcAll, 1);
        EXPECT_EQ(ads->IsCurrentCountry(c.code), c.expected);
    }
    engine::Device::SetSystemRegion("");
    if (saved)
        setenv("LC_ALL", savedValue.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace

namespace {

// Personalised adverts follow the stored consent answer; the consent scene's own flag ("GDPR",
// set whenever the scene has run) says nothing about it.
TEST(FacadeConsent, PersonalisedAdvertsReadTheStoredAnswer) {
    struct Case {
        int gdpr;  // 0: the key is absent
        int cons;  // 0: the key is absent
        bool personalised;
    };
    // The answer follows cons alone: 1 allows personalised adverts with or without GDPR, while -1
    // or a missing key refuses them.
    const Case cases[] = {{1, 0, false}, {1, -1, false}, {0, 1, true}, {1, 1, true}};
    for (const Case& c : cases) {
        rigs::EngineRig rig;
        rigs::EngineSetup s;
        s.clearPrefs = true;
        rig.StartEngine(s);
        // The manager is a single instance that could carry the answer of an earlier case, so it
        // is dropped before the keys are written and again before the next round.
        rivertow::UserConsentManager::ResetInstance();
        // A 0 writes nothing, and the cleared preferences make sure the key is then really absent;
        // -1 counts as true and is written.
        if (c.gdpr) engine::PlayerPrefs::SetInt("GDPR", c.gdpr);
        if (c.cons) engine::PlayerPrefs::SetInt("cons", c.cons);
        auto* ads = engine::GameObject::Create("Ads")->AddComponent<rivertow::AppLovinBase>();
        EXPECT_EQ(ads->isPersonalisedAds(), c.personalised) << c.gdpr << " " << c.cons;
        rivertow::UserConsentManager::ResetInstance();
    }
}

}  // namespace
