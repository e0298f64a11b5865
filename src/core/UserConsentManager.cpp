/*
 * Answers consent questions from two sources: the settings resource, read once at construction,
 * and the stored preferences. The consent key has three states, so "has answered" tests that the
 * key exists while "has consented" tests its value. Setters write the preference, save it at once
 * and update the cached flag.
 */
#include "core/UserConsentManager.h"

#include <fmt/format.h>

#include <exception>

#include "core/DateTime.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneLoader.h"

#ifndef RIVERTOW_DEBUG_TOOLS
#define RIVERTOW_DEBUG_TOOLS 0
#endif

namespace rivertow {

namespace {
constexpr const char* kPrefix = "[Quorvel User Consent Manager] ";

// The settings resource, or nullopt (logged) when it cannot be used.
std::optional<UserConsentSettings> ReadSettings() {
    engine::Engine* e = engine::Engine::TryGet();
    if (!e) return std::nullopt;
    const std::string path =
        e->DataPath(std::string("resources/") + UserConsentManager::GDPRSettingsFileName + ".json");
    std::optional<engine::Json> j = engine::SceneLoader::ReadJsonFile(path, "UserConsentManager");
    if (!j || !j->is_object()) return std::nullopt;
    UserConsentSettings s;
    try {
        // A key that is absent keeps its default. A value of the wrong type throws, and then the
        // whole read is dropped, including a field already taken.
        if (j->contains("isCmpEnabled")) s.isCmpEnabled = j->at("isCmpEnabled").get<bool>();
        if (j->contains("ignoreCMPDate")) s.ignoreCMPDate = j->at("ignoreCMPDate").get<bool>();
    } catch (const std::exception& ex) {
        engine::Log::Errorf("{}the settings resource is broken ({})", kPrefix, ex.what());
        return std::nullopt;
    }
    return s;
}
}  // namespace

bool UserConsentManager::isDebugBuild = RIVERTOW_DEBUG_TOOLS != 0;

bool UserConsentSettings::IgnoreCmpDate() const {
    return ignoreCMPDate || UserConsentManager::isDebugBuild;
}

UserConsentManager& UserConsentManager::Instance() {
    // The constructor is private, so std::make_unique could not call it.
    if (!instance) instance.reset(new UserConsentManager());
    return *instance;
}

void UserConsentManager::ResetInstance() {
    // References obtained earlier from Instance() dangle after this; callers must fetch the
    // manager again.
    instance.reset();
}

UserConsentManager::UserConsentManager() {
    engine::Log::Info(std::string(kPrefix) + "CMP flow is enabled in settings.");
    if (std::optional<UserConsentSettings> s = ReadSettings()) {
        _userConsentSettings = *s;
        _settingsFound = true;
    } else {
        // Without its settings the manager still answers: the platform step stays off.
        engine::Log::Error(std::string(kPrefix) +
                           "Can't find User Consent Settings under Resources folder! Using the defaults "
                           "(consent platform off).");
    }
    // Only the key's presence counts here, so a withdrawn consent (-1) is still an answer.
    _noAnsweredBefore = !engine::PlayerPrefs::HasKey(ConsentKey);
    _cmpWas = engine::PlayerPrefs::HasKey(CmpWasKey);
    const Version v = ManagerVersion;
    if (!release)
        engine::Log::Info(fmt::format("{}{}.{}rc{} version initialized!\nGDPR answer was received: {}.",
                                      kPrefix, v.major, v.minor, v.build, !_noAnsweredBefore));
    else
        engine::Log::Info(fmt::format("{}{}.{} version initialized!\nGDPR answer was received: {}.", kPrefix,
                                      v.major, v.minor, !_noAnsweredBefore));
}

// Refreshes the flag that HasUserConsent returns. The constructor does not load it, so
// HasUserConsent stays false until this method or SetConsent has run. Both an absent key (read as
// 0) and -1 give false.
bool UserConsentManager::GetHasUserConsentKeyValue() {
    _hasUserConsent = engine::PlayerPrefs::GetInt(ConsentKey, 0) > 0;
    return _hasUserConsent;
}

bool UserConsentManager::isAnswer() {
    const bool answered = engine::PlayerPrefs::HasKey(ConsentKey);
    _noAnsweredBefore = !answered;
    return answered;
}

void UserConsentManager::SetConsent() {
    engine::PlayerPrefs::SetInt(ConsentKey, 1);
    engine::PlayerPrefs::Save();
    _hasUserConsent = true;
}

void UserConsentManager::RemoveGDPRConsent() {
    // Stores -1 rather than deleting the key, so isAnswer keeps returning true after a withdrawal.
    engine::PlayerPrefs::SetInt(ConsentKey, -1);
    engine::PlayerPrefs::Save();
    _hasUserConsent = false;
}

bool UserConsentManager::IsCMPEnabled() const {
    const bool ignoreDate = _userConsentSettings.IgnoreCmpDate();
    if (ignoreDate) engine::Log::Debug(std::string(kPrefix) + "Settings: CMP date is ignored!");
    // Ignoring the date never overrides the switch: with isCmpEnabled false the answer is no, even
    // in a debug build. With it true and the date respected, the answer turns to yes at local
    // midnight starting 16 January 2024.
    if (!_userConsentSettings.isCmpEnabled) return false;
    if (ignoreDate) return true;
    return DateTime::Now() >= DateTime(2024, 1, 16, 0, 0, 0, DateTimeKind::Local);
}

bool UserConsentManager::NeedShowCmp() const {
    IsCMPEnabled();
    return false;
}

}  // namespace rivertow
