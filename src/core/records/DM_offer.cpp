/*
 * Decides when offers, advert rewards and wheel rolls are open to the player, from saved flags,
 * counters and times. An offer with both period bounds set has its activity recomputed by
 * IsAvailable; any other offer is started by ActivateOffer and runs for AvailableTime.
 * CheckIsPeriod stores the flag that tells TimeLeft which countdown to use, so it must run before
 * TimeLeft for a period offer. On the wheel, RollUsed records a roll and ResetRolls starts the
 * count afresh after a day.
 */
#include "core/records/DM_offer.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/records/DM_platform.h"

namespace rivertow {

void OfferReward::Reflect(engine::FieldVisitor& v) {
    v.field("Type", Type).field("Value", Value);
}

void OfferRemoteConfig::Reflect(engine::FieldVisitor& v) {
    v.field("ID", ID).field("StartTime", StartTime).field("EndTime", EndTime).field("Discount", Discount);
    v.field("AvailableTime", AvailableTime);
    // An absent reward list keeps the offer's own; a given one (even empty) replaces it.
    if (v.reading()) {
        const engine::Json& j = v.json();
        if (j.is_object() && j.contains("m_Rewards") && !j["m_Rewards"].is_null()) {
            std::vector<OfferReward> rewards;
            v.field("m_Rewards", rewards);
            m_Rewards = std::move(rewards);
        } else {
            v.known("m_Rewards");
        }
    } else if (m_Rewards) {
        // An absent list is left out when writing, so reading it back still means "keep the
        // offer's own" and not "replace with nothing".
        v.field("m_Rewards", *m_Rewards);
    }
    v.field("IsAvailable", IsAvailable);
}

// ---- Offers ----

void DM_Offer::Reflect(engine::FieldVisitor& v) {
    v.field("ID", ID)
        .field("Name", Name)
        .field("AvailableTime", AvailableTime)
        .field("PurchaiseID", PurchaiseID);
    v.field("BlockedByPurchaises", BlockedByPurchaises).field("DiscountPercent", DiscountPercent);
    v.field("PeriodStartTime", PeriodStartTime).field("PeriodEndTime", PeriodEndTime);
    v.field("m_IsAvailable", m_IsAvailable).field("m_Rewards", m_Rewards).field("GroupType", GroupType);
    v.field("IsShowed", IsShowed).field("IsActive", IsActive).field("IsLastChanceShowed", IsLastChanceShowed);
    v.field("ActivationTime", ActivationTime);
}

// The period's bounds count from a universal origin, so "now" is read in universal time too:
// a local reading would shift the window by the device's time-zone offset.
bool DM_Offer::CheckIsPeriod() {
    const DateTime now = DateTime::UtcNow();
    // Both bounds are exclusive: at exactly the start or end second the offer is inactive.
    IsPeriodActivation = StartDate() < now && EndDate() > now;
    return IsPeriodActivation;
}

TimeSpan DM_Offer::TimeLeft() const {
    // Uses the flag from the last CheckIsPeriod and does not test the period again, so the result
    // can be negative once the end has passed.
    if (IsPeriodActivation) return EndDate() - DateTime::UtcNow();
    const DateTime now = DateTime::Now();
    // Until the offer is shown its start moves with the clock, so an AvailableTime of 3600 stays a
    // full hour; 600 seconds after activation, 3000 remain.
    const DateTime start = IsShowed ? ActivationTime : now;
    return start.AddSeconds(AvailableTime) - now;
}

bool DM_Offer::IsAvailable(const DataManager& data) {
    // A zero in either bound means no period, and IsActive keeps whatever ActivateOffer or
    // DeactivateOffer left. For a period offer this call is more than a query, since it rewrites
    // saved flags.
    if (PeriodStartTime != 0 && PeriodEndTime != 0) {
        if (m_IsAvailable) {
            IsActive = CheckIsPeriod();
        } else {
            // Clearing IsShowed also brings the blocking purchases back into force, because
            // IsBlockedByPurchases ignores them for a shown offer.
            IsShowed = false;
            IsActive = false;
            IsLastChanceShowed = false;
        }
    }
    if (!IsActive) return false;
    return TimeLeft() > TimeSpan::Zero() && !data.player.IsPurchaised(PurchaiseID) &&
           !IsBlockedByPurchases(data);
}

bool DM_Offer::IsBlockedByPurchases(const DataManager& data) const {
    // Once shown, an offer is not withdrawn because the player buys a blocking item; the offer's
    // own purchase is tested separately in IsAvailable.
    if (IsShowed || BlockedByPurchaises.empty()) return false;
    return std::any_of(BlockedByPurchaises.begin(), BlockedByPurchaises.end(),
                       [&](const std::string& p) { return data.player.IsPurchaised(p); });
}

void DM_Offer::ActivateOffer() {
    // ActivationTime doubles as the once-only guard; without it, each new showing would restart
    // the countdown.
    if (ActivationTime.IsSet()) return;
    IsShowed = true;
    IsActive = true;
    ActivationTime = DateTime::Now();
}

bool DM_Offer::IsLastChanse() const {
    if (IsLastChanceShowed || (!IsActive && !IsShowed)) return false;
    // Zero counts as expired here, while IsAvailable needs more than zero, so the two conditions
    // on time left never overlap.
    return TimeLeft() <= TimeSpan::Zero();
}

// Zeros are copied too, so a StartTime of 0 turns a period offer into one timed from its showing.
// The ids are not compared; the caller must pair the patch with the right offer.
void DM_Offer::SetRemoteData(const OfferRemoteConfig& data) {
    m_IsAvailable = data.IsAvailable;
    PeriodStartTime = data.StartTime;
    PeriodEndTime = data.EndTime;
    AvailableTime = data.AvailableTime;
    DiscountPercent = data.Discount;
    if (data.m_Rewards) m_Rewards = *data.m_Rewards;
}

// ---- Advert series and packs ----

void DM_AdsGold::Reflect(engine::FieldVisitor& v) {
    v.field("ID", ID)
        .field("Name", Name)
        .field("RewardValue", RewardValue)
        .field("CountToReward", CountToReward);
    v.field("DelayHours", DelayHours)
        .field("AdsVideoSequence", AdsVideoSequence)
        .field("RecoverTime", RecoverTime);
    v.field("ShowedCount", ShowedCount);
}

std::string DM_AdsGold::GetProgressText() const {
    return std::to_string(ShowedCount) + "/" + std::to_string(CountToReward);
}

namespace {
// Adverts watched of adverts needed; a series that needs none is complete.
float progressOf(int showed, int needed) {
    // Guards the division. The ratio is not capped: 3 of 4 gives 0.75, but 5 of 4 gives 1.25.
    if (needed == 0) return 1.0f;
    return static_cast<float>(showed) / static_cast<float>(needed);
}
}  // namespace

float DM_AdsGold::GetProgress() const {
    return progressOf(ShowedCount, CountToReward);
}

void PackReward::Reflect(engine::FieldVisitor& v) {
    v.field("CurrencyType", CurrencyType).field("Value", Value).field("BoxID", BoxID);
}

void DM_AdsPack::Reflect(engine::FieldVisitor& v) {
    v.field("ID", ID).field("Name", Name).field("Rewards", Rewards).field("IsDisposable", IsDisposable);
    v.field("CountToReward", CountToReward).field("IsClaimed", IsClaimed).field("ShowedCount", ShowedCount);
}

std::string DM_AdsPack::getName() const {
    return TranslateOr("AdsPack_" + std::to_string(ID) + "_name", Name);
}

std::string DM_AdsPack::GetProgressText() const {
    return std::to_string(ShowedCount) + "/" + std::to_string(CountToReward);
}
float DM_AdsPack::GetProgress() const {
    return progressOf(ShowedCount, CountToReward);
}

// ---- Wheel of fortune ----

void DM_WheelOfFortune::Reflect(engine::FieldVisitor& v) {
    v.field("AdsRollCount", AdsRollCount).field("FreeRollCount", FreeRollCount).field("UsedCount", UsedCount);
    v.field("LastResetTime", LastResetTime)
        .field("LastRollTime", LastRollTime)
        .field("IsAutoOpen", IsAutoOpen);
}

// With 3 advert and 1 free roll, a third roll at 12:00 leaves a wait until 12:05. After the
// fourth, the wait runs to one day after LastResetTime.
TimeSpan DM_WheelOfFortune::RollTimer() const {
    const DateTime now = DateTime::Now();
    if (UsedCount < AdsRollCount + FreeRollCount) return LastRollTime.AddMinutes(5) - now;
    return LastResetTime.AddDays(1) - now;
}

bool DM_WheelOfFortune::IsRollAvailable() const {
    // The count is tested as well because the timer also turns negative a day after the rolls ran
    // out; ResetRolls must clear the count before rolling can resume.
    return UsedCount < AdsRollCount + FreeRollCount && RollTimer() < TimeSpan::Zero();
}

void DM_WheelOfFortune::RollUsed() {
    // The day runs from the first roll, not from midnight.
    if (UsedCount == 0 && !LastResetTime.IsSet()) LastResetTime = DateTime::Now();
    // Read IsFreeRoll before this call: with one free roll, a count of 0 is free and 1 no longer
    // is. Availability is not checked here.
    UsedCount += 1;
    LastRollTime = DateTime::Now();
}

void DM_WheelOfFortune::ResetRolls() {
    if (LastResetTime.IsSet() && DateTime::Now() - LastResetTime > TimeSpan::FromDays(1)) {
        UsedCount = 0;
        // Left unset so that the next RollUsed begins a new day.
        LastResetTime = DateTime();
        LastRollTime = DateTime();
    }
}

// The roll limits and IsAutoOpen keep this object's values, so copying saved progress does not
// undo its configuration.
void DM_WheelOfFortune::SetData(const DM_WheelOfFortune& wheel) {
    UsedCount = wheel.UsedCount;
    LastResetTime = wheel.LastResetTime;
    LastRollTime = wheel.LastRollTime;
}

// ---- Flags and coupons ----

void DM_FlagSlot::Reflect(engine::FieldVisitor& v) {
    v.field("Name", Name).field("Description", Description).field("Coeficient", Coeficient);
    v.field("Count", Count).field("IsActivated", IsActivated);
}

void DM_FlagSlot::AddCount(int count) {
    Count += count;
    // Raised after the sum is stored, so listeners read the new count.
    CountChanged.Invoke();
}

void DM_FlagSlot::ActivateFlag() {
    IsActivated = true;
    // The floor keeps an activation at zero from storing -1.
    Count = std::max(Count - 1, 0);
}

void DM_coupon::Reflect(engine::FieldVisitor& v) {
    v.field("Code", Code).field("type", type).field("GoldCount", GoldCount).field("isOnceUse", isOnceUse);
    v.field("isUsed", isUsed);
}

}  // namespace rivertow
