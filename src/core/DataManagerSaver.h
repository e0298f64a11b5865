#pragma once
// The save: a snapshot of the state fields of the store's records (the DMS_ records), its
// JSON text, and the rules that apply a snapshot back to the live records.
//
// Each record lists its members once, in text order, in Visit; the writer and the reader
// both walk that list, so the order and the names of the text cannot drift apart.
// Member kinds follow the C++ types: int (32-bit), std::int64_t (long: date-times carried as
// exact integers), float (written as the shortest text that reads back to the same float),
// bool, std::string, lists and nested records.
//
// Reading is a pure function of the text (no engine, no store), so it can be fuzzed: a
// missing member reads as the zero value of its kind; a member of the wrong kind or out of its
// range reads as the same member of a fallback snapshot (the state a new player starts with),
// or the zero value without one, and is reported as a problem; extra members are ignored.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rivertow {

class DataManager;

struct DMS_color {
    float r = 0, g = 0, b = 0, a = 0;
    template <class V>
    void Visit(V& v) {
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
    }
    bool operator==(const DMS_color&) const = default;
};

struct DMS_player {
    std::string Account;
    std::string SaveName;
    bool isCloudLoad = false;
    bool RestoreIOS = false;
    bool isAPrem = false;
    bool isBuy = false;
    float SoundVolume = 0;
    float MusicVolume = 0;
    bool isVibra = false;
    bool isRestored = false;
    int Gold = 0;
    int Silver = 0;
    float Fuel = 0;
    int MaxFuel = 0;
    int Energry = 0;
    int Expirience = 0;
    int LevelStart = 0;
    int LevelEnd = 0;
    int CurrentShip = 0;
    int CurrentPlatform = 0;
    int CurrnetFlagEconom = 0;
    int CurrnetFlagShip = 0;
    int CurrnetFlagCapitan = 0;
    int CurrnetCapitan = 0;
    std::int64_t AdsTimer = 0;
    std::vector<bool> isAdsShowed;
    std::int64_t StartTimerFuel = 0;
    int RewardedFuel = 0;
    int MaxRewardFuel = 0;
    int CountStartFuel = 0;
    std::int64_t StartTimerEnergy = 0;
    int RewardedEnergy = 0;
    int MaxRewardEnergy = 0;
    int CountStartEnergy = 0;
    int LastDayForReset = 0;
    std::int64_t LastTimeOfReset = 0;
    std::vector<std::string> StorePayedItem;
    std::vector<std::string> AllPayedItems;
    std::int64_t DailyBonusTimer = 0;
    int CurrentDay = 0;
    std::int64_t EventDay = 0;
    std::int64_t LastSession = 0;
    std::int64_t LastInternetTime = 0;
    float TimeInGame = 0;
    bool NoAds = false;
    bool AutoLoad = false;
    bool FreeBarges = false;
    bool IsGoldBargePicked = false;
    int AutoLoadAdsCount = 0;
    int PortEnergyAdsCount = 0;
    std::int64_t PortEnergyTimer = 0;
    int PortFuelAdsCount = 0;
    std::int64_t PortFuelTimer = 0;
    std::int64_t FirstSession = 0;
    bool IsFlagsAccrued = false;

