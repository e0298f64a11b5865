#pragma once
// A channel SDK for tests: it answers only what a test scripts, a given number of frames
// later, and records every call it receives.
//
//   auto* sdk = ChannelSDK::Install<ScriptedChannelSDK>();
//   sdk->ScriptLogin({true, false});          // the next Login() succeeds one frame later
//   sdk->rewardReady = true;                  // a reward video is loaded
//   sdk->QueueAd("rewardVideo", "onReward");  // an unrequested reward on the next frame
#include <deque>
#include <string>
#include <vector>

#include "platform/channel/ChannelSDK.h"

namespace engine {

class ScriptedChannelSDK : public ChannelSDKService {
  public:
    // ---- Script ----
    // Answer for the next Login() call (in order; without one, a login is never answered).
    void ScriptLogin(ChannelLoginResult r, int delayFrames = 1);
    // Results delivered without being asked for.
    void QueueLogin(ChannelLoginResult r, int delayFrames = 1);
    void QueueAd(const std::string& adType, const std::string& eventType, int delayFrames = 1);

    bool interstitialReady = false;
    bool rewardReady = false;
    bool exitSupported = true;
    // A load makes the advert ready loadFrames frames later (with its onLoad result);
    // with loadsSucceed false it reports onLoadFailed instead.
    bool loadsSucceed = true;
    int loadFrames = 1;
    // What showing a ready advert reports, one result per frame from the next frame on.
    std::vector<std::string> rewardShowEvents{ChannelAd::OnShow, ChannelAd::OnReward, ChannelAd::OnClose};
    std::vector<std::string> interstitialShowEvents{ChannelAd::OnShow, ChannelAd::OnClose};

    // ---- Record ----
    std::vector<std::string> calls;            // "Init", "Login", "ShowRewardVideo:pos", ...
    int Count(const std::string& call) const;  // calls equal to `call` or starting "call:"
    std::size_t pending() const { return queue_.size(); }

    // ---- Service ----
    void Init() override { calls.push_back("Init"); }
    void Login() override;
    void Logout() override { calls.push_back("Logout"); }
    bool IsExitSupported() override { return exitSupported; }
    void Exit() override { calls.push_back("Exit"); }
    void CallSpecialFunction(const std::string& name, const ChannelParams& params) override;
    void LoadInterstitial(const std::string& position) override;
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial(const std::string& position) override;
    void LoadRewardVideo(const std::string& position, const std::string& itemName, int itemCount) override;
    bool IsRewardVideoReady(const std::string&) override { return rewardReady; }
    void ShowRewardVideo(const std::string& position) override;
    void ShowBanner(const std::string& position, int positionType) override;
    void Update(float realDt) override;

  private:
    struct Pending {
        int framesLeft = 1;
        bool isLogin = false;
        ChannelLoginResult login;
        ChannelAdResult ad;
        bool makesInterstitialReady = false;
        bool makesRewardReady = false;
    };
    void push(Pending p);
    std::deque<std::pair<ChannelLoginResult, int>> loginScript_;
    std::vector<Pending> queue_;
};

}  // namespace engine
