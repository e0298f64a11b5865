#pragma once
// What the lower areas (the loading screen here, the window managers) need of the process-wide
// services above them (the advertising facade, the channel SDK driver, the analytics, the
// prompt queue), as interfaces. The area that owns each service installs a lookup for it when
// the program starts, so these calls answer the same live instance the service's own
// `Instance()` does, and null while there is none (a scene or a test without it).
#include <functional>
#include <string>

#include "platform/Event.h"
#include "platform/Object.h"

namespace rivertow {

template <class I>
class ServiceLookup {
  public:
    using Finder = I* (*)();
    static I* Get() { return finder_ ? finder_() : nullptr; }
    // Called once from the owning area's source at start-up; returns true for use as an
    // initialiser.
    static bool Install(Finder f) {
        finder_ = f;
        return true;
    }

  private:
    inline static Finder finder_ = nullptr;
};

// The advertising facade (`AppLovinBase`), as the loading screen and window managers ask it.
class IInterstitialAds {
  public:
    virtual ~IInterstitialAds() = default;
    virtual void ShowInterstitialAd(const std::string& _placement, bool ignoreBuys, bool _showOnTutor) = 0;
    // True only while an interstitial is on screen.
    virtual bool IsInterstitialOnScreen() const = 0;
    static IInterstitialAds* Instance() { return ServiceLookup<IInterstitialAds>::Get(); }
};

// The channel SDK driver's login (`RondelSDKManager`), as the loading screen drives it.
class IChannelLogin {
  public:
    virtual ~IChannelLogin() = default;
    // A login has succeeded (false again after a failed one).
    virtual bool IsLoggedIn() const = 0;
    virtual void OnLoginClick() = 0;
    virtual engine::Event<>& LoginFailedEvent() = 0;
    static IChannelLogin* Instance() { return ServiceLookup<IChannelLogin>::Get(); }
};

// The analytics event of leaving through the exit dialog (`EventManager::AndroidExitMenu`).
class IExitAnalytics {
  public:
    virtual ~IExitAnalytics() = default;
    virtual void ReportExitMenu() = 0;
    static IExitAnalytics* Instance() { return ServiceLookup<IExitAnalytics>::Get(); }
};

// The scene's prompt queue (`WindowAutoOpen`), as services that queue a window see it.
class IPromptQueue {
  public:
    virtual ~IPromptQueue() = default;
    virtual void AddWindowToOpen(engine::Object* _objectToOpen, int _priority) = 0;
    static IPromptQueue* Instance() { return ServiceLookup<IPromptQueue>::Get(); }
};

// The game's connectivity check (`ResourcesAutoGeneration`): the answer of the latest read of
// the time server, and an event after every read.
class IConnectivity {
  public:
    virtual ~IConnectivity() = default;
    virtual bool IsInternetConnected() const = 0;
    // False until the first read has ended: until then only the device's own state is known.
    virtual bool HasServerStatus() const = 0;
    virtual engine::Event<bool>& InternetUpdateStateEvent() = 0;
    static IConnectivity* Instance() { return ServiceLookup<IConnectivity>::Get(); }
};

// A scene's own exit confirmation (the menu's), which the back key asks before the channel SDK
// driver falls back to the SDK's exit dialog. The dialog answers true when it took the key
// (opened or closed itself); its owner clears it when it goes.
class ExitDialogHook {
  public:
    static void Set(const void* owner, std::function<bool()> onBackKey) {
        owner_ = owner;
        dialog_ = std::move(onBackKey);
    }
    static void Clear(const void* owner) {
        if (owner_ != owner) return;
        owner_ = nullptr;
        dialog_ = nullptr;
    }
    // True when a dialog took the back key.
    static bool Offer() {
        const std::function<bool()> dialog = dialog_;
        return dialog && dialog();
    }

  private:
    inline static const void* owner_ = nullptr;
    inline static std::function<bool()> dialog_;
};

}  // namespace rivertow
