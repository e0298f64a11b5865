/*
 * Turns numbers into text according to a format string, either a letter with an optional precision
 * or a custom pattern of placeholders. The value is first converted to a Decimal, a string of
 * decimal digits with a scale, so that rounding, percent and thousands scaling work on digits
 * without binary error. FormatNumber and FormatInteger handle the cases that depend on the source
 * type, such as non-finite values, hexadecimal and round-trip output. The rest goes through
 * FormatDecimal, which picks the layout function. An unknown format letter is logged and the value
 * is printed in general notation.
 */
#include "platform/ui/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/Log.h"

namespace engine {

namespace {

// A decimal number as digits: value = 0.d1 d2 d3 ... x 10^scale. No leading zeros; an empty
// digit string is zero.
struct Decimal {
    bool negative = false;
    // 12.5 is "125" with scale 2, and 0.05 is "5" with scale -1. Trailing zeros are dropped as
    // well, so 1200 is "12" with scale 4.
    std::string digits;
    int scale = 0;

    bool isZero() const { return digits.empty(); }
    // Restores the normal form that isZero relies on. Trailing zeros carry no value and simply go,
    // while each leading zero removed lowers the scale by one: "00120" with scale 3 becomes "12"
    // with scale 1, still 1.2.
    void trim() {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        std::size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0') ++lead;
        if (lead) {
            digits.erase(0, lead);
            scale -= static_cast<int>(lead);
        }
        // Zero has a single representation, with scale 0.
        if (digits.empty()) scale = 0;
    }
    // Keeps `count` leading digits, rounding half away from zero on the digit after them.
    void roundTo(int count) {
        // A negative count means the first digit lies more than one place below the rounding
        // position, so the value cannot round up: 0.004 to one decimal has count -1 and becomes
        // zero. A count of 0 can still round up, as 0.06 to one decimal becomes 0.1.
        if (count < 0) {
            digits.clear();
        } else if (static_cast<int>(digits.size()) > count) {
            bool up = digits[static_cast<std::size_t>(count)] >= '5';
            digits.resize(static_cast<std::size_t>(count));
            if (up) {
                int i = count - 1;
                // Carries through nines. Rounding 9.96 to two digits turns "99" into "00" and runs
                // off the front, so a 1 is inserted and the scale rises from 1 to 2, giving 10.
                while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
                    digits[static_cast<std::size_t>(i)] = '0';
                    --i;
                }
                if (i >= 0) {
                    ++digits[static_cast<std::size_t>(i)];
                } else {
                    digits.insert(digits.begin(), '1');
                    ++scale;
                }
            }
        }
        trim();
        if (digits.empty()) negative = false;  // no "-0"
    }
    // Rounds to `decimals` places after the decimal point.
    void roundToDecimals(int decimals) { roundTo(scale + decimals); }
    // Positions before or after the stored digits read as zero, which lets callers ask for places
    // that trim removed or that lie between the point and the first digit.
    char digitAt(int index) const {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)]
                                                                     : '0';
    }
};

// Digits of a binary floating-point value rounded to `significant` digits (0: the shortest
// digits that read back to the same value). to_chars ignores the locale.
template <class F>
Decimal FromBinary(F v, int significant) {
    Decimal d;
    // Also true for negative zero. The formatters round before they look at the sign, and roundTo
    // clears it for zero.
    d.negative = std::signbit(v);
    v = std::fabs(v);
    if (v == 0) return d;
    // Callers ask for at most 15 significant digits or the shortest form, so mantissa, point and
    // exponent fit.
    char buf[64];
    std::to_chars_result r =
        significant > 0
            ? std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::scientific, significant - 1)
            : std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::scientific);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    std::size_t e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] >= '0' && s[i] <= '9') d.digits.push_back(s[i]);
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so the plus has to be skipped.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
    // Scientific text has one digit before the point and Decimal has none: 1.25e+01 becomes 0.125
    // x 10^2.
    d.scale = exponent + 1;
    d.trim();
    return d;
}

Decimal FromInteger(long long v) {
    Decimal d;
    d.negative = v < 0;
    // Negating in unsigned arithmetic gives the right magnitude even for the smallest long long,
    // whose positive counterpart does not fit in the signed type.
    unsigned long long u =
        d.negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    d.digits = std::to_string(u);
    // Taken before trim, so that dropping trailing zeros does not change the value.
    d.scale = static_cast<int>(d.digits.size());
    d.trim();
    return d;
}

