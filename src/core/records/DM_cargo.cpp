/*
 * Supplies display names, model choices and field lists for cargo types, unit words and regions.
 * Names try a translation key built from the id before the stored word. GetMinMassPrefab falls
 * back on getRandomPrefab when no lightest model is set.
 */
#include "core/records/DM_cargo.h"

#include "platform/Localization.h"
#include "platform/Random.h"

namespace rivertow {

std::string DM_Prefix::getPrefix() const {
    std::string t = engine::Localization::Translate("Prefix_" + std::to_string(id));
    return t.empty() ? prefix : t;
}

void DM_Prefix::Reflect(engine::FieldVisitor& v) {
    v.field("id", id).field("prefixType", prefixType).field("prefix", prefix);
}

std::string DM_cargo::getName() const {
    return TranslateOr("Cargo_" + std::to_string(id) + "_name", Name);
}

std::string DM_cargo::getRandomPrefab() const {
    if (prefab.empty()) return {};
    // Relies on the integer Range leaving out its upper bound: three variants must give index 0, 1
    // or 2. The empty check above keeps an empty list from being indexed.
    return prefab[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(prefab.size())))];
}

std::string DM_cargo::GetMinMassPrefab() const {
    // Without a set variant, repeated calls may return different models, so keep the result if it
    // must stay the same.
    return MinMassPrefab.empty() ? getRandomPrefab() : MinMassPrefab;
}

void DM_cargo::Reflect(engine::FieldVisitor& v) {
    v.field("Name", Name).field("Prefix", Prefix).field("ManipulatorType", ManipulatorType);
    v.field("PhysicType", PhysicType).field("PlatformType", PlatformType).field("id", id);
    v.field("SilverOnKM", SilverOnKM).field("maxRow", maxRow).field("maxRowPlatform", maxRowPlatform);
    v.field("icon", icon).field("iconMini", iconMini).field("prefab", prefab).field("Weight", Weight);
    v.field("MinMassPrefab", MinMassPrefab).field("CraftPrice", CraftPrice);
    v.field("PlatformIcons", PlatformIcons).field("CountInPlatform", CountInPlatform);
}

void DM_region::Reflect(engine::FieldVisitor& v) {
    v.field("Name", Name).field("type", type).field("id", id).field("Height", Height);
    v.field("weatherSettings", weatherSettings);
}

}  // namespace rivertow
