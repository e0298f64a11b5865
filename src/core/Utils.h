#pragma once
// Small static helpers every subsystem uses: the debug-log gate, the clamped linear map,
// child removal, colour comparison and version comparison.
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace rivertow {

struct Utils {
    // Debug lines of the whole program are written only while this is set; callers test it
    // before building the text (or use DebugLog, which tests it for them).
    inline static bool isDebug = false;

    // Writes a line to the program's log / error log.
    static void Log(std::string_view text);
    static void LogError(std::string_view text);
    // Log, only while isDebug is set.
    static void DebugLog(std::string_view text) {
        if (isDebug) Log(text);
    }

    // Maps value from [aLow, aHigh] onto [bLow, bHigh], clamped to the target range; bLow when
    // the source range is empty.
    static float remap(float aLow, float aHigh, float bLow, float bHigh, float value);

    // Every component of the two colours differs by less than 0.01.
    static bool ColorEquales(const engine::Color& a, const engine::Color& b);

    // Destroys every child object of tr (at the end of the frame, as every destroy).
    static void removeAllChildren(engine::Transform* tr);

    // -1 when versionA is older than versionB, 1 when newer, 0 when the same. "-beta<N>"
    // suffixes order before the release; a piece such as "Build 12" counts as its last word.
    // Throws std::invalid_argument when a piece is not a number.
    static int CompareVersions(const std::string& versionA, const std::string& versionB);

    // The operating system is at least iOS 14.5; false on any failure (never on Linux).
    static bool isIos14_5();

    // Whether this build carries the testers' tools (debug panels, debug coupons, the tap
    // cheat): on unless the build was configured with RIVERTOW_DEBUG_TOOLS off, as release
    // builds are. Tests may switch it.
    static bool DebugToolsBuilt();
    static void SetDebugToolsBuilt(bool on);

    // Compares two texts in time that depends only on their lengths, never on where they
    // first differ (secret codes typed by the player).
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);
};

}  // namespace rivertow
