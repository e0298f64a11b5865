#pragma once
// Shop and reward records with their few saved state fields: timed offers, gold and packs
// paid with adverts, the wheel of fortune, flag boosters and coupons.
#include <optional>
#include <string>
#include <vector>

#include "core/records/DM_types.h"
#include "platform/Event.h"

namespace rivertow {

class DataManager;

struct OfferReward {
    BankType Type = BankType::Silver;
    int Value = 0;
    void Reflect(engine::FieldVisitor& v);
};

enum class OfferGroupType { Group_1 = 0, Group_2 = 1 };

// A remote patch of one offer (read by the remote configuration).
struct OfferRemoteConfig {
    std::string ID;
    std::int64_t StartTime = 0;  // seconds after 1970-01-01
    std::int64_t EndTime = 0;
    int Discount = 0;
    float AvailableTime = 0;                            // seconds
    std::optional<std::vector<OfferReward>> m_Rewards;  // may be absent
    bool IsAvailable = false;
    void Reflect(engine::FieldVisitor& v);
};

struct DM_Offer {
    std::string ID;
    std::string Name;
    float AvailableTime = 0;  // seconds the offer lasts after it is first shown
    std::string PurchaiseID;
    std::vector<std::string> BlockedByPurchaises;
    int DiscountPercent = 0;
    std::int64_t PeriodStartTime = 0;  // seconds after 1970-01-01; both set: a period offer
    std::int64_t PeriodEndTime = 0;
    bool m_IsAvailable = true;
    std::vector<OfferReward> m_Rewards;
    OfferGroupType GroupType = OfferGroupType::Group_1;
    bool IsShowed = false;            // saved
    bool IsActive = false;            // saved
    bool IsLastChanceShowed = false;  // saved
    bool IsPeriodActivation = false;  // working value
    DateTime ActivationTime;          // saved

    DateTime StartDate() const { return dateTime().AddSeconds(static_cast<double>(PeriodStartTime)); }
    DateTime EndDate() const { return dateTime().AddSeconds(static_cast<double>(PeriodEndTime)); }
    bool CheckIsPeriod();
    TimeSpan TimeLeft() const;
    bool IsAvailable(const DataManager& data);
    bool IsBlockedByPurchases(const DataManager& data) const;
    void ActivateOffer();
    void DeactivateOffer() { IsActive = false; }
    bool IsLastChanse() const;
    void SetRemoteData(const OfferRemoteConfig& data);

    void Reflect(engine::FieldVisitor& v);

  private:
    // Origin of the period seconds: 1970-01-01 00:00:00, universal time.
    static DateTime dateTime() { return DateTime::UnixEpoch(); }
};

enum class AdsVideoType { Interstitial = 0, Reward = 1 };

// Gold paid for a series of adverts.
struct DM_AdsGold {
    int ID = 0;
    std::string Name;
    int RewardValue = 0;
    int CountToReward = 0;
    int DelayHours = 0;
    std::vector<AdsVideoType> AdsVideoSequence;
    DateTime RecoverTime;  // saved
    int ShowedCount = 0;   // saved

    std::string GetProgressText() const;
    // ShowedCount / CountToReward; 1 when no advert is needed.
    float GetProgress() const;

    void Reflect(engine::FieldVisitor& v);
};

struct PackReward {
    BankType CurrencyType = BankType::Silver;
    int Value = 0;
    int BoxID = 0;  // position in DataManager::Boxes
    void Reflect(engine::FieldVisitor& v);
};

// A bundle paid for with adverts.
struct DM_AdsPack {
    int ID = 0;
    std::string Name;
    std::vector<PackReward> Rewards;
    bool IsDisposable = false;
    int CountToReward = 0;
    bool IsClaimed = false;  // saved
    int ShowedCount = 0;     // saved

    // The name in the player's language ("AdsPack_<ID>_name"), else the designer's Name.
    std::string getName() const;
    std::string GetProgressText() const;
    float GetProgress() const;
    bool GetIsCanClaimReward() const { return ShowedCount >= CountToReward; }

    void Reflect(engine::FieldVisitor& v);
};

struct DM_WheelOfFortune {
    int AdsRollCount = 0;
    int FreeRollCount = 0;
    int UsedCount = 0;       // saved
    DateTime LastResetTime;  // saved
    DateTime LastRollTime;   // saved
    bool IsAutoOpen = false;

    bool IsRollAvailable() const;
    TimeSpan RollTimer() const;
    bool IsFreeRoll() const { return UsedCount < FreeRollCount; }
    void RollUsed();
    void ResetRolls();
    // Copies the three saved members.
    void SetData(const DM_WheelOfFortune& wheel);

    void Reflect(engine::FieldVisitor& v);
};

struct DM_FlagSlot {
    std::string Name;
    std::string Description;
    float Coeficient = 1;
    int Count = 0;             // saved
    bool IsActivated = false;  // saved
    engine::Event<> CountChanged;

    void AddCount(int count);
    void ActivateFlag();

    void Reflect(engine::FieldVisitor& v);
};

struct DM_coupon {
    enum class Reward { DebugOn = 0, DebugOff = 1, Gold = 2, FpsOn = 3, Experience = 4 };

    std::string Code;
    Reward type = Reward::Gold;
    int GoldCount = 0;
    bool isOnceUse = true;
    bool isUsed = false;  // saved

    void Reflect(engine::FieldVisitor& v);
};

template <>
struct EnumNames<OfferGroupType> {
    static constexpr std::array<const char*, 2> names{"Group_1", "Group_2"};
};
template <>
struct EnumNames<AdsVideoType> {
    static constexpr std::array<const char*, 2> names{"Interstitial", "Reward"};
};
template <>
struct EnumNames<DM_coupon::Reward> {
    static constexpr std::array<const char*, 5> names{"DebugOn", "DebugOff", "Gold", "FpsOn", "Experience"};
};

}  // namespace rivertow

RT_ENUM_FIELD(rivertow::OfferGroupType)
RT_ENUM_FIELD(rivertow::AdsVideoType)
RT_ENUM_FIELD(rivertow::DM_coupon::Reward)
