/*
 * Stands between game code that wants an advert and RondelSDKManager, which shows it. It holds one
 * pending pair of callbacks for rewarded videos and one set of three for interstitials, and the
 * driver's events, connected by hookDriver before each request, decide which of them run.
 * Callbacks are taken out of their fields before they are called, so a repeated event finds
 * nothing to run. One instance survives scene changes, while the canvas for the wait panel is
 * looked up when needed.
 */
#include "services/AppLovinBase.h"

#include <cctype>
#include <exception>
#include <utility>

#include "core/DataManager.h"
#include "core/SceneConteiner.h"
#include "core/UserConsentManager.h"
#include "core/Utils.h"
#include "platform/Device.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/LoaderAds.h"
#include "services/RondelSDKManager.h"

namespace rivertow {

void AppLovinBase::Reflect(engine::FieldVisitor& v) {
    v.field("adUnitId", adUnitId)
        .field("InteradUnitId", InteradUnitId)
        .field("adUnitID_iOS", adUnitID_iOS)
        .field("adUnitIDinter_iOS", adUnitIDinter_iOS)
        .field("WaiterPanel", WaiterPanel);
}

namespace {
// The constant exists for its initialiser, which installs the lookup at program start. The lambda
// asks for the instance on each call, so it may be installed long before Awake has made one.
[[maybe_unused]] const bool kInterstitialLookup =
    ServiceLookup<IInterstitialAds>::Install([]() -> IInterstitialAds* { return AppLovinBase::Instance(); });
}  // namespace

void AppLovinBase::Awake() {
    // This build plays the Android product: the Android unit identifiers stay.
    engine::Ref<AppLovinBase> self(this);
    // Without a DataManager at this point _data stays empty, and ShowInterstitialAd fetches it
    // later.
    if (DataManager::instance)
        DataManager::getInstance([self](DataManager* d) {
            if (self) self->_data = d;
        });
    // A second copy, for instance from a reloaded scene, removes itself here and must not go on to
    // replace the surviving instance.
    if (_instance && _instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // The stored answer decides, not whether the consent scene has run.
    SetUserConsent(UserConsentManager::Instance().GetHasUserConsentKeyValue());
}

// A duplicate destroyed by Awake also comes through here, so _instance is cleared only by the
// object that owns it.
void AppLovinBase::OnDestroy() {
    unhookDriver();
    if (_instance.get() == this) _instance.reset();
}

// Called before each request and cheap to repeat: the same driver is left alone, since adding the
// handlers twice would run them twice, and a new driver replaces the old one. The reward itself
// does not arrive by these events but through the callback handed to ShowReward.
void AppLovinBase::hookDriver(RondelSDKManager* d) {
    if (hooked_.get() == d) return;
    unhookDriver();
    if (!d) return;
    hooked_ = d;
    d->onRewardVideoLoaded.Add(this, &AppLovinBase::OnRewardedAdLoadedEvent);
    d->onRewardVideoLoadFailed.Add(this, &AppLovinBase::OnRewardedAdFailedEvent);
    d->onRewardVideoFailed.Add(this, &AppLovinBase::OnRewardedAdFailedToDisplayEvent);
    d->onRewardVideoClosed.Add(this, &AppLovinBase::OnRewardedAdDismissedEvent);
    d->onInterstitialShown.Add(this, &AppLovinBase::OnInterstitialAdDisplayedEvent);
    d->onInterstitialFailed.Add(this, &AppLovinBase::OnInterstitialAdFailedToDisplayEvent);
    d->onInterstitialClosed.Add(this, &AppLovinBase::OnInterstitialAdDismissedEvent);
}

void AppLovinBase::unhookDriver() {
    // The driver may already be gone, in which case there is nothing to detach from and only the
    // reference is dropped.
    if (RondelSDKManager* d = hooked_.get()) {
        d->onRewardVideoLoaded.RemoveOwner(this);
        d->onRewardVideoLoadFailed.RemoveOwner(this);
        d->onRewardVideoFailed.RemoveOwner(this);
        d->onRewardVideoClosed.RemoveOwner(this);
        d->onInterstitialShown.RemoveOwner(this);
        d->onInterstitialFailed.RemoveOwner(this);
        d->onInterstitialClosed.RemoveOwner(this);
    }
    hooked_.reset();
}

// ---- Rewarded video ----

void AppLovinBase::ShowRewardAd(std::function<void()> cb, std::function<void()> cbFail,
                                const std::string& _placement) {
    // Real time, not game time, because the game clock can be stopped, as AgePanel does, and the
    // guard below would then see no time pass.
    const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    if (Utils::isDebug)
        Utils::Log(fmt::format("AppLovin: request reward. Last Click time ={}. ads is displayed{}",
                               now - lastClickForReward, isDisplayedADS));
    // Both conditions are needed: after a press at 10.0 s, one at 11.0 s is dropped while an
    // advert is up, but let through if the first has already failed. Leaving before the callbacks
    // are stored keeps the first press's pair in place.
    if (now - lastClickForReward < 2.0f && isDisplayedADS) return;  // repeat guard
    lastClickForReward = now;
    callback = std::move(cb);
    callbackFail = std::move(cbFail);
    // The flags go up before the driver is asked, so that an answer it gives is never
    // overwritten afterwards.
    isRewardActive = true;
    isDisplayedADS = true;
    RondelSDKManager* d = RondelSDKManager::Instance();
    if (!d) {
        engine::Log::Error("AppLovin: no channel SDK driver; the reward video cannot be shown");
        // No driver means no event will come, so the handler is called directly to lower the flags
        // set above and tell the caller.
        OnRewardedAdFailedToDisplayEvent();
        return;
    }
    hookDriver(d);
    engine::Ref<AppLovinBase> self(this);
    d->ShowReward(_placement, [self] {
        if (self) self->rewardAction();
    });
}

// Pays the pending request. The flags stay up until the close event, and the emptied callback is
// how that event can tell that the video has paid.
void AppLovinBase::rewardAction() {
    isRewardActive = true;
    isDisplayedADS = true;
    // Paid once: both callbacks are forgotten before the reward runs, so neither a repeated
    // result nor the close that follows can run one of them again.
    std::function<void()> pay = std::move(callback);
    callback = nullptr;
    callbackFail = nullptr;
    if (pay) pay();
}

// Answers yes without asking the driver, and the call has a side effect: it sets
// isRewardReadyBool, which makes the wheel of fortune choose a rewarded video over an
// interstitial.
bool AppLovinBase::isRewardReady() {
    isRewardReadyBool = true;
    return true;
}
bool AppLovinBase::isRewardReal() {
    isRewardReadyBool = true;
    return true;
}

void AppLovinBase::FaillCallBack() {
    // Moved out and then set to null, because a moved-from std::function is left in an unspecified
    // state. Doing this before the call also lets the callback start a new request with its own
    // pair.
    std::function<void()> fail = std::move(callbackFail);
    callbackFail = nullptr;
    if (fail) fail();
}

void AppLovinBase::OnRewardedAdLoadedEvent() {
    isRewardReadyBool = true;
}

// A failed load runs the failure callback but leaves callback and the display flags as they are; a
// failure to display clears those too.
void AppLovinBase::OnRewardedAdFailedEvent() {
    isRewardReadyBool = false;
    FaillCallBack();
}

void AppLovinBase::OnRewardedAdFailedToDisplayEvent() {
    isRewardReadyBool = false;
    // The flags go down before the failure callback runs, so a new request made from it passes the
    // repeat guard in ShowRewardAd.
    isDisplayedADS = false;
    isRewardActive = false;
    callback = nullptr;
    FaillCallBack();
}

void AppLovinBase::OnRewardedAdDismissedEvent() {
    // Nothing is on screen any more, whether or not the video paid.
    isDisplayedADS = false;
    isRewardActive = false;
    // A callback still waiting here means that the video was closed without paying, so the request
    // counts as failed. After rewardAction both fields are empty and nothing runs.
    if (callback) {
        callback = nullptr;
        FaillCallBack();
    }
}

void AppLovinBase::OnRewardedAdReceivedRewardEvent() {
    if (!isDisplayedADS) return;
    std::function<void()> pay = std::move(callback);
    callback = nullptr;
    callbackFail = nullptr;
    try {
        // Catching the exception lets the lines below run, so a reward that throws does not leave
        // the display flags up.
        if (pay) pay();
    } catch (const std::exception& e) {
        if (Utils::isDebug) Utils::Log(std::string("AppLovin: callback error ") + e.what());
    }
    isRewardReadyBool = false;
    isDisplayedADS = false;
    isRewardActive = false;
}

// ---- Interstitial ----

void AppLovinBase::ShowInterstitialAd(const std::string& _placement, bool ignoreBuys, bool _showOnTutor) {
    DataManager* data = _data.get();
    // The store may have appeared or finished loading since Awake; it is accepted only once
    // _isLoad is set, and then kept.
    if (!data && DataManager::instance && DataManager::instance->_isLoad)
        data = _data = DataManager::instance;
    // This check and the tutorial check need the store; without it both are passed over and the
    // advert is requested.
    if (!ignoreBuys && data && data->player.isBuy) {
        Utils::DebugLog("AppLovin: inter ads disabled after making a purchase");
        return;
    }
    if (data && data->Tutorial.isTutorial() && !_showOnTutor) {
        Utils::DebugLog("AppLovin: inter ads is disabled during training");
        return;
    }
    RondelSDKManager* d = RondelSDKManager::Instance();
    if (!d) {
        engine::Log::Error("AppLovin: no channel SDK driver; no interstitial");
        return;
    }
    placement = _placement;
    Utils::DebugLog("AppLovin: Interstiotional started");
    hookDriver(d);
    // The flags go up only if the driver accepts the request; OnInterstitialAdDisplayedEvent
    // ignores a report that arrives while isShowingInter is down.
    if (d->ShowInterstitial(_placement)) {
        isShowingInter = true;
        isInterActive = true;
    }
}

// Replaces all three at once and belongs before ShowInterstitialAd, which takes no callbacks
// itself. Any of them may be null, since each is tested before it is called.
void AppLovinBase::SetInterCallback(std::function<void()> showed, std::function<void()> FailShow,
                                    std::function<void()> close) {
    InterShowCallback = std::move(showed);
    InterFailShowCallback = std::move(FailShow);
    InterClosedCallback = std::move(close);
}

void AppLovinBase::OnInterstitialAdFailedEvent() {
    auto fail = std::move(InterFailShowCallback);
    InterShowCallback = InterFailShowCallback = InterClosedCallback = nullptr;
    if (fail) fail();
}

// Ends the request: the close callback is dropped with the others, so a caller hears of the
// failure alone.
void AppLovinBase::OnInterstitialAdFailedToDisplayEvent() {
    isShowingInter = false;
    isInterActive = false;
    auto fail = std::move(InterFailShowCallback);
    InterShowCallback = InterFailShowCallback = InterClosedCallback = nullptr;
    if (fail) fail();
}

void AppLovinBase::OnInterstitialAdDisplayedEvent() {
    if (!isShowingInter) return;
    Invoke(
        [self = engine::Ref<AppLovinBase>(this)] {
            if (self) self->isShowingInter = false;
        },
        0.1f, true);
    auto shown = std::move(InterShowCallback);
    // Once the advert is on screen it can no longer count as failed, so the failure callback is
    // dropped; the close callback stays for OnInterstitialAdDismissedEvent.
    InterShowCallback = InterFailShowCallback = nullptr;
    if (shown) shown();
}

// After a reported display only the close callback is left. If no display was reported, both run,
// failure first: for the wheel of fortune the failure clears waitAds_, so the spin callback that
// follows does nothing.
void AppLovinBase::OnInterstitialAdDismissedEvent() {
    auto fail = std::move(InterFailShowCallback);
    auto closed = std::move(InterClosedCallback);
    InterShowCallback = InterFailShowCallback = InterClosedCallback = nullptr;
    isInterActive = false;
    isShowingInter = false;
    if (fail) fail();
    if (closed) closed();
}

// ---- Wait panel and partner services ----

void AppLovinBase::ShowWaitPanel(const std::string& _placement) {
    // Opens the panel at once if a canvas is known, otherwise when the scene registry delivers
    // one. The pending callbacks must already be stored, because the panel takes them from this
    // object.
    Utils::DebugLog("AppLovin: Show wait panel");
    if (!WaiterPanel) return;
    engine::Ref<AppLovinBase> self(this);
    auto open = [self, _placement] {
        AppLovinBase* ads = self.get();
        // Checked again here because the lambda may run later, when the template or the canvas may
        // be gone.
        if (!ads || !ads->WaiterPanel || !ads->CanvasTr) return;
        engine::GameObject* go = engine::Instantiate(ads->WaiterPanel.get(), ads->CanvasTr.get());
        if (!go) return;
        go->SetActive(true);
        go->transform()->set_localPosition({});
        go->transform()->set_localAngle(0);
        // Anchors from {0, 0} to {1, 1} stretch the panel over the whole canvas, with its own
        // pivot kept.
        if (auto* r = engine::RectTransform::Of(go)) r->Set({0, 0}, {1, 1}, r->pivot(), {0, 0}, {0, 0});
        auto* panel = go->GetComponent<LoaderAds>();
        if (!panel) {
            engine::Log::Error("AppLovin: the wait panel template has no LoaderAds");
            engine::Object::Destroy(go);
            return;
        }
        // The caller's failure callback is taken now: the panel's own request replaces the
        // facade's pending pair, so a later failure could not reach it through the facade.
        panel->init(ads->callback, std::exchange(ads->callbackFail, nullptr), _placement);
    };
    if (CanvasTr) {
        open();
        return;
    }
    Utils::DebugLog("AppLovin: wait canvas");
    SceneConteiner* scene = SceneConteiner::Conteiner();
    if (!scene) {
        engine::Log::Warning("AppLovin: no scene registry, the wait panel has no canvas");
        return;
    }
    scene->GetMainCanvas(
        [self, open](engine::Canvas* c) {
            if (!self || !c) return;
            // Set before open runs, since open reads CanvasTr and would return without it.
            self->CanvasTr = c->transform();
            open();
        },
        this);
}

void AppLovinBase::ShowRewardAdWaiting(std::function<void()> cb, std::function<void()> cbFail,
                                       const std::string& _placement) {
    // Without a panel, or with no canvas to put it on, the plain request: the player's press
    // always asks for its video.
    if (!CanvasTr)
        for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>())
            if (c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCanvas")) {
                // Kept for later requests. This object outlives a scene but the canvas may not, so
                // the search runs again whenever CanvasTr is empty.
                CanvasTr = c->transform();
                break;
            }
    if (!WaiterPanel || !CanvasTr) {
        ShowRewardAd(std::move(cb), std::move(cbFail), _placement);
        return;
    }
    // Stored for the panel to pick up. CanvasTr is known at this point, so ShowWaitPanel opens the
    // panel within the call and no other request can replace the pair in between.
    callback = std::move(cb);
    callbackFail = std::move(cbFail);
    ShowWaitPanel(_placement);
}

void AppLovinBase::onInitiated() {
    Utils::DebugLog("Applovin: init");
}

// Stores the answer and logs it in debug mode; nothing is sent to the driver from here.
void AppLovinBase::SetUserConsent(bool att) {
    personalisedAds_ = att;
    if (Utils::isDebug) Utils::Log(fmt::format("AppLovin: setUserContent = {}", att));
}

REGISTER_COMPONENT(AppLovinBase) {
    t.method("testWaitPanel", &AppLovinBase::testWaitPanel);
    t.method("testShowAds", &AppLovinBase::testShowAds);
    t.method("ClearCallback", &AppLovinBase::ClearCallback);
}

namespace {
std::string countryKey(const std::string& code) {
    std::string key;
    // The cast to unsigned char is required: std::toupper has undefined behaviour for negative
    // values, which a plain char can hold.
    for (char c : code) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The everyday code UK and the ISO code GB name the same country, so both become GB.
    return key == "UK" ? "GB" : key;
}
}  // namespace

// Both sides go through countryKey, so "uk" matches a device region of "GB". An empty code matches
// nothing, even if the device reports an empty region.
bool AppLovinBase::IsCurrentCountry(const std::string& _countryCode) const {
    const std::string wanted = countryKey(_countryCode);
    return !wanted.empty() && wanted == countryKey(engine::Device::systemRegion());
}

}  // namespace rivertow
