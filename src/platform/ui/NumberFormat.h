#pragma once
// Number formatting of the invariant culture, independent of the machine's locale: "," groups
// thousands, "." separates decimals, "-" leads negative numbers, percentages read "50 %".
//
// Standard formats (letter case ignored, optional precision): "N2" grouped with 2 decimals,
// "F1" fixed without groups, "P0" percentage of value x 100, "D2" whole number padded with
// zeros, "E6" scientific, "G" / "G7" general (also the default, ""), "R" round-trip, "X8" hex
// (whole numbers only). Custom patterns of '0', '#', '.', ',', '%' and literal text are also
// read ("00", "0.0", "#,##0", "00:00").
//
// Rounding follows the runtime the game's texts were designed with: a double is first taken
// to 15 significant digits (a float to 7), then rounded half away from zero at the requested
// place. So 2.5 "N0" is "3", -2.5 is "-3", 0.125 "F2" is "0.13", and 2.675 "F2" is "2.68"
// (the decimal the designer wrote, not its binary neighbour). A result that rounds to zero
// carries no minus sign ("-0.4" with "N0" is "0"). "D" on a fraction rounds it to a whole
// number first. NaN reads "NaN" and infinities "Infinity" / "-Infinity".
// An unknown standard format logs an error and falls back to "G".
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

std::string FormatNumber(double value, std::string_view format = "G");
std::string FormatNumber(float value, std::string_view format = "G");

namespace detail {
std::string FormatInteger(long long value, int byteWidth, std::string_view format);
}

template <std::integral T>
requires(!std::same_as<T, bool>) std::string FormatNumber(T value, std::string_view format = "G") {
    return detail::FormatInteger(static_cast<long long>(value), static_cast<int>(sizeof(T)), format);
}

}  // namespace engine
