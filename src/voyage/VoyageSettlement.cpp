#include "voyage/VoyageSettlement.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace rivertow {

namespace {

// A draw in [lo, hi]; lo when no random source was given.
float drawFrom(const VoyageSettlementInput& in, float lo, float hi) {
    return in.random ? in.random(lo, hi) : lo;
}

// Nearest whole number, halves to the even neighbour.
double roundEven(double v) {
    return std::nearbyint(v);
}

// The load that arrived: the fraction, the amount and its stock units, and the base rewards.
void tallyLoad(const VoyageSettlementInput& in, VoyageSettlement& r) {
    const double count = in.missionCount;
    const int expForDistance = static_cast<int>(in.missionDistance * in.expPerKm);
    if (in.kind == DM_cargo::TypePhysic::Rigid) {
        // Each piece counts its health in hundredths of a unit; a piece at 0 counts no unit.
        double S = 0;
        int N = 0;
        for (float hp : in.pieceHealth) {
            S += roundEven(hp);
            if (hp > 0) ++N;
        }
        S /= 100.0;
        r.SilverReward = static_cast<int>(std::floor(in.silverOnKm * S));
        if (!in.pieceHealth.empty()) r.Experience = expForDistance;
        // No loaded pieces to compare with: nothing was delivered.
        r.DeliveredFraction = count > 0 ? S / count : 0.0;
        r.units = N;
        return;
    }
    double A = in.loadAmount;
    if (!std::isfinite(A)) A = 0;
    A = roundEven(A * 100.0) / 100.0;
    r.amount = A;
    if (in.kind == DM_cargo::TypePhysic::Fluid) {
        const int maxFuel = in.maxFuel;
        r.fuelBarValue = maxFuel > 0 ? static_cast<float>((A + in.tugFuel) / maxFuel) : 0.0f;
        r.fuelShown = static_cast<int>(
            std::clamp<double>(in.tugFuel + A, 0.0, static_cast<double>(std::max(0, maxFuel))));
        r.units = static_cast<int>(in.fuelInPCB > 0 ? A / in.fuelInPCB : 0.0);
    } else {
        r.units = static_cast<int>(std::ceil(A));
    }
    r.SilverReward = static_cast<int>(std::floor(in.silverOnKm * A));
    r.Experience = expForDistance;
    double P = count > 0 ? std::min(A / count * 1.01, 1.0) : 0.0;
    if (!(P > 0)) P = 0;
    r.DeliveredFraction = P;
}

// The captain's skills and the flag boosters on an arrival.
void bonuses(const VoyageSettlementInput& in, VoyageSettlement& r) {
    if (in.speculator) {
        r.ADDSilverReward += static_cast<int>(*in.speculator * r.SilverReward);
        r.silverSkillIcon = true;
    }
    if (in.stellarMan) {
        r.ADDExperience += static_cast<int>(*in.stellarMan * r.Experience);
        r.expSkillIcon = true;
    }
    if (in.luck && !in.activeFlagSlots.empty() && drawFrom(in, 0, 1) < *in.luck) {
        const std::size_t n = in.activeFlagSlots.size();
        auto pick = static_cast<std::size_t>(drawFrom(in, 0, 1) * static_cast<float>(n));
        r.luckFlagSlot = in.activeFlagSlots[std::min(pick, n - 1)];
    }
    if (in.treasureHunter) {
        r.AddGoldReward += static_cast<int>(*in.treasureHunter);
        r.goldSkillIcon = true;
    }
    if (in.supply && drawFrom(in, 0, 1) < *in.supply) r.isBox2X = true;
    if (in.parallelImport && drawFrom(in, 0, 1) < *in.parallelImport && in.hasCargo &&
        in.kind == DM_cargo::TypePhysic::Rigid) {
        const int extra = static_cast<int>((in.missionCount - static_cast<float>(r.units)) * 0.5f);
        if (extra > 0) r.parallelImportUnits = extra;
    }
    r.GoldReward = 10;
    if (in.expFlagActive) {
        r.ADDExperience += static_cast<int>(in.expFlagCoeficient * static_cast<float>(r.Experience));
        r.expFlagIcon = true;
    }
}

// One of the first three boxes, weighted by rarity (later boxes gain boxChanseMul each).
void dropBox(const VoyageSettlementInput& in, VoyageSettlement& r) {
    const std::size_t n = std::min<std::size_t>(3, in.boxRarities.size());
    if (n == 0) return;
    std::vector<float> w(n);
    float sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        w[i] = in.boxRarities[i] + in.boxChanseMul * static_cast<float>(i);
        sum += w[i];
    }
    const float pick = drawFrom(in, 0, sum);
    std::size_t chosen = 0;
    float run = 0;
    for (std::size_t i = 0; i < n; ++i) {
        run += w[i];
        if (run >= pick) {
            chosen = i;
            break;
        }
    }
    r.boxIndex = static_cast<int>(chosen);
    r.boxCount = r.isBox2X ? 2 : 1;
}

// The stock moves of an arrival.
void unload(const VoyageSettlementInput& in, VoyageSettlement& r) {
    if (!in.hasCargo) return;
    int units = r.units;
    if (in.kind == DM_cargo::TypePhysic::Fluid) {
        // Liquid cargo fills the tug's tank; the start station loses only the whole stock
        // units it made up.
        r.tugFuelAdded = static_cast<float>(r.amount);
    } else {
        if (in.kind == DM_cargo::TypePhysic::Bulk) {
            // The rounding up of a bulk load never credits more than the start station holds.
            units = std::min(units, static_cast<int>(std::floor(in.startStockHeld + 1e-4f)));
            if (units < 0) units = 0;
        }
        r.deliveredUnits = units;
        r.creditsDestination = true;
    }
    if (units > 0) r.startRemoved = units;
    r.units = units;
}

}  // namespace

VoyageSettlement SettleVoyage(const VoyageSettlementInput& in) {
    VoyageSettlement r;
    r.arrived = in.resultCode == 0;
    tallyLoad(in, r);
    r.fuelPanel = r.arrived && in.hasCargo && in.kind == DM_cargo::TypePhysic::Fluid && in.missionCount > 0;

    if (r.arrived) {
        bonuses(in, r);
        const bool boxShown = in.kind != DM_cargo::TypePhysic::Fluid && r.SilverReward > 0;
        if (r.SilverReward >= 1 && boxShown) dropBox(in, r);
        unload(in, r);
        if (r.ADDExperience < 0) r.ADDExperience = 0;
    } else {
        r.Experience = static_cast<int>(in.tugX * in.expPerKm / 1000.0f);
    }
    if (r.Experience < 0) r.Experience = 0;

    if (r.arrived) {
        r.bankSilver = r.SilverReward + r.ADDSilverReward;
        r.bankGold = r.GoldReward + r.AddGoldReward;
        r.bankExperience = r.Experience + r.ADDExperience;
    }
    return r;
}

}  // namespace rivertow