    template <class V>
    void Visit(V& v) {
        v("Account", Account);
        v("SaveName", SaveName);
        v("isCloudLoad", isCloudLoad);
        v("RestoreIOS", RestoreIOS);
        v("isAPrem", isAPrem);
        v("isBuy", isBuy);
        v("SoundVolume", SoundVolume);
        v("MusicVolume", MusicVolume);
        v("isVibra", isVibra);
        v("isRestored", isRestored);
        v("Gold", Gold);
        v("Silver", Silver);
        v("Fuel", Fuel);
        v("MaxFuel", MaxFuel);
        v("Energry", Energry);
        v("Expirience", Expirience);
        v("LevelStart", LevelStart);
        v("LevelEnd", LevelEnd);
        v("CurrentShip", CurrentShip);
        v("CurrentPlatform", CurrentPlatform);
        v("CurrnetFlagEconom", CurrnetFlagEconom);
        v("CurrnetFlagShip", CurrnetFlagShip);
        v("CurrnetFlagCapitan", CurrnetFlagCapitan);
        v("CurrnetCapitan", CurrnetCapitan);
        v("AdsTimer", AdsTimer);
        v("isAdsShowed", isAdsShowed);
        v("StartTimerFuel", StartTimerFuel);
        v("RewardedFuel", RewardedFuel);
        v("MaxRewardFuel", MaxRewardFuel);
        v("CountStartFuel", CountStartFuel);
        v("StartTimerEnergy", StartTimerEnergy);
        v("RewardedEnergy", RewardedEnergy);
        v("MaxRewardEnergy", MaxRewardEnergy);
        v("CountStartEnergy", CountStartEnergy);
        v("LastDayForReset", LastDayForReset);
        v("LastTimeOfReset", LastTimeOfReset);
        v("StorePayedItem", StorePayedItem);
        v("AllPayedItems", AllPayedItems);
        v("DailyBonusTimer", DailyBonusTimer);
        v("CurrentDay", CurrentDay);
        v("EventDay", EventDay);
        v("LastSession", LastSession);
        v("LastInternetTime", LastInternetTime);
        v("TimeInGame", TimeInGame);
        v("NoAds", NoAds);
        v("AutoLoad", AutoLoad);
        v("FreeBarges", FreeBarges);
        v("IsGoldBargePicked", IsGoldBargePicked);
        v("AutoLoadAdsCount", AutoLoadAdsCount);
        v("PortEnergyAdsCount", PortEnergyAdsCount);
        v("PortEnergyTimer", PortEnergyTimer);
        v("PortFuelAdsCount", PortFuelAdsCount);
        v("PortFuelTimer", PortFuelTimer);
        v("FirstSession", FirstSession);
        v("IsFlagsAccrued", IsFlagsAccrued);
    }
    bool operator==(const DMS_player&) const = default;
};

struct DMS_levelReward {
    bool isClaim = false;
    template <class V>
    void Visit(V& v) {
        v("isClaim", isClaim);
    }
    bool operator==(const DMS_levelReward&) const = default;
};

struct DMS_level {
    int id = 0;
    DMS_levelReward rewards;
    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("rewards", rewards);
    }
    bool operator==(const DMS_level&) const = default;
};

struct DMS_inventory {
    int id_cargo = 0;
    float count_cargo = 0;
    int count_used = 0;
    template <class V>
    void Visit(V& v) {
        v("id_cargo", id_cargo);
        v("count_cargo", count_cargo);
        v("count_used", count_used);
    }
    bool operator==(const DMS_inventory&) const = default;
};

struct DMS_stantion {
    int currentLevel = 0;
    std::vector<DMS_level> levels;
    std::vector<DMS_inventory> inventory;
    template <class V>
    void Visit(V& v) {
        v("currentLevel", currentLevel);
        v("levels", levels);
        v("inventory", inventory);
    }
    // The saved level at currentLevel with its id set to that index (a default record when
    // the index is outside the list).
    DMS_level getLevel() const;
    bool operator==(const DMS_stantion&) const = default;
};

struct DMS_skin {
    bool isOpen = false;
    template <class V>
    void Visit(V& v) {
        v("isOpen", isOpen);
    }
    bool operator==(const DMS_skin&) const = default;
};

struct DMS_ship {
    std::string BortName;
    DMS_color SmokeColor;
    bool isOpen = false;
    bool isBusy = false;
    int CurrentSkinId = 0;
    std::vector<DMS_skin> Skins;
    int currentEngine = 0;
    int currentTransmistion = 0;
    int currentScrews = 0;
    int currentCooling = 0;
    int currentRope = 0;
    int currentWinch = 0;
    float currentHeals = 0;
    float currentFuel = 0;
    int adsCount = 0;
    template <class V>
    void Visit(V& v) {
        v("BortName", BortName);
        v("SmokeColor", SmokeColor);
        v("isOpen", isOpen);
        v("isBusy", isBusy);
        v("CurrentSkinId", CurrentSkinId);
        v("Skins", Skins);
        v("currentEngine", currentEngine);
        v("currentTransmistion", currentTransmistion);
        v("currentScrews", currentScrews);
        v("currentCooling", currentCooling);
        v("currentRope", currentRope);
        v("currentWinch", currentWinch);
        v("currentHeals", currentHeals);
        v("currentFuel", currentFuel);
        v("adsCount", adsCount);
    }
    bool operator==(const DMS_ship&) const = default;
};

