#pragma once
// UpgradeItemsData: the designer table of how a ship part looks at each of its levels (the
// stroke and particle colours of a level, the icon and stroke pictures of a part kind at a
// level), shared by the workshop's part rows and its part window.
#include <string>
#include <vector>

#include "core/records/DM_ship.h"
#include "platform/Fields.h"
#include "platform/Math.h"

namespace rivertow {

struct UpgradeLevelDetail {
    std::string Icon;
    std::string Stroke;
    void Reflect(engine::FieldVisitor& v) { v.field("Icon", Icon).field("Stroke", Stroke); }
};

struct UpgradeItemDetails {
    ShipUpgradeType Type = ShipUpgradeType::engine;
    std::vector<UpgradeLevelDetail> Levels;
    void Reflect(engine::FieldVisitor& v) { v.field("Type", Type).field("Levels", Levels); }
};

struct UpgradeItemsData {
    std::vector<engine::Color> m_StrokeColors;
    std::vector<engine::Color> m_ParticleColors;
    std::vector<UpgradeItemDetails> Items;

    // The looks of `type` at `level`. An entry the table does not have leaves its output as it
    // was and logs once per call; false when anything was missing.
    bool GetUpgradeData(int level, ShipUpgradeType type, engine::Color& colour, engine::Color& particleColor,
                        UpgradeLevelDetail& upgradeDetails) const;

    void Reflect(engine::FieldVisitor& v) {
        v.field("m_StrokeColors", m_StrokeColors)
            .field("m_ParticleColors", m_ParticleColors)
            .field("Items", Items);
    }
};

}  // namespace rivertow
