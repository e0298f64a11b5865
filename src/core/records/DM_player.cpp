/*
 * Changes the player's banks, volumes, purchases, advert slots and play time, and moves whole
 * records in from saved or designer data. Credits go through the Add methods, which apply the
 * amount without asking, while payments go through spend, which checks the balance first. Banks,
 * volumes and advert slots raise their event after the new value is stored, so a listener can read
 * the record directly. Convert and Reflect write members without raising events, so whoever loads
 * a record has to refresh its listeners separately.
 */
#include "core/records/DM_player.h"

#include <algorithm>
#include <cmath>

#include "core/DataManagerSaver.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace rivertow {

// The amount is added as given: a negative one lowers the bank and may take it below zero.
// AddSilver, AddExperience and AddEnergy work the same way; fuel alone has a floor.
void DM_player::AddGold(int gold) {
    Gold += gold;
    OnBankUpdate.Invoke();
}
void DM_player::AddSilver(int silver) {
    Silver += silver;
    OnBankUpdate.Invoke();
}
void DM_player::AddExperience(int exp) {
    Expirience += exp;
    OnBankUpdate.Invoke();
}
// Hands over to the Add methods, which raise OnBankUpdate themselves, so raising it here as well
// would notify listeners twice for one credit.
bool DM_player::AddToBank(BankType type, int value) {
    switch (type) {
        case BankType::Silver:
            AddSilver(value);
            return true;
        case BankType::Gold:
            AddGold(value);
            return true;
        case BankType::Fuel:
            AddFuel(static_cast<float>(value), false);
            return true;
        case BankType::Energy:
            AddEnergy(value);
            return true;
        case BankType::Expirience:
            AddExperience(value);
            return true;
        // Listed explicitly, with no default label, so that a compiler can warn about a new
        // BankType left out of the switch. A value that matches no case also ends in the false
        // below.
        case BankType::Box:
            break;
    }
    return false;
}
void DM_player::AddEnergy(int energy) {
    Energy += energy;
    OnBankUpdate.Invoke();
}
void DM_player::AddFuel(float fuel, bool) {
    // Fuel 5 with -8 added ends at 0, not -3. There is no upper limit here: MaxFuel is not
    // consulted.
    Fuel = std::max(Fuel + fuel, 0.0f);
    OnBankUpdate.Invoke();
}

// One rule for the int banks and the float fuel. The balance is tested before anything changes, so
// a refused payment leaves no trace and raises no event. A bank of 10 pays 10 and ends at 0, but
// refuses 11. The template body can stay in this source file because its callers are here too.
template <class T>
bool DM_player::spend(T& bank, T count) {
    if (bank < count) return false;
    bank -= count;
    if (count <= 0) isAPrem = true;
    OnBankUpdate.Invoke();
    return true;
}

bool DM_player::GetGold(int count) {
    return spend(Gold, count);
}
bool DM_player::GetSilver(int count) {
    return spend(Silver, count);
}
bool DM_player::GetExpirience(int count) {
    return spend(Expirience, count);
}
bool DM_player::GetEnergy(int count) {
    return spend(Energy, count);
}
bool DM_player::GetFuel(float count) {
    return spend(Fuel, count);
}

// Sound and music share OnVolumeChange, which carries the new value but not which of the two
// changed. A listener that needs to know must compare SoundVolume and MusicVolume, both already up
// to date when the event arrives.
void DM_player::SetVolumeSound(float v) {
    SoundVolume = v;
    OnVolumeChange.Invoke(v);
}
void DM_player::SetVolumeMusic(float v) {
    MusicVolume = v;
    OnVolumeChange.Invoke(v);
}

// Searches AllPayedItems, whereas isExistPay searches StorePayedItem. The two lists are
// independent, so an id found in one need not be in the other. Matching is exact, including letter
// case.
bool DM_player::IsPurchaised(const std::string& _id) const {
    return std::find(AllPayedItems.begin(), AllPayedItems.end(), _id) != AllPayedItems.end();
}
bool DM_player::isExistPay(const std::string& name) const {
    return std::find(StorePayedItem.begin(), StorePayedItem.end(), name) != StorePayedItem.end();
}

