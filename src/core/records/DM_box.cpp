/*
 * Opens loot boxes by weighted random choice. OpenBox works on a copy of the drop list and removes
 * each winner, so getRandomDrop totals only the remaining weights for the next draw. getRandomDrop
 * supplies the random number and pickDrop turns it into a drop.
 */
#include "core/records/DM_box.h"

#include <cmath>

#include "core/records/DM_platform.h"
#include "platform/Random.h"

namespace rivertow {

void DM_box::Drop::Reflect(engine::FieldVisitor& v) {
    v.field("DropType", DropType).field("Count", Count).field("DropRarity", DropRarity);
}

int DM_box::Drop::RoundAmount(float value) {
    // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<int>(std::nearbyint(value));
}

int DM_box::Drop::getCount() const {
    return RoundAmount(engine::Random::Range(Count.x, Count.y));
}

void DM_box::Reflect(engine::FieldVisitor& v) {
    v.field("ID", ID).field("Icon", Icon).field("PrefabAnim", PrefabAnim).field("Name", Name);
    v.field("Description", Description).field("DropBoxRarity", DropBoxRarity).field("CountDrop", CountDrop);
    v.field("Drops", Drops).field("CountBox", CountBox).field("neededCountReward", neededCountReward);
    v.field("ShowedCountReward", ShowedCountReward);
}

std::string DM_box::getName() const {
    return TranslateOr("Box_" + std::to_string(ID) + "_name", Name);
}
std::string DM_box::getDesc() const {
    return TranslateOr("Box_" + std::to_string(ID) + "_desc", Description);
}

// Walks the running sum: with weights 1, 3 and 6, r = 3.5 passes 1 and stops at 4, the second
// drop. The result points into the list, so it is valid only while the list is unchanged.
const DM_box::Drop* DM_box::pickDrop(const std::vector<Drop>& list, float r) {
    float sum = 0;
    for (const auto& d : list) {
        sum += d.DropRarity;
        if (r <= sum) return &d;
    }
    // r can only pass the last running sum through rounding of the total; the last candidate
    // then stands for it.
    return list.empty() ? nullptr : &list.back();
}

const DM_box::Drop* DM_box::getRandomDrop(const std::vector<Drop>& list) {
    if (list.empty()) return nullptr;
    float total = 0;
    for (const auto& d : list) total += d.DropRarity;
    return pickDrop(list, engine::Random::Range(0.0f, total));
}

std::vector<DM_box::Drop> DM_box::OpenBox() {
    std::vector<Drop> result;
    if (CountBox <= 0) {
        if (DebugLogOn()) DebugLog("Boxes: нет ящиков для открытия");
        return result;
    }
    std::vector<Drop> candidates = Drops;
    for (int i = 0; i < CountDrop && !candidates.empty(); ++i) {
        const Drop* d = getRandomDrop(candidates);
        // The drop is copied before the erase, which shifts later elements into its place and
        // would leave d on a different drop.
        result.push_back(*d);
        candidates.erase(candidates.begin() + (d - candidates.data()));
    }
    CountBox -= 1;
    return result;
}

}  // namespace rivertow
