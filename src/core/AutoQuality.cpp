/*
 * Matches the device's memory against the configured bands on waking and applies that quality
 * level.
 */
#include "core/AutoQuality.h"

#include "platform/Device.h"
#include "platform/QualitySettings.h"

namespace rivertow {

int AutoQuality::LevelFor(int memoryMB) const {
    const float mem = static_cast<float>(memoryMB);
    // Where bands overlap, the first one listed wins.
    for (const auto& q : Qualitys)
        if (q.Memory.x * 1024.0f <= mem && mem < q.Memory.y * 1024.0f) return q.idQuality;
    return 0;
}

void AutoQuality::Awake() {
    engine::QualitySettings::SetQualityLevel(LevelFor(engine::Device::systemMemorySize()));
}

REGISTER_COMPONENT(AutoQuality) {}

}  // namespace rivertow
