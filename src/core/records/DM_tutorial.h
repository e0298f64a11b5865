#pragma once
// Tutorial progress and ship rents: two small state records of the store.
#include <string>
#include <vector>

#include "core/records/DM_types.h"
#include "platform/Event.h"

namespace rivertow {

struct DMS_tutorial;
struct DMS_rent;

struct DM_tutorial {
    struct Branch {
        std::string Name;  // not saved
        int CurSlideOpen = 0;
        int CurSlideClose = 0;
        bool isComplited = false;
        bool isSkipIfRestart = false;  // designer flag
        engine::Event<> onComplited;

        void Reflect(engine::FieldVisitor& v);
    };

    std::vector<Branch> Branches;
    int CountMissionComplited = 0;
    bool isPayedFlagSkinRope = false;
    bool isRentStarted = false;

    DM_tutorial() = default;
    // A record with branches carrying only the saved progress.
    explicit DM_tutorial(const DMS_tutorial& dms);

    // A branch position that the record lacks counts as complete: there is nothing to wait for.
    bool isBranchComplete(int index) const;
    bool isTutorial() const { return !isBranchComplete(0); }
    bool IsPortFuelTutorComplete() const { return isBranchComplete(4); }
    bool IsRentTutorComplete() const { return isBranchComplete(5); }
    bool IsCapitanTutorComplete() const { return isBranchComplete(7); }
    bool IsTemperatureTutorComplete() const { return isBranchComplete(10); }
    // Marks a branch complete when the record has it.
    void CompleteBranch(int index);

    void Reflect(engine::FieldVisitor& v);
};

struct DM_rent {
    int id_data = 0;
    int id_stantion = 0;
    DateTime Data_start;
    DateTime Data_end;
    int InvestSilver = 0;
    int FuelCost = 0;
    int ProfitGold = 0;
    bool is2xProfit = false;
    int ReducedHours = 0;

    DM_rent() = default;
    explicit DM_rent(const DMS_rent& dms);

    // (now + ReducedHours hours - start) / (end - start), not clamped; 1 for a rent whose end
    // is its start. Refreshes the working spans.
    float getProgress();
    TimeSpan getLeftTime() const { return LeftTime; }
    TimeSpan getTimeNeeded() const { return EndTime; }
    void ReduceTimeByAds() { ReducedHours += 1; }

  private:
    TimeSpan CurrentTime, EndTime, LeftTime;
};

}  // namespace rivertow
