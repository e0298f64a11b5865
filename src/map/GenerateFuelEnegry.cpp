/*
 * Works out the port's runs from start times in the player record instead of counting them down,
 * so time spent with the game closed is included. startTimer stamps a start, and RewardTimer
 * derives from it the time left, the payment and the end of the run, then tells the listeners.
 * Update ticks both runs and the daily refill, but only after init has received the data store.
 * Code here takes the time from Now(), so that one rule for a changed clock covers starts,
 * payments and refills.
 */
#include "map/GenerateFuelEnegry.h"

#include <algorithm>
#include <cmath>

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "core/Scene_names.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"

namespace rivertow {

void GenerateFuelEnegry::Reflect(engine::FieldVisitor& v) {
    v.field("UpdateTime", UpdateTime)
        .field("CountMinutes", CountMinutes)
        .field("CountMinuteRewardTime", CountMinuteRewardTime)
        .field("FuelActivationCount", FuelActivationCount)
        .field("EnergyActivationCount", EnergyActivationCount)
        .field("CountRewardFuel", CountRewardFuel)
        .field("CountRewardEnergy", CountRewardEnergy)
        .field("idStantion", idStantion);
}

void GenerateFuelEnegry::Awake() {
    if (GenerateFuelEnegry* first = _instance.get(); first && first != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    engine::Ref<GenerateFuelEnegry> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (GenerateFuelEnegry* me = self.get()) me->init(d);
    });
}

void GenerateFuelEnegry::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here; the test keeps it from clearing the
    // surviving object's entry.
    if (_instance.get() == this) _instance.reset();
}

void GenerateFuelEnegry::init(DataManager* d) {
    if (!d || isInit) return;
    _data = d;
    port = d->getStantion(idStantion);
    if (!port) engine::Log::Errorf("GenerateFuelEnegry: the port station {} has no record", idStantion);
    // What the saved state has already seen: a clock now earlier than these has been set back.
    const DM_player& p = d->player;
    lastSeen_ = std::max(p.StartTimerFuel, p.StartTimerEnergy);
    // CountReset stores the refill time a day ahead, so a day is taken off to get the instant that
    // was really seen.
    if (p.LastTimeOfReset.IsSet()) lastSeen_ = std::max(lastSeen_, p.LastTimeOfReset.AddDays(-1));
    isInit = true;
    Timer = 0;  // the first tick comes on the next frame
}

DateTime GenerateFuelEnegry::Now() {
    const DateTime now = DateTime::Now();
    if (!lastSeen_.IsSet() || now > lastSeen_) lastSeen_ = now;
    return lastSeen_;
}

void GenerateFuelEnegry::Update() {
    if (!isInit) return;
    Timer -= engine::Time::deltaTime();
    if (Timer > 0) return;
    // In the voyage the tick waits; it runs on the first frame outside it.
    if (Scene_manager::getSceneName() == Scene_names::Gameplay) return;
    // The start is passed by value because RewardTimer may clear this very field when the run
    // ends.
    RewardTimer(_data->player.StartTimerEnergy, TimerType::Energy);
    RewardTimer(_data->player.StartTimerFuel, TimerType::Fuel);
    CountReset();
    Timer = UpdateTime;
}

void GenerateFuelEnegry::StartFuelTimer() {
    startTimer(TimerType::Fuel);
}

void GenerateFuelEnegry::StartEnergyTimer() {
    startTimer(TimerType::Energy);
}

// Neither a running run nor the starts left are checked here; FuelController::StartFuelTimer does
// that before calling. Clearing the rewarded count is what lets the new run pay again. With 60
// minutes and steps of 10 the run gets 6 steps, and RewardTimer takes its length from those whole
// steps.
void GenerateFuelEnegry::startTimer(TimerType type) {
    if (!_data) {
        engine::Log::Error("GenerateFuelEnegry: a run cannot start before the data store is known");
        return;
    }
    DM_player& p = _data->player;
    const bool fuel = type == TimerType::Fuel;
    DateTime& start = fuel ? p.StartTimerFuel : p.StartTimerEnergy;
    start = Now();
    (fuel ? p.RewardedFuel : p.RewardedEnergy) = 0;
    (fuel ? p.MaxRewardFuel : p.MaxRewardEnergy) =
        CountMinuteRewardTime != 0 ? CountMinutes / CountMinuteRewardTime : 0;
    (fuel ? p.CountStartFuel : p.CountStartEnergy) -= 1;
    (fuel ? spanAllFuel : spanAllEnergy) = TimeSpan::FromMinutes(CountMinutes) - TimeSpan::FromSeconds(1);
    save();
    RewardTimer(start, type);
}

