/*
 * Simulates the channel SDK with countdowns that Update moves forward by real time. Load and show
 * calls only change state or post a result; advance then runs the login, the two adverts and the
 * overlay in that order, and flush hands the posted ad results to the handler. There is one
 * overlay at a time, and an advert is refused while another overlay is up. Advert positions are
 * ignored when loading and showing, so each advert type has a single slot.
 */
#include "platform/channel/DesktopChannelSDK.h"

#include <cstdlib>

#include "platform/Log.h"

namespace engine {

// Only this constructor reads the environment; the one taking Settings keeps exactly what it is
// given.
DesktopChannelSDK::DesktopChannelSDK() {
    if (const char* v = std::getenv("RIVERTOW_CHANNEL_LOGIN")) settings_.loginOutcome = ParseLoginOutcome(v);
}

DesktopChannelSDK::LoginOutcome DesktopChannelSDK::ParseLoginOutcome(const std::string& text) {
    if (text == "fail") return LoginOutcome::Fail;
    if (text == "fail_once") return LoginOutcome::FailOnce;
    if (text == "switch") return LoginOutcome::AccountSwitch;
    // An empty value counts as unset and gives Success without a warning.
    if (!text.empty() && text != "success")
        Log::Warningf("ChannelSDK: unknown login outcome \"{}\"; logging in normally", text);
    return LoginOutcome::Success;
}

void DesktopChannelSDK::Init() {
    Log::Debug("ChannelSDK: desktop stand-in ready");
}

void DesktopChannelSDK::Login() {
    if (loginPending_) return;  // one answer for logins asked in quick succession
    loginPending_ = true;
    loginLeft_ = settings_.loginDelay;
}

void DesktopChannelSDK::Logout() {
    loggedIn_ = false;
    DeliverLogout();
}

void DesktopChannelSDK::Exit() {
    Log::Info("ChannelSDK: exit dialog");
    // Length 0 means no timer: with a player present the dialog stays until AnswerExit is called.
    overlay_ =
        Overlay{Overlay::Kind::ExitDialog, 0, settings_.interactive ? 0.0f : settings_.headlessExitSeconds};
    // Cleared so that the answer to an earlier dialog cannot settle this one.
    exitAnswered_ = false;
}

void DesktopChannelSDK::CallSpecialFunction(const std::string& name, const ChannelParams& params) {
    Log::Infof("ChannelSDK: special function {} ({} parameters)", name, params.size());
}

void DesktopChannelSDK::LoadInterstitial(const std::string&) {
    // A repeated load neither restarts the countdown nor produces a second onLoad.
    if (interstitial_.ready || interstitial_.loading) return;
    interstitial_.loading = true;
    interstitial_.loadLeft = settings_.loadDelay;
}

void DesktopChannelSDK::LoadRewardVideo(const std::string&, const std::string&, int) {
    if (reward_.ready || reward_.loading) return;
    reward_.loading = true;
    reward_.loadLeft = settings_.loadDelay;
}

void DesktopChannelSDK::ShowInterstitial(const std::string&) {
    // A refusal leaves the ready flag alone, so an advert blocked by another overlay can still be
    // shown later without a new load.
    if (!interstitial_.ready || overlay_.kind != Overlay::Kind::None) {
        post({ChannelAd::Interstitial, ChannelAd::OnShowFailed});
        return;
    }
    interstitial_.ready = false;
    overlay_ = Overlay{Overlay::Kind::Interstitial, 0, settings_.interstitialSeconds};
    post({ChannelAd::Interstitial, ChannelAd::OnShow});
}

void DesktopChannelSDK::ShowRewardVideo(const std::string&) {
    if (!reward_.ready || overlay_.kind != Overlay::Kind::None) {
        post({ChannelAd::RewardVideo, ChannelAd::OnShowFailed});
        return;
    }
    reward_.ready = false;
    overlay_ = Overlay{Overlay::Kind::RewardVideo, 0, settings_.rewardSeconds};
    post({ChannelAd::RewardVideo, ChannelAd::OnShow});
}

void DesktopChannelSDK::ShowBanner(const std::string& position, int positionType) {
    Log::Debug(fmt::format("ChannelSDK: banner {} ({})", position, positionType));
}

void DesktopChannelSDK::CloseOverlay() {
    if (overlay_.kind == Overlay::Kind::RewardVideo || overlay_.kind == Overlay::Kind::Interstitial)
        endOverlay(false);
}

// Only records the answer. The next Update closes the dialog and, on yes, quits the engine.
void DesktopChannelSDK::AnswerExit(bool yes) {
    if (overlay_.kind != Overlay::Kind::ExitDialog) return;
    exitAnswered_ = true;
    exitYes_ = yes;
}

void DesktopChannelSDK::endOverlay(bool watchedToEnd) {
    // The kind is saved first because the reset below wipes it, and the results depend on it.
    const Overlay::Kind k = overlay_.kind;
    overlay_ = Overlay{};
    if (k == Overlay::Kind::RewardVideo) {
        // The reward is posted before the close, so a handler learns of it by the time onClose
        // arrives.
        if (watchedToEnd) post({ChannelAd::RewardVideo, ChannelAd::OnReward});
        post({ChannelAd::RewardVideo, ChannelAd::OnClose});
    } else if (k == Overlay::Kind::Interstitial) {
        post({ChannelAd::Interstitial, ChannelAd::OnClose});
    }
}

void DesktopChannelSDK::post(ChannelAdResult r) {
    outbox_.push_back(std::move(r));
}

void DesktopChannelSDK::flush() {
    // Results that handlers cause while being answered go out with the next frame.
    std::vector<ChannelAdResult> batch = std::move(outbox_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before handlers
    // can post into it again.
    outbox_.clear();
    for (const auto& r : batch) DeliverAd(r);
}

void DesktopChannelSDK::Update(float realDt) {
    advance(realDt);
    flush();
}

void DesktopChannelSDK::advance(float realDt) {
    if (loginPending_) {
        loginLeft_ -= realDt;
        if (loginLeft_ <= 0) {
            loginPending_ = false;
            ChannelLoginResult r;
            switch (settings_.loginOutcome) {
                case LoginOutcome::Success:
                    r = {true, false};
                    break;
                case LoginOutcome::Fail:
                    r = {false, false};
                    break;
                case LoginOutcome::FailOnce:
                    // The counter is raised after this switch: the first answer sees 0 and fails,
                    // the second sees 1 and succeeds.
                    r = {loginsAnswered_ > 0, false};
                    break;
                case LoginOutcome::AccountSwitch:
                    r = {true, true};
                    break;
            }
            ++loginsAnswered_;
            loggedIn_ = r.success;
            Log::Infof("ChannelSDK: login {}",
                       r.success ? (r.accountSwitch ? "switched account" : "succeeded") : "failed");
            // Login results bypass the outbox, so they arrive before any ad result of the same
            // Update. loginPending_ is already false, which lets the handler call Login again for
            // a retry.
            DeliverLogin(r);
        }
    }
    for (auto* a : {&interstitial_, &reward_}) {
        if (!a->loading) continue;
        a->loadLeft -= realDt;
        // With a 0.5 s delay and frames of 0.25 s, the first Update leaves 0.25 and the second
        // reaches 0, making the advert ready.
        if (a->loadLeft > 0) continue;
        a->loading = false;
        a->ready = true;
        post({a == &reward_ ? ChannelAd::RewardVideo : ChannelAd::Interstitial, ChannelAd::OnLoad});
    }
    if (overlay_.kind == Overlay::Kind::None) return;
    overlay_.elapsed += realDt;
    if (overlay_.kind == Overlay::Kind::ExitDialog) {
        // An answer already given by the player wins over the timer, and a length of 0 turns the
        // timer off.
        if (!exitAnswered_ && overlay_.length > 0 && overlay_.elapsed >= overlay_.length) {
            exitAnswered_ = true;
            exitYes_ = settings_.headlessExitYes;
        }
        if (!exitAnswered_) return;
        overlay_ = Overlay{};
        Log::Infof("ChannelSDK: exit dialog answered {}", exitYes_ ? "yes" : "no");
        if (exitYes_)
            if (Engine* e = Engine::TryGet()) e->Quit();
        return;
    }
    // Running out of time counts as watched to the end, with or without a player; CloseOverlay is
    // the path that passes false.
    if (overlay_.elapsed >= overlay_.length) endOverlay(true);
}

}  // namespace engine