std::string Group(const std::string& intDigits) {
    std::string out;
    const int n = static_cast<int>(intDigits.size());
    out.reserve(intDigits.size() + intDigits.size() / 3);
    for (int i = 0; i < n; ++i) {
        // A comma goes where the number of digits left is a multiple of three: "1234567" gets one
        // before the 2 and one before the 5. The test for i > 0 keeps "123" from starting with a
        // comma.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(intDigits[static_cast<std::size_t>(i)]);
    }
    return out;
}

// Expects a value that is already rounded, because digits beyond the scale are cut off. Missing
// places are filled with zeros, so "12" with scale 4 gives "1200".
std::string IntegerPart(const Decimal& d) {
    if (d.scale <= 0) return "0";
    std::string s;
    s.reserve(static_cast<std::size_t>(d.scale));
    for (int i = 0; i < d.scale; ++i) s.push_back(d.digitAt(i));
    return s;
}

// Fixed notation with `decimals` places; grouped for "N".
std::string Fixed(Decimal d, int decimals, bool grouped) {
    d.roundToDecimals(decimals);
    std::string out;
    // Checked after rounding, so -0.001 with two decimals prints as 0.00 without a sign.
    if (d.negative) out.push_back('-');
    std::string ip = IntegerPart(d);
    out += grouped ? Group(ip) : ip;
    if (decimals > 0) {
        out.push_back('.');
        // The first decimal place is at index d.scale. For 0.05 that is -1, which reads as zero,
        // and the next index gives the 5.
        for (int k = 0; k < decimals; ++k) out.push_back(d.digitAt(d.scale + k));
    }
    return out;
}

std::string ExponentText(int exponent, int minDigits, bool plusSign) {
    std::string out;
    if (exponent < 0)
        out.push_back('-');
    else if (plusSign)
        out.push_back('+');
    std::string digits = std::to_string(std::abs(exponent));
    while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
    return out + digits;
}

std::string Scientific(Decimal d, int decimals, char e) {
    // One digit stands before the point, hence the extra one: 12345.678 with two decimals keeps
    // "123" and prints as 1.23E+004.
    d.roundTo(decimals + 1);
    std::string out;
    if (d.negative) out.push_back('-');
    out.push_back(d.digitAt(0));
    if (decimals > 0) {
        out.push_back('.');
        for (int k = 1; k <= decimals; ++k) out.push_back(d.digitAt(k));
    }
    out.push_back(e);
    // Zero has scale 0, which would otherwise show as exponent -1.
    out += ExponentText(d.isZero() ? 0 : d.scale - 1, 3, true);
    return out;
}

// General notation: fixed when the exponent is above -5 and below the precision, else scientific.
std::string General(Decimal d, int precision, char e) {
    // Rounding comes before the exponent is read because it can raise it: 99999.6 at precision 5
    // becomes 100000, whose exponent 5 is no longer below the precision, so it prints as 1E+05.
    d.roundTo(precision);
    if (d.isZero()) return "0";
    std::string out;
    if (d.negative) out.push_back('-');
    int exponent = d.scale - 1;
    if (exponent > -5 && exponent < precision) {
        out += IntegerPart(d);
        int n = static_cast<int>(d.digits.size());
        if (n > d.scale) {
            out.push_back('.');
            // Writes the zeros between the point and the first digit. For 0.05 the scale is -1, so
            // one zero precedes the 5.
            for (int i = d.scale; i < 0; ++i) out.push_back('0');
            for (int i = std::max(d.scale, 0); i < n; ++i) out.push_back(d.digitAt(i));
        }
    } else {
        out.push_back(d.digitAt(0));
        if (d.digits.size() > 1) {
            out.push_back('.');
            out.append(d.digits, 1, std::string::npos);
        }
        out.push_back(e);
        out += ExponentText(exponent, 2, true);
    }
    return out;
}

// ---- custom patterns ----

struct Token {
    enum Kind { Zero, Hash, Point, Comma, Percent, Literal } kind;
    // Filled for literals; the other kinds are described by their kind alone.
    std::string text;
};

std::vector<Token> Tokenize(std::string_view f) {
    std::vector<Token> out;
    auto literal = [&](std::string s) {
        // Neighbouring literal characters are merged into one token.
        if (!out.empty() && out.back().kind == Token::Literal)
            out.back().text += s;
        else
            out.push_back({Token::Literal, std::move(s)});
    };
    for (std::size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        switch (c) {
            case '0':
                out.push_back({Token::Zero, {}});
                break;
            case '#':
                out.push_back({Token::Hash, {}});
                break;
            case '.':
                out.push_back({Token::Point, {}});
                break;
            case ',':
                out.push_back({Token::Comma, {}});
                break;
            case '%':
                out.push_back({Token::Percent, {}});
                break;
            case '\\':
                // The escaped character is consumed here, so an escaped '0' or '%' is plain text.
                // A backslash at the end of the pattern adds nothing.
                if (i + 1 < f.size()) literal(std::string(1, f[++i]));
                break;
            case '\'':
            case '"': {
                // The closing quote must match the opening one, so the other kind may appear
                // inside. An unclosed quote takes the rest of the pattern as text.
                std::size_t end = f.find(c, i + 1);
                if (end == std::string_view::npos) end = f.size();
                literal(std::string(f.substr(i + 1, end - i - 1)));
                i = end;
                break;
            }
            default:
                literal(std::string(1, c));
                break;
        }
    }
    return out;
}

