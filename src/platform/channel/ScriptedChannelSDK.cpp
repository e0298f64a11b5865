/*
 * Records calls as text and plays back scripted results through one queue counted in frames.
 * Logins, loads and shows all become Pending items; Update ignores the time it is given, takes one
 * frame off each item and delivers those that are due in the order they were queued. Ready flags
 * change when a load result is delivered, not when the load is requested.
 */
#include "platform/channel/ScriptedChannelSDK.h"

#include <algorithm>

namespace engine {

void ScriptedChannelSDK::push(Pending p) {
    // Update counts down before it tests, so 1 means the next Update; a delay of 0 or less is
    // raised to that.
    p.framesLeft = std::max(1, p.framesLeft);
    queue_.push_back(std::move(p));
}

// The delay starts counting at the Login() call that uses this entry, not here.
void ScriptedChannelSDK::ScriptLogin(ChannelLoginResult r, int delayFrames) {
    loginScript_.emplace_back(r, delayFrames);
}

void ScriptedChannelSDK::QueueLogin(ChannelLoginResult r, int delayFrames) {
    Pending p;
    p.isLogin = true;
    p.login = r;
    p.framesLeft = delayFrames;
    push(std::move(p));
}

void ScriptedChannelSDK::QueueAd(const std::string& adType, const std::string& eventType, int delayFrames) {
    Pending p;
    p.ad = {adType, eventType};
    p.framesLeft = delayFrames;
    push(std::move(p));
}

int ScriptedChannelSDK::Count(const std::string& call) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
        // The colon keeps longer names apart: "ShowBanner" matches "ShowBanner:top:1" but would
        // not match "ShowBannerX". Leading arguments can be included, as in "ShowBanner:top".
        return c == call || c.rfind(call + ":", 0) == 0;
    }));
}

void ScriptedChannelSDK::Login() {
    calls.push_back("Login");
    if (loginScript_.empty()) return;
    auto [r, frames] = loginScript_.front();
    loginScript_.pop_front();
    QueueLogin(r, frames);
}

void ScriptedChannelSDK::CallSpecialFunction(const std::string& name, const ChannelParams& params) {
    std::string call = "CallSpecialFunction:";
    call += name;
    // Only the number of parameters is recorded, as in "CallSpecialFunction:name:2"; with none,
    // the suffix is left out.
    if (!params.empty()) {
        call += ':';
        call += std::to_string(params.size());
    }
    calls.push_back(std::move(call));
}

void ScriptedChannelSDK::LoadInterstitial(const std::string& position) {
    calls.push_back("LoadInterstitial:" + position);
    Pending p;
    p.framesLeft = loadFrames;
    p.ad = {ChannelAd::Interstitial, loadsSucceed ? ChannelAd::OnLoad : ChannelAd::OnLoadFailed};
    // The flag travels with the result, so the advert becomes ready in the same Update that
    // reports onLoad.
    p.makesInterstitialReady = loadsSucceed;
    push(std::move(p));
}

void ScriptedChannelSDK::ShowInterstitial(const std::string& position) {
    calls.push_back("ShowInterstitial:" + position);
    if (!interstitialReady) {
        QueueAd(ChannelAd::Interstitial, ChannelAd::OnShowFailed);
        return;
    }
    interstitialReady = false;
    int frame = 1;
    for (const auto& e : interstitialShowEvents) QueueAd(ChannelAd::Interstitial, e, frame++);
}

void ScriptedChannelSDK::LoadRewardVideo(const std::string& position, const std::string& itemName,
                                         int itemCount) {
    calls.push_back("LoadRewardVideo:" + position + ":" + itemName + ":" + std::to_string(itemCount));
    Pending p;
    p.framesLeft = loadFrames;
    p.ad = {ChannelAd::RewardVideo, loadsSucceed ? ChannelAd::OnLoad : ChannelAd::OnLoadFailed};
    p.makesRewardReady = loadsSucceed;
    push(std::move(p));
}

void ScriptedChannelSDK::ShowRewardVideo(const std::string& position) {
    calls.push_back("ShowRewardVideo:" + position);
    if (!rewardReady) {
        QueueAd(ChannelAd::RewardVideo, ChannelAd::OnShowFailed);
        return;
    }
    rewardReady = false;
    // Delays rise by one per event: by default onShow comes after 1 frame, onReward after 2 and
    // onClose after 3.
    int frame = 1;
    for (const auto& e : rewardShowEvents) QueueAd(ChannelAd::RewardVideo, e, frame++);
}

void ScriptedChannelSDK::ShowBanner(const std::string& position, int positionType) {
    calls.push_back("ShowBanner:" + position + ":" + std::to_string(positionType));
}

void ScriptedChannelSDK::Update(float) {
    // Items queued while delivering (by handlers calling back into the SDK) wait a frame.
    std::vector<Pending> due;
    // Due items are moved out before any handler runs, because a handler that calls back into the
    // SDK may grow queue_ and invalidate the iterator.
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(*it));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due) {
        if (p.isLogin) {
            DeliverLogin(p.login);
            continue;
        }
        // Set before the delivery, so an onLoad handler can show the advert at once.
        if (p.makesInterstitialReady) interstitialReady = true;
        if (p.makesRewardReady) rewardReady = true;
        DeliverAd(p.ad);
    }
}

}  // namespace engine