// "isOpen" only: barges, ropes.
struct DMS_platform {
    bool isOpen = false;
    template <class V>
    void Visit(V& v) {
        v("isOpen", isOpen);
    }
    bool operator==(const DMS_platform&) const = default;
};
using DMS_rope = DMS_platform;

struct DMS_rent {
    int id_data = 0;
    int id_stantion = 0;
    int fuel_cost = 0;
    std::int64_t Data_start = 0;
    std::int64_t Data_end = 0;
    int InvestSilver = 0;
    int ProfitGold = 0;
    bool is2xProfit = false;
    int ReducedHours = 0;
    template <class V>
    void Visit(V& v) {
        v("id_data", id_data);
        v("id_stantion", id_stantion);
        v("fuel_cost", fuel_cost);
        v("Data_start", Data_start);
        v("Data_end", Data_end);
        v("InvestSilver", InvestSilver);
        v("ProfitGold", ProfitGold);
        v("is2xProfit", is2xProfit);
        v("ReducedHours", ReducedHours);
    }
    bool operator==(const DMS_rent&) const = default;
};

struct DMS_box {
    int CountBox = 0;
    int ShowedReward = 0;
    template <class V>
    void Visit(V& v) {
        v("CountBox", CountBox);
        v("ShowedReward", ShowedReward);
    }
    bool operator==(const DMS_box&) const = default;
};

struct DMS_coupon {
    bool isUsed = false;
    template <class V>
    void Visit(V& v) {
        v("isUsed", isUsed);
    }
    bool operator==(const DMS_coupon&) const = default;
};

struct DMS_capitanSkill {
    int ID = 0;
    int Level = 0;
    template <class V>
    void Visit(V& v) {
        v("ID", ID);
        v("Level", Level);
    }
    bool operator==(const DMS_capitanSkill&) const = default;
};

struct DMS_capitan {
    bool isOpen = false;
    std::vector<int> Skills;
    std::vector<int> SkillsExplored;
    std::vector<DMS_capitanSkill> CurrentSkills;
    std::int64_t ResetSkillsTimer = 0;
    template <class V>
    void Visit(V& v) {
        v("isOpen", isOpen);
        v("Skills", Skills);
        v("SkillsExplored", SkillsExplored);
        v("CurrentSkills", CurrentSkills);
        v("ResetSkillsTimer", ResetSkillsTimer);
    }
    bool operator==(const DMS_capitan&) const = default;
};

struct DMS_branch {
    int CurSlideOpen = 0;
    int CurSlideClose = 0;
    bool isComplited = false;
    template <class V>
    void Visit(V& v) {
        v("CurSlideOpen", CurSlideOpen);
        v("CurSlideClose", CurSlideClose);
        v("isComplited", isComplited);
    }
    bool operator==(const DMS_branch&) const = default;
};

struct DMS_tutorial {
    std::vector<DMS_branch> Branches;
    int CountMissionComplited = 0;
    bool isPayedFlagSkinRope = false;
    bool isRentStarted = false;
    template <class V>
    void Visit(V& v) {
        v("Branches", Branches);
        v("CountMissionComplited", CountMissionComplited);
        v("isPayedFlagSkinRope", isPayedFlagSkinRope);
        v("isRentStarted", isRentStarted);
    }
    bool operator==(const DMS_tutorial&) const = default;
};

struct DMS_AdsGold {
    std::int64_t RecoverTime = 0;
    int ShowedCount = 0;
    template <class V>
    void Visit(V& v) {
        v("RecoverTime", RecoverTime);
        v("ShowedCount", ShowedCount);
    }
    bool operator==(const DMS_AdsGold&) const = default;
};

