#pragma once
// Loot boxes: weighted drops, drawn without repeats in one opening.
#include <string>
#include <vector>

#include "core/records/DM_types.h"
#include "platform/Math.h"

namespace rivertow {

struct DM_box {
    struct Drop {
        enum class type { Silver = 0, Gold = 1, Energy = 2, Fuel = 3, Experience = 4, Flag = 5 };

        type DropType = type::Silver;
        engine::Vector2 Count;  // lowest and highest amount
        float DropRarity = 0;   // weight

        // A random amount between the two bounds (both included), rounded to the nearest
        // whole number with halves going to the even neighbour.
        int getCount() const;
        // The rounding of getCount, for one drawn value.
        static int RoundAmount(float v);

        void Reflect(engine::FieldVisitor& v);
    };

    int ID = 0;
    std::string Icon;
    std::string PrefabAnim;
    std::string Name;
    std::string Description;
    float DropBoxRarity = 1;
    int CountDrop = 1;
    std::vector<Drop> Drops;
    int CountBox = 0;  // saved
    int neededCountReward = 10;
    int ShowedCountReward = 0;  // saved as "ShowedReward"

    std::string getName() const;
    std::string getDesc() const;
    // Draws CountDrop different drops and spends one box; empty when no box is owned.
    std::vector<Drop> OpenBox();
    // A weighted draw; null for an empty list.
    static const Drop* getRandomDrop(const std::vector<Drop>& list);
    // The same draw for a given r in 0 .. the sum of the weights.
    static const Drop* pickDrop(const std::vector<Drop>& list, float r);

    void Reflect(engine::FieldVisitor& v);
};

template <>
struct EnumNames<DM_box::Drop::type> {
    static constexpr std::array<const char*, 6> names{"Silver", "Gold",       "Energy",
                                                      "Fuel",   "Experience", "Flag"};
};

}  // namespace rivertow

RT_ENUM_FIELD(rivertow::DM_box::Drop::type)
