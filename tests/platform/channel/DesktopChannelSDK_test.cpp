// The desktop channel SDK: a delayed login with its settings, and adverts as timed overlays.
#include "platform/channel/DesktopChannelSDK.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::ChannelAdResult;
using engine::ChannelLoginResult;
using engine::DesktopChannelSDK;
using Kind = DesktopChannelSDK::Overlay::Kind;

// Drives the SDK directly, with time passing only through Run, and collects what the handlers
// receive. Adverts are stored as "type/event" strings, so one comparison checks both the events
// and their order.
class DesktopSdkTest : public ::testing::Test {
  protected:
    DesktopSdkTest() {
        sdk.SetLoginResultHandler([this](const ChannelLoginResult& r) { logins.push_back(r); });
        sdk.SetAdResultHandler(
            [this](const ChannelAdResult& r) { ads.push_back(r.adType + "/" + r.eventType); });
    }
    // The small slack keeps rounding errors in the summed steps from adding an extra update:
    // Run(0.4f) is four steps of 0.1 s.
    void Run(float seconds, float dt = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) sdk.Update(dt);
    }
    DesktopChannelSDK sdk{DesktopChannelSDK::Settings{}};
    std::vector<ChannelLoginResult> logins;
    std::vector<std::string> ads;
};

// Brackets the delay: no result after 0.4 s, exactly one after 0.6 s.
TEST_F(DesktopSdkTest, LoginSucceedsAfterAShortDelay) {
    sdk.Login();
    Run(0.4f);
    EXPECT_TRUE(logins.empty());
    Run(0.2f);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_TRUE(logins[0].success);
    EXPECT_FALSE(logins[0].accountSwitch);
}

TEST_F(DesktopSdkTest, LoginOutcomeSettings) {
    using O = DesktopChannelSDK::LoginOutcome;
    EXPECT_EQ(DesktopChannelSDK::ParseLoginOutcome("fail"), O::Fail);
    EXPECT_EQ(DesktopChannelSDK::ParseLoginOutcome("fail_once"), O::FailOnce);
    EXPECT_EQ(DesktopChannelSDK::ParseLoginOutcome("switch"), O::AccountSwitch);
    // An unknown word falls back to Success instead of failing.
    EXPECT_EQ(DesktopChannelSDK::ParseLoginOutcome("whatever"), O::Success);

    sdk.settings().loginOutcome = O::FailOnce;
    sdk.Login();
    Run(1);
    // The setting is not touched between the two logins, so the SDK itself has to remember that
    // the one failure has been used up.
    sdk.Login();
    Run(1);
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_FALSE(logins[0].success);
    EXPECT_TRUE(logins[1].success);

    sdk.settings().loginOutcome = O::AccountSwitch;
    sdk.Login();
    Run(1);
    ASSERT_EQ(logins.size(), 3u);
    EXPECT_TRUE(logins[2].success && logins[2].accountSwitch);
}

TEST_F(DesktopSdkTest, WatchedRewardVideoPaysThenCloses) {
    sdk.LoadRewardVideo("reward_main", "reward", 1);
    EXPECT_FALSE(sdk.IsRewardVideoReady("reward_main"));
    Run(0.6f);
    EXPECT_TRUE(sdk.IsRewardVideoReady("reward_main"));
    sdk.ShowRewardVideo("reward_main");
    EXPECT_EQ(sdk.overlay().kind, Kind::RewardVideo);
    // Brackets the length of the video: still open after 4.9 s and closed after 5.1 s, with the
    // reward reported before the close.
    Run(4.9f);
    EXPECT_EQ(sdk.overlay().kind, Kind::RewardVideo);
    Run(0.2f);
    EXPECT_EQ(sdk.overlay().kind, Kind::None);
    EXPECT_EQ(ads, (std::vector<std::string>{"rewardVideo/onLoad", "rewardVideo/onShow",
                                             "rewardVideo/onReward", "rewardVideo/onClose"}));
    // Showing uses the video up, so another must be loaded before the next show.
    EXPECT_FALSE(sdk.IsRewardVideoReady("reward_main"));
}

TEST_F(DesktopSdkTest, ClosedEarlyVideoPaysNothing) {
    sdk.LoadRewardVideo("r", "reward", 1);
    Run(0.6f);
    sdk.ShowRewardVideo("r");
    Run(1);
    // Closed about 1 s into a 5 s video, so onClose arrives with no onReward before it.
    sdk.CloseOverlay();
    Run(0.1f);
    EXPECT_EQ(ads,
              (std::vector<std::string>{"rewardVideo/onLoad", "rewardVideo/onShow", "rewardVideo/onClose"}));
}

