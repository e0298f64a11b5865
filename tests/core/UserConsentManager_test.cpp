// The consent answer in the preferences, the start-date rule of the consent platform and the
// settings resource, present, broken or missing.
#include "core/UserConsentManager.h"

#include <filesystem>
#include <fstream>

#include "support/EngineRig.h"

namespace {

using rivertow::UserConsentManager;

// Owns one data folder and one engine run per test. The manager is a process-wide singleton with a
// static debug switch, so both are reset before and after each test; otherwise one test's answer
// or build kind would leak into the next.
class ConsentTest : public ::testing::Test, public rigs::EngineRig {
  protected:
    void SetUp() override {
        // The running test's name is part of the path, so tests of this fixture don't share a
        // settings file.
        dir = std::filesystem::temp_directory_path() /
              ("rt_consent_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A folder left by an aborted run goes first: its settings file would otherwise be found
        // by a test that starts without one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "resources");
        UserConsentManager::ResetInstance();
        debugBuild = UserConsentManager::isDebugBuild;
        UserConsentManager::isDebugBuild = false;
    }
    void TearDown() override {
        UserConsentManager::ResetInstance();
        UserConsentManager::isDebugBuild = debugBuild;
        StopEngine();
        std::filesystem::remove_all(dir);
    }
    // The engine on a data folder whose settings resource holds `settings` (none when empty).
    void Start(const std::string& settings, int offsetMinutes = 0) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the engine starts. An empty `settings` only skips the write and leaves
        // a file from an earlier call in place.
        if (!settings.empty()) std::ofstream(dir / "resources" / "UserConsentSettings.json") << settings;
        rigs::EngineSetup s;
        s.dataDir = dir.string();
        s.clockOffsetMinutes = offsetMinutes;
        s.clearPrefs = true;
        StartEngine(s);
    }
    // The local wall clock at a date and time of January 2024.
    static void LocalClock(int day, int hour, int minute, int offsetMinutes) {
        // Local time is UTC plus the offset, so the offset is subtracted: the 16th at 00:00 with
        // 180 minutes gives 1'704'067'200 + 1'296'000 - 10'800 = 1'705'352'400.
        const std::int64_t utcSeconds = 1'704'067'200LL  // 2024-01-01 00:00 UTC
                                        + (day - 1) * 86'400LL + hour * 3'600LL + minute * 60LL -
                                        offsetMinutes * 60LL;
        engine::WallClock::SetFixed(utcSeconds * 1'000'000, offsetMinutes);
    }
    std::filesystem::path dir;
    bool debugBuild = false;
};

TEST_F(ConsentTest, TheAnswerIsStoredAndReadBack) {
    Start(R"({"isCmpEnabled": false})");
    UserConsentManager& m = UserConsentManager::Instance();
    EXPECT_FALSE(m.isAnswer());
    m.RemoveGDPRConsent();  // a fresh install withdraws
    // A refusal is stored as -1, distinct from the 0 this call returns for a missing key, so it
    // counts as an answer given.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("cons", 0), -1);
    EXPECT_TRUE(m.isAnswer());
    EXPECT_FALSE(m.GetHasUserConsentKeyValue());
    m.SetConsent();
    EXPECT_TRUE(m.HasUserConsent());
    EXPECT_TRUE(m.GetHasUserConsentKeyValue());
    m.RemoveGDPRConsent();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("cons", 0), -1);
    EXPECT_FALSE(m.HasUserConsent());
}

TEST_F(ConsentTest, TheFlagIsReadOnlyWhenAskedForAfterCreation) {
    Start(R"({"isCmpEnabled": false})");
    engine::PlayerPrefs::SetInt("cons", 1);
    UserConsentManager& m = UserConsentManager::Instance();
    // The key already holds 1, but HasUserConsent gives its own remembered flag.
    // GetHasUserConsentKeyValue reads the key and refreshes that flag, so the order of these three
    // checks matters.
    EXPECT_FALSE(m.HasUserConsent());
    EXPECT_TRUE(m.GetHasUserConsentKeyValue());
    EXPECT_TRUE(m.HasUserConsent());
}

