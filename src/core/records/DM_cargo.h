#pragma once
// Cargo types, their unit words and the river regions.
#include <string>
#include <vector>

#include "core/records/DM_platform.h"

namespace rivertow {

struct DM_Prefix {
    enum class PrefixType { PCS = 0, Ton = 1, km = 2, lvl = 3, mi = 4, day = 5, hour = 6, min = 7, sec = 8 };

    int id = 0;
    PrefixType prefixType = PrefixType::PCS;
    std::string prefix;  // the designer word

    // "Prefix_" + id, else the designer word as it stands (no "#").
    std::string getPrefix() const;

    void Reflect(engine::FieldVisitor& v);
};

struct DM_cargo {
    enum class TypeManipulator { Manipulator = 0, Ladle = 1, Tube = 2, Crane = 3 };
    enum class TypePhysic { Rigid = 0, Fluid = 1, Bulk = 2 };

    std::string Name;
    DM_Prefix::PrefixType Prefix = DM_Prefix::PrefixType::PCS;
    TypeManipulator ManipulatorType = TypeManipulator::Manipulator;
    TypePhysic PhysicType = TypePhysic::Rigid;
    DM_platform::Type PlatformType = DM_platform::Type::Bulk;
    int id = 0;
    float SilverOnKM = 100;
    int maxRow = 1;
    int maxRowPlatform = 1;
    std::string icon, iconMini;       // pictures
    std::vector<std::string> prefab;  // model variants of one piece
    float Weight = 1;
    std::string MinMassPrefab;  // lightest variant; empty when not set
    int CraftPrice = 30;
    std::vector<std::string> PlatformIcons;
    std::vector<int> CountInPlatform;

    // "Cargo_" + id + "_name", else "#" + Name.
    std::string getName() const;
    // A uniformly random model variant; empty when the cargo has none.
    std::string getRandomPrefab() const;
    // MinMassPrefab when set, else a random variant.
    std::string GetMinMassPrefab() const;

    void Reflect(engine::FieldVisitor& v);
};

struct DM_region {
    std::string Name = "НАЗВАНИЕ";
    region_type type = region_type::Forest;
    int id = 0;
    float Height = 0;  // elevation; the route compares it to decide whether the lock goes up
    engine::Json weatherSettings = engine::Json::array();  // kept for the weather designers

    void Reflect(engine::FieldVisitor& v);
};

template <>
struct EnumNames<DM_Prefix::PrefixType> {
    static constexpr std::array<const char*, 9> names{"PCS", "Ton",  "km",  "lvl", "mi",
                                                      "day", "hour", "min", "sec"};
};
template <>
struct EnumNames<DM_cargo::TypeManipulator> {
    static constexpr std::array<const char*, 4> names{"Manipulator", "Ladle", "Tube", "Crane"};
};
template <>
struct EnumNames<DM_cargo::TypePhysic> {
    static constexpr std::array<const char*, 3> names{"Rigid", "Fluid", "Bulk"};
};

}  // namespace rivertow

RT_ENUM_FIELD(rivertow::DM_Prefix::PrefixType)
RT_ENUM_FIELD(rivertow::DM_cargo::TypeManipulator)
RT_ENUM_FIELD(rivertow::DM_cargo::TypePhysic)
