/*
 * Checks number to text conversion against tables of value, format and expected text, for doubles,
 * whole numbers and floats. The output follows one fixed culture: comma between groups, dot before
 * decimals, and rounding of halves away from zero. Further tests cover values that are not finite,
 * an unknown format, and process locales with a decimal comma, none of which may change the
 * separators.
 */
#include "platform/ui/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

#include "platform/Log.h"

namespace {

using engine::FormatNumber;

struct DoubleCase {
    double value;
    const char* format;
    const char* expected;
};

// Rounding works on the decimal digits, not on the stored binary value: 1.005 is held as slightly
// less than 1.005, yet F2 gives 1.01. N and F without a count mean two decimals. D rounds first
// and then pads the digits without counting the sign, so -4.5 with D3 gives -005. G writes at
// least two exponent digits, E three.
const DoubleCase kDoubles[] = {
    // Group separators, rounding half away from zero.
    {1234567.891, "N0", "1,234,568"},
    {1234.5, "N0", "1,235"},
    {2.5, "N0", "3"},
    {-2.5, "N0", "-3"},
    {0.5, "N0", "1"},
    {-0.5, "N0", "-1"},
    {-0.4, "N0", "0"},  // no "-0"
    {999999.5, "N0", "1,000,000"},
    {1e21, "N0", "1,000,000,000,000,000,000,000"},
    {0, "N2", "0.00"},
    {1234.5678, "N2", "1,234.57"},
    {-1234.56, "N1", "-1,234.6"},
    {0.25, "N1", "0.3"},
    {0.05, "N1", "0.1"},
    {0.005, "N2", "0.01"},
    {999.95, "N1", "1,000.0"},
    {1234.5, "N", "1,234.50"},
    {1234.5, "n0", "1,235"},
    // Fixed: the decimal the value was written as, not its binary neighbour.
    {2.675, "F2", "2.68"},
    {1.005, "F2", "1.01"},
    {0.125, "F2", "0.13"},
    {123.456, "F0", "123"},
    {-0.001, "F2", "0.00"},
    {0.75, "F1", "0.8"},
    {1234.5, "F", "1234.50"},
    {-1234.5, "F1", "-1234.5"},
    // Percentages: value x 100, a space, the sign.
    {0.5, "P0", "50 %"},
    {0.125, "P0", "13 %"},
    {-0.125, "P1", "-12.5 %"},
    {1, "P0", "100 %"},
    {12.5, "P0", "1,250 %"},
    {0, "P0", "0 %"},
    // Whole numbers from fractions.
    {5, "D2", "05"},
    {-4.5, "D3", "-005"},
    // General.
    {1.5, "G", "1.5"},
    {1e20, "G", "1E+20"},
    {0.0001, "G", "0.0001"},
    {0.00001, "G", "1E-05"},
    {123456.0, "", "123456"},
    {1234.5678, "E2", "1.23E+003"},
    // Custom patterns.
    {3.14159, "0.00", "3.14"},
    {0.5, "#.##", ".5"},
    {1234567.8, "#,##0.0", "1,234,567.8"},
    {2.5, "0", "3"},
    {0.256, "0%", "26%"},
    {1.5, "0.0#", "1.5"},
    {1.234, "0.0#", "1.23"},
};

TEST(NumberFormat, DoublesFollowTheInvariantCulture) {
    for (const auto& c : kDoubles)
        EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " with \"" << c.format << "\"";
}

struct IntCase {
    long long value;
    const char* format;
    const char* expected;
};

// The 18-digit value is beyond 2^53, so a detour through double would lose digits. The smallest
// long long has no positive counterpart, so it cannot simply be negated. In a custom pattern
// digits fill the zeros from the right: 125 with "0:00" gives 1:25, with no conversion to minutes.
const IntCase kInts[] = {
    {1234567, "N0", "1,234,567"},
    {-1234567, "N0", "-1,234,567"},
    {1234, "N2", "1,234.00"},
    {999, "N0", "999"},
    {1000, "N0", "1,000"},
    {7, "d1", "7"},
    {5, "D3", "005"},
    {-5, "D3", "-005"},
    {123456789012345678LL, "N0", "123,456,789,012,345,678"},
    {std::numeric_limits<long long>::min(), "G", "-9223372036854775808"},
    {42, "", "42"},
    {3, "P0", "300 %"},
    {125, "0:00", "1:25"},
    {7, "00:00", "00:07"},
    {5, "00", "05"},
    {255, "X", "FF"},
    {255, "x4", "00ff"},
};

TEST(NumberFormat, WholeNumbersAreExact) {
    for (const auto& c : kInts)
        EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " with \"" << c.format << "\"";
    // Widened to 64 bits first, -1 would give sixteen Fs.
    EXPECT_EQ(FormatNumber(-1, "X8"), "FFFFFFFF");  // an int is 32 bits wide
}

TEST(NumberFormat, FloatsUseSevenSignificantDigits) {
    EXPECT_EQ(FormatNumber(0.1f), "0.1");
    EXPECT_EQ(FormatNumber(1.0f / 3.0f), "0.3333333");
    // As a double, 0.1f is about 0.10000000149. Cutting it to seven digits first keeps that tail
    // out of the ten decimals.
    EXPECT_EQ(FormatNumber(0.1f, "F10"), "0.1000000000");
    EXPECT_EQ(FormatNumber(2.5f, "N0"), "3");
    // 99.95f is stored a little below 99.95 and would round down to 99.9 if its exact value were
    // used.
    EXPECT_EQ(FormatNumber(99.95f, "N1"), "100.0");
}

TEST(NumberFormat, NonFiniteAndBadFormats) {
    EXPECT_EQ(FormatNumber(std::nan(""), "N0"), "NaN");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), "N0"), "Infinity");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), "F2"), "-Infinity");
    // Capturing has to start before the call, as the check looks for the message logged by it.
    engine::Log::StartCapture();
    EXPECT_EQ(FormatNumber(1.5, "Q2"), "1.5");  // unknown: logged, general format
    EXPECT_TRUE(engine::Log::CapturedContains("unknown number format \"Q2\""));
    engine::Log::StopCapture();
}

