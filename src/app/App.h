#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rivertow {

struct AppOptions {
    bool headless = false;
    std::int64_t frames = 0;
    double seconds = 0;
    float fixedDt = 1.0f / 90.0f;
    bool noTimeServer = false;          // no web requests for the date, in a window too
    bool fixedDtGiven = false;          // --fixed-dt was given: a windowed run uses it too
    std::vector<std::string> captures;  // "FRAME:FILE": a picture and a draw report of that frame
    std::string dataDir;
    std::string saveDir;
    std::uint64_t seed = 12345;
    std::string logLevel = "info";
    std::string screenshot;
    std::string script;
    std::string scene;       // boot this scene of the build list instead of build index 0
    std::string windowSize;  // "WxH" window pixels; empty: fit the display
    bool noSound = false;
    bool offline = false;      // the device reports no network
    std::string region;        // the device's country code; empty: the locale's
    bool strictData = false;   // unknown data keys are load errors, not warnings
    std::string remoteConfig;  // a remote-configuration document: a file or a loopback URL
};

// Sets up the platform services, boots build index 0 and runs until closed or bounded.
int RunApp(const AppOptions& o);

}  // namespace rivertow
