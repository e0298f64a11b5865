#pragma once
// The voyage settlement as a calculation: what arrived, the mission, the captain's skills, the
// flag boosters and the random draws go in; the rewards, the bank and stock changes and the
// values of the result panel come out. It touches no scene object and no store, so the result
// screen shows exactly what it then pays: both read the one `VoyageSettlement`.
#include <functional>
#include <optional>
#include <vector>

#include "core/records/DM_cargo.h"

namespace rivertow {

struct VoyageSettlementInput {
    // The voyage result code (0 arrived, 1 cargo lost, 2 ship destroyed, 3 rope broken, 4 fuel).
    int resultCode = 0;

    // The mission and its cargo (hasCargo false when the cargo record is missing).
    bool hasCargo = false;
    int cargoId = 0;
    DM_cargo::TypePhysic kind = DM_cargo::TypePhysic::Rigid;
    float silverOnKm = 0;
    float missionCount = 0;
    float missionDistance = 0;

    // What arrived: the health of each solid piece on the barge (100 for a piece without a
    // health bar), or the barge's liquid or sand amount.
    std::vector<float> pieceHealth;
    float loadAmount = 0;

    // The tug at the finish.
    float tugFuel = 0;
    float tugX = 0;  // how far it came, for a failed voyage's experience

    // Store values.
    int maxFuel = 0;
    int fuelInPCB = 0;         // liquid per stock unit
    float startStockHeld = 0;  // the start station's stock of the cargo

    // Tuning of the result screen.
    float expPerKm = 40;
    float boxChanseMul = 0;
    // DropBoxRarity of the loot boxes in store order (the first three can drop).
    std::vector<float> boxRarities;

    // The current captain's skill values; empty for a skill the captain lacks (or no captain).
    std::optional<float> speculator, stellarMan, luck, treasureHunter, supply, parallelImport;
    // Indexes of the activated flag boosters, and the experience booster (flag slot 1).
    std::vector<int> activeFlagSlots;
    bool expFlagActive = false;
    float expFlagCoeficient = 0;

    // The draws, in the order the settlement takes them: a number in [lo, hi], both included
    // (without one every draw is lo).
    std::function<float(float lo, float hi)> random;
};

struct VoyageSettlement {
    bool arrived = false;

    // Rewards (the base and the bonus of each currency).
    int SilverReward = 0, ADDSilverReward = 0;
    int GoldReward = 0, AddGoldReward = 0;
    int Experience = 0, ADDExperience = 0;
    // Which bonus icons the panel shows.
    bool silverSkillIcon = false, goldSkillIcon = false, expSkillIcon = false, expFlagIcon = false;

    // What arrived: the delivered fraction (0..1), the liquid or sand amount (rounded to two
    // places) and the stock units it makes.
    double DeliveredFraction = 0;
    double amount = 0;
    int units = 0;

    // Loot box: the drawn box (-1 none) and how many of it (2 with the supply skill).
    bool isBox2X = false;
    int boxIndex = -1;
    int boxCount = 0;
    // Luck skill: the flag booster that gains one use (-1 none).
    int luckFlagSlot = -1;

    // Stock changes, applied in this order: the start station gains the parallel import, the
    // destination gains `deliveredUnits` (a solid or sand load, even 0), the start station
    // loses `startRemoved`.
    int parallelImportUnits = 0;
    bool creditsDestination = false;
    int deliveredUnits = 0;
    int startRemoved = 0;
    // A liquid load fills the tug's tank.
    float tugFuelAdded = 0;

    // The liquid panel: the gauge's value, and the fuel shown against maxFuel.
    bool fuelPanel = false;
    float fuelBarValue = 0;
    int fuelShown = 0;

    // Bank changes (paid only on arrival): base plus bonus of each currency.
    int bankSilver = 0, bankGold = 0, bankExperience = 0;
};

// Works out one voyage's settlement. Draws are taken from `in.random` only where a skill or
// a box asks for one, in a fixed order (luck, luck's pick, supply, parallel import, box).
VoyageSettlement SettleVoyage(const VoyageSettlementInput& in);

}  // namespace rivertow