// Decimal comma and dot groups, as in German.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // One character with the value 3, meaning groups of three digits.
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumberFormat, IgnoresTheProcessLocale) {
    // The locale takes over the new facet and deletes it, so there is no delete here. The old
    // global locale is kept to be put back below.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    EXPECT_EQ(FormatNumber(1234.5, "N1"), "1,234.5");
    EXPECT_EQ(FormatNumber(0.5, "P0"), "50 %");
    EXPECT_EQ(FormatNumber(2.25f, "F2"), "2.25");
    std::locale::global(before);

    // A real machine locale with a decimal comma, when the system has one.
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "ru_RU.UTF-8", "ru_RU.utf8", "fr_FR.UTF-8"};
    bool found = false;
    for (const char* n : names) {
        try {
            // Throws when the system lacks this locale, and the loop tries the next name. Unlike
            // the custom one above, a named locale also switches the C library's locale, so
            // printf-style formatting is covered too.
            const std::locale prev = std::locale::global(std::locale(n));
            found = true;
            EXPECT_EQ(FormatNumber(1234567.891, "N2"), "1,234,567.89") << n;
            EXPECT_EQ(FormatNumber(-0.125, "P1"), "-12.5 %") << n;
            EXPECT_EQ(FormatNumber(0.3f, "G"), "0.3") << n;
            std::locale::global(prev);
            // Puts the C library's locale back to "C" so that later tests do not inherit the
            // decimal comma.
            std::setlocale(LC_ALL, "C");
            break;
        } catch (const std::runtime_error&) {
        }
    }
    if (!found) GTEST_SKIP() << "no decimal-comma locale installed; checked with a custom numpunct only";
}

}  // namespace
