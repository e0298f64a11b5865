#include "map/StageClaim.h"

#include <algorithm>
#include <exception>

#include "core/DataManager.h"
#include "map/Map_stantion.h"
#include "map/Map_stantions_controller.h"
#include "platform/Log.h"

namespace rivertow {
namespace StageClaim {

// Each cargo is capped at its own requirement, so a surplus of one cannot hide a lack of another:
// for requirements of 10 and 5 with 14 and 2 in stock, held is 12 of 15 and the stage is
// incomplete.
StageSupply SupplyOf(const DM_stantion& stock, const DM_stantion::Level& level) {
    StageSupply s;
    for (const auto& p : level.price) {
        const int have = static_cast<int>(stock.getInventoryCount(p.id_cargo, false));
        s.held += std::clamp(have, 0, std::max(p.countCargo, 0));
        s.needed += p.countCargo;
    }
    return s;
}

bool IsClaimable(const DM_stantion& st, int level) {
    // The test against the current level comes before the indexing below, so a stale or foreign
    // stage number is refused first.
    if (st.levels.empty() || level != st.GetConvertedCurLevel()) return false;
    const DM_stantion::Level& l = st.levels[static_cast<std::size_t>(level)];
    return !l.rewards.isClaim && SupplyOf(st, l).Complete();
}

namespace {

// Moves the station up and empties its stock; the building on the map follows.
void LevelUp(DM_stantion& st, int level) {
    // With five stages, claiming stage 4 gives min(5, 4) and the station stays on 4. From then on
    // the isClaim mark is what refuses a second claim of that last stage.
    st.currentLevel = std::clamp(level + 1, 0, static_cast<int>(st.levels.size()) - 1);
    st.Inventory.clear();
    if (Map_stantions_controller* map = Map_stantions_controller::instance)
        if (Map_stantion* building = map->getStantion(st.id)) building->setBuild();
}

}  // namespace

bool Claim(DataManager& data, DM_stantion& st, int level, int coef) {
    if (!IsClaimable(st, level)) {
        engine::Log::Warningf(
            "Stages: stage {} of station {} is not ready to claim (current {}); nothing paid", level, st.id,
            st.GetConvertedCurLevel());
        return false;
    }
    DM_stantion::Level& l = st.levels[static_cast<std::size_t>(level)];
    // The level and stock are copied before LevelUp changes them, because redrawing the building
    // comes last and an exception there must be able to restore both.
    const int before = st.currentLevel;
    const auto stock = st.Inventory;
    l.rewards.isClaim = true;
    try {
        LevelUp(st, level);
    } catch (const std::exception& e) {
        engine::Log::Errorf("Stages: moving station {} past stage {} failed ({}); the claim is undone", st.id,
                            level, e.what());
        l.rewards.isClaim = false;
        st.currentLevel = before;
        st.Inventory = stock;
        return false;
    }

    const DM_stantion::Level::Reward& r = l.rewards;
    data.player.AddSilver(coef * r.Silver);
    data.player.AddGold(coef * r.Gold);
    data.player.AddEnergy(coef * r.Energy);
    // An unknown box is logged without leaving the method, so the currencies already paid are
    // still followed by the stage event and the save.
    if (r.countBox > 0) {
        if (r.Box >= 0 && r.Box < static_cast<int>(data.Boxes.size()))
            data.Boxes[static_cast<std::size_t>(r.Box)].CountBox += coef * r.countBox;
        else
            engine::Log::Errorf(
                "Stages: stage {} of station {} rewards box {}, which does not exist; no box paid", level,
                st.id, r.Box);
    }
    st.StageComplete();
    data.SaveData(true);
    return true;
}

}  // namespace StageClaim
}  // namespace rivertow
