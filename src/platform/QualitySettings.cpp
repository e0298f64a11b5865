/*
 * Holds one level for the whole program, starting at 0; a negative request is logged and changes
 * nothing.
 */
#include "platform/QualitySettings.h"

#include "platform/Log.h"

namespace engine {

namespace {
int g_level = 0;
}

int QualitySettings::GetQualityLevel() {
    return g_level;
}

void QualitySettings::SetQualityLevel(int level) {
    if (level < 0) {
        Log::Warningf("QualitySettings: refused quality level {}", level);
        return;
    }
    g_level = level;
}

}  // namespace engine
