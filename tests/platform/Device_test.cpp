/*
 * Checks what the device layer reports about the host: language, network reachability, opened
 * links and basic machine facts. The language is tested both from a locale name set directly and
 * from the process environment. Device is used through static calls, so reachability and the list
 * of opened links outlive a test, and the tests that change them put them back.
 */
#include "platform/Device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/Log.h"

using engine::Device;

namespace {

TEST(DeviceTest, LanguageFromLocaleName) {
    struct Case {
        const char* locale;
        const char* name;
        const char* code;
    };
    // The region picks the Chinese script, CN and SG simplified and TW traditional, but an
    // explicit Hant outweighs CN. Letter case and suffixes such as @latin do not matter, and an
    // unlisted language keeps its code under the name Unknown.
    const Case cases[] = {
        {"ru_RU.UTF-8", "Russian", "ru"},
        {"en_GB.UTF-8", "English", "en"},
        {"C", "English", "en"},
        {"C.UTF-8", "English", "en"},
        {"POSIX", "English", "en"},
        {"vi_VN", "Vietnamese", "vi"},
        {"zh_CN.UTF-8", "ChineseSimplified", "zh"},
        {"zh_SG", "ChineseSimplified", "zh"},
        {"zh_TW.UTF-8", "ChineseTraditional", "zh"},
        {"zh-Hant-CN", "ChineseTraditional", "zh"},
        {"sr_RS.UTF-8@latin", "SerboCroatian", "sr"},
        {"DE_de", "German", "de"},
        {"xx_YY.UTF-8", "Unknown", "xx"},
    };
    for (const Case& c : cases) {
        Device::SetSystemLanguage(c.locale);
        EXPECT_EQ(Device::systemLanguage(), c.name) << c.locale;
        EXPECT_EQ(Device::systemLanguageCode(), c.code) << c.locale;
    }
    Device::SetSystemLanguage("");
}

// LC_ALL outranks LC_MESSAGES, which outranks LANG. Variables are added from weakest to strongest,
// so each new one must override those already set, and the language must be read afresh on each
// call.
TEST(DeviceTest, LanguageFromEnvironmentInLibcOrder) {
    struct Saved {
        const char* name;
        // Empty means the variable was not set, which differs from being set to an empty string
        // when it is restored.
        std::optional<std::string> value;
    } saved[] = {{"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
    // The values are copied because the pointers from getenv may not survive the setenv and
    // unsetenv calls below.
    for (auto& s : saved)
        if (const char* v = getenv(s.name)) s.value = v;

    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "ru_RU.UTF-8", 1);
    EXPECT_EQ(Device::systemLanguage(), "Russian");
    setenv("LC_MESSAGES", "vi_VN.UTF-8", 1);
    EXPECT_EQ(Device::systemLanguage(), "Vietnamese");
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(Device::systemLanguageCode(), "de");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    EXPECT_EQ(Device::systemLanguageCode(), "en");

    for (auto& s : saved)
        if (s.value)
            setenv(s.name, s.value->c_str(), 1);
        else
            unsetenv(s.name);
}

TEST(DeviceTest, ReachabilityIsSettable) {
    // Expects the default, so it depends on no earlier test leaving another value behind.
    EXPECT_EQ(Device::internetReachability(), engine::NetworkReachability::ViaLocalArea);
    Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Device::internetReachability(), engine::NetworkReachability::NotReachable);
    Device::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
}

TEST(DeviceTest, OpenUrlOnlyLogsAndRecords) {
    Device::ClearOpenedURLs();
    engine::Log::StartCapture();
    // The & and $( ) would mean something to a shell; the record must hold the string unchanged.
    Device::OpenURL("https://example.org/privacy?a=1&b=$(rm -rf ~)");
    EXPECT_TRUE(engine::Log::CapturedContains("https://example.org/privacy", engine::LogLevel::Info));
    engine::Log::StopCapture();
    EXPECT_EQ(Device::OpenedURLs(),
              (std::vector<std::string>{"https://example.org/privacy?a=1&b=$(rm -rf ~)"}));
    Device::ClearOpenedURLs();
    EXPECT_TRUE(Device::OpenedURLs().empty());
}

TEST(DeviceTest, MachineFactsArePresent) {
    EXPECT_GT(Device::systemMemorySize(), 0);
    EXPECT_FALSE(Device::deviceName().empty());
    EXPECT_FALSE(Device::deviceModel().empty());
    // With a start position of 0, rfind matches only at the beginning, making this a prefix test.
    EXPECT_EQ(Device::operatingSystem().rfind("Linux ", 0), 0u) << Device::operatingSystem();
    EXPECT_FALSE(Device::applicationVersion().empty());
}

}  // namespace
