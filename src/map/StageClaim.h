#pragma once
// The one rule for claiming a construction stage of the staged station (the power station),
// shared by the stages window and the stage reward prompt so that the two can never pay the
// same stage twice.
//
// A claim names the stage it was offered for. It pays only while that stage is still the
// station's current one, its reward is unclaimed and its cargo is all there; anything else (a
// second tap before the window redraws, a prompt left open while the stages window claimed)
// is refused with a log line and changes nothing. The stage is marked claimed and the station
// moves up before anything is paid; when moving up fails, the claim is undone and nothing is
// paid.
#include "core/records/DM_stantion.h"

namespace rivertow {

class DataManager;

struct StageSupply {
    int held = 0;    // per requirement, the stock counted up to what it asks
    int needed = 0;  // the sum of the requirements
    // held / needed; 1 for a stage that asks for nothing.
    float Progress() const {
        return needed > 0 ? static_cast<float>(held) / static_cast<float>(needed) : 1.0f;
    }
    bool Complete() const { return held >= needed; }
};

namespace StageClaim {

// What `stock` holds of what `level` asks (whole units, reservations not subtracted).
StageSupply SupplyOf(const DM_stantion& stock, const DM_stantion::Level& level);

// Whether the stage `level` of `st` may be claimed now: it is the current stage, its reward
// is not claimed and its cargo is all at the station.
bool IsClaimable(const DM_stantion& st, int level);

// Claims stage `level` of `st`: marks it claimed, moves the station one stage up (it stays on
// the last one), empties its stock, pays the reward `coef` times (currencies and boxes), raises
// the station's stage-complete event, redraws its building on the map and saves. Returns false,
// changing nothing, when the stage is not claimable. A box reward naming no box record is
// logged and left out; the rest is paid.
bool Claim(DataManager& data, DM_stantion& st, int level, int coef = 1);

}  // namespace StageClaim
}  // namespace rivertow
