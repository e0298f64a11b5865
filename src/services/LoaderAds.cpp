/*
 * Drives one wait panel from opening to its outcome. init starts Waiting, which asks the facade
 * for the video; the answer comes back through rewarded or videoFailed, and the player's choice
 * through Retry or close. closed_ makes further close calls do nothing, while Showed decides
 * whether closing still owes the caller its failure callback.
 */
#include "services/LoaderAds.h"

#include <cmath>

#include "platform/Device.h"
#include "services/AppLovinBase.h"

namespace rivertow {

void LoaderAds::Reflect(engine::FieldVisitor& v) {
    v.field("timer", timer)
        .field("radius", radius)
        .field("rect", rect)
        .field("Lens", Lens)
        .field("loading_panel", loading_panel)
        .field("no_internet_panel", no_internet_panel);
}

void LoaderAds::init(std::function<void()> callback, std::function<void()> callbackFail,
                     const std::string& _placement) {
    _callbackFail = std::move(callbackFail);
    placement = _placement;
    // Closing another panel clears the facade's reward callback, so it must happen before this
    // panel's own request. Passing false keeps the replaced panel's failure callback from running.
    for (LoaderAds* other : engine::FindObjectsOfType<LoaderAds>())
        if (other != this && !other->closed_) other->close(false);
    engine::Log::Info("Окно ожидания рекламы открыто");
    _callback = std::move(callback);
    waiting_ = StartCoroutine(Waiting());
    if (engine::RectTransform* r = rect.get()) r->set_anchoredPosition({0, 0});
}

engine::Routine LoaderAds::Waiting() {
    // destroy is set once the video has been asked for; Retry clears it, or the new wait would
    // close the panel here.
    if (destroy) {
        close(true);
        co_return;
    }
    co_await engine::WaitForSecondsRealtime(0.1f);
    internet = engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
    if (loading_panel) loading_panel->SetActive(internet);
    if (no_internet_panel) no_internet_panel->SetActive(!internet);
    Time_passed += 0.1f;
    if (Time_passed > timer || !internet) {
        engine::Log::Info("Кнопка закрытия");
        if (no_internet_panel) no_internet_panel->SetActive(true);
        if (loading_panel) loading_panel->SetActive(false);
        co_return;
    }
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) {
        engine::Log::Error("LoaderAds: no advertising facade; the video cannot be asked for");
        if (no_internet_panel) no_internet_panel->SetActive(true);
        if (loading_panel) loading_panel->SetActive(false);
        co_return;
    }
    ads->isRewardReadyBool = true;
    // Both flags are set before the request, so a failure reported from inside the call can clear
    // them again; set afterwards, they would hide that failure.
    destroy = true;
    Showed = true;
    engine::Ref<LoaderAds> self(this);
    ads->ShowRewardAd(
        [self] {
            if (self) self->rewarded();
        },
        [self] {
            if (self) self->videoFailed();
        },
        placement);
}

void LoaderAds::rewarded() {
    engine::Log::Info("Воспроизведение рекламы");
    // Marked closed before the callback runs, so a close made from it returns at once and runs no
    // failure callback.
    closed_ = true;
    engine::Object::Destroy(gameObject());
    Showed = true;
    if (std::function<void()> cb = _callback) cb();
}

// The video was asked for but did not show: the player may retry or close (which then runs the
// caller's failure callback).
void LoaderAds::videoFailed() {
    Showed = false;
    destroy = false;
    if (no_internet_panel) no_internet_panel->SetActive(true);
    if (loading_panel) loading_panel->SetActive(false);
}

void LoaderAds::Retry() {
    StopCoroutine(waiting_);
    destroy = false;
    Showed = false;
    waiting_ = StartCoroutine(Waiting());
    // Takes effect before the new wait first adds to it, because Waiting adds only after its 0.1 s
    // pause.
    Time_passed = 0;
}

void LoaderAds::close(bool isFailBack) {
    if (closed_) return;
    closed_ = true;
    engine::Log::Info("закрываем окно");
    StopCoroutine(waiting_);
    // While a video request is pending Showed is true and closing is silent; after videoFailed it
    // is false and the caller is told.
    if (isFailBack && !Showed)
        if (std::function<void()> fail = _callbackFail) fail();
    if (AppLovinBase* ads = AppLovinBase::Instance()) ads->ClearCallback();
    engine::Object::Destroy(gameObject());
}

void LoaderAds::Update() {
    constexpr float kTurn = 6.2831855f;
    // Unscaled time keeps the spinner turning while the game is stopped. The angle grows by one
    // radian a second, so a turn takes about 6.3 s.
    a += engine::Time::unscaledDeltaTime();
    if (a > kTurn) a = 0;
    if (engine::RectTransform* l = Lens.get())
        l->set_anchoredPosition({radius * std::cos(a), radius * std::sin(a)});
}

void LoaderAds::OnDestroy() {
    closed_ = true;
}

REGISTER_COMPONENT(LoaderAds) {
    t.method("Retry", &LoaderAds::Retry).method("CloseClick", &LoaderAds::CloseClick);
}

}  // namespace rivertow
