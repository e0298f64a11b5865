/*
 * Fills one part's row from the ship's record and a table of looks. UpdateItem decides whether the
 * row shows, colours the pips and gets the icon and stroke for the part's level from
 * GetUpgradeData.
 */
#include "ui/Detail_item_ui.h"

#include "platform/Log.h"

namespace rivertow {

// Outputs are written one by one: a false result may still have filled some, and the others keep
// the caller's values.
bool UpgradeItemsData::GetUpgradeData(int level, ShipUpgradeType type, engine::Color& colour,
                                      engine::Color& particleColor,
                                      UpgradeLevelDetail& upgradeDetails) const {
    bool whole = true;
    // Each list is checked by its own length, as they may differ; level 3 needs at least four
    // entries.
    const auto at = [level](const auto& list) {
        return level >= 0 && static_cast<size_t>(level) < list.size();
    };
    if (at(m_StrokeColors))
        colour = m_StrokeColors[static_cast<size_t>(level)];
    else
        whole = false;
    if (at(m_ParticleColors))
        particleColor = m_ParticleColors[static_cast<size_t>(level)];
    else
        whole = false;
    bool found = false;
    for (const auto& item : Items) {
        if (item.Type != type) continue;
        found = true;
        if (at(item.Levels))
            upgradeDetails = item.Levels[static_cast<size_t>(level)];
        else
            whole = false;
        // The first entry of a type decides; later duplicates are ignored.
        break;
    }
    if (!found || !whole)
        engine::Log::Errorf("UpgradeItemsData: no look for part {} at level {}", static_cast<int>(type),
                            level);
    return found && whole;
}

void Detail_item_ui::Reflect(engine::FieldVisitor& v) {
    v.field("button", button)
        .field("UpgradeLevels", UpgradeLevels)
        .field("StandartLevel", StandartLevel)
        .field("Normal", Normal)
        .field("Fill", Fill)
        .field("partType", type)  // "type" names the component in scene data
        .field("Icon", Icon)
        .field("Stroke", Stroke);
}

void Detail_item_ui::UpdateItem(const DM_ship& _s, const UpgradeItemsData& _upgradeData) {
    // Only the address is kept, so the ship record must outlive its use through this row.
    _ship = &_s;
    const bool excluded = (type == ShipUpgradeType::Turbine && !_s.isTurbine) ||
                          (type == ShipUpgradeType::Screws && _s.isTurbine);
    gameObject()->SetActive(!excluded && _s.isOpen);
    const int level = _s.GetUpgradeLevel(type);
    // At level 2 the pips at 0 and 1 are filled and the rest are normal.
    for (size_t i = 0; i < UpgradeLevels.size(); ++i)
        if (UpgradeLevels[i]) UpgradeLevels[i]->set_color(static_cast<int>(i) < level ? Fill : Normal);
    // These defaults stand in when the lookup finds nothing: the stroke turns white and the
    // sprites stay as they were.
    engine::Color stroke = engine::Color::white(), particle = engine::Color::white();
    UpgradeLevelDetail look;
    _upgradeData.GetUpgradeData(level, type, stroke, particle, look);
    if (Icon && !look.Icon.empty()) Icon->set_sprite(look.Icon);
    if (Stroke) {
        if (!look.Stroke.empty()) Stroke->set_sprite(look.Stroke);
        Stroke->set_color(stroke);
    }
}

REGISTER_COMPONENT(Detail_item_ui) {}

}  // namespace rivertow
