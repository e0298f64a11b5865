/*
 * Formats a text byte by byte as hexadecimal and logs the fixed sentence that way.
 */
#include "core/UnicodeList.h"

#include <fmt/format.h>

#include "core/Utils.h"

namespace rivertow {

std::string UnicodeList::HexCodes(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (!out.empty()) out += ' ';
        // Without the unsigned cast, a byte such as 0xE9 could format as a negative number.
        out += fmt::format("{:04X}", static_cast<unsigned char>(c));
    }
    return out;
}

void UnicodeList::Start() {
    Utils::DebugLog(HexCodes(kText));
}

REGISTER_COMPONENT(UnicodeList) {}

}  // namespace rivertow
