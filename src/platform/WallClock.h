#pragma once
// The program's one wall clock: microseconds since the Unix epoch (UTC) and the local time
// zone's offset. Nothing else in the program reads the system clock, so tests and headless
// runs can fix the date and move it forward without waiting.
#include <cstdint>

namespace engine {

struct WallClock {
    // Microseconds since 1970-01-01 00:00:00 UTC.
    static std::int64_t UtcNowMicros();
    // Minutes east of UTC of the local time zone at the current instant (e.g. +180 for Moscow).
    static int LocalOffsetMinutes();

    // Fixed mode: the clock reads `utcMicros` with local offset `offsetMinutes` until moved.
    static void SetFixed(std::int64_t utcMicros, int offsetMinutes);
    // Moves a fixed clock forward (or back, for a negative value). Ignored in system mode.
    static void Advance(std::int64_t micros);
    // Sets the local offset of a fixed clock. Ignored in system mode.
    static void SetOffsetMinutes(int offsetMinutes);
    // System mode (the default): the machine's clock and time zone.
    static void UseSystem();
    static bool IsFixed();
};

}  // namespace engine
