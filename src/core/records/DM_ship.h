#pragma once
// A ship (tug) record: designer values, skins, winch levels, the saved part levels and the
// stat factors computed from them with fixed coefficients.
#include <string>
#include <vector>

#include "core/records/DM_types.h"

namespace rivertow {

// Kinds of ship parts.
enum class ShipUpgradeType { engine = 0, Screws = 1, Turbine = 2, Transmission = 3, coolling = 4, winch = 5 };

struct DM_ship {
    struct Skin {
        int id = 0;
        std::string Icon;  // picture
        int Cost = 0;
        float multiplier = 1;  // stat factor of the skin
        bool isGold = false;
        bool isOpen = false;  // owned; saved

        void Reflect(engine::FieldVisitor& v);
    };

    struct WinchLvlStat {
        float Power = 0;
        float IndicatorPower = 0;
        float Timer = 0;

        void Reflect(engine::FieldVisitor& v);
    };

    // Stat coefficients of one part (each term of a factor is 1 + k / 3 × level).
    struct PartCoefficients {
        float speed, reliabillity, force, stability;
    };
    static constexpr PartCoefficients engine_c{0.04f, 0.0f, 0.01f, 0.005f};
    static constexpr PartCoefficients screws_c{0.015f, 0.015f, 0.0f, 0.03f};
    static constexpr PartCoefficients transmistion_c{0.0f, 0.0f, 0.025f, 0.02f};
    static constexpr PartCoefficients cooling_c{0.0f, 0.035f, 0.02f, 0.0f};

    std::string Name = "НАЗВАНИЕ";
    std::string NameUI = "НАЗВАНИЕ ДЛЯ ИГРЫ";
    std::string BortName;  // state
    bool IsShipFromUSSR = false;
    std::string History;
    int id = 0;
    int level = 0;
    int MaxLevelWinch = 0;
    int levelWeather = 0;
    std::string level_text;
    std::string icon, Flag, AlternativeFlag;  // pictures
    std::string prefab;                       // the ship's model
    int SilverCost = 0;
    int CurrentSkinId = 0;  // position in Skins; state
    std::vector<Skin> Skins;
    std::string engineSound;
    bool isOpen = false;  // state
    bool isBusy = false;  // state
    bool isPremium = false;
    bool isAdsShip = false;
    bool isTurbine = false;
    float SplashScale = 0.0008f;
    float SplashOffsetX = -0.88f;
    int PlatformLevelCompability = 1;
    int currentEngine = 0;        // 0..3; state
    int currentTransmistion = 0;  // 0..3; state
    int currentScrews = 0;        // 0..3; state
    int currentCooling = 0;       // 0..3; state
    int currentWinch = 0;         // 0..3; state
    int currentRope = 0;          // state
    std::vector<int> RopesAvaible;
    float currentHeals = 100;  // state
    float currentFuel = 100;   // written by the save, never restored
    int adsCount = 0;          // state
    std::vector<WinchLvlStat> WinchLevels;
    int GoldSkinCost = 0;
    int SilverSkinCost = 0;
    std::vector<int> UpgradesPrice;

    std::string getName() const;
    std::string getHistory() const;
    // The worn skin and its icon; null / empty when CurrentSkinId is not a position in Skins.
    const Skin* getSkin() const;
    Skin* getSkin();
    std::string getIcon() const;
    bool IsSpecialShip() const { return isPremium; }
    bool isAvaibleUpgrade() const;
    void setZeroLevel(bool act) { isZeroLevel = act; }
    bool getZeroLevel() const { return isZeroLevel; }

    float getSpeed() const;
    float getReliability() const;
    float getForce() const;
    float getStability() const;
    // The factor with the part `_upgradeDetail` (0 engine, 1 screws, 2 transmission,
    // 3 cooling, 4 winch) one level higher, at most 3; part levels always count here.
    float GetSpeedUpgradeBonus(int _upgradeDetail) const;
    float GetReliabilityUpgradeBonus(int _upgradeDetail) const;
    float GetForceUpgradeBonus(int _upgradeDetail) const;
    float GetStabilityUpgradeBonus(int _upgradeDetail) const;

    float getWinchPower() const;
    float getWinchIndicatorPower() const;
    float getWinchTimer() const;
    float GetWinchPowerUpgradeBonus() const;
    float GetWinchTimerUpgradeBonus() const;

    static int IncreaseLevel(int value);
    int GetUpgradeLevel(ShipUpgradeType type) const;
    // AlternativeFlag for a ship from the USSR outside Russian, Vietnamese and Chinese
    // (Simplified) systems when one is set; Flag otherwise.
    std::string GetFlag() const;

    void Reflect(engine::FieldVisitor& v);

  private:
    struct Levels {
        int E, S, T, C;
    };
    Levels levels() const;
    Levels levelsWithBonus(int detail) const;
    static float speedOf(Levels l);
    static float reliabilityOf(Levels l);
    static float forceOf(Levels l);
    static float stabilityOf(Levels l);
    const WinchLvlStat* winchAt(int level) const;

    bool isZeroLevel = false;
};

template <>
struct EnumNames<ShipUpgradeType> {
    static constexpr std::array<const char*, 6> names{"engine",       "Screws",   "Turbine",
                                                      "Transmission", "coolling", "winch"};
};

}  // namespace rivertow

RT_ENUM_FIELD(rivertow::ShipUpgradeType)
