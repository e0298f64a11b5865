#pragma once
// UserConsentManager: the player's answer to the data-processing consent question, kept in the
// preferences ("cons": 1 given, -1 withdrawn, absent never answered), and the questions asked
// about it. A plain object created on first use and kept for the process; main thread only.
//
// Decisions about personalised adverts read the stored answer (GetHasUserConsentKeyValue),
// never the consent scene's "GDPR" flag, which only says that the scene has run.
//
// The settings resource ("UserConsentSettings", data/resources/UserConsentSettings.json) is
// read at creation. When it is missing or broken the manager logs that once and keeps the
// defaults (the consent-management platform off); it never throws into the frame loop.
#include <memory>
#include <optional>
#include <string>

namespace rivertow {

struct UserConsentSettings {
    bool isCmpEnabled = false;
    bool ignoreCMPDate = false;
    // True when ignoreCMPDate is set or the build is a debug build.
    bool IgnoreCmpDate() const;
};

class UserConsentManager {
  public:
    struct Version {
        int major, minor, build;
    };
    static constexpr Version ManagerVersion{4, 0, 17};
    static constexpr const char* GDPRSettingsFileName = "UserConsentSettings";
    static constexpr const char* GDPRLocalizationFileName = "UserConsentLocalization";
    static constexpr const char* ConsentKey = "cons";
    static constexpr const char* CmpWasKey = "cmpwas";
    inline static bool release = false;
    // A debug build ignores the start date of the consent-management platform. Defaults to
    // the testers' build; tests set it.
    static bool isDebugBuild;

    static UserConsentManager& Instance();
    // Drops the manager, so the next Instance() reads the settings and preferences again
    // (tests, and a data folder that changed).
    static void ResetInstance();

    bool HasUserConsent() const { return _hasUserConsent; }
    bool GetHasUserConsentKeyValue();
    bool isAnswer();
    void SetConsent();
    void RemoveGDPRConsent();
    bool IsCMPEnabled() const;
    bool NeedShowCMPButton() const { return _cmpWas || IsCMPEnabled(); }
    bool NeedShowCmp() const;
    bool CMPStatusIsRequired() const { return false; }
    template <class F>
    void ShowCMPFromSettings(F&& wasShownSuccessfullyCallback) {
        if (IsCMPEnabled()) wasShownSuccessfullyCallback(false);
    }
    void ShowGdprFromSettings() {}

    const UserConsentSettings& settings() const { return _userConsentSettings; }
    bool settingsFound() const { return _settingsFound; }

  private:
    UserConsentManager();
    bool _hasUserConsent = false;
    bool _noAnsweredBefore = true;
    bool _cmpWas = false;
    bool _settingsFound = false;
    UserConsentSettings _userConsentSettings;
    inline static std::unique_ptr<UserConsentManager> instance;
};

}  // namespace rivertow
