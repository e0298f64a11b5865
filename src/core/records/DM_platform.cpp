/*
 * Turns barge and rope records into display text and exposes their fields by name to a visitor;
 * the text getters build a term from the record's id and pass it to TranslateOr, which falls back
 * to the designer's text.
 */
#include "core/records/DM_platform.h"

#include "platform/Localization.h"

namespace rivertow {

std::string TranslateOr(const std::string& term, const std::string& designerText) {
    std::string t = engine::Localization::Translate(term);
    // An empty translation counts as a missing one. The # marks the fallback and keeps the result
    // non-empty even when designerText is blank.
    if (t.empty()) return "#" + designerText;
    return t;
}

// With id 3 the term is Platform_3_name.
std::string DM_platform::getName() const {
    return TranslateOr("Platform_" + std::to_string(id) + "_name", nameUI);
}

// The quoted keys name the values in the data, so renaming a member must leave its key unchanged.
void DM_platform::Reflect(engine::FieldVisitor& v) {
    v.field("icon", icon).field("iconType", iconType).field("name", name).field("nameUI", nameUI);
    v.field("History", History).field("id", id).field("CargoMassK", CargoMassK).field("Level", Level);
    v.field("PriceType", PriceType).field("Price", Price).field("ShipLevelCompability", ShipLevelCompability);
    v.field("prefab", prefab).field("type", type).field("isOpen", isOpen).field("isActive", isActive);
}

std::string DM_rope::getName() const {
    return TranslateOr("Rope_" + std::to_string(id) + "_name", Name);
}
std::string DM_rope::getDesc() const {
    return TranslateOr("Rope_" + std::to_string(id) + "_desc", Description);
}

void DM_rope::Reflect(engine::FieldVisitor& v) {
    v.field("Name", Name).field("icon", icon).field("prefab", prefab).field("id", id);
    v.field("Description", Description).field("cost", cost).field("power", power);
    v.field("MaxPowerIndicator", MaxPowerIndicator).field("SpeedRollingOn", SpeedRollingOn);
    v.field("SpeedRollingOff", SpeedRollingOff).field("TimerBroken", TimerBroken);
    v.field("TimerMaxLenghtBroken", TimerMaxLenghtBroken).field("isOpen", isOpen);
}

}  // namespace rivertow
