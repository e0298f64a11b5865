#include "core/records/DM_types.h"

#include "core/Utils.h"
#include "platform/Log.h"

namespace rivertow {

bool DebugLogOn() {
    return Utils::isDebug;
}

void DebugLog(std::string_view text) {
    // Routine traces (wave spawns, weather changes, start-up steps): the log file keeps them,
    // the console shows them only at --log-level debug.
    engine::Log::Debug(text);
}

}  // namespace rivertow
