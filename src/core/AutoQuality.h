#pragma once
// AutoQuality: picks the graphics quality level from the device's memory, by bands set in
// scene data (Memory in units of 1024 MB: x included, y excluded).
#include <vector>

#include "platform/Platform.h"

namespace rivertow {

class AutoQuality : public engine::Component {
  public:
    struct QualityItem {
        engine::Vector2 Memory;
        int idQuality = 0;
        void Reflect(engine::FieldVisitor& v) { v.field("Memory", Memory).field("idQuality", idQuality); }
    };
    std::vector<QualityItem> Qualitys;

    // The level for a device with `memoryMB` of memory (0 when no band matches).
    int LevelFor(int memoryMB) const;

    void Reflect(engine::FieldVisitor& v) override { v.field("Qualitys", Qualitys); }
    void Awake() override;
};

}  // namespace rivertow
