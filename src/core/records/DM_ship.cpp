/*
 * Derives a ship's stat factors, winch values, skin, flag and display texts from its record. A
 * stat getter picks a set of part levels, either the current ones from levels or a preview from
 * levelsWithBonus, and passes it to the matching formula, so both views share one calculation.
 * Winch values bypass these formulas and come from a table through winchAt. The isZeroLevel switch
 * makes current stats and winch lookups behave as for an unimproved ship without touching the
 * stored part levels.
 */
#include "core/records/DM_ship.h"

#include <algorithm>

#include "core/records/DM_platform.h"
#include "platform/Device.h"
#include "platform/Math.h"

namespace rivertow {

namespace {
// The coefficient k is the full gain at level 3. For k = 0.04, level 0 gives 1, level 1 about
// 1.0133 and level 3 gives 1.04.
inline float term(float k, int level) {
    return 1.0f + k / 3.0f * static_cast<float>(level);
}
}  // namespace

void DM_ship::Skin::Reflect(engine::FieldVisitor& v) {
    v.field("id", id).field("Icon", Icon).field("Cost", Cost).field("multiplier", multiplier);
    v.field("isGold", isGold).field("isOpen", isOpen);
}

// An entry holds no level number: its position in WinchLevels is the level it describes, so the
// order of the table matters.
void DM_ship::WinchLvlStat::Reflect(engine::FieldVisitor& v) {
    v.field("Power", Power).field("IndicatorPower", IndicatorPower).field("Timer", Timer);
}

std::string DM_ship::getName() const {
    return TranslateOr("Ship_" + std::to_string(id) + "_name", NameUI);
}
std::string DM_ship::getHistory() const {
    return TranslateOr("Ship_" + std::to_string(id) + "_history", History);
}

// CurrentSkinId is used as an index and is not compared with Skin::id. The pointer refers into
// Skins, so do not keep it across changes to that vector.
const DM_ship::Skin* DM_ship::getSkin() const {
    if (CurrentSkinId < 0 || static_cast<std::size_t>(CurrentSkinId) >= Skins.size()) return nullptr;
    return &Skins[static_cast<std::size_t>(CurrentSkinId)];
}
DM_ship::Skin* DM_ship::getSkin() {
    // The cast to const selects the other overload; without it this method would call itself
    // endlessly. Removing const again is valid because the object is not const here.
    return const_cast<Skin*>(static_cast<const DM_ship*>(this)->getSkin());
}

std::string DM_ship::getIcon() const {
    const Skin* s = getSkin();
    return s ? s->Icon : std::string();
}

bool DM_ship::isAvaibleUpgrade() const {
    return currentEngine < 3 || currentCooling < 3 || currentScrews < 3 || currentTransmistion < 3 ||
           currentWinch < 3;
}

// The values are positional in the order E, S, T, C, which differs from the order the part members
// are declared in. All four are ints, so a swap would compile unnoticed. Zero levels make each
// stat factor exactly 1.
DM_ship::Levels DM_ship::levels() const {
    if (isZeroLevel) return {0, 0, 0, 0};
    return {currentEngine, currentScrews, currentTransmistion, currentCooling};
}

// The detail numbers are not ShipUpgradeType values: transmission is 2 here but 3 in the enum, so
// a cast between them would raise the wrong part. An unknown number leaves the levels as they are,
// and the preview then equals the plain part levels.
DM_ship::Levels DM_ship::levelsWithBonus(int detail) const {
    Levels l{currentEngine, currentScrews, currentTransmistion, currentCooling};
    switch (detail) {
        case 0:
            l.E = IncreaseLevel(l.E);
            break;
        case 1:
            l.S = IncreaseLevel(l.S);
            break;
        case 2:
            l.T = IncreaseLevel(l.T);
            break;
        case 3:
            l.C = IncreaseLevel(l.C);
            break;
        default:
            break;  // the winch (4) takes part in no stat factor
    }
    return l;
}

// Multiplies terms just for parts whose speed coefficient is not zero. Giving another part a speed
// coefficient changes nothing until its term is added here; the three formulas below work
// likewise. With screws and engine at 3, the result is 1.015 × 1.04 = 1.0556.
float DM_ship::speedOf(Levels l) {
    return term(screws_c.speed, l.S) * term(engine_c.speed, l.E);
}
float DM_ship::reliabilityOf(Levels l) {
    return term(screws_c.reliabillity, l.S) * term(cooling_c.reliabillity, l.C);
}
float DM_ship::forceOf(Levels l) {
    return term(transmistion_c.force, l.T) * term(engine_c.force, l.E) * term(cooling_c.force, l.C);
}
float DM_ship::stabilityOf(Levels l) {
    return term(transmistion_c.stability, l.T) * term(engine_c.stability, l.E) *
           term(screws_c.stability, l.S);
}

float DM_ship::getSpeed() const {
    return speedOf(levels());
}
float DM_ship::getReliability() const {
    return reliabilityOf(levels());
}
float DM_ship::getForce() const {
    return forceOf(levels());
}
float DM_ship::getStability() const {
    return stabilityOf(levels());
}
float DM_ship::GetSpeedUpgradeBonus(int d) const {
    return speedOf(levelsWithBonus(d));
}
float DM_ship::GetReliabilityUpgradeBonus(int d) const {
    return reliabilityOf(levelsWithBonus(d));
}
float DM_ship::GetForceUpgradeBonus(int d) const {
    return forceOf(levelsWithBonus(d));
}
float DM_ship::GetStabilityUpgradeBonus(int d) const {
    return stabilityOf(levelsWithBonus(d));
}

// Null is returned just for an empty table, and the getters below turn that into 0. Otherwise the
// level is limited to 0..3 and then to the last entry, so with two entries level 3 reads entry 1.
const DM_ship::WinchLvlStat* DM_ship::winchAt(int level) const {
    if (WinchLevels.empty()) return nullptr;
    const int last = static_cast<int>(WinchLevels.size()) - 1;
    const int i = isZeroLevel ? 0 : std::min(engine::Mathf::Clamp(level, 0, 3), last);
    return &WinchLevels[static_cast<std::size_t>(i)];
}

float DM_ship::getWinchPower() const {
    const auto* w = winchAt(currentWinch);
    return w ? w->Power : 0.0f;
}
float DM_ship::getWinchIndicatorPower() const {
    const auto* w = winchAt(currentWinch);
    return w ? w->IndicatorPower : 0.0f;
}
float DM_ship::getWinchTimer() const {
    const auto* w = winchAt(currentWinch);
    return w ? w->Timer : 0.0f;
}
// At level 3 the requested 4 is clamped back, so the preview equals the current power. Unlike the
// stat previews, this one follows isZeroLevel and then reads entry 0.
float DM_ship::GetWinchPowerUpgradeBonus() const {
    const auto* w = winchAt(currentWinch + 1);
    return w ? w->Power : 0.0f;
}
float DM_ship::GetWinchTimerUpgradeBonus() const {
    const auto* w = winchAt(currentWinch + 1);
    return w ? w->Timer : 0.0f;
}

// Level 2 becomes 3, and 3 stays 3.
int DM_ship::IncreaseLevel(int value) {
    return engine::Mathf::Clamp(value + 1, 0, 3);
}

int DM_ship::GetUpgradeLevel(ShipUpgradeType type) const {
    switch (type) {
        case ShipUpgradeType::engine:
            return currentEngine;
        // Screws and turbine are two names for one stored level, so upgrading either shows up
        // under both. The stored level is returned even while isZeroLevel is set.
        case ShipUpgradeType::Screws:
        case ShipUpgradeType::Turbine:
            return currentScrews;
        case ShipUpgradeType::Transmission:
            return currentTransmistion;
        case ShipUpgradeType::coolling:
            return currentCooling;
        case ShipUpgradeType::winch:
            return currentWinch;
    }
    return 0;
}

std::string DM_ship::GetFlag() const {
    if (IsShipFromUSSR && !AlternativeFlag.empty()) {
        const std::string lang = engine::Device::systemLanguage();
        // Language names are compared exactly, and the system is asked only once the ship
        // qualifies and has an alternative flag.
        if (lang != "Russian" && lang != "Vietnamese" && lang != "ChineseSimplified") return AlternativeFlag;
    }
    return Flag;
}

// isZeroLevel is not bound, so it has to be set through setZeroLevel. Part levels are taken as
// they come; winchAt clamps its own input, while term relies on levels being within 0..3.
void DM_ship::Reflect(engine::FieldVisitor& v) {
    v.field("Name", Name)
        .field("NameUI", NameUI)
        .field("BortName", BortName)
        .field("IsShipFromUSSR", IsShipFromUSSR);
    v.field("History", History).field("id", id).field("level", level).field("MaxLevelWinch", MaxLevelWinch);
    v.field("levelWeather", levelWeather)
        .field("level_text", level_text)
        .field("icon", icon)
        .field("Flag", Flag);
    v.field("AlternativeFlag", AlternativeFlag).field("prefab", prefab).field("SilverCost", SilverCost);
    v.field("CurrentSkinId", CurrentSkinId).field("Skins", Skins).field("engineSound", engineSound);
    v.field("isOpen", isOpen)
        .field("isBusy", isBusy)
        .field("isPremium", isPremium)
        .field("isAdsShip", isAdsShip);
    v.field("isTurbine", isTurbine).field("SplashScale", SplashScale).field("SplashOffsetX", SplashOffsetX);
    v.field("PlatformLevelCompability", PlatformLevelCompability).field("currentEngine", currentEngine);
    v.field("currentTransmistion", currentTransmistion).field("currentScrews", currentScrews);
    v.field("currentCooling", currentCooling)
        .field("currentWinch", currentWinch)
        .field("currentRope", currentRope);
    v.field("RopesAvaible", RopesAvaible)
        .field("currentHeals", currentHeals)
        .field("currentFuel", currentFuel);
    v.field("adsCount", adsCount).field("WinchLevels", WinchLevels).field("GoldSkinCost", GoldSkinCost);
    v.field("SilverSkinCost", SilverSkinCost).field("UpgradesPrice", UpgradesPrice);
}

}  // namespace rivertow
