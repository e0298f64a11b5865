// The channel SDK driver on the scripted SDK: login results, reward payment (once, to the
// latest request), interstitial cool-down, exit and the special function.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "support/AdsRig.h"

namespace {

using namespace rivertow;
using engine::ChannelAd::Interstitial;
using engine::ChannelAd::RewardVideo;

class DriverTest : public rt_test::AdsFixture {};

// The fixture has already run two frames, so the start call and both loads are in the SDK's record
// when the test begins.
TEST_F(DriverTest, StartsTheSdkAndPreloadsBothAdverts) {
    EXPECT_EQ(sdk->calls.at(0), "Init");
    EXPECT_EQ(sdk->Count("LoadInterstitial:interstitial_main"), 1);
    EXPECT_EQ(sdk->Count("LoadRewardVideo:reward_main:reward:1"), 1);
    EXPECT_EQ(RondelSDKManager::Instance(), driver);
    // A newer driver becomes the instance; the old one stays.
    auto* newer = engine::GameObject::Create("Newer")->AddComponent<RondelSDKManager>();
    Step();
    EXPECT_EQ(RondelSDKManager::Instance(), newer);
    EXPECT_FALSE(driver->isDestroyed());
}

// A login result holds success first and account switch second. Only a success that is not a
// switch sets IsLoading, a switch leaves the flag as it was, and a failure clears it and raises
// LoginFailed.
TEST_F(DriverTest, LoginResults) {
    int failed = 0;
    driver->LoginFailed.Add(engine::Delegate<>([&failed] { ++failed; }));
    sdk->ScriptLogin({true, true});
    driver->OnLoginClick();
    Step();
    EXPECT_FALSE(driver->IsLoading);  // an account switch is not a login
    sdk->ScriptLogin({true, false});
    driver->OnLoginClick();
    EXPECT_FALSE(driver->IsLoading);  // answered later, never inside the call
    Step();
    EXPECT_TRUE(driver->IsLoading);
    // Queued without a click: the SDK may report a result on its own while the player is already
    // logged in.
    sdk->QueueLogin({true, true});
    Step();
    EXPECT_TRUE(driver->IsLoading);
    sdk->QueueLogin({false, false});
    Step();
    EXPECT_FALSE(driver->IsLoading);
    EXPECT_EQ(failed, 1);
}

TEST_F(DriverTest, LoadedVideoIsShownAndTheLatestRequestIsPaidOnce) {
    sdk->rewardReady = true;
    sdk->rewardShowEvents = {engine::ChannelAd::OnShow};  // the test delivers the rest
    int a = 0, b = 0;
    driver->ShowReward("A", [&a] { ++a; });
    EXPECT_EQ(sdk->Count("ShowRewardVideo:reward_main"), 1);
    driver->ShowReward("B", [&b] { ++b; });  // replaces the pending request
    Step(2);
    sdk->QueueAd(RewardVideo, "onReward");
    sdk->QueueAd(RewardVideo, "onReward");  // a duplicate in the same frame
    Step();
    sdk->QueueAd(RewardVideo, "onReward");  // and a late one
    Step();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    // Paying clears the current position, and this is what stops the duplicate and the late
    // reward. The callback is still in the dictionary, so its presence there must not be taken as
    // a pending request.
    EXPECT_TRUE(driver->CurrentRewardString.empty());
    EXPECT_EQ(driver->RewardDic.count("B"), 1u);  // the position keeps its callback
}

// Callbacks are kept by position, so the second request under the same name overwrites the first
// callback.
TEST_F(DriverTest, SamePositionTwiceRunsOnlyTheSecondCallback) {
    sdk->rewardReady = true;
    sdk->rewardShowEvents = {engine::ChannelAd::OnShow};
    std::vector<int> paid;
    driver->ShowReward("shop", [&paid] { paid.push_back(1); });
    driver->ShowReward("shop", [&paid] { paid.push_back(2); });
    sdk->QueueAd(RewardVideo, "onReward", 2);
    Step(3);
    EXPECT_EQ(paid, std::vector<int>{2});
}

TEST_F(DriverTest, UnrequestedRewardAndRewardAfterCloseAreNotPaid) {
    int paid = 0;
    // No request has been made, so the driver has no position to pay and must accept the event
    // quietly.
    sdk->QueueAd(RewardVideo, "onReward");
    Step();
    EXPECT_EQ(paid, 0);
    // Closed without its reward: the request is over, a late reward finds nothing.
    sdk->rewardReady = true;
    // The scripted video closes without a reward event in between, as when the player leaves
    // early.
    sdk->rewardShowEvents = {engine::ChannelAd::OnShow, engine::ChannelAd::OnClose};
    int closes = 0;
    driver->onRewardVideoClosed.Add(engine::Delegate<>([&closes] { ++closes; }));
    driver->ShowReward("A", [&paid] { ++paid; });
    Step(3);
    EXPECT_EQ(closes, 1);
    sdk->QueueAd(RewardVideo, "onReward");
    Step();
    EXPECT_EQ(paid, 0);
    // ECPM reports and other results are ignored.
    sdk->QueueAd(RewardVideo, "onECPMInfo");
    sdk->QueueAd("banner", "onReward");
    Step();
    EXPECT_EQ(paid, 0);
}

TEST_F(DriverTest, VideoNotReadyIsAFailureAndLoadsTheNextOne) {
    sdk->rewardReady = false;
    // The fixture has already caused loads, so the test compares with this count and not with a
    // fixed number.
    const int loadsBefore = sdk->Count("LoadRewardVideo");
    int failures = 0, paid = 0;
    driver->onRewardVideoFailed.Add(engine::Delegate<>([&failures] { ++failures; }));
    driver->ShowReward("A", [&paid] { ++paid; });
    EXPECT_EQ(failures, 0);  // reported on a later frame
    EXPECT_EQ(sdk->Count("ShowRewardVideo"), 0);
    Step();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(sdk->Count("LoadRewardVideo"), loadsBefore + 1);
    // The failure has also ended the request, so the callback of A can no longer be reached.
    sdk->QueueAd(RewardVideo, "onReward");  // an SDK that pays anyway pays nothing
    Step();
    EXPECT_EQ(paid, 0);
}

TEST_F(DriverTest, EveryCloseLoadsTheNextVideo) {
    sdk->rewardReady = true;
    int paid = 0;
    driver->ShowReward("A", [&paid] { ++paid; });
    // Taken after the show call, so the one extra load below belongs to the close and not to the
    // request.
    const int loads = sdk->Count("LoadRewardVideo");
    Step(4);  // shown, rewarded, closed
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(sdk->Count("LoadRewardVideo"), loads + 1);
    // Two more frames let the load finish, which makes the next video ready without the test
    // setting the flag.
    Step(2);
    EXPECT_TRUE(sdk->rewardReady);
    // The same position can be paid again, because payment is limited to once for each request and
    // not once for each position.
    driver->ShowReward("A", [&paid] { ++paid; });
    Step(4);
    EXPECT_EQ(paid, 2);
}

// The cool-down still holds after 30 game seconds and is over after 90. The 120 s spent at time
// scale 0 count for nothing, so the driver must not measure it in real time.
TEST_F(DriverTest, InterstitialCoolDownRunsOnGameTime) {
    sdk->interstitialReady = true;
    EXPECT_TRUE(driver->ShowInterstitial("x"));
    EXPECT_EQ(sdk->Count("ShowInterstitial:interstitial_main"), 1);  // its own position
    Step(3);
    // Set by hand so that an unready advert cannot be the cause of the refusal below.
    sdk->interstitialReady = true;
    Wait(30);
    EXPECT_FALSE(driver->ShowInterstitial("x"));
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 1);
    // Game time stopped: the cool-down holds.
    eng->set_timeScale(0);
    Wait(120);
    EXPECT_TRUE(driver->ShowInterstitialCd);
    eng->set_timeScale(1);
    Wait(60);
    EXPECT_TRUE(driver->ShowInterstitial("x"));
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 2);
}