std::string Custom(Decimal d, std::string_view format) {
    // Only the first section of "positive;negative;zero" patterns is read.
    std::size_t semi = format.find(';');
    if (semi != std::string_view::npos) format = format.substr(0, semi);
    std::vector<Token> tokens = Tokenize(format);

    // Without a point this stays one past the last token, so the loops over the integer part see
    // the whole pattern and the loops over the fraction do nothing.
    std::size_t point = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == Token::Point) {
            point = i;
            break;
        }
    auto isDigit = [](const Token& t) { return t.kind == Token::Zero || t.kind == Token::Hash; };
    int firstDigit = -1, lastIntDigit = -1;
    int minInt = 0;
    bool grouping = false;
    bool seenZero = false;
    for (std::size_t i = 0; i < point; ++i) {
        if (isDigit(tokens[i])) {
            if (firstDigit < 0) firstDigit = static_cast<int>(i);
            lastIntDigit = static_cast<int>(i);
            if (tokens[i].kind == Token::Zero) seenZero = true;
            // Counts from the first '0' up to the point, including any '#' in between: "#0##"
            // demands at least three digits.
            if (seenZero) ++minInt;
        }
    }
    int scaleDown = 0;
    // A comma between placeholders turns on grouping, and one after the last integer placeholder
    // divides by a thousand, so "0," prints 12345 as 12. A comma before the first placeholder has
    // no effect.
    for (std::size_t i = 0; i < point; ++i) {
        if (tokens[i].kind != Token::Comma) continue;
        bool digitBefore = false, digitAfter = false;
        for (std::size_t k = 0; k < i; ++k) digitBefore |= isDigit(tokens[k]);
        for (std::size_t k = i + 1; k < point; ++k) digitAfter |= isDigit(tokens[k]);
        if (digitBefore && digitAfter)
            grouping = true;
        else if (digitBefore)
            ++scaleDown;
    }
    int maxDec = 0, minDec = 0;
    for (std::size_t i = point + 1; i < tokens.size(); ++i) {
        if (isDigit(tokens[i])) {
            ++maxDec;
            // The minimum reaches to the last '0', so ".0#0#" shows at least three and at most
            // four places.
            if (tokens[i].kind == Token::Zero) minDec = maxDec;
        }
    }
    int percents = 0;
    for (const Token& t : tokens) percents += t.kind == Token::Percent;
    // Multiplies and divides by moving the decimal point, which loses no digits. It must precede
    // the rounding: 0.256 with "0%" becomes 25.6 and then 26. Zero is skipped to keep its scale at
    // 0.
    if (!d.isZero()) d.scale += 2 * percents - 3 * scaleDown;
    d.roundToDecimals(maxDec);

    // A whole part of zero is left empty, so "#.##" prints 0.5 as .5; a '0' placeholder brings the
    // zero back through the padding that follows.
    std::string intDigits = d.scale > 0 ? IntegerPart(d) : "";
    while (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(intDigits.begin(), '0');

    std::string out;
    if (d.negative) out.push_back('-');
    if (firstDigit < 0) {
        // No integer placeholders: the literals, then whatever whole part the number has.
        for (std::size_t i = 0; i < point; ++i)
            if (tokens[i].kind == Token::Literal) out += tokens[i].text;
        out += intDigits;
    } else if (grouping) {
        // Literals before the first placeholder, the grouped number, literals after the last.
        for (int i = 0; i < firstDigit; ++i)
            if (tokens[static_cast<std::size_t>(i)].kind == Token::Literal)
                out += tokens[static_cast<std::size_t>(i)].text;
        out += Group(intDigits);
        for (std::size_t i = static_cast<std::size_t>(lastIntDigit) + 1; i < point; ++i)
            if (tokens[i].kind == Token::Literal) out += tokens[i].text;
    } else {
        // Digits flow into the placeholders from the right; the leftmost one takes the rest.
        std::vector<std::string> parts(point);
        // Works from right to left so that literals between placeholders stay in position: "00-00"
        // prints 12345 as 123-45.
        int remaining = static_cast<int>(intDigits.size());
        for (int i = lastIntDigit; i >= 0; --i) {
            const Token& t = tokens[static_cast<std::size_t>(i)];
            auto& part = parts[static_cast<std::size_t>(i)];
            if (t.kind == Token::Literal) {
                part = t.text;
            } else if (isDigit(t)) {
                // The leftmost placeholder takes the digits that are left over, so a number longer
                // than the pattern is not cut.
                if (i == firstDigit) {
                    part = intDigits.substr(0, static_cast<std::size_t>(std::max(remaining, 0)));
                    remaining = 0;
                } else if (remaining > 0) {
                    part = intDigits.substr(static_cast<std::size_t>(remaining - 1), 1);
                    --remaining;
                }
            }
        }
        for (std::size_t i = static_cast<std::size_t>(lastIntDigit) + 1; i < point; ++i)
            if (tokens[i].kind == Token::Literal) parts[i] = tokens[i].text;
        for (const auto& p : parts) out += p;
    }
    // Fraction: '0' always shows a digit, '#' only up to the last non-zero digit.
    int lastNonZero = 0;
    // Searches the rounded digits, so the zeros that "0.##" would leave at the end of 1.50 are not
    // shown.
    for (int k = 0; k < maxDec; ++k)
        if (d.digitAt(d.scale + k) != '0') lastNonZero = k + 1;
    int shown = std::max(minDec, lastNonZero);
    std::string frac;
    int k = 0;
    for (std::size_t i = point + 1; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (isDigit(t)) {
            // k counts placeholders whether or not they print, while literals between them are
            // still written.
            if (k < shown) frac.push_back(d.digitAt(d.scale + k));
            ++k;
        } else if (t.kind == Token::Literal) {
            frac += t.text;
        } else if (t.kind == Token::Percent) {
            frac.push_back('%');
        }
    }
    // The point disappears together with the fraction: "0.##" prints 3 as 3, not as 3 with a bare
    // point.
    if (point < tokens.size() && shown > 0) out.push_back('.');
    out += frac;
    // Percent signs in the integer part go before or after the number, where they stand.
    if (percents && point == tokens.size()) {
        // Pattern without a decimal point: place '%' where it stands relative to the digits.
        bool after = false;
        // Looks backwards as far as the last placeholder: "0%" puts the sign after the number,
        // "%0" before it.
        for (int i = static_cast<int>(tokens.size()) - 1; i >= 0; --i) {
            if (isDigit(tokens[static_cast<std::size_t>(i)])) break;
            if (tokens[static_cast<std::size_t>(i)].kind == Token::Percent) after = true;
        }
        return after ? out + "%" : "%" + out;
    }
    for (std::size_t i = 0; i < point; ++i)
        if (tokens[i].kind == Token::Percent) return "%" + out;
    return out;
}

