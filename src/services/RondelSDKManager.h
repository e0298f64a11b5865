#pragma once
// RondelSDKManager: the game's one user of the Android channel SDK. It starts the SDK, runs
// the player's login for the loading screen, keeps the pending reward-video callbacks and
// pays the latest request when the SDK reports a watched video, shows interstitials with a
// cool-down, answers the back key with the SDK's exit dialog and calls the SDK's special
// function. Persistent; the newest driver becomes the instance.
//
// What the SDK reports beyond the reward (a video that could not be shown, a closed video,
// an interstitial shown, failed or closed) is passed on through the events below, which the
// advertising facade (AppLovinBase) listens to.
#include <functional>
#include <map>
#include <string>

#include "core/ServiceInterfaces.h"
#include "platform/Platform.h"
#include "platform/channel/ChannelSDK.h"

namespace rivertow {

class RondelSDKManager : public engine::Component, public IChannelLogin {
  public:
    static RondelSDKManager* Instance() { return _instance.get(); }

    // Settings
    std::string InterstitialAd = "interstitial_main";
    std::string RewardPostion = "reward_main";
    std::string BannerPosition = "banner_main";
    // The back key opens the SDK's exit dialog (the Android build, and the desktop that
    // stands in for it); off, the back key does nothing.
    bool isBackKeyExit = true;
    float InterstitialCooldown = 90;  // game seconds

    // State
    bool IsLoading = false;  // a login has succeeded (false again after a failed one)
    engine::Event<> LoginFailed;
    bool ShowInterstitialCd = false;
    std::map<std::string, std::function<void()>> RewardDic;
    std::string CurrentRewardString;
    // A reward request is waiting for its video's result.
    bool isRewardPending() const { return rewardPending_; }

    // Results passed on to the advertising facade.
    engine::Event<> onRewardVideoLoaded;
    engine::Event<> onRewardVideoLoadFailed;
    engine::Event<> onRewardVideoFailed;  // asked to show: none ready, or it could not be shown
    engine::Event<> onRewardVideoClosed;
    engine::Event<> onInterstitialShown;
    engine::Event<> onInterstitialFailed;
    engine::Event<> onInterstitialClosed;

    void OnLoginClick() override;
    bool IsLoggedIn() const override { return IsLoading; }
    engine::Event<>& LoginFailedEvent() override { return LoginFailed; }
    void OnLogoutClick();
    // Stores the request and shows the loaded reward video. When none is ready the request is
    // over: onRewardVideoFailed follows (on a later frame) and a new video is loaded.
    void ShowReward(const std::string& position, std::function<void()> AdRewardEvent,
                    std::function<void()> musicResumeEvent = nullptr);
    // Shows an interstitial unless the cool-down runs; true when one was asked on screen.
    bool ShowInterstitial(const std::string& position = "");
    void InterstitialTime();
    void ShowBanner(const std::string& postion = "");
    void GameQuit();
    // The back key: the scene's own exit dialog (ExitDialogHook) when it has one, else the
    // SDK's exit dialog.
    void BackKey();
    void Oppo();
    void showTemplateAd(const std::string& postion = "");
    void closeTemplateAd(const std::string& postion = "");

    // Handlers of the SDK's answers.
    void OnLoginResult(const engine::ChannelLoginResult& r);
    void OnAdResult(const engine::ChannelAdResult& r);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ensureInit();
    void loadRewardVideo();
    inline static engine::Ref<RondelSDKManager> _instance;
    bool initialised_ = false;
    bool rewardPending_ = false;
    bool rewardShowing_ = false;
};

}  // namespace rivertow
