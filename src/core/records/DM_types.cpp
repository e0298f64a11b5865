#include "core/records/DM_types.h"

#include "core/Utils.h"

namespace rivertow {

bool DebugLogOn() {
    return Utils::isDebug;
}

void DebugLog(std::string_view text) {
    Utils::Log(text);
}

}  // namespace rivertow
