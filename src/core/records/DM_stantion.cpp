/*
 * Keeps a station's level, its cargo stock and the crafting that turns stock into goods. Stock and
 * crafting share Inventory, where count_cargo is the amount held and count_used the part of it
 * reserved through setUsed. Recipes are fetched from the DataManager singleton on each call, and
 * stock is cut to whole units before it is compared with a recipe. isAvaibleCraft and GetAllCrafts
 * can reserve resources for a plan, while Craft checks the stock and then consumes it.
 */
#include "core/records/DM_stantion.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/DataManager.h"
#include "core/records/DM_platform.h"
#include "platform/Log.h"
#include "platform/Math.h"

namespace rivertow {

void DM_craft::Reflect(engine::FieldVisitor& v) {
    v.field("Crafted", Crafted).field("Resources", Resources);
}

void DM_stantion::inventory_item::Reflect(engine::FieldVisitor& v) {
    v.field("id_cargo", id_cargo).field("count_cargo", count_cargo).field("count_used", count_used);
}
void DM_stantion::Level::Price::Reflect(engine::FieldVisitor& v) {
    v.field("id_cargo", id_cargo).field("countCargo", countCargo);
}
void DM_stantion::Level::Reward::Reflect(engine::FieldVisitor& v) {
    v.field("Gold", Gold).field("Silver", Silver).field("Energy", Energy).field("Box", Box);
    v.field("countBox", countBox).field("isClaim", isClaim);
}
void DM_stantion::Level::AdsReward::Reflect(engine::FieldVisitor& v) {
    v.field("RewardType", RewardType).field("RewardValue", RewardValue);
}
void DM_stantion::Level::Reflect(engine::FieldVisitor& v) {
    v.field("id", id).field("Icon", Icon).field("Name", Name).field("CostCraft", CostCraft);
    v.field("maxFuelCount", maxFuelCount).field("id_stantion_warning", id_stantion_warning);
    v.field("price", price).field("rewards", rewards).field("AdsRewards", AdsRewards);
}

// The key is built from id, so it matches the level's position only after getLevel or getNextLevel
// has written it.
std::string DM_stantion::Level::GetName() const {
    return TranslateOr("Stage_" + std::to_string(id) + "_name", Name);
}

void DM_stantion::Reflect(engine::FieldVisitor& v) {
    v.field("NameForEditor", NameForEditor)
        .field("NameUI", NameUI)
        .field("id", id)
        .field("IconMini", IconMini);
    v.field("region_type", region_type).field("isRent", isRent).field("isRentComplited", isRentComplited);
    v.field("currentLevel", currentLevel).field("levels", levels).field("id_cargo_import", id_cargo_import);
    v.field("id_cargo_export", id_cargo_export).field("Inventory", Inventory);
}

// ---- Levels ----

int DM_stantion::GetConvertedCurLevel() const {
    // With no levels the upper bound would be -1, so getLevel and getNextLevel test for an empty
    // list before calling this.
    return engine::Mathf::Clamp(currentLevel, 0, static_cast<int>(levels.size()) - 1);
}

// The pointer leads into levels, so it must not be kept across a change to that vector.
DM_stantion::Level* DM_stantion::getLevel() {
    if (levels.empty()) {
        engine::Log::Errorf("DM_stantion: station {} has no levels", id);
        return nullptr;
    }
    const int i = GetConvertedCurLevel();
    Level& l = levels[static_cast<std::size_t>(i)];
    l.id = i;
    return &l;
}

DM_stantion::Level* DM_stantion::getNextLevel() {
    if (levels.empty()) {
        engine::Log::Errorf("DM_stantion: station {} has no levels", id);
        return nullptr;
    }
    // At the top level this yields the current level again: with 3 levels and currentLevel 2, 2 +
    // 1 is clamped back to 2. Callers can't use null to detect the top.
    const int i = engine::Mathf::Clamp(GetConvertedCurLevel() + 1, 0, static_cast<int>(levels.size()) - 1);
    Level& l = levels[static_cast<std::size_t>(i)];
    l.id = i;
    return &l;
}

// Listeners are notified even when the clamped level equals the old one. The inner max keeps the
// upper bound at 0 for a station without levels, because std::clamp needs its low bound not to
// exceed the high one.
void DM_stantion::SetLevel(int lvl) {
    // A level the station does not have would be kept in the save and read back as the top.
    currentLevel = std::clamp(lvl, 0, std::max(0, static_cast<int>(levels.size()) - 1));
    onLevelChange.Invoke();
}

std::string DM_stantion::getName() const {
    return TranslateOr("Stantion_" + std::to_string(id) + "_name", NameUI);
}

// Searches the given level's warning list for this station's own id; the level may belong to
// another station.
bool DM_stantion::isExistAESLevel(const Level& level) const {
    return std::find(level.id_stantion_warning.begin(), level.id_stantion_warning.end(), id) !=
           level.id_stantion_warning.end();
}

bool DM_stantion::isExportCargo(int cargo) const {
    return std::find(id_cargo_export.begin(), id_cargo_export.end(), cargo) != id_cargo_export.end();
}
bool DM_stantion::isImportCargo(int cargo) const {
    return std::find(id_cargo_import.begin(), id_cargo_import.end(), cargo) != id_cargo_import.end();
}

// ---- Stock ----

DM_stantion::inventory_item* DM_stantion::findItem(int cargo) {
    for (auto& it : Inventory)
        if (it.id_cargo == cargo) return &it;
    return nullptr;
}
const DM_stantion::inventory_item* DM_stantion::findItem(int cargo) const {
    for (const auto& it : Inventory)
        if (it.id_cargo == cargo) return &it;
    return nullptr;
}

float DM_stantion::getInventoryCount(int cargo, bool isUsed) const {
    const inventory_item* it = findItem(cargo);
    if (!it) return 0.0f;
    return isUsed ? it->count_cargo - static_cast<float>(it->count_used) : it->count_cargo;
}

bool DM_stantion::addInventoryItem(int cargo, int count) {
    if (inventory_item* it = findItem(cargo)) {
        it->count_cargo += static_cast<float>(count);
    } else {
        Inventory.emplace_back(cargo, static_cast<float>(count));
    }
    if (DebugLogOn())
        DebugLog(fmt::format("Inventory: Доставлено {} кол.{} станция {}", cargo, count, NameUI));
    return true;
}

float DM_stantion::RoundStockUp(float count) {
    // The stock is kept in whole hundredths, rounded up. A float such as 5.01 is a little
    // off its decimal value (5.0100002), and ×100 then lands just past a whole number; taken
    // at face value the ceiling would add a hundredth at every removal. Values within float
    // noise of a whole number of hundredths are therefore taken as that number first.
    const double x = static_cast<double>(count) * 100.0;
    const double nearest = std::nearbyint(x);
    // The tolerance grows with the value because float spacing does; the 1e-4 floor covers small
    // stocks. A real fraction still rounds up: 5.013 gives 501.3, then 502, so 5.02.
    const double noise = std::max(1e-4, std::fabs(x) * 4.0 * FLT_EPSILON);
    const double hundredths = std::fabs(x - nearest) <= noise ? nearest : std::ceil(x);
    return static_cast<float>(hundredths / 100.0);
}

bool DM_stantion::removeInventoryItem(int cargo, float count) {
    for (auto it = Inventory.begin(); it != Inventory.end(); ++it) {
        if (it->id_cargo != cargo) continue;
        it->count_cargo = RoundStockUp(it->count_cargo - count);
        // Erasing invalidates the iterator, so the method must return right after it. Taking 3
        // from a stock of 2 also ends here, with the entry gone and true returned.
        if (it->count_cargo <= 0.0f) Inventory.erase(it);
        return true;
    }
    return false;
}

// Adds to the reservation instead of replacing it; a negative count releases units. The sum stays
// between 0 and the stock, and the cast drops any fraction: 1 reserved plus 5 more against a stock
// of 2.5 gives 2.
void DM_stantion::setUsed(int cargo, int count) {
    for (auto& it : Inventory) {
        if (it.id_cargo != cargo) continue;
        const float v = engine::Mathf::Clamp(static_cast<float>(it.count_used) + static_cast<float>(count),
                                             0.0f, it.count_cargo);
        it.count_used = static_cast<int>(v);
    }
}

void DM_stantion::Reset_used_item() {
    for (auto& it : Inventory) it.count_used = 0;
}

// ---- Crafting ----

namespace {
// Without a DataManager the recipe is empty, which spares the callers a null check.
std::vector<int> recipeOf(int product) {
    if (!DataManager::instance) return {};
    return DataManager::instance->getCraft(product);
}
}  // namespace

// Returns the missing amounts, so an empty result means nothing is short. With isUsed true it also
// reserves what it finds, so a repeated call sees less free stock. For a count of 3 and 2.9 free,
// available is 2: 2 units get reserved and a shortfall of 1 is reported.
std::vector<DM_stantion::CraftNeed> DM_stantion::isAvaibleCraft(int idCraft, int count, bool isUsed) {
    std::vector<CraftNeed> out;
    for (int resource : recipeOf(idCraft)) {
        const int available = static_cast<int>(getInventoryCount(resource, isUsed));
        if (isUsed) setUsed(resource, std::min(available, count));
        if (available < count) out.emplace_back(resource, count - available);
    }
    return out;
}

bool DM_stantion::isAvaibleCraft() {
    // Passing false makes this a pure query: it reserves nothing while trying one unit of each
    // export product.
    for (int cargo : id_cargo_export)
        if (isAvaibleCraft(cargo, 1, false).empty()) return true;
    return false;
}

// Lists every resource of the recipe, not just the short ones, so an amount may be zero or
// negative: 3 wanted with 5 free gives -2. Existing reservations are always deducted, whatever
// isSetUsed says.
std::vector<DM_stantion::CraftNeed> DM_stantion::GetAllCrafts(int idCraft, int count, bool isSetUsed) {
    std::vector<CraftNeed> out;
    for (int resource : recipeOf(idCraft)) {
        const int available = static_cast<int>(getInventoryCount(resource, true));
        out.emplace_back(resource, count - available);
        if (isSetUsed) setUsed(resource, std::min(available, count));
    }
    return out;
}

int DM_stantion::AvaibleCraftCount(int product) const {
    const std::vector<int> recipe = recipeOf(product);
    if (recipe.empty()) return 0;
    // -1 marks that no resource has been read yet; the scarcest one then sets the result. Stocks
    // of 4.7 and 3 allow 3 units, reservations ignored.
    int best = -1;
    for (int resource : recipe) {
        const int have = static_cast<int>(getInventoryCount(resource, false));
        best = best < 0 ? have : std::min(best, have);
    }
    return best;
}

bool DM_stantion::Craft(int idCraft, int count) {
    // The whole recipe is checked before anything is taken, so a refused craft leaves the stock
    // untouched. Passing false means that reserved units count as available and no new reservation
    // is made.
    if (!isAvaibleCraft(idCraft, count, false).empty()) return false;
    for (int resource : recipeOf(idCraft)) {
        for (auto it = Inventory.begin(); it != Inventory.end();) {
            if (it->id_cargo == resource) {
                it->count_cargo -= static_cast<float>(count);
                if (it->count_cargo <= 0.0f) {
                    // erase hands back the next entry, so the increment below must be skipped or
                    // that entry would be missed.
                    it = Inventory.erase(it);
                    continue;
                }
            }
            ++it;
        }
    }
    addInventoryItem(idCraft, count);
    return true;
}

}  // namespace rivertow
