/*
 * Checks UTF-8 decoding, encoding, code point counting and trimming, the handling of malformed
 * bytes, and case mapping.
 */
#include "platform/ui/Utf8.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(Utf8, DecodesAndEncodesEveryLength) {
    const std::string s = "a\u00e9\u0416\u8a9e\U0001F6A2";  // 1, 2, 2, 3 and 4 bytes
    std::u32string cps = Utf8::Decode(s);
    EXPECT_EQ(cps, (std::u32string{U'a', U'\u00e9', U'\u0416', U'\u8a9e', U'\U0001F6A2'}));
    EXPECT_EQ(Utf8::Encode(cps), s);
    // Lengths count code points, not bytes: the string holds 1 + 2 + 2 + 3 + 4 = 12 bytes but 5
    // code points.
    EXPECT_EQ(Utf8::Length(s), 5u);
    EXPECT_EQ(Utf8::Prefix(s, 3), "a\u00e9\u0416");
    EXPECT_EQ(Utf8::DropLast(s), "a\u00e9\u0416\u8a9e");
    EXPECT_EQ(Utf8::DropLast(""), "");
}

TEST(Utf8, MalformedBytesBecomeReplacements) {
    struct Case {
        std::string bytes;
        std::size_t codePoints;
    };
    // The stray continuation case is split into two literals because a hex escape would otherwise
    // take in the "a" as another digit.
    const Case cases[] = {
        {"\xff", 1},  // not a lead byte
        {"\x80"
         "a",
         2},                      // stray continuation
        {"\xc3", 1},              // cut short
        {"\xc0\xaf", 2},          // overlong '/'
        {"\xed\xa0\x80", 3},      // a surrogate
        {"\xf4\x90\x80\x80", 4},  // beyond U+10FFFF
        {"\xe2\x28\xa1", 3},      // bad continuation
    };
    for (const auto& c : cases) {
        std::u32string cps = Utf8::Decode(c.bytes);
        EXPECT_EQ(cps.size(), c.codePoints) << c.bytes.size();
        // Only the first code point is compared, since valid bytes after the bad one survive:
        // "\x80" then "a" gives a replacement and an 'a'.
        EXPECT_EQ(cps[0], Utf8::kReplacement);
    }
    EXPECT_EQ(Utf8::Encode(char32_t{0xD800}), "\xef\xbf\xbd");
}

TEST(Utf8, InvariantCase) {
    // Mapping is one code point to one, so ß stays as it is and does not become SS.
    EXPECT_EQ(Utf8::ToUpper("Буксир ёж Über straße ΑΒγδ"), "БУКСИР ЁЖ ÜBER STRAßE ΑΒΓΔ");
    EXPECT_EQ(Utf8::ToLower("БУКСИР ЁЖ ÜBER"), "буксир ёж über");
    EXPECT_EQ(Utf8::ToUpper("łódź ąę ї ґ"), "ŁÓDŹ ĄĘ Ї Ґ");
    EXPECT_EQ(Utf8::ToUpper("日本 123 !?"), "日本 123 !?");
}

}  // namespace
