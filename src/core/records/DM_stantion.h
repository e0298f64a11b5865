#pragma once
// A station of the river map: its levels, trade lists and cargo stock with reservations,
// and crafting with the recipes of the store.
#include <string>
#include <utility>
#include <vector>

#include "core/records/DM_types.h"
#include "platform/Event.h"

namespace rivertow {

// A craft recipe: one unit of each resource makes one unit of Crafted.
struct DM_craft {
    int Crafted = 0;
    std::vector<int> Resources;

    void Reflect(engine::FieldVisitor& v);
};

struct DM_stantion {
    struct inventory_item {
        int id_cargo = 0;
        float count_cargo = 0;
        int count_used = 0;  // reserved by the missions being planned

        inventory_item() = default;
        inventory_item(int id, float count) : id_cargo(id), count_cargo(count) {}
        void Reflect(engine::FieldVisitor& v);
    };

    struct Level {
        struct Price {
            int id_cargo = 0;
            int countCargo = 0;
            Price() = default;
            Price(int _id_cargo, int CountCargo) : id_cargo(_id_cargo), countCargo(CountCargo) {}
            void Reflect(engine::FieldVisitor& v);
        };
        struct Reward {
            int Gold = 0;
            int Silver = 0;
            int Energy = 0;
            int Box = 0;  // box position in DataManager::Boxes
            int countBox = 0;
            bool isClaim = false;  // saved
            void Reflect(engine::FieldVisitor& v);
        };
        struct AdsReward {
            ::rivertow::BankType RewardType = ::rivertow::BankType::Silver;
            int RewardValue = 0;
            void Reflect(engine::FieldVisitor& v);
        };

        int id = 0;  // overwritten with the level's position by getLevel / getNextLevel
        std::string Icon;
        std::string Name;
        int CostCraft = 0;
        int maxFuelCount = 0;
        std::vector<int> id_stantion_warning;
        std::vector<Price> price;
        Reward rewards;
        std::vector<AdsReward> AdsRewards;

        // "Stage_" + id + "_name", else "#" + Name.
        std::string GetName() const;
        void Reflect(engine::FieldVisitor& v);
    };

    // A shortfall or requirement: (resource cargo id, amount).
    using CraftNeed = std::pair<int, int>;

    std::string NameForEditor = "НАЗВАНИЕ";
    std::string NameUI = "НАЗВАНИЕ ДЛЯ ИГРЫ";
    int id = 0;
    std::string IconMini;
    ::rivertow::region_type region_type = ::rivertow::region_type::Forest;
    bool isRent = false;
    bool isRentComplited = false;
    int currentLevel = 0;  // saved
    std::vector<Level> levels;
    std::vector<int> id_cargo_import;
    std::vector<int> id_cargo_export;
    std::vector<inventory_item> Inventory;  // saved
    engine::Event<> onLevelChange;
    engine::Event<> OnStageComplete;

    // currentLevel clamped to 0 .. levels - 1.
    int GetConvertedCurLevel() const;
    // The current / next level after setting its id to its position; null (with an error
    // log) for a station without levels.
    Level* getLevel();
    Level* getNextLevel();
    void SetLevel(int lvl);
    void StageComplete() { OnStageComplete.Invoke(); }
    std::string getName() const;
    bool isExistAESLevel(const Level& level) const;

    bool isExportCargo(int id) const;
    bool isImportCargo(int id) const;

    float getInventoryCount(int id, bool isUsed) const;
    bool addInventoryItem(int id, int count);
    // Takes count from the stock, keeping it in whole hundredths rounded up; an item that
    // reaches 0 is removed. False when the station holds no item of that cargo.
    bool removeInventoryItem(int id, float count);
    void setUsed(int id, int count);
    void Reset_used_item();

    std::vector<CraftNeed> isAvaibleCraft(int idCraft, int count, bool isUsed);
    bool isAvaibleCraft();
    std::vector<CraftNeed> GetAllCrafts(int idCraft, int count, bool isSetUsed);
    int AvaibleCraftCount(int id) const;
    bool Craft(int idCraft, int count);

    void Reflect(engine::FieldVisitor& v);

    // The stock rounding rule: whole hundredths, rounded up, ignoring float noise.
    static float RoundStockUp(float count);

  private:
    inventory_item* findItem(int id);
    const inventory_item* findItem(int id) const;
};

}  // namespace rivertow
