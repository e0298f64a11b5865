/*
 * Turns tick counts into calendar dates, clock times and text, and back. A DateTime packs a tick
 * count and a kind into one integer. Day numbers go through a pair of inverse calendar functions
 * counted from 1970, and kDayZero shifts them to the tick calendar, which starts at 0001-01-01.
 * Fractional amounts are first rounded to whole ticks, then added with saturation, and the
 * DateTime constructor clamps the sum, so date arithmetic stops at the ends of the range instead
 * of wrapping.
 */
#include "core/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/WallClock.h"

namespace rivertow {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day falls at the end of a year and the month
    // formula needs no leap case. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe
    // 135080, which gives 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Division truncates toward zero, so the 399 makes negative years round down and keeps yoe
    // within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int y;
    unsigned m, d;
};

// Inverse of DaysFromCivil: day 0 gives doe 135080, yoe 369, doy 306 and mp 10, which is 1 January
// of 1969 + 1.
constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days before dividing by 365. For doe 1460, the leap day
    // closing year 3, (1460 - 1) / 365 stays 3, where a plain division would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), m, d};
}

// Day 0 of the tick calendar, 0001-01-01, as days since 1970-01-01.
constexpr std::int64_t kDayZero = DaysFromCivil(1, 1, 1);
// Ties the calendar formula to the tick constants at compile time; changing one without the other
// stops the build.
static_assert(-kDayZero * TimeSpan::TicksPerDay == DateTime::UnixEpochTicks);

constexpr bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
// The month must be 1 to 12, since it indexes the table directly.
constexpr int DaysInMonth(int y, int m) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// A negative count would have its high bits set, which the constructor needs free for the kind.
std::int64_t ClampTicks(std::int64_t t) {
    return std::clamp<std::int64_t>(t, 0, DateTime::MaxTicks);
}

// Saturating add of two tick counts.
std::int64_t AddSat(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    // Overflow needs both operands to have the same sign, so the sign of b alone tells which limit
    // to return.
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}

// Rounds to the nearest tick; NaN and infinities become 0.
std::int64_t TicksFromDouble(double v, std::int64_t scale) {
    if (!std::isfinite(v)) return 0;
    const double t = std::nearbyint(v * static_cast<double>(scale));
    // The bounds lie just inside the 64-bit range, because casting a double outside it is
    // undefined.
    if (t >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (t <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(t);
}

std::int64_t OffsetTicks() {
    return static_cast<std::int64_t>(engine::WallClock::LocalOffsetMinutes()) * TimeSpan::TicksPerMinute;
}

std::int64_t UtcNowTicks() {
    // One microsecond is 10 ticks.
    return DateTime::UnixEpochTicks + engine::WallClock::UtcNowMicros() * 10;
}

}  // namespace

// ---- TimeSpan ----

TimeSpan TimeSpan::FromMilliseconds(double ms) {
    return TimeSpan(TicksFromDouble(ms, TicksPerMillisecond));
}
TimeSpan TimeSpan::FromSeconds(double s) {
    return TimeSpan(TicksFromDouble(s, TicksPerSecond));
}
TimeSpan TimeSpan::FromMinutes(double m) {
    return TimeSpan(TicksFromDouble(m, TicksPerMinute));
}
TimeSpan TimeSpan::FromHours(double h) {
    return TimeSpan(TicksFromDouble(h, TicksPerHour));
}
TimeSpan TimeSpan::FromDays(double d) {
    return TimeSpan(TicksFromDouble(d, TicksPerDay));
}

// Fractions of a second are dropped and days appear only when nonzero: 90061 seconds gives
// "1.01:01:01".
std::string TimeSpan::ToString() const {
    const bool neg = ticks < 0;
    // Work on the magnitude; the most negative value cannot be negated, so clamp it first.
    const std::uint64_t mag =
        neg ? static_cast<std::uint64_t>(-(ticks + 1)) + 1 : static_cast<std::uint64_t>(ticks);
    const std::uint64_t days = mag / TicksPerDay;
    const unsigned h = static_cast<unsigned>(mag / TicksPerHour % 24);
    const unsigned m = static_cast<unsigned>(mag / TicksPerMinute % 60);
    const unsigned s = static_cast<unsigned>(mag / TicksPerSecond % 60);
    std::string out = neg ? "-" : "";
    if (days > 0) out += fmt::format("{}.", days);
    out += fmt::format("{:02}:{:02}:{:02}", h, m, s);
    return out;
}

// ---- DateTime ----

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind)
    : data_(ClampTicks(ticks) | static_cast<std::int64_t>(static_cast<std::uint64_t>(kind) << KindShift)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    // Out-of-range parts are clamped, not carried over. Year and month go first because they set
    // the limit for the day: 2023-02-31 becomes 2023-02-28.
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    day = std::clamp(day, 1, DaysInMonth(year, month));
    hour = std::clamp(hour, 0, 23);
    minute = std::clamp(minute, 0, 59);
    second = std::clamp(second, 0, 59);
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kDayZero;
    const std::int64_t t = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
    *this = DateTime(t, kind);
}

