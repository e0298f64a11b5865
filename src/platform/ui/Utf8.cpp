/*
 * Converts between UTF-8 bytes and code points and does character tests on the result. Next is the
 * one decoder: Decode, Length, Prefix, DropLast and the string case functions all step through the
 * text with it, so they agree on where each character starts, even in malformed text. Append is
 * the matching encoder behind both Encode forms and the case functions. Nothing here keeps state
 * between calls.
 */
#include "platform/ui/Utf8.h"

namespace engine::Utf8 {

// Needs i < s.size(), as the first byte is read unchecked. It moves i on by at least one, which is
// what ends the callers' loops.
char32_t Next(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    // The smallest value that needs this length; anything below it is an overlong form, such as C0
    // 80 for zero.
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        ++i;  // stray continuation byte or invalid lead byte
        return kReplacement;
    }
    // A sequence cut off by the end of the text gives up one byte only, so the bytes after it are
    // still read on their own.
    if (i + len > s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < len; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Skips the lead byte alone, so a good character after a broken sequence survives: E2
            // 82 41 reads as U+FFFD, U+FFFD, 'A'.
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;  // overlong form, surrogate or out of range
        return kReplacement;
    }
    i += len;
    return cp;
}

std::u32string Decode(std::string_view s) {
    std::u32string out;
    // The byte count is an upper bound, since each code point takes at least one byte.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) out.push_back(Next(s, i));
    return out;
}

void Append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // Six bits go into each continuation byte and the rest into the lead: U+20AC becomes E2 82
        // AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) Append(out, c);
    return out;
}

std::string Encode(char32_t c) {
    std::string out;
    Append(out, c);
    return out;
}

std::size_t Length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) Next(s, i);
    return n;
}

std::string Prefix(std::string_view s, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < s.size(); ++n) Next(s, i);
    // Cuts the original bytes, so malformed ones are kept as they are and not replaced. A count
    // past the end gives the whole text.
    return std::string(s.substr(0, i));
}

std::string DropLast(std::string_view s) {
    if (s.empty()) return {};
    std::size_t i = 0, last = 0;
    // Walks from the front so that the cut falls where Next sees the last character start: for 61
    // C3 A9, last ends at 1 and "a" is left.
    while (i < s.size()) {
        last = i;
        Next(s, i);
    }
    return std::string(s.substr(0, last));
}

char32_t ToUpper(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    if (c == 0xB5) return 0x39C;                             // micro sign -> Greek capital mu
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // Latin-1
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {  // Latin Extended-A: pairs
        if (c == 0x131) return 'I';
        // In these two runs the capital is the odd code (0x13A gives 0x139); elsewhere in the
        // block it is the even one.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
        if (c == 0x17F) return 'S';
        // Only 0x138 and 0x149 get this far; they have no partner, and the parity rule below would
        // change 0x149.
        if (c >= 0x138 && c <= 0x149) return c;
        return (c & 1) ? c - 1 : c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;  // Greek
    // Subtracting 32 would give 0x3A2, which is unassigned; both sigmas share one capital.
    if (c == 0x3C2) return 0x3A3;                               // final sigma
    if (c >= 0x3AC && c <= 0x3AF) {
        static const char32_t map[] = {0x386, 0x388, 0x389, 0x38A};
        return map[c - 0x3AC];
    }
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 63;
    if (c >= 0x430 && c <= 0x44F) return c - 32;  // Cyrillic а..я
    if (c >= 0x450 && c <= 0x45F) return c - 80;  // ѐ..џ
    if (c >= 0x460 && c <= 0x4FF) {               // Cyrillic extensions: pairs
        if ((c >= 0x482 && c <= 0x489) || c == 0x4C0) return c;
        // The capital is odd here because 0x4C0 stands alone, its small letter being 0x4CF at the
        // end of the run.
        if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c : c - 1;
        if (c == 0x4CF) return 0x4C0;
        return (c & 1) ? c - 1 : c;
    }
    return c;
}

char32_t ToLower(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    // Must come before the Latin Extended-A block, whose parity rule would turn 0x178 into 0x179.
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130) return 'i';
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
        if (c >= 0x138 && c <= 0x149) return c;
        if (c == 0x17F) return c;
        return (c & 1) ? c : c + 1;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x460 && c <= 0x4FF) {
        if ((c >= 0x482 && c <= 0x489) || c == 0x4CF) return c;
        if (c == 0x4C0) return 0x4CF;
        if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c + 1 : c;
        return (c & 1) ? c : c + 1;
    }
    return c;
}

std::string ToUpper(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    // Maps one code point to one, so Length stays the same, but the byte size may change: 0x17F
    // takes two bytes and its capital 'S' one. Byte offsets into s do not carry over.
    for (std::size_t i = 0; i < s.size();) Append(out, ToUpper(Next(s, i)));
    return out;
}

std::string ToLower(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) Append(out, ToLower(Next(s, i)));
    return out;
}

bool IsWhitespace(char32_t c) {
    // Includes the no-break space 0xA0 and the zero-width space 0x200B.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 || c == 0x3000 ||
           (c >= 0x2000 && c <= 0x200B);
}

bool IsWide(char32_t c) {
    // The second range holds the ideographic space 0x3000, which IsWhitespace accepts too, so the
    // order of the two tests matters to a caller. Half-width katakana, from 0xFF61, are left out.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace engine::Utf8