void DM_player::UpdateShopAds(int _adsIndex, bool _value) {
    // Checked against the actual size rather than 4, because the array starts empty and loaded
    // data may bring another length. While it is empty, even slot 0 is refused; the overload
    // without arguments creates the slots.
    if (_adsIndex < 0 || static_cast<std::size_t>(_adsIndex) >= isAdsShowed.size()) {
        engine::Log::Errorf("DM_player: advert slot {} out of range (slots: {})", _adsIndex,
                            isAdsShowed.size());
        return;
    }
    isAdsShowed[static_cast<std::size_t>(_adsIndex)] = _value;
    OnShopAdsStateChanged.Invoke();
}

// Replaces the array instead of clearing marks in place, which also restores the length to four
// whatever was loaded before.
void DM_player::UpdateShopAds() {
    isAdsShowed = std::vector<bool>(4, false);
    OnShopAdsStateChanged.Invoke();
}

// Reading the play time also advances it, so this is not a plain getter. With lastCheckTime at
// 10.0 and now at 12.9, elapsed is 2 and the next span is measured from 12.9. The unscaled clock
// keeps the count independent of the game's time scale.
float DM_player::GetTimeInGame() {
    engine::Engine* eng = engine::Engine::TryGet();
    const float now = eng ? static_cast<float>(eng->unscaledTime()) : 0.0f;
    const float elapsed = std::trunc(now - lastCheckTime);
    // Also drops a fraction that came with a loaded value: 10.5 with nothing elapsed becomes 10.
    TimeInGame = std::nearbyint(TimeInGame + elapsed);  // halves to even
    lastCheckTime = now;
    return TimeInGame;
}

// Members are copied by hand, so a new saved member needs its own line here or it keeps its
// previous value after a load. Members left out, such as MaxFuel, IsSpawnBallons, the cargo lists
// and lastCheckTime, stay as they were.
void DM_player::Convert(const DMS_player& d) {
    Account = d.Account;
    SaveName = d.SaveName;
    isCloudLoad = d.isCloudLoad;
    RestoreIOS = d.RestoreIOS;
    isAPrem = d.isAPrem;
    isBuy = d.isBuy;
    SoundVolume = d.SoundVolume;
    MusicVolume = d.MusicVolume;
    isVibra = d.isVibra;
    isRestored = d.isRestored;
    Gold = d.Gold;
    Silver = d.Silver;
    Fuel = d.Fuel;
    // The saved record spells this member Energry, and the captain's CurrnetCapitan, so pair the
    // two sides with care.
    Energy = d.Energry;
    Expirience = d.Expirience;
    LevelStart = d.LevelStart;
    LevelEnd = d.LevelEnd;
    CurrentShip = d.CurrentShip;
    CurrentPlatform = d.CurrentPlatform;
    CurrnetFlagEconom = d.CurrnetFlagEconom;
    CurrnetFlagShip = d.CurrnetFlagShip;
    CurrnetFlagCapitan = d.CurrnetFlagCapitan;
    CurrentCapitan = d.CurrnetCapitan;
    // Times are held in binary form in the saved record and must be decoded with FromBinary.
    // LastDayForReset is a plain int on both sides and is copied directly.
    AdsTimer = DateTime::FromBinary(d.AdsTimer);
    isAdsShowed = d.isAdsShowed;
    StartTimerFuel = DateTime::FromBinary(d.StartTimerFuel);
    RewardedFuel = d.RewardedFuel;
    MaxRewardFuel = d.MaxRewardFuel;
    CountStartFuel = d.CountStartFuel;
    StartTimerEnergy = DateTime::FromBinary(d.StartTimerEnergy);
    RewardedEnergy = d.RewardedEnergy;
    MaxRewardEnergy = d.MaxRewardEnergy;
    CountStartEnergy = d.CountStartEnergy;
    LastDayForReset = d.LastDayForReset;
    LastTimeOfReset = DateTime::FromBinary(d.LastTimeOfReset);
    StorePayedItem = d.StorePayedItem;
    AllPayedItems = d.AllPayedItems;
    DailyBonusTimer = DateTime::FromBinary(d.DailyBonusTimer);
    CurrentDay = d.CurrentDay;
    LastSession = DateTime::FromBinary(d.LastSession);
    LastInternetTime = DateTime::FromBinary(d.LastInternetTime);
    TimeInGame = d.TimeInGame;
    NoAds = d.NoAds;
    AutoLoad = d.AutoLoad;
    FreeBarges = d.FreeBarges;
    IsGoldBargePicked = d.IsGoldBargePicked;
    AutoLoadAdsCount = d.AutoLoadAdsCount;
    PortEnergyAdsCount = d.PortEnergyAdsCount;
    PortEnergyTimer = DateTime::FromBinary(d.PortEnergyTimer);
    PortFuelAdsCount = d.PortFuelAdsCount;
    PortFuelTimer = DateTime::FromBinary(d.PortFuelTimer);
    FirstSession = DateTime::FromBinary(d.FirstSession);
    IsFlagsAccrued = d.IsFlagsAccrued;
}

