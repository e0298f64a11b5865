#pragma once
// AppLovinBase: the one place through which every feature asks for an advert. It keeps the
// pending callbacks, applies the gates (purchase, tutorial, repeat guard), answers the
// readiness questions and hands every request to the channel SDK driver (RondelSDKManager),
// whose results it maps onto its advert events. Persistent; a second copy destroys itself.
//
// isInterActive is set only while an interstitial is on screen: from the driver asking the
// SDK to show one until it closes or fails to show. A request that shows nothing (none
// loaded, the driver's cool-down) leaves it clear, so whoever waits for it never waits for
// ever. A watched reward video pays once: its callback runs, then both reward callbacks are
// forgotten, so the close that follows runs no failure callback.
#include <functional>
#include <string>

#include "core/ServiceInterfaces.h"
#include "platform/Platform.h"

namespace rivertow {

class DataManager;
class RondelSDKManager;

class AppLovinBase : public engine::Component, public IInterstitialAds {
  public:
    static AppLovinBase* Instance() { return _instance.get(); }

    bool isRewardReadyBool = true;
    std::string adUnitId, InteradUnitId, adUnitID_iOS, adUnitIDinter_iOS;
    std::function<void()> callback, callbackFail;
    std::string placement;
    bool isInterActive = false;
    bool isRewardActive = false;
    engine::Ref<engine::Transform> CanvasTr;
    engine::Ref<engine::GameObject> WaiterPanel;
    engine::Ref<DataManager> _data;
    float lastClickForReward = -1000;  // real seconds since start-up
    bool isDisplayedADS = false;
    bool isShowingInter = false;
    std::function<void()> InterShowCallback, InterFailShowCallback, InterClosedCallback;

    void ShowRewardAd(std::function<void()> cb, std::function<void()> cbFail, const std::string& _placement);
    void ShowInterstitialAd(const std::string& _placement, bool ignoreBuys, bool _showOnTutor) override;
    bool IsInterstitialOnScreen() const override { return isInterActive; }
    void SetInterCallback(std::function<void()> showed, std::function<void()> FailShow,
                          std::function<void()> close);
    bool isRewardReady();
    bool isRewardReal();
    bool isInterReady() const { return false; }
    // Whether the device's region (its locale's country) is `_countryCode`, compared without
    // case; "uk" and "gb" both name the United Kingdom. An empty code or an unknown region is
    // no match.
    bool IsCurrentCountry(const std::string& _countryCode) const;
    void ClearCallback() { callback = nullptr; }
    // Puts a copy of the wait panel over the main canvas for the pending reward callback; the
    // panel asks for the video itself. Nothing without a panel template.
    void ShowWaitPanel(const std::string& _placement);
    // A rewarded video behind the wait panel: the callbacks are kept and the panel asks for the
    // video. Without a panel template, the plain request.
    void ShowRewardAdWaiting(std::function<void()> cb, std::function<void()> cbFail,
                             const std::string& _placement);
    void testWaitPanel() { ShowWaitPanel(""); }
    void testShowAds() { ShowInterstitialAd("null", false, false); }
    void onInitiated();
    void SetUserConsent(bool att);
    // Whether adverts may be personalised: the player's stored consent answer, read when the
    // facade starts and set again by SetUserConsent.
    bool isPersonalisedAds() const { return personalisedAds_; }

    // Advert events (mapped from the driver's results).
    void OnRewardedAdLoadedEvent();
    void OnRewardedAdFailedEvent();
    void OnRewardedAdFailedToDisplayEvent();
    void OnRewardedAdDismissedEvent();
    void OnRewardedAdReceivedRewardEvent();
    void OnInterstitialAdFailedEvent();
    void OnInterstitialAdFailedToDisplayEvent();
    void OnInterstitialAdDisplayedEvent();
    void OnInterstitialAdDismissedEvent();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void FaillCallBack();
    void rewardAction();
    void hookDriver(RondelSDKManager* driver);
    void unhookDriver();
    inline static engine::Ref<AppLovinBase> _instance;
    engine::Ref<RondelSDKManager> hooked_;
    bool personalisedAds_ = false;
};

}  // namespace rivertow
