#pragma once
// The channel SDK as it behaves on a desktop: the login succeeds after a short delay (or
// fails, or reports an account switch, when set so), adverts load after a short delay, a
// reward video plays as a timed overlay that the player may watch to its end (reward) or
// close early (no reward), an interstitial is a short closable overlay, and the exit dialog
// is a yes/no overlay.
//
// The overlay is state that the window draws and answers through CloseOverlay / AnswerExit.
// Without a player (headless runs, and whenever `interactive` is off) every overlay ends by
// its timer: a reward video is watched to its end, an interstitial times out, the exit
// dialog takes its headless answer.
//
// The environment variable RIVERTOW_CHANNEL_LOGIN picks the login outcome at start:
// "success" (default), "fail", "fail_once" (the first login fails, later ones succeed) or
// "switch" (reported as an account switch).
#include <string>
#include <vector>

#include "platform/channel/ChannelSDK.h"

namespace engine {

class DesktopChannelSDK : public ChannelSDKService {
  public:
    enum class LoginOutcome { Success, Fail, FailOnce, AccountSwitch };

    struct Settings {
        LoginOutcome loginOutcome = LoginOutcome::Success;
        float loginDelay = 0.5f;           // real seconds until a login answers
        float loadDelay = 0.5f;            // real seconds until a loaded advert is ready
        float rewardSeconds = 5.0f;        // length of a reward video
        float interstitialSeconds = 2.0f;  // length of an interstitial
        bool interactive = false;          // a player answers the overlays
        bool headlessExitYes = true;       // the exit dialog's answer without a player
        float headlessExitSeconds = 1.0f;  // ... given after this long
    };

    struct Overlay {
        enum class Kind { None, RewardVideo, Interstitial, ExitDialog };
        Kind kind = Kind::None;
        float elapsed = 0;  // real seconds on screen
        float length = 0;   // real seconds it plays (0: until answered)
        float remaining() const { return length > elapsed ? length - elapsed : 0; }
    };

    DesktopChannelSDK();
    explicit DesktopChannelSDK(Settings s) : settings_(s) {}

    Settings& settings() { return settings_; }
    const Overlay& overlay() const { return overlay_; }
    bool isLoggedIn() const { return loggedIn_; }

    // The player closes the advert on screen (a reward video closed early pays nothing).
    void CloseOverlay();
    // The player answers the exit dialog.
    void AnswerExit(bool yes);

    // Parses RIVERTOW_CHANNEL_LOGIN's values; Success for anything else.
    static LoginOutcome ParseLoginOutcome(const std::string& text);

    // ---- Service ----
    void Init() override;
    void Login() override;
    void Logout() override;
    bool IsExitSupported() override { return true; }
    void Exit() override;
    void CallSpecialFunction(const std::string& name, const ChannelParams& params) override;
    void LoadInterstitial(const std::string& position) override;
    bool IsInterstitialReady() override { return interstitial_.ready; }
    void ShowInterstitial(const std::string& position) override;
    void LoadRewardVideo(const std::string& position, const std::string& itemName, int itemCount) override;
    bool IsRewardVideoReady(const std::string&) override { return reward_.ready; }
    void ShowRewardVideo(const std::string& position) override;
    void ShowBanner(const std::string& position, int positionType) override;
    void Update(float realDt) override;

  private:
    struct Advert {
        bool ready = false;
        bool loading = false;
        float loadLeft = 0;
    };
    void endOverlay(bool watchedToEnd);
    void post(ChannelAdResult r);
    void advance(float realDt);
    void flush();

    Settings settings_;
    Overlay overlay_;
    Advert interstitial_, reward_;
    bool loginPending_ = false;
    float loginLeft_ = 0;
    int loginsAnswered_ = 0;
    bool loggedIn_ = false;
    bool exitAnswered_ = false;
    bool exitYes_ = false;
    std::vector<ChannelAdResult> outbox_;
};

}  // namespace engine