// The same calls serve reading and writing, depending on the visitor's mode. PrevScene, mission,
// Track, Cargos and the events are among the members not bound here.
void DM_player::Reflect(engine::FieldVisitor& v) {
    v.field("Account", Account).field("SaveName", SaveName).field("isCloudLoad", isCloudLoad);
    v.field("RestoreIOS", RestoreIOS).field("isAPrem", isAPrem).field("isBuy", isBuy);
    v.field("isdebug", isdebug).field("isFPS", isFPS);
    v.field("SoundVolume", SoundVolume).field("MusicVolume", MusicVolume).field("isVibra", isVibra);
    v.field("isRestored", isRestored).field("OpenShopItem", OpenShopItem);
    v.field("Gold", Gold).field("Silver", Silver).field("Fuel", Fuel).field("MaxFuel", MaxFuel);
    v.field("Expirience", Expirience).field("Energy", Energy).field("CurrentStantion", CurrentStantion);
    v.field("CurrentShip", CurrentShip).field("CurrentPlatform", CurrentPlatform);
    v.field("CurrnetFlagEconom", CurrnetFlagEconom).field("CurrnetFlagShip", CurrnetFlagShip);
    v.field("CurrnetFlagCapitan", CurrnetFlagCapitan).field("CurrentCapitan", CurrentCapitan);
    v.field("LevelStart", LevelStart).field("LevelEnd", LevelEnd);
    v.field("AdsTimer", AdsTimer)
        .field("LastDayForReset", LastDayForReset)
        .field("LastTimeOfReset", LastTimeOfReset);
    v.field("StartTimerFuel", StartTimerFuel).field("RewardedFuel", RewardedFuel);
    v.field("MaxRewardFuel", MaxRewardFuel).field("CountStartFuel", CountStartFuel);
    v.field("StartTimerEnergy", StartTimerEnergy).field("RewardedEnergy", RewardedEnergy);
    v.field("MaxRewardEnergy", MaxRewardEnergy).field("CountStartEnergy", CountStartEnergy);
    v.field("DailyBonusTimer", DailyBonusTimer).field("CurrentDay", CurrentDay);
    v.field("LastSession", LastSession).field("FirstSession", FirstSession);
    v.field("LastInternetTime", LastInternetTime).field("TimeInGame", TimeInGame);
    v.field("StorePayedItem", StorePayedItem).field("AllPayedItems", AllPayedItems);
    v.field("NoAds", NoAds).field("AutoLoad", AutoLoad).field("FreeBarges", FreeBarges);
    v.field("IsGoldBargePicked", IsGoldBargePicked).field("IsSpawnBallons", IsSpawnBallons);
    v.field("AutoLoadAdsCount", AutoLoadAdsCount).field("PortEnergyAdsCount", PortEnergyAdsCount);
    v.field("PortEnergyTimer", PortEnergyTimer).field("PortFuelAdsCount", PortFuelAdsCount);
    v.field("PortFuelTimer", PortFuelTimer).field("IsFlagsAccrued", IsFlagsAccrued);
    // The advert-slot array is a std::vector<bool>, which has no field binding of its own.
    if (v.reading()) {
        engine::Json slots;
        v.field("isAdsShowed", slots);
        // A value that is not an array leaves the current slots untouched. An element that is not
        // a boolean becomes false instead of being skipped, so later slots keep their index:
        // [true, 1, true] loads as true, false, true.
        if (slots.is_array()) {
            isAdsShowed.clear();
            for (const auto& e : slots) isAdsShowed.push_back(e.is_boolean() ? e.get<bool>() : false);
        }
    } else {
        // Starting from an explicit array makes an empty slot list go out as an array, which the
        // reading branch accepts and turns back into an empty list.
        engine::Json slots = engine::Json::array();
        for (bool b : isAdsShowed) slots.push_back(b);
        v.field("isAdsShowed", slots);
    }
}

}  // namespace rivertow
