/*
 * Passes login, advertising and exit requests to the channel SDK and turns its answers into events
 * and callbacks. Requests such as ShowReward and GameQuit run ensureInit first, so whichever comes
 * first starts the SDK. A reward video is tracked by two flags, one for a request not yet paid and
 * one for a video on screen; ShowReward sets them and OnAdResult clears them. Interstitials are
 * limited by a separate cool-down flag that a delayed call lifts.
 */
#include "services/RondelSDKManager.h"

#include "core/Utils.h"
#include "platform/input/Input.h"

namespace rivertow {

namespace {
engine::ChannelSDKService& sdk() {
    return engine::ChannelSDK::Get();
}
}  // namespace

void RondelSDKManager::Reflect(engine::FieldVisitor& v) {
    v.field("InterstitialAd", InterstitialAd)
        .field("RewardPostion", RewardPostion)
        .field("BannerPosition", BannerPosition)
        .field("isBackKeyExit", isBackKeyExit)
        .field("InterstitialCooldown", InterstitialCooldown);
}

namespace {
// The variable exists for its initialiser, which installs the lookup during static initialisation.
// The lambda reads the instance at each lookup, so it gives null before the first Awake and
// follows a later change of driver.
[[maybe_unused]] const bool kLoginLookup =
    ServiceLookup<IChannelLogin>::Install([]() -> IChannelLogin* { return RondelSDKManager::Instance(); });
}  // namespace

void RondelSDKManager::Awake() {
    _instance = this;  // the newest driver wins; an older one stays, unused
    engine::DontDestroyOnLoad(gameObject());
}

void RondelSDKManager::Start() {
    ensureInit();
}

void RondelSDKManager::Update() {
    // Several drivers can be alive at once because they persist; the instance test keeps one key
    // press from being answered by more than one of them.
    if (isBackKeyExit && _instance.get() == this && engine::Input::backKeyDown()) BackKey();
}

void RondelSDKManager::OnDestroy() {
    // An older driver that is destroyed must not clear the reference to the newer one.
    if (_instance.get() == this) _instance.reset();
}

void RondelSDKManager::ensureInit() {
    if (initialised_) return;
    // Set before the SDK calls, so a nested ensureInit returns at once. The flag belongs to the
    // object, so a new driver runs the whole setup again.
    initialised_ = true;
    engine::Engine::Get().GetModule<engine::ChannelPump>();
    auto& s = sdk();
    s.Init();
    // The handlers stay with the SDK and may outlive this component, so they hold a checked
    // reference and not a bare this.
    engine::Ref<RondelSDKManager> self(this);
    s.SetLoginResultHandler([self](const engine::ChannelLoginResult& r) {
        if (self) self->OnLoginResult(r);
    });
    s.SetLogoutHandler([] {});
    s.LoadInterstitial(InterstitialAd);
    loadRewardVideo();
    s.SetAdResultHandler([self](const engine::ChannelAdResult& r) {
        if (self) self->OnAdResult(r);
    });
}

void RondelSDKManager::loadRewardVideo() {
    sdk().LoadRewardVideo(RewardPostion, "reward", 1);
}

void RondelSDKManager::OnLoginClick() {
    engine::Log::Info("Rondel: 登录");
    ensureInit();
    sdk().Login();
}

void RondelSDKManager::OnLogoutClick() {
    ensureInit();
    sdk().Logout();
}

// Only a failure raises an event. A success just sets the flag, which the login interface exposes
// through IsLoggedIn, so a waiting caller has to poll it.
void RondelSDKManager::OnLoginResult(const engine::ChannelLoginResult& r) {
    if (!r.success) {
        IsLoading = false;
        engine::Log::Warning("Rondel: 登录失败");
        LoginFailed.Invoke();
        return;
    }
    if (r.accountSwitch) return;  // an account switch changes nothing here
    IsLoading = true;
}

void RondelSDKManager::ShowReward(const std::string& position, std::function<void()> AdRewardEvent,
                                  std::function<void()> /*musicResumeEvent*/) {
    ensureInit();
    engine::Log::Info("激励视频");
    CurrentRewardString = position;
    // One callback is kept per position, and CurrentRewardString picks the one to pay. If "a"
    // starts a video and "b" is requested while it plays, the reward pays "b" alone.
    RewardDic[position] = std::move(AdRewardEvent);
    engine::Log::Info("激励是什么呢");
    if (rewardShowing_) {
        // A video is on screen: its result pays this, the latest, request.
        rewardPending_ = true;
        return;
    }
    if (!sdk().IsRewardVideoReady(RewardPostion)) {
        engine::Log::Info("Rondel: reward video not ready");
        rewardPending_ = false;
        CurrentRewardString.clear();
        // The SDK answers later, never inside the call; so does this refusal. A new video is
        // asked for after it, so its load result follows the refusal.
        Invoke(
            [self = engine::Ref<RondelSDKManager>(this)] {
                if (!self) return;
                self->onRewardVideoFailed.Invoke();
                // Checked again because a listener of the event just raised may have destroyed
                // this driver.
                if (self) self->loadRewardVideo();
            },
            0, true);
        return;
    }
    rewardPending_ = true;
    rewardShowing_ = true;
    sdk().ShowRewardVideo(RewardPostion);
}

bool RondelSDKManager::ShowInterstitial(const std::string& /*position*/) {
    ensureInit();
    if (ShowInterstitialCd) return false;
    if (sdk().IsInterstitialReady()) {
        // The cool-down starts when the ad is requested, not when it closes, and it is set before
        // the SDK call so that a nested request is refused.
        ShowInterstitialCd = true;
        engine::Log::Info("插屏");
        Invoke(
            [self = engine::Ref<RondelSDKManager>(this)] {
                if (self) self->InterstitialTime();
            },
            InterstitialCooldown, false);
        sdk().ShowInterstitial(InterstitialAd);
        return true;
    }
    engine::Log::Info("插屏还没准备好");
    // A refusal for lack of an ad starts a load but no cool-down, so a later call can succeed as
    // soon as the ad is ready.
    sdk().LoadInterstitial(InterstitialAd);
    return false;
}

void RondelSDKManager::InterstitialTime() {
    ShowInterstitialCd = false;
}

void RondelSDKManager::ShowBanner(const std::string&) {
    ensureInit();
    sdk().ShowBanner(BannerPosition, 2);
}

void RondelSDKManager::GameQuit() {
    ensureInit();
    // When the SDK has its own exit flow, leaving is up to that flow and the engine is not told to
    // quit here.
    if (sdk().IsExitSupported()) {
        sdk().Exit();
        return;
    }
    engine::Engine::Get().Quit();
}

void RondelSDKManager::BackKey() {
    if (ExitDialogHook::Offer()) return;
    GameQuit();
}

void RondelSDKManager::Oppo() {
    ensureInit();
    sdk().CallSpecialFunction("oppo_jumpLeisureSubject", {});
}

void RondelSDKManager::showTemplateAd(const std::string&) {
    engine::Log::Info("显示原生");
}
void RondelSDKManager::closeTemplateAd(const std::string&) {
    engine::Log::Info("关闭原生");
}

// Sorts the SDK's ad reports by ad type and then by event. For a reward video the usual order is
// reward, then close: the reward pays the callback, while the on-screen flag stays set until the
// close or a failed show.
void RondelSDKManager::OnAdResult(const engine::ChannelAdResult& r) {
    using namespace engine::ChannelAd;
    if (r.eventType == OnECPMInfo) return;
    if (r.adType == RewardVideo) {
        if (r.eventType == OnReward) {
            // Pays the pending request once; a repeated or unrequested reward finds none.
            if (!rewardPending_) return;
            rewardPending_ = false;
            auto it = RewardDic.find(CurrentRewardString);
            CurrentRewardString.clear();
            if (it != RewardDic.end() && it->second) {
                // Called through a copy because the callback may request another video for the
                // same position, and ShowReward would then replace the stored function while it is
                // running.
                std::function<void()> pay = it->second;  // the entry stays, as the position's callback
                pay();
            }
        } else if (r.eventType == OnClose) {
            // The flags are reset before the event is raised so that a listener can call
            // ShowReward at once. With this flag still set, the new request would only wait for a
            // video that has already gone.
            rewardShowing_ = false;
            // Closed without its reward: the request is over and no late result pays it.
            rewardPending_ = false;
            CurrentRewardString.clear();
            loadRewardVideo();
            onRewardVideoClosed.Invoke();
        } else if (r.eventType == OnShowFailed) {
            rewardShowing_ = false;
            rewardPending_ = false;
            CurrentRewardString.clear();
            loadRewardVideo();
            onRewardVideoFailed.Invoke();
        } else if (r.eventType == OnLoadFailed) {
            // A load that fails while another video is on screen is not reported, since the
            // running request can still be paid.
            if (!rewardShowing_) onRewardVideoLoadFailed.Invoke();
        } else if (r.eventType == OnLoad) {
            onRewardVideoLoaded.Invoke();
        }
        return;
    }
    if (r.adType == Interstitial) {
        if (r.eventType == OnShow)
            onInterstitialShown.Invoke();
        else if (r.eventType == OnShowFailed)
            onInterstitialFailed.Invoke();
        else if (r.eventType == OnClose)
            onInterstitialClosed.Invoke();
    }
}

REGISTER_COMPONENT(RondelSDKManager) {
    t.method("OnLoginClick", &RondelSDKManager::OnLoginClick);
    t.method("OnLogoutClick", &RondelSDKManager::OnLogoutClick);
    t.method("Oppo", &RondelSDKManager::Oppo);
    t.method("GameQuit", &RondelSDKManager::GameQuit);
    // A pointer to a member function does not carry its default argument, so a small wrapper makes
    // the call without a position. It returns false when the object is of another type.
    t.method("ShowBanner", engine::MethodInvoker([](engine::Object* o, const engine::CallArg&) {
                 auto* d = dynamic_cast<RondelSDKManager*>(o);
                 if (d) d->ShowBanner();
                 return d != nullptr;
             }));
}

}  // namespace rivertow