// A failed try must not start the cool-down. Otherwise the advert it has just asked for would be
// held back once loaded.
TEST_F(DriverTest, InterstitialNotReadyOnlyLoads) {
    sdk->interstitialReady = false;
    const int loads = sdk->Count("LoadInterstitial");
    EXPECT_FALSE(driver->ShowInterstitial());
    EXPECT_EQ(sdk->Count("LoadInterstitial"), loads + 1);
    EXPECT_FALSE(driver->ShowInterstitialCd);
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 0);
}

TEST_F(DriverTest, ExitAndSpecialFunction) {
    // When the SDK has its own exit, the driver hands over to it and leaves the engine running.
    // Without one the driver asks the engine to quit itself.
    driver->GameQuit();
    EXPECT_EQ(sdk->Count("Exit"), 1);
    EXPECT_FALSE(eng->quitRequested());
    sdk->exitSupported = false;
    driver->GameQuit();
    EXPECT_TRUE(eng->quitRequested());
    driver->Oppo();
    EXPECT_EQ(sdk->Count("CallSpecialFunction:oppo_jumpLeisureSubject"), 1);
    driver->ShowBanner();
    EXPECT_EQ(sdk->Count("ShowBanner:banner_main:2"), 1);
}

}  // namespace

namespace {

class BackKeyTest : public rt_test::AdsFixture {};

TEST_F(BackKeyTest, BackKeyOpensTheSdksExitDialogUnlessSwitchedOff) {
    engine::InputFeed::Key(engine::KeyCode::Escape, true);
    Step();
    // The key has to be released, or the second press would be no new press and the unchanged
    // count would prove nothing about the switch.
    engine::InputFeed::Key(engine::KeyCode::Escape, false);
    Step();
    EXPECT_EQ(sdk->Count("Exit"), 1);
    driver->isBackKeyExit = false;
    engine::InputFeed::Key(engine::KeyCode::Escape, true);
    Step();
    EXPECT_EQ(sdk->Count("Exit"), 1);
}

}  // namespace