struct Standard {
    char kind = 0;       // upper-case letter, 0 when the format is a custom pattern
    int precision = -1;  // -1: the format's default
};

// Accepts a letter followed by digits and nothing else; anything different keeps kind 0 and is
// read as a custom pattern. "F2" gives F with precision 2, while "0.00" is a pattern. The letter
// itself is not checked here; FormatDecimal rejects those it does not know.
Standard ParseStandard(std::string_view f) {
    Standard s;
    if (f.empty()) {
        s.kind = 'G';
        return s;
    }
    char c = f[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return s;
    // At most nine digits, so the accumulated precision cannot overflow an int.
    if (f.size() > 1 + 9) return s;
    int p = -1;
    for (std::size_t i = 1; i < f.size(); ++i) {
        if (f[i] < '0' || f[i] > '9') return s;
        p = (p < 0 ? 0 : p * 10) + (f[i] - '0');
    }
    s.kind = static_cast<char>(c >= 'a' ? c - 32 : c);
    // The cap bounds the length of the output. An absent precision stays -1, which callers replace
    // with a default.
    s.precision = std::min(p, 100);
    return s;
}

void ReportBadFormat(std::string_view format) {
    Log::Errorf("FormatNumber: unknown number format \"{}\", using \"G\"", format);
}

// defaultPrecision applies when "G" names no precision or zero, and in the fallback for unknown
// letters. letterCase is the exponent character itself.
std::string FormatDecimal(const Decimal& d, std::string_view format, int defaultPrecision, char letterCase) {
    Standard s = ParseStandard(format);
    if (!s.kind) return Custom(d, format);
    const char e = letterCase;
    switch (s.kind) {
        case 'N':
            return Fixed(d, s.precision < 0 ? 2 : s.precision, true);
        case 'F':
            return Fixed(d, s.precision < 0 ? 2 : s.precision, false);
        case 'P': {
            Decimal p = d;
            // Multiplies by 100 by shifting the scale: 0.1234 with "P1" prints as 12.3 %.
            if (!p.isZero()) p.scale += 2;
            return Fixed(p, s.precision < 0 ? 2 : s.precision, true) + " %";
        }
        case 'E':
            return Scientific(d, s.precision < 0 ? 6 : s.precision, e);
        case 'G':
            return General(d, s.precision <= 0 ? defaultPrecision : s.precision, e == 'e' ? 'e' : 'E');
        case 'D': {
            Decimal r = d;
            r.roundToDecimals(0);
            std::string digits = IntegerPart(r);
            while (static_cast<int>(digits.size()) < s.precision) digits.insert(digits.begin(), '0');
            // The sign is added after the padding and does not count towards the width: -42 with
            // "D5" gives -00042.
            if (r.negative) digits.insert(digits.begin(), '-');
            return digits;
        }
        default:
            break;
    }
    ReportBadFormat(format);
    return General(d, defaultPrecision, 'E');
}

char ExponentCase(std::string_view format) {
    return !format.empty() && (format[0] == 'e' || format[0] == 'g') ? 'e' : 'E';
}

std::string NonFinite(double v) {
    // Tested first because a comparison with NaN is false and would end up as "Infinity".
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

std::string FormatNumber(double value, std::string_view format) {
    // FromBinary needs a finite value, since it looks for the exponent in the text and "inf" and
    // "nan" have none.
    if (!std::isfinite(value)) return NonFinite(value);
    Standard s = ParseStandard(format);
    // Takes the shortest digits that read back to the same double. These number at most 17, so
    // "G17" lays them out without rounding any away.
    if (s.kind == 'R') return FormatDecimal(FromBinary(value, 0), "G17", 17, 'E');
    if (s.kind == 'X') {
        ReportBadFormat(format);
        return FormatDecimal(FromBinary(value, 15), "G", 15, 'E');
    }
    // Fifteen digits hide binary noise: 0.1 + 0.2 prints as 0.3. Places requested beyond the
    // fifteenth digit are filled with zeros.
    return FormatDecimal(FromBinary(value, 15), format, 15, ExponentCase(format));
}

// Kept separate from the double version because widening would expose digits a float does not
// hold: 0.1f as a double begins 0.100000001. Seven digits are used normally, and up to nine for
// "R".
std::string FormatNumber(float value, std::string_view format) {
    if (!std::isfinite(value)) return NonFinite(value);
    Standard s = ParseStandard(format);
    if (s.kind == 'R') return FormatDecimal(FromBinary(value, 0), "G9", 9, 'E');
    if (s.kind == 'X') {
        ReportBadFormat(format);
        return FormatDecimal(FromBinary(value, 7), "G", 7, 'E');
    }
    return FormatDecimal(FromBinary(value, 7), format, 7, ExponentCase(format));
}

namespace detail {

// byteWidth is the size in bytes at which negative values are shown in hexadecimal; other formats
// ignore it.
std::string FormatInteger(long long value, int byteWidth, std::string_view format) {
    Standard s = ParseStandard(format);
    if (s.kind == 'X') {
        unsigned long long u = static_cast<unsigned long long>(value);
        // Removes the sign extension above the given width, so -1 in four bytes prints as
        // FFFFFFFF. Eight bytes are excluded because shifting by 64 bits is undefined.
        if (byteWidth < 8) u &= (1ULL << (8 * byteWidth)) - 1;
        const char* hex = format[0] == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
        std::string out;
        // Runs at least once, so zero prints as 0. The lowest four bits come first and are
        // therefore inserted at the front.
        do {
            out.insert(out.begin(), hex[u & 15]);
            u >>= 4;
        } while (u);
        while (static_cast<int>(out.size()) < s.precision) out.insert(out.begin(), '0');
        return out;
    }
    Decimal d = FromInteger(value);
    if (s.kind == 'G' || s.kind == 'R') {
        // Whole numbers print every digit in general format.
        if (s.precision <= 0 || s.kind == 'R') {
            std::string out = d.negative ? "-" : "";
            out += d.isZero() ? std::string("0") : IntegerPart(d);
            return out;
        }
    }
    // The largest long long has 19 digits, so this default does not round an integer in the
    // general fallback.
    return FormatDecimal(d, format, 19, ExponentCase(format));
}

}  // namespace detail

}  // namespace engine
