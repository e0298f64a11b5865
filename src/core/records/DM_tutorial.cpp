/*
 * Restores tutorial progress and rents from their saved counterparts and answers queries about
 * them. Tutorial branches are addressed by position, and marking a position that the record lacks
 * does nothing. A rent's time spans are computed in getProgress, so getLeftTime and getTimeNeeded
 * return what its last call stored.
 */
#include "core/records/DM_tutorial.h"

#include "core/DataManagerSaver.h"

namespace rivertow {

void DM_tutorial::Branch::Reflect(engine::FieldVisitor& v) {
    v.field("Name", Name).field("CurSlideOpen", CurSlideOpen).field("CurSlideClose", CurSlideClose);
    v.field("isComplited", isComplited).field("isSkipIfRestart", isSkipIfRestart);
}

void DM_tutorial::Reflect(engine::FieldVisitor& v) {
    v.field("Branches", Branches).field("CountMissionComplited", CountMissionComplited);
    v.field("isPayedFlagSkinRope", isPayedFlagSkinRope).field("isRentStarted", isRentStarted);
}

// Name and isSkipIfRestart keep their defaults, since the saved branches supply just the slide
// positions and the completion flag.
DM_tutorial::DM_tutorial(const DMS_tutorial& dms)
    : CountMissionComplited(dms.CountMissionComplited),
      isPayedFlagSkinRope(dms.isPayedFlagSkinRope),
      isRentStarted(dms.isRentStarted) {
    Branches.resize(dms.Branches.size());
    for (std::size_t i = 0; i < dms.Branches.size(); ++i) {
        Branches[i].CurSlideOpen = dms.Branches[i].CurSlideOpen;
        Branches[i].CurSlideClose = dms.Branches[i].CurSlideClose;
        Branches[i].isComplited = dms.Branches[i].isComplited;
    }
}

bool DM_tutorial::isBranchComplete(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= Branches.size()) return true;
    return Branches[static_cast<std::size_t>(index)].isComplited;
}

void DM_tutorial::CompleteBranch(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Branches.size()) return;
    Branches[static_cast<std::size_t>(index)].isComplited = true;
}

DM_rent::DM_rent(const DMS_rent& d)
    : id_data(d.id_data),
      id_stantion(d.id_stantion),
      Data_start(DateTime::FromBinary(d.Data_start)),
      Data_end(DateTime::FromBinary(d.Data_end)),
      InvestSilver(d.InvestSilver),
      FuelCost(d.fuel_cost),
      ProfitGold(d.ProfitGold),
      is2xProfit(d.is2xProfit),
      ReducedHours(d.ReducedHours) {}

float DM_rent::getProgress() {
    const DateTime now = DateTime::Now();
    // A clock set back before the start counts as no time passed, not as negative time.
    CurrentTime = (now > Data_start ? now : Data_start).AddHours(ReducedHours) - Data_start;
    EndTime = Data_end - Data_start;
    // For a 10-hour rent started 4 hours ago with ReducedHours 1, CurrentTime is 5 hours, LeftTime
    // 5 hours and the result 0.5.
    LeftTime = EndTime - CurrentTime;
    // The spans are stored before the zero-length exit, so the getters are up to date on that path
    // too.
    const double end = EndTime.TotalSeconds();
    // A rent that ends when it starts is over at once.
    if (end == 0.0) return 1.0f;
    return static_cast<float>(CurrentTime.TotalSeconds()) / static_cast<float>(end);
}

}  // namespace rivertow
