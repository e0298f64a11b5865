#pragma once
// The player's own state: the five banks, choices, settings, purchases, the timers and
// counters of the time-based features, and the memory-only hand-over fields between scenes.
#include <string>
#include <vector>

#include "core/records/DM_track.h"
#include "core/records/DM_types.h"
#include "platform/Event.h"

namespace rivertow {

struct DMS_player;

struct DM_player {
    struct FlagInvItem {
        int ID = 0;
        int Count = 0;
    };

    std::string Account;
    std::string SaveName;
    bool isCloudLoad = false;
    bool RestoreIOS = false;
    bool isAPrem = false;
    bool isBuy = false;
    bool isdebug = false;  // memory
    bool isFPS = false;    // memory
    float SoundVolume = 1;
    float MusicVolume = 1;
    bool isVibra = true;
    bool isRestored = false;
    std::string PrevScene;            // memory
    std::string CurrentScene;         // memory
    bool showInterOnLoading = false;  // memory
    std::string OpenWindowInScene;    // memory
    int OpenShopItem = -1;            // memory
    int Gold = 0;
    int Silver = 0;
    float Fuel = 0;
    int MaxFuel = 0;  // the save always writes 0 and never restores it
    int Expirience = 0;
    int Energy = 0;
    int CurrentStantion = 0;            // memory
    int CurrentShip = 0;                // ship id
    int CurrentPlatform = 0;            // barge id
    bool PlatformIsOverWeigth = false;  // memory
    int CurrnetFlagEconom = -1;
    int CurrnetFlagShip = -1;
    int CurrnetFlagCapitan = -1;
    int CurrentCapitan = 0;  // position in DataManager::Capitans
    int LevelStart = 0;
    int LevelEnd = 0;
    std::vector<bool> isAdsShowed;  // the four shop advert slots; empty until first renewed
    DateTime AdsTimer;
    int LastDayForReset = 0;
    DateTime LastTimeOfReset;
    DateTime StartTimerFuel;
    int RewardedFuel = 0;
    int MaxRewardFuel = 0;
    int CountStartFuel = 3;
    DateTime StartTimerEnergy;
    int RewardedEnergy = 0;
    int MaxRewardEnergy = 0;
    int CountStartEnergy = 3;
    DateTime DailyBonusTimer;
    int CurrentDay = 1;
    DateTime LastSession;
    DateTime FirstSession;
    DateTime LastInternetTime;
    float TimeInGame = 0;
    std::vector<std::string> StorePayedItem;
    std::vector<std::string> AllPayedItems;
    DM_mission mission;                                                // memory
    DM_track Track;                                                    // memory
    std::vector<DM_CargoItem> Cargos;                                  // memory
    std::vector<float> SandParts = std::vector<float>(128, 0.0f);      // memory
    std::vector<float> FluidContainers = std::vector<float>(1, 0.0f);  // memory
    engine::Event<> OnBankUpdate;
    engine::Event<float> OnVolumeChange;
    engine::Event<> OnShopAdsStateChanged;
    bool NoAds = false;
    bool AutoLoad = false;
    bool FreeBarges = false;
    bool IsGoldBargePicked = false;
    bool IsSpawnBallons = true;  // memory
    int AutoLoadAdsCount = 0;
    int PortEnergyAdsCount = 0;
    DateTime PortEnergyTimer;
    int PortFuelAdsCount = 0;
    DateTime PortFuelTimer;
    DateTime EnergyQuestShowTime;  // memory
    bool IsFlagsAccrued = false;

    // Banks. Each raises OnBankUpdate after the change; none of them saves.
    void AddGold(int gold);
    void AddSilver(int silver);
    void AddExperience(int exp);
    void AddEnergy(int energy);
    // Fuel never drops below 0; isNoLimit has no effect.
    void AddFuel(float fuel, bool isNoLimit = false);
    // Credits `value` to the bank of that kind (fuel as AddFuel without a limit). Boxes are not
    // a bank of the player's: false, and nothing changes.
    bool AddToBank(BankType type, int value);
    // Spend rule: false and no change when the bank holds less than count; otherwise the bank
    // loses count, a count of zero or less also sets isAPrem, and OnBankUpdate is raised.
    bool GetGold(int count);
    bool GetSilver(int count);
    bool GetExpirience(int count);
    bool GetEnergy(int count);
    bool GetFuel(float count);

    void SetVolumeSound(float v);
    void SetVolumeMusic(float v);
    void UnlockNoAds() { NoAds = true; }
    void UnlockAutoLoad() { AutoLoad = true; }
    void UnlockFreeBarges() { FreeBarges = true; }
    bool IsPurchaised(const std::string& _id) const;
    bool isExistPay(const std::string& name) const;
    // Marks one advert slot (an index outside the array is logged and ignored).
    void UpdateShopAds(int _adsIndex, bool _value);
    // A fresh array of four unused slots.
    void UpdateShopAds();
    // Adds the whole seconds of real time since the last call and returns the play time.
    float GetTimeInGame();
    void APrem() { isAPrem = true; }

    // Copies a saved player into this record (every restored member).
    void Convert(const DMS_player& dms);

    // Designer data: the starting record.
    void Reflect(engine::FieldVisitor& v);

  private:
    template <class T>
    bool spend(T& bank, T count);
    float lastCheckTime = 0;
};

}  // namespace rivertow
