#pragma once
// UnicodeList: a debug aid. When first started it writes a fixed sentence as the four-digit
// upper-case hexadecimal codes of its bytes, blank-separated, to the debug log.
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace rivertow {

class UnicodeList : public engine::Component {
  public:
    static constexpr std::string_view kText =
        "The program prints an integer into a hex value using various hexadecimal format specifiers.";
    // "0054 0068 ..." for "Th...".
    static std::string HexCodes(std::string_view text);

    void Start() override;
};

}  // namespace rivertow
