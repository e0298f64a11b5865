/*
 * Gives UTC time in microseconds and the local offset in minutes, from the system or from fixed
 * values. The g_fixed flag picks the source for both readings. SetFixed must come before Advance
 * or SetOffsetMinutes, which otherwise only log a warning.
 */
#include "platform/WallClock.h"

#include <time.h>

#include <atomic>

#include "platform/Log.h"

namespace engine {
namespace {

std::atomic<bool> g_fixed{false};
std::atomic<std::int64_t> g_fixedMicros{0};
std::atomic<int> g_fixedOffset{0};

std::int64_t systemMicros() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // For example, 2 s and 3,500,999 ns give 2,003,500; the rest below a microsecond is dropped.
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

}  // namespace

std::int64_t WallClock::UtcNowMicros() {
    return g_fixed ? g_fixedMicros.load() : systemMicros();
}

int WallClock::LocalOffsetMinutes() {
    if (g_fixed) return g_fixedOffset;
    // The offset depends on the instant (daylight saving), so it is read for "now".
    // tzset: localtime_r need not re-read the time zone, which may have changed.
    tzset();
    time_t now = static_cast<time_t>(systemMicros() / 1000000);
    tm local{};
    if (!localtime_r(&now, &local)) return 0;
    // tm_gmtoff is in seconds east of UTC: 19800 gives 330, and -18000 gives -300.
    return static_cast<int>(local.tm_gmtoff / 60);
}

void WallClock::SetFixed(std::int64_t utcMicros, int offsetMinutes) {
    g_fixedMicros = utcMicros;
    g_fixedOffset = offsetMinutes;
    // Stored last, so a thread that sees the flag turn on finds the time and offset already set.
    g_fixed = true;
}

void WallClock::Advance(std::int64_t micros) {
    if (!g_fixed) {
        Log::Warning("WallClock: Advance on the system clock is ignored");
        return;
    }
    g_fixedMicros += micros;
}

void WallClock::SetOffsetMinutes(int offsetMinutes) {
    if (!g_fixed) {
        Log::Warning("WallClock: SetOffsetMinutes on the system clock is ignored");
        return;
    }
    g_fixedOffset = offsetMinutes;
}

void WallClock::UseSystem() {
    g_fixed = false;
}

bool WallClock::IsFixed() {
    return g_fixed;
}

}  // namespace engine