struct DMS_AdsPack {
    int ShowedCount = 0;
    bool IsClaimed = false;
    template <class V>
    void Visit(V& v) {
        v("ShowedCount", ShowedCount);
        v("IsClaimed", IsClaimed);
    }
    bool operator==(const DMS_AdsPack&) const = default;
};

struct DMS_Offer {
    bool IsShowed = false;
    bool IsActive = false;
    bool IsLastChanceShowed = false;
    std::int64_t ActivationTime = 0;
    template <class V>
    void Visit(V& v) {
        v("IsShowed", IsShowed);
        v("IsActive", IsActive);
        v("IsLastChanceShowed", IsLastChanceShowed);
        v("ActivationTime", ActivationTime);
    }
    bool operator==(const DMS_Offer&) const = default;
};

struct DMS_FlagSlot {
    int Count = 0;
    bool IsActivated = false;
    template <class V>
    void Visit(V& v) {
        v("Count", Count);
        v("IsActivated", IsActivated);
    }
    bool operator==(const DMS_FlagSlot&) const = default;
};

struct DMS_WheelOfFortune {
    int UsedCount = 0;
    std::int64_t LastResetTime = 0;
    std::int64_t LastRollTime = 0;
    template <class V>
    void Visit(V& v) {
        v("UsedCount", UsedCount);
        v("LastResetTime", LastResetTime);
        v("LastRollTime", LastRollTime);
    }
    bool operator==(const DMS_WheelOfFortune&) const = default;
};

struct DataManagerSaver {
    DMS_player player;
    std::vector<DMS_stantion> stantions;
    std::vector<DMS_ship> ships;
    std::vector<DMS_platform> platforms;
    std::vector<DMS_rope> ropes;
    std::vector<DMS_rent> rents;
    std::vector<DMS_box> boxes;
    std::vector<DMS_coupon> coupons;
    std::vector<DMS_capitan> capitans;
    DMS_tutorial tutorial;
    std::vector<DMS_AdsGold> adsGold;
    std::vector<DMS_AdsPack> adsPacks;
    std::vector<DMS_Offer> offers;
    std::vector<DMS_FlagSlot> flagSlots;
    DMS_WheelOfFortune wheelOfFortune;

    // Whether the read text held these two objects (they are applied only when present).
    bool hasTutorial = true;
    bool hasWheelOfFortune = true;

    template <class V>
    void Visit(V& v) {
        v("player", player);
        v("stantions", stantions);
        v("ships", ships);
        v("platforms", platforms);
        v("ropes", ropes);
        v("rents", rents);
        v("boxes", boxes);
        v("coupons", coupons);
        v("capitans", capitans);
        v("tutorial", tutorial, &hasTutorial);
        v("adsGold", adsGold);
        v("adsPacks", adsPacks);
        v("offers", offers);
        v("flagSlots", flagSlots);
        v("wheelOfFortune", wheelOfFortune, &hasWheelOfFortune);
    }

    DataManagerSaver() = default;
    // The snapshot of a store.
    explicit DataManagerSaver(const DataManager& data);

    // Applies the snapshot to a store: state fields by list position, rents appended.
    void Convert(DataManager& data) const;

    // The compact JSON text, members in order. Floats that are not finite are written as 0.
    std::string ToJson() const;

    // Outcome of reading a text.
    struct ReadResult {
        bool parsed = false;                // the text is a JSON object
        std::string error;                  // why it is not, when it is not
        std::vector<std::string> problems;  // members of the wrong kind or range (read as the fallback's)
        bool ok() const { return parsed && problems.empty(); }
    };
    // Reads a save text into `out` (which is reset first). A member of the wrong kind or out
    // of its range takes its value from `fallback` (the zero value when it is null). Never throws.
    static ReadResult FromJson(std::string_view text, DataManagerSaver& out,
                               const DataManagerSaver* fallback = nullptr);

    bool operator==(const DataManagerSaver&) const = default;
};

}  // namespace rivertow
