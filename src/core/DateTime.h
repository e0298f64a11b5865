#pragma once
// Date-times and time spans of the game records.
//
// A DateTime is one signed 64-bit value: the low 62 bits count 100-ns ticks since
// 0001-01-01 00:00:00 of its own calendar (UTC for a universal value, the wall clock for a
// local one), the top two bits hold its kind (0 unspecified, 1 UTC, 2 local). Local values
// are therefore negative. The value 0 (unspecified, 0001-01-01) means "not set" in the
// records. The same value is what the save carries, so ToBinary/FromBinary are exact.
//
// "Now" comes from engine::WallClock, which tests fix and advance instead of sleeping.
// Comparisons and differences look at the ticks only, never at the kind, so a local value
// compared with a universal one is compared as the two wall readings stand.
#include <compare>
#include <cstdint>
#include <string>

namespace rivertow {

struct TimeSpan {
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    std::int64_t ticks = 0;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t t) : ticks(t) {}
    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan FromTicks(std::int64_t t) { return TimeSpan(t); }
    // Fractions are rounded to the nearest tick.
    static TimeSpan FromMilliseconds(double ms);
    static TimeSpan FromSeconds(double s);
    static TimeSpan FromMinutes(double m);
    static TimeSpan FromHours(double h);
    static TimeSpan FromDays(double d);

    constexpr std::int64_t Ticks() const { return ticks; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    // Components, each carrying the sign of the span.
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks + o.ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks - o.ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr TimeSpan& operator+=(TimeSpan o) {
        ticks += o.ticks;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan o) {
        ticks -= o.ticks;
        return *this;
    }
    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr bool operator==(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss", the standard short form (120 min → "02:00:00", 1500 min → "1.01:00:00").
    std::string ToString() const;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
  public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999LL;      // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000LL;  // 1970-01-01

    constexpr DateTime() = default;
    // Ticks outside 0 .. MaxTicks are clamped into it.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // A calendar date and time; out-of-range parts are clamped to valid ones.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // The packed 64-bit form kept in records and saves. Any value is kept bit for bit (so a
    // save never loses one); kind 3 reads as local, and ticks past the calendar's end only
    // give dates after 9999 until an add clamps them.
    static DateTime FromBinary(std::int64_t data);
    constexpr std::int64_t ToBinary() const { return data_; }

    // Local wall-clock time now, universal time now, and today's local midnight.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }

    std::int64_t Ticks() const { return data_ & TicksMask; }
    DateTimeKind Kind() const;
    // True for any value other than 0 (the records' "not set").
    constexpr bool IsSet() const { return data_ != 0; }

    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    int Hour() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerMillisecond % 1000); }
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(Ticks() % TimeSpan::TicksPerDay); }

    // Adds keep the kind; results are clamped to the calendar.
    DateTime Add(TimeSpan s) const { return AddTicks(s.ticks); }
    DateTime AddTicks(std::int64_t t) const;
    DateTime AddMilliseconds(double v) const;
    DateTime AddSeconds(double v) const;
    DateTime AddMinutes(double v) const;
    DateTime AddHours(double v) const;
    DateTime AddDays(double v) const;

    // Kind changes use the clock's current offset from UTC. An unspecified value is taken as
    // local by ToUniversalTime and as universal by ToLocalTime.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // Seconds since 1970-01-01 of the same calendar.
    std::int64_t ToUnixSeconds() const { return (Ticks() - UnixEpochTicks) / TimeSpan::TicksPerSecond; }

    TimeSpan operator-(const DateTime& o) const { return TimeSpan(Ticks() - o.Ticks()); }
    DateTime operator+(TimeSpan s) const { return AddTicks(s.ticks); }
    DateTime operator-(TimeSpan s) const { return AddTicks(-s.ticks); }
    // Ticks only; the kind is not compared (two readings of different kinds compare as they stand).
    bool operator==(const DateTime& o) const { return Ticks() == o.Ticks(); }
    std::strong_ordering operator<=>(const DateTime& o) const { return Ticks() <=> o.Ticks(); }
    // Bit-for-bit equality, kind included.
    bool SameBinary(const DateTime& o) const { return data_ == o.data_; }

    // "yyyy-MM-dd HH:mm:ss", independent of the machine's locale.
    std::string ToString() const;

  private:
    static constexpr std::int64_t TicksMask = 0x3FFF'FFFF'FFFF'FFFFLL;
    static constexpr int KindShift = 62;
    std::int64_t data_ = 0;
};

}  // namespace rivertow
