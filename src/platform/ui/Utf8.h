#pragma once
// UTF-8 text helpers: every text of the system (interface texts, typed input, log lines) is
// UTF-8; Cyrillic and CJK characters are common. Decoding never fails: a malformed byte
// sequence reads as U+FFFD, one replacement per bad byte, so a broken string still lays out.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point starting at s[i] and advances i past it.
char32_t Next(std::string_view s, std::size_t& i);
// All code points of s.
std::u32string Decode(std::string_view s);
// Appends the UTF-8 form of c (invalid code points become U+FFFD).
void Append(std::string& out, char32_t c);
std::string Encode(std::u32string_view s);
std::string Encode(char32_t c);
// Number of code points.
std::size_t Length(std::string_view s);
// The first `count` code points of s (whole code points only).
std::string Prefix(std::string_view s, std::size_t count);
// s without its last code point ("" stays "").
std::string DropLast(std::string_view s);

// Upper and lower case by the invariant rules for Latin (with Latin-1 and Latin Extended-A),
// Greek and Cyrillic; other characters are kept.
char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);
std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);

bool IsWhitespace(char32_t c);
// CJK ideographs, kana, hangul and full-width forms: characters drawn about one em wide and
// that may break a line anywhere.
bool IsWide(char32_t c);

}  // namespace engine::Utf8