void GenerateFuelEnegry::RewardTimer(DateTime StartTime, TimerType type) {
    if (!StartTime.IsSet() || !_data) return;
    DM_player& p = _data->player;
    const bool fuel = type == TimerType::Fuel;
    const int n = fuel ? p.MaxRewardFuel : p.MaxRewardEnergy;
    const int R = CountMinuteRewardTime;
    // 1.
    const TimeSpan L = TimeSpan::FromMinutes(static_cast<double>(n) * R);
    // With 6 steps of 10 minutes L is 60, so a run started 25 minutes ago has 35 left.
    TimeSpan left = StartTime.Add(L) - Now();
    // A start after now can only come from a clock that was ahead: no time has passed yet.
    if (left > L) left = L;
    (fuel ? spanAllFuel : spanAllEnergy) = left;
    // 2. A run pays at most one unit, once its first step has passed.
    int k = 0;
    // The test avoids a division by zero; with no step length nothing is paid. A begun minute
    // counts as whole: for steps of 10, 8.5 minutes give 9 / 10 = 0, while 9.2 give 10 / 10 = 1.
    // After 25 minutes the result 2 is clamped to 1.
    if (R > 0) {
        const float elapsed = static_cast<float>(L.TotalMinutes() - left.TotalMinutes());
        k = std::clamp(static_cast<int>(std::ceil(elapsed)) / R, 0, 1);
    }
    // 3.
    int& rewarded = fuel ? p.RewardedFuel : p.RewardedEnergy;
    // The paid count is kept in the record, so later ticks, also after a restart, do not pay the
    // same unit again.
    if (k > rewarded) {
        const int units = k - rewarded;
        rewarded = k;
        if (fuel)
            p.AddFuel(static_cast<float>(units * getRewardFuel(-1)));
        else
            p.AddEnergy(units * getRewardEnergy(-1));
        save();
    }
    // 4.
    if (left < TimeSpan::Zero()) {
        (fuel ? p.StartTimerFuel : p.StartTimerEnergy) = DateTime();
        // The start is cleared after step 3, so a run that ended while the game was closed still
        // pays, and before step 5, so listeners find no run going.
        save();
    }
    // 5.
    (fuel ? onFuel : onEnergy).Invoke(left);
}

// Uses the time left from the last tick, so the value moves in steps of UpdateTime. With 45 of 60
// minutes left it is 0.25.
float GenerateFuelEnegry::getProgressFuel() const {
    if (!_data || !_data->player.StartTimerFuel.IsSet() || CountMinutes == 0) return 0;
    return static_cast<float>((CountMinutes - spanAllFuel.TotalMinutes()) / CountMinutes);
}

float GenerateFuelEnegry::getProgressEnergy() const {
    if (!_data || !_data->player.StartTimerEnergy.IsSet() || CountMinutes == 0) return 0;
    return static_cast<float>((CountMinutes - spanAllEnergy.TotalMinutes()) / CountMinutes);
}

int GenerateFuelEnegry::getRewardFuel(int lvl) const {
    return reward(CountRewardFuel, lvl, "CountRewardFuel");
}

int GenerateFuelEnegry::getRewardEnergy(int lvl) const {
    return reward(CountRewardEnergy, lvl, "CountRewardEnergy");
}

int GenerateFuelEnegry::reward(const std::vector<int>& table, int lvl, const char* what) const {
    // A port without a record counts as level 0.
    if (lvl == -1) lvl = port ? port->GetConvertedCurLevel() : 0;
    if (lvl < 0 || static_cast<std::size_t>(lvl) >= table.size()) {
        engine::Log::Errorf("GenerateFuelEnegry: {} has no entry for port level {}", what, lvl);
        return 0;
    }
    return table[static_cast<std::size_t>(lvl)];
}

void GenerateFuelEnegry::CountReset() {
    if (!_data) return;
    DM_player& p = _data->player;
    const DateTime now = Now();
    // A refill is due on a later calendar day than the last one (the whole date, so the same
    // day of a later month counts too). A save from before the refill time was kept compares
    // the day of the month.
    bool due = false;
    if (p.LastTimeOfReset.IsSet())
        due = now.Date() > p.LastTimeOfReset.AddDays(-1).Date();
    else
        due = p.LastDayForReset != now.Day();
    if (!due) return;
    // Kept one day ahead, which is why the test above subtracts a day. A refill on the 5th at
    // 22:00 stores the 6th at 22:00, and the first tick dated the 6th is due again.
    p.LastTimeOfReset = now.AddDays(1);
    p.LastDayForReset = now.Day();
    // The counts are set, not added to, so unused starts do not carry over.
    p.CountStartEnergy = EnergyActivationCount;
    p.CountStartFuel = FuelActivationCount;
    save();
    onCountReset.Invoke();
}

void GenerateFuelEnegry::save() {
    if (_data) _data->SaveData();
}

REGISTER_COMPONENT(GenerateFuelEnegry) {
    t.method("StartFuelTimer", &GenerateFuelEnegry::StartFuelTimer)
        .method("StartEnergyTimer", &GenerateFuelEnegry::StartEnergyTimer);
}

}  // namespace rivertow
