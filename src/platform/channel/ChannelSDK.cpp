#include "platform/channel/ChannelSDK.h"

#include <exception>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/channel/DesktopChannelOverlay.h"
#include "platform/channel/DesktopChannelSDK.h"

namespace engine {

namespace {
std::unique_ptr<ChannelSDKService>& slot() {
    static std::unique_ptr<ChannelSDKService> s;
    return s;
}
}  // namespace

void ChannelSDKService::DeliverLogin(const ChannelLoginResult& r) {
    if (!loginHandler_) return;
    try {
        loginHandler_(r);
    } catch (const std::exception& e) {
        Log::Errorf("ChannelSDK: login handler threw: {}", e.what());
    }
}

void ChannelSDKService::DeliverLogout() {
    if (!logoutHandler_) return;
    try {
        logoutHandler_();
    } catch (const std::exception& e) {
        Log::Errorf("ChannelSDK: logout handler threw: {}", e.what());
    }
}

void ChannelSDKService::DeliverAd(const ChannelAdResult& r) {
    if (!adHandler_) return;
    try {
        adHandler_(r);
    } catch (const std::exception& e) {
        Log::Errorf("ChannelSDK: ad-result handler threw on {}/{}: {}", r.adType, r.eventType, e.what());
    }
}

ChannelSDKService& ChannelSDK::Get() {
    auto& s = slot();
    if (!s) s = std::make_unique<DesktopChannelSDK>();
    return *s;
}

ChannelSDKService* ChannelSDK::SetService(std::unique_ptr<ChannelSDKService> service) {
    auto& s = slot();
    // The assignment destroys the previous service, so references obtained from Get() earlier must
    // not be used afterwards.
    s = service ? std::move(service) : std::make_unique<DesktopChannelSDK>();
    return s.get();
}

void ChannelPump::OnInput() {
    ChannelSDKService& s = ChannelSDK::Get();
    if (auto* desktop = dynamic_cast<DesktopChannelSDK*>(&s)) {
        if (!engine_.options().headless) desktop->settings().interactive = true;
        // The overlay object is made when something first has to be drawn, and overlay_ then keeps
        // later frames from adding another.
        if (!overlay_ && desktop->overlay().kind != DesktopChannelSDK::Overlay::Kind::None) {
            GameObject* go = GameObject::Create("ChannelOverlay");
            engine_.DontDestroyOnLoad(go);
            go->AddComponent<DesktopChannelOverlay>();
            overlay_ = go;
        }
    }
    s.Update(engine_.unscaledDeltaTime());
}

}  // namespace engine