TEST_F(DesktopSdkTest, ShowingWhatIsNotLoadedFailsOnTheNextUpdate) {
    sdk.ShowRewardVideo("r");
    sdk.ShowInterstitial("i");
    EXPECT_TRUE(ads.empty());  // never inside the call
    // Even a tiny step delivers both failures, in the order of the calls. Callers can therefore
    // rely on the handler not running while they are still inside Show.
    sdk.Update(0.01f);
    EXPECT_EQ(ads, (std::vector<std::string>{"rewardVideo/onShowFailed", "interstitial/onShowFailed"}));
}

TEST_F(DesktopSdkTest, InterstitialIsAShortOverlay) {
    sdk.LoadInterstitial("i");
    Run(0.6f);
    ASSERT_TRUE(sdk.IsInterstitialReady());
    sdk.ShowInterstitial("i");
    EXPECT_EQ(sdk.overlay().kind, Kind::Interstitial);
    // Long enough for the interstitial to end by itself; nothing here closes it.
    Run(2.1f);
    EXPECT_EQ(sdk.overlay().kind, Kind::None);
    EXPECT_EQ(ads.back(), "interstitial/onClose");
}

TEST_F(DesktopSdkTest, ExitDialogAnswersYesOrNo) {
    // Exit is never handed an engine, yet the quit request lands in this one, so it has to exist
    // before the dialog is answered.
    engine::Engine eng;
    sdk.settings().interactive = true;
    sdk.Exit();
    EXPECT_EQ(sdk.overlay().kind, Kind::ExitDialog);
    Run(10);
    EXPECT_EQ(sdk.overlay().kind, Kind::ExitDialog);  // waits for the player
    sdk.AnswerExit(false);
    Run(0.1f);
    EXPECT_EQ(sdk.overlay().kind, Kind::None);
    EXPECT_FALSE(eng.quitRequested());
    sdk.Exit();
    sdk.AnswerExit(true);
    Run(0.1f);
    EXPECT_TRUE(eng.quitRequested());
}

// Without the interactive setting nobody is there to answer, so the dialog says yes by itself
// somewhere between 0.5 s and 1.1 s.
TEST_F(DesktopSdkTest, HeadlessExitDialogTakesItsAnswerByTimer) {
    engine::Engine eng;
    sdk.Exit();
    Run(0.5f);
    EXPECT_FALSE(eng.quitRequested());
    Run(0.6f);
    EXPECT_TRUE(eng.quitRequested());
}

}  // namespace

// ---- the overlay on screen ----

#include "platform/channel/DesktopChannelOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

// Runs the SDK inside a full engine. The test never calls Update itself, so loading, countdown and
// closing all advance through eng.Frame, and the overlay is inspected through the scene objects it
// creates.
TEST(DesktopChannelOverlay, RewardVideoShowsACountdownAndItsCloseButtonEndsItUnpaid) {
    engine::EngineOptions o;
    o.dataDir = RIVERTOW_DATA_DIR;
    engine::Engine eng(o);
    auto* sdk = engine::ChannelSDK::Install<DesktopChannelSDK>(DesktopChannelSDK::Settings{});
    std::vector<std::string> ads;
    sdk->SetAdResultHandler([&ads](const ChannelAdResult& r) { ads.push_back(r.eventType); });
    eng.GetModule<engine::ChannelPump>();
    sdk->LoadRewardVideo("r", "reward", 1);
    // 40 frames are about 0.67 s, enough for the video to finish loading.
    for (int i = 0; i < 40; ++i) eng.Frame(1.0f / 60);
    sdk->ShowRewardVideo("r");
    eng.Frame(1.0f / 60);
    eng.Frame(1.0f / 60);
    engine::GameObject* overlay = engine::GameObject::Find("ChannelOverlay/Overlay");
    ASSERT_NE(overlay, nullptr);
    auto* detail =
        engine::GameObject::Find("ChannelOverlay/Overlay/Panel/Detail")->GetComponent<engine::Text>();
    // Two frames in, about 4.97 s remain, which must read as 5 s and not be cut to 4.
    EXPECT_NE(detail->text().find("5 s"), std::string::npos) << detail->text();
    EXPECT_EQ(engine::GameObject::Find("ChannelOverlay/Overlay/Panel/Yes"), nullptr);
    engine::GameObject::Find("ChannelOverlay/Overlay/Panel/Close")->GetComponent<engine::Button>()->Click();
    eng.Frame(1.0f / 60);
    eng.Frame(1.0f / 60);
    EXPECT_EQ(engine::GameObject::Find("ChannelOverlay/Overlay"), nullptr);
    EXPECT_EQ(ads, (std::vector<std::string>{"onLoad", "onShow", "onClose"}));
    // The handler refers to the local ads, so the service is removed while that vector still
    // exists.
    engine::ChannelSDK::SetService(nullptr);
}

}  // namespace
