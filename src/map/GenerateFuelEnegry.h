#pragma once
// GenerateFuelEnegry: the fuel port's generation runs, kept going in every scene but the
// voyage. A run starts at a saved instant and pays one reward unit of fuel (or energy) once
// enough of it has passed; it ends when its nominal length is over, also while the game was
// closed, since everything lives in the player record. A few runs may be started a day; the
// count is refilled on the first tick of a new calendar day.
//
// Long timers run on the device's local clock. A clock set back is not taken as time running
// backwards: the generator reads the latest instant it has seen (also the saved starts and the
// last refill) as "now" until the clock passes it again, so setting the clock back neither
// stops a run, nor pays, nor refills the starts.
//
// One object for the process, kept across scenes; a second copy destroys its own object.
#include <vector>

#include "core/DateTime.h"
#include "platform/Platform.h"

namespace rivertow {

class DataManager;
struct DM_stantion;

class GenerateFuelEnegry : public engine::Component {
  public:
    enum class TimerType { Energy = 0, Fuel = 1 };

    static GenerateFuelEnegry* instance() { return _instance.get(); }

    // Settings (scene data).
    float UpdateTime = 60;             // seconds between ticks
    int CountMinutes = 60;             // nominal run length
    int CountMinuteRewardTime = 10;    // minutes per reward step
    int FuelActivationCount = 0;       // fuel runs a day
    int EnergyActivationCount = 3;     // energy runs a day
    std::vector<int> CountRewardFuel;  // one reward unit at each port level
    std::vector<int> CountRewardEnergy;
    int idStantion = 0;  // the port, whose level indexes the reward tables

    TimeSpan spanAllFuel, spanAllEnergy;  // time left of each run, as last computed
    engine::Event<TimeSpan> onFuel, onEnergy;
    engine::Event<> onCountReset;

    DM_stantion* port = nullptr;
    bool isInit = false;
    float Timer = 0;
    DataManager* _data = nullptr;

    void StartFuelTimer();
    void StartEnergyTimer();
    // One tick of one timer; nothing for a start of 0.
    void RewardTimer(DateTime StartTime, TimerType type);
    float getProgressFuel() const;
    float getProgressEnergy() const;
    // The reward unit at a port level; -1 reads the port's converted level. 0 (logged) for a
    // level the table does not cover.
    int getRewardFuel(int lvl) const;
    int getRewardEnergy(int lvl) const;
    void CountReset();
    // What the generator takes as now: the device clock, but never earlier than an instant
    // it has already seen.
    DateTime Now();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void init(DataManager* d);
    void startTimer(TimerType type);
    int reward(const std::vector<int>& table, int lvl, const char* what) const;
    void save();

    inline static engine::Ref<GenerateFuelEnegry> _instance;
    DateTime lastSeen_;
};

}  // namespace rivertow
