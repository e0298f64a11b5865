/*
 * Checks what a ship derives from its part levels: the four factors, the winch values, the upgrade
 * bonuses and whether an upgrade is left, and also its skin, icon and flag. A factor is a product
 * of terms that grow with the part levels up to 3, and a bonus is the same factor with one part
 * raised by a level. setZeroLevel makes the plain getters answer as for level 0, while the stored
 * levels stay as they are.
 */
#include "core/records/DM_ship.h"

#include <gtest/gtest.h>

#include "platform/Device.h"

using rivertow::DM_ship;
using rivertow::ShipUpgradeType;

namespace {

DM_ship shipWithWinches() {
    DM_ship s;
    // A row holds power, indicator power and timer in this order, and its position is the winch
    // level.
    s.WinchLevels = {{10, 100, 1}, {20, 200, 2}, {30, 300, 3}, {40, 400, 4}};
    return s;
}

TEST(DM_shipTest, FactorsFromPartLevels) {
    DM_ship s;
    EXPECT_EQ(s.getSpeed(), 1.0f);
    EXPECT_EQ(s.getReliability(), 1.0f);
    EXPECT_EQ(s.getForce(), 1.0f);
    EXPECT_EQ(s.getStability(), 1.0f);
    s.currentEngine = 3;
    EXPECT_FLOAT_EQ(s.getSpeed(), 1.04f);
    EXPECT_FLOAT_EQ(s.getForce(), 1.01f);
    EXPECT_FLOAT_EQ(s.getStability(), 1.005f);
    EXPECT_EQ(s.getReliability(), 1.0f);
    s.currentScrews = s.currentTransmistion = s.currentCooling = 3;
    // The engine's 1.04 times 1.015 from the other parts gives 1.0556. Terms multiply; they are
    // not summed.
    EXPECT_NEAR(s.getSpeed(), 1.0556f, 1e-4);
    EXPECT_NEAR(s.getReliability(), 1.0505f, 1e-4);
    EXPECT_NEAR(s.getForce(), 1.0560f, 1e-4);
    EXPECT_NEAR(s.getStability(), 1.0559f, 1e-4);
    s.setZeroLevel(true);
    EXPECT_EQ(s.getSpeed(), 1.0f);
    EXPECT_EQ(s.getForce(), 1.0f);
}

TEST(DM_shipTest, UpgradeBonusesRaiseOnePartUpToThree) {
    DM_ship s;
    s.currentEngine = 3;
    EXPECT_EQ(s.GetSpeedUpgradeBonus(0), s.getSpeed());  // already at the top
    EXPECT_EQ(s.GetSpeedUpgradeBonus(2), s.getSpeed());  // transmission has no speed term
    // Part 1 goes from level 0 to 1 and earns a third of its full 0.015, so the result is 1.04 *
    // 1.005 = 1.0452.
    EXPECT_FLOAT_EQ(s.GetSpeedUpgradeBonus(1), 1.04f * (1 + 0.015f / 3));
    EXPECT_FLOAT_EQ(s.GetReliabilityUpgradeBonus(3), 1 + 0.035f / 3);
    EXPECT_FLOAT_EQ(s.GetForceUpgradeBonus(2), 1.01f * (1 + 0.025f / 3));
    EXPECT_FLOAT_EQ(s.GetStabilityUpgradeBonus(4), s.getStability());  // the winch
    s.setZeroLevel(true);                                              // bonuses ignore the zero-level switch
    EXPECT_FLOAT_EQ(s.GetSpeedUpgradeBonus(2), 1.04f);
    EXPECT_EQ(DM_ship::IncreaseLevel(3), 3);
    // One is added before the clamp: -4 becomes -3 and then 0, not 1.
    EXPECT_EQ(DM_ship::IncreaseLevel(-4), 0);
}

TEST(DM_shipTest, WinchValuesClampTheLevel) {
    DM_ship s = shipWithWinches();
    struct Case {
        int winch;
        float power, timer, nextPower;
    };
    // Levels outside the table take the nearest row. The next power looks one level up before
    // clamping, so -1 still gives the first row's 10 and 3 stays at 40.
    for (const Case& c : {Case{5, 40, 4, 40}, Case{-1, 10, 1, 10}, Case{1, 20, 2, 30}, Case{3, 40, 4, 40}}) {
        s.currentWinch = c.winch;
        EXPECT_EQ(s.getWinchPower(), c.power) << c.winch;
        EXPECT_EQ(s.getWinchTimer(), c.timer) << c.winch;
        EXPECT_EQ(s.GetWinchPowerUpgradeBonus(), c.nextPower) << c.winch;
    }
    s.currentWinch = 2;
    EXPECT_EQ(s.getWinchIndicatorPower(), 300);
    EXPECT_EQ(s.GetWinchTimerUpgradeBonus(), 4);
    s.setZeroLevel(true);
    EXPECT_EQ(s.getWinchPower(), 10);
    // The winch bonus follows the zero-level switch, unlike the factor bonuses: it gives 10 here,
    // not the 40 of level 3.
    EXPECT_EQ(s.GetWinchPowerUpgradeBonus(), 10);
    // A short table never reads past its end.
    DM_ship shortTable;
    shortTable.WinchLevels = {{5, 6, 7}};
    shortTable.currentWinch = 3;
    EXPECT_EQ(shortTable.getWinchPower(), 5);
    // With no rows at all, the value is 0.
    EXPECT_EQ(DM_ship().getWinchPower(), 0);
}

TEST(DM_shipTest, PartLevelsByKindAndUpgradeAvailability) {
    DM_ship s;
    s.currentEngine = 1;
    s.currentScrews = 2;
    s.currentTransmistion = 3;
    s.currentCooling = 0;
    s.currentWinch = 3;
    EXPECT_EQ(s.GetUpgradeLevel(ShipUpgradeType::engine), 1);
    EXPECT_EQ(s.GetUpgradeLevel(ShipUpgradeType::Screws), 2);
    // Turbine and Screws read the same stored level.
    EXPECT_EQ(s.GetUpgradeLevel(ShipUpgradeType::Turbine), 2);
    EXPECT_EQ(s.GetUpgradeLevel(ShipUpgradeType::Transmission), 3);
    EXPECT_EQ(s.GetUpgradeLevel(ShipUpgradeType::coolling), 0);
    EXPECT_EQ(s.GetUpgradeLevel(ShipUpgradeType::winch), 3);
    EXPECT_EQ(s.GetUpgradeLevel(static_cast<ShipUpgradeType>(9)), 0);
    EXPECT_TRUE(s.isAvaibleUpgrade());
    // Transmission and winch are already at 3, so this brings the last parts to the top and leaves
    // nothing to upgrade.
    s.currentEngine = s.currentScrews = s.currentCooling = 3;
    EXPECT_FALSE(s.isAvaibleUpgrade());
}

TEST(DM_shipTest, SkinAndIconNeedAValidPosition) {
    DM_ship s;
    s.Skins = {{0, "a", 0, 1, false, true}, {1, "b", 10, 1.1f, true, false}};
    s.CurrentSkinId = 1;
    EXPECT_EQ(s.getIcon(), "b");
    EXPECT_EQ(s.getSkin()->Cost, 10);
    // Two skins make 0 and 1 the valid positions; 2 is the first one past the end.
    s.CurrentSkinId = 2;
    EXPECT_EQ(s.getSkin(), nullptr);
    EXPECT_EQ(s.getIcon(), "");
    EXPECT_TRUE(s.IsSpecialShip() == s.isPremium);
}

TEST(DM_shipTest, AlternativeFlagOutsideTheThreeLanguages) {
    DM_ship s;
    s.Flag = "red";
    s.IsShipFromUSSR = true;
    struct Case {
        const char* locale;
        const char* flag;
    };
    // The alternative flag needs three things together: IsShipFromUSSR, a non-empty
    // AlternativeFlag and a language other than Russian, Vietnamese or Chinese.
    for (const Case& c : {Case{"en_GB.UTF-8", "alt"}, Case{"ru_RU.UTF-8", "red"}, Case{"vi_VN.UTF-8", "red"},
                          Case{"zh_CN.UTF-8", "red"}}) {
        engine::Device::SetSystemLanguage(c.locale);
        s.AlternativeFlag = "alt";
        EXPECT_EQ(s.GetFlag(), c.flag) << c.locale;
        s.AlternativeFlag = "";
        EXPECT_EQ(s.GetFlag(), "red") << c.locale;  // without an alternative flag: always Flag
    }
    s.AlternativeFlag = "alt";
    s.IsShipFromUSSR = false;
    engine::Device::SetSystemLanguage("en_GB.UTF-8");
    EXPECT_EQ(s.GetFlag(), "red");
    // The language is set on the device, not on the ship, and would outlast this test.
    engine::Device::SetSystemLanguage("");
}

}  // namespace