// Skips the constructor, so neither the clamp nor the kind encoding is applied to the value.
DateTime DateTime::FromBinary(std::int64_t data) {
    DateTime d;
    d.data_ = data;  // kept bit for bit, whatever it holds
    return d;
}

DateTimeKind DateTime::Kind() const {
    const int k = static_cast<int>((static_cast<std::uint64_t>(data_) >> KindShift) & 3u);
    // Two bits can hold four values, and both 2 and 3 read as Local.
    return k == 0 ? DateTimeKind::Unspecified : k == 1 ? DateTimeKind::Utc : DateTimeKind::Local;
}

DateTime DateTime::Now() {
    return DateTime(UtcNowTicks() + OffsetTicks(), DateTimeKind::Local);
}
DateTime DateTime::UtcNow() {
    return DateTime(UtcNowTicks(), DateTimeKind::Utc);
}
DateTime DateTime::Today() {
    return Now().Date();
}

int DateTime::Year() const {
    return CivilFromDays(Ticks() / TimeSpan::TicksPerDay + kDayZero).y;
}
int DateTime::Month() const {
    return static_cast<int>(CivilFromDays(Ticks() / TimeSpan::TicksPerDay + kDayZero).m);
}
int DateTime::Day() const {
    return static_cast<int>(CivilFromDays(Ticks() / TimeSpan::TicksPerDay + kDayZero).d);
}
// Counts from 1, so 1 February is 32.
int DateTime::DayOfYear() const {
    const std::int64_t days = Ticks() / TimeSpan::TicksPerDay + kDayZero;
    const Civil c = CivilFromDays(days);
    return static_cast<int>(days - DaysFromCivil(c.y, 1, 1)) + 1;
}
// Sunday is 0 and Saturday 6; day 0 gives (0 + 1) % 7 = 1.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((Ticks() / TimeSpan::TicksPerDay + 1) % 7);
}

// Cuts the time of day and keeps the kind.
DateTime DateTime::Date() const {
    return DateTime(Ticks() - Ticks() % TimeSpan::TicksPerDay, Kind());
}

DateTime DateTime::AddTicks(std::int64_t t) const {
    return DateTime(AddSat(Ticks(), t), Kind());
}
DateTime DateTime::AddMilliseconds(double v) const {
    return AddTicks(TicksFromDouble(v, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double v) const {
    return AddTicks(TicksFromDouble(v, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(double v) const {
    return AddTicks(TicksFromDouble(v, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double v) const {
    return AddTicks(TicksFromDouble(v, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddDays(double v) const {
    return AddTicks(TicksFromDouble(v, TimeSpan::TicksPerDay));
}

// An Unspecified time is taken as UTC here but as local in ToUniversalTime; a time already of the
// target kind is returned unchanged, so repeating a conversion doesn't shift it twice.
DateTime DateTime::ToLocalTime() const {
    if (Kind() == DateTimeKind::Local) return *this;
    return DateTime(AddSat(Ticks(), OffsetTicks()), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (Kind() == DateTimeKind::Utc) return *this;
    return DateTime(AddSat(Ticks(), -OffsetTicks()), DateTimeKind::Utc);
}

std::string DateTime::ToString() const {
    const Civil c = CivilFromDays(Ticks() / TimeSpan::TicksPerDay + kDayZero);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.y, c.m, c.d, Hour(), Minute(), Second());
}

}  // namespace rivertow