TEST_F(ConsentTest, ThePlatformStartsOnTheSixteenthOfJanuary2024LocalTime) {
    struct Case {
        const char* settings;
        bool debugBuild;
        int day, hour, minute;
        bool enabled;
    };
    // The first two rows lie one minute apart on either side of the start. The next two lift the
    // date rule, and the last shows that isCmpEnabled false wins over ignoreCMPDate.
    const Case cases[] = {
        {R"({"isCmpEnabled": true, "ignoreCMPDate": false})", false, 15, 23, 59, false},
        {R"({"isCmpEnabled": true, "ignoreCMPDate": false})", false, 16, 0, 0, true},
        {R"({"isCmpEnabled": true, "ignoreCMPDate": true})", false, 1, 0, 0, true},
        {R"({"isCmpEnabled": true})", true, 1, 0, 0, true},  // a debug build ignores the date
        {R"({"isCmpEnabled": false, "ignoreCMPDate": true})", false, 20, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Settings, clock and debug switch are all in place before Instance() is called, so the
        // new manager sees this row's values from its creation on.
        UserConsentManager::ResetInstance();
        Start(c.settings, 180);
        UserConsentManager::isDebugBuild = c.debugBuild;
        // Three hours east of UTC: 23:59 local on the 15th is 20:59 UTC, 00:00 on the 16th is
        // 21:00 UTC on the 15th; only the local reading decides.
        LocalClock(c.day, c.hour, c.minute, 180);
        UserConsentManager& m = UserConsentManager::Instance();
        EXPECT_EQ(m.IsCMPEnabled(), c.enabled) << c.settings << " day " << c.day;
        EXPECT_EQ(m.NeedShowCMPButton(), c.enabled) << c.settings;
        EXPECT_FALSE(m.NeedShowCmp());
        // The count is checked right after the call, so the callback has to run before
        // ShowCMPFromSettings returns: once with false when the platform is on, not at all when it
        // is off.
        int called = 0;
        m.ShowCMPFromSettings([&](bool shown) {
            EXPECT_FALSE(shown);
            ++called;
        });
        EXPECT_EQ(called, c.enabled ? 1 : 0);
    }
}

TEST_F(ConsentTest, AMissingOrBrokenSettingsResourceLogsOnceAndKeepsThePlatformOff) {
    // No file, a string where a boolean belongs, and text that is not JSON must all end in the
    // same state.
    for (const char* settings : {"", "{\"isCmpEnabled\": \"yes\"}", "{ broken"}) {
        UserConsentManager::ResetInstance();
        std::filesystem::remove(dir / "resources" / "UserConsentSettings.json");
        Start(settings);
        // Cleared after the start and before the manager exists, so lines logged by the engine's
        // start are not counted.
        engine::Log::ClearCaptured();
        UserConsentManager& m = UserConsentManager::Instance();
        // A second call must not report the fault again; the count below stays 1.
        UserConsentManager::Instance();
        EXPECT_FALSE(m.settingsFound()) << settings;
        EXPECT_FALSE(m.IsCMPEnabled()) << settings;
        int lines = 0;
        for (const auto& l : engine::Log::Captured())
            if (l.level == engine::LogLevel::Error &&
                l.text.find("Can't find User Consent Settings") != std::string::npos)
                ++lines;
        EXPECT_EQ(lines, 1) << settings;
        // The answer still works without the settings.
        m.RemoveGDPRConsent();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("cons", 0), -1);
    }
}

TEST_F(ConsentTest, TheCmpWasKeyShowsTheButtonWhateverTheDate) {
    Start(R"({"isCmpEnabled": false})");
    // The key holds 0 and the settings turn the platform off, yet the button is expected: a stored
    // 0 is enough.
    engine::PlayerPrefs::SetInt("cmpwas", 0);
    EXPECT_TRUE(UserConsentManager::Instance().NeedShowCMPButton());
}

}  // namespace
