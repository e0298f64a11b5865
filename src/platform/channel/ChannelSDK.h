#pragma once
// The Android app-store channel SDK: the player's login, interstitials and reward videos by
// position, the SDK's own exit dialog and one special function. Game code reaches it through
// the channel SDK driver (RondelSDKManager) only.
//
// Every answer of the SDK (login results, ad results) comes back later, on the main thread:
// services queue them and deliver them from Update, which the engine calls once per frame
// in its input phase (ChannelPump). Nothing is ever answered inside the call that asked.
//
// Services: on Android the channel SDK itself (through JNI); on the desktop a stand-in that
// logs in after a short delay and plays adverts as overlays (DesktopChannelSDK); in tests a
// scripted stand-in (ScriptedChannelSDK).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Engine.h"

namespace engine {

struct ChannelLoginResult {
    bool success = false;
    bool accountSwitch = false;  // a successful login that changed the account
};

// Ad results are (advert type, event type) pairs of texts, as the SDK reports them.
struct ChannelAdResult {
    std::string adType;
    std::string eventType;
    bool operator==(const ChannelAdResult&) const = default;
};

namespace ChannelAd {
// Advert types
inline constexpr const char* RewardVideo = "rewardVideo";
inline constexpr const char* Interstitial = "interstitial";
// Event types
inline constexpr const char* OnLoad = "onLoad";              // ready to show
inline constexpr const char* OnLoadFailed = "onLoadFailed";  // nothing to show
inline constexpr const char* OnShow = "onShow";              // on screen
inline constexpr const char* OnShowFailed = "onShowFailed";  // asked to show, could not
inline constexpr const char* OnClick = "onClick";
inline constexpr const char* OnReward = "onReward";  // a reward video was watched to its end
inline constexpr const char* OnClose = "onClose";    // off screen again
inline constexpr const char* OnECPMInfo = "onECPMInfo";
}  // namespace ChannelAd

using ChannelParams = std::map<std::string, std::string>;

class ChannelSDKService {
  public:
    virtual ~ChannelSDKService() = default;

    // ---- Account interface ----
    virtual void Init() = 0;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    void SetLoginResultHandler(std::function<void(const ChannelLoginResult&)> h) {
        loginHandler_ = std::move(h);
    }
    void SetLogoutHandler(std::function<void()> h) { logoutHandler_ = std::move(h); }
    // True when the SDK has an exit dialog of its own.
    virtual bool IsExitSupported() = 0;
    // The SDK takes over leaving the game (its dialog decides).
    virtual void Exit() = 0;
    virtual void CallSpecialFunction(const std::string& name, const ChannelParams& params) = 0;

    // ---- Advertising interface ----
    virtual void LoadInterstitial(const std::string& position) = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial(const std::string& position) = 0;
    virtual void LoadRewardVideo(const std::string& position, const std::string& itemName, int itemCount) = 0;
    virtual bool IsRewardVideoReady(const std::string& position) = 0;
    virtual void ShowRewardVideo(const std::string& position) = 0;
    virtual void ShowBanner(const std::string& position, int positionType) = 0;
    void SetAdResultHandler(std::function<void(const ChannelAdResult&)> h) { adHandler_ = std::move(h); }

    // ---- Main-thread delivery ----
    // Advances the service's own timers by the frame's real time and delivers what is due.
    virtual void Update(float realDt) = 0;

  protected:
    // Hand a result to the installed handler (a handler that throws is logged, not passed on).
    void DeliverLogin(const ChannelLoginResult& r);
    void DeliverLogout();
    void DeliverAd(const ChannelAdResult& r);

  private:
    std::function<void(const ChannelLoginResult&)> loginHandler_;
    std::function<void()> logoutHandler_;
    std::function<void(const ChannelAdResult&)> adHandler_;
};

struct ChannelSDK {
    // The installed service (the desktop stand-in until another is installed).
    static ChannelSDKService& Get();
    // Installs a service (null: a fresh desktop stand-in); returns it.
    static ChannelSDKService* SetService(std::unique_ptr<ChannelSDKService> service);
    // Typed installation for tests: ChannelSDK::Install<ScriptedChannelSDK>().
    template <class T, class... A>
    static T* Install(A&&... a) {
        auto s = std::make_unique<T>(std::forward<A>(a)...);
        T* raw = s.get();
        SetService(std::move(s));
        return raw;
    }
};

// Calls the service's Update once per frame, in the input phase. The driver creates it
// (Engine::GetModule<ChannelPump>()). With the desktop stand-in installed it also keeps the
// stand-in's overlays on screen (a persistent DesktopChannelOverlay object), and in a window
// lets the player answer them.
class ChannelPump : public EngineModule {
  public:
    explicit ChannelPump(Engine& e) : engine_(e) {}
    void OnInput() override;
    int order() const override { return 50; }

  private:
    Engine& engine_;
    Ref<GameObject> overlay_;
};

}  // namespace engine
