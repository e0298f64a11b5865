#pragma once
// What the program knows about the machine it runs on: memory, model, name, system,
// language, the application version and network reachability, plus the URL opener.
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

struct Device {
    // Installed memory in MB.
    static int systemMemorySize();
    // The machine's maker and product name when the firmware tells them, else "Linux PC".
    static std::string deviceModel();
    // The host name.
    static std::string deviceName();
    // Kernel name, release and machine, e.g. "Linux 6.1.0-18-amd64 x86_64".
    static std::string operatingSystem();

    // The user's language from LC_ALL, LC_MESSAGES or LANG (the first one set): its English
    // name ("English", "Russian", "ChineseSimplified", ..., "Unknown") and its two-letter code
    // ("en", "ru", "zh", ...). An unset or "C"/"POSIX" locale counts as English.
    static std::string systemLanguage();
    static std::string systemLanguageCode();
    // Replaces the environment's language by a locale name such as "ru_RU.UTF-8" (tests,
    // command-line options); empty goes back to the environment.
    static void SetSystemLanguage(const std::string& locale);
    // The device's country as an upper-case two-letter code ("US", "DE", ...) from the locale's
    // region (LC_ALL, LC_MEASUREMENT, LANG), empty when the locale names none ("C", "en").
    // SetSystemRegion replaces it (tests, command-line options); empty goes back to the locale.
    static std::string systemRegion();
    static void SetSystemRegion(const std::string& region);

    // The build's version (RIVERTOW_VERSION), "0.1.0" when the build sets none.
    static std::string applicationVersion();

    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability r);

    // Opens a web address for the player. On the desktop this only logs it (nothing is run);
    // every address asked for is also kept for tests.
    static void OpenURL(const std::string& url);
    static std::vector<std::string> OpenedURLs();
    static void ClearOpenedURLs();
};

}  // namespace engine
