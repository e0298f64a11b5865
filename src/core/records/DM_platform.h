#pragma once
// Barges and tow ropes: designer records with one saved state flag each ("isOpen").
#include <string>

#include "core/records/DM_types.h"

namespace rivertow {

struct DM_platform {
    enum class Type { Bulk = 0, Dry = 1, Liquid = 2, Special = 3, Tech = 4 };

    std::string icon, iconType;  // pictures
    std::string name = "НАЗВАНИЕ";
    std::string nameUI = "НАЗВАНИЕ ДЛЯ ИГРЫ";
    std::string History;
    int id = 0;
    float CargoMassK = 1;  // factor on the mass of the cargo this barge carries
    int Level = 0;         // the barge's tier
    BankType PriceType = BankType::Silver;
    int Price = 0;
    int ShipLevelCompability = 1;
    std::string prefab;  // the barge model
    Type type = Type::Bulk;
    bool isOpen = false;   // owned; saved
    bool isActive = true;  // only active barges are offered

    // "Platform_" + id + "_name", else "#" + nameUI.
    std::string getName() const;

    void Reflect(engine::FieldVisitor& v);
};

struct DM_rope {
    std::string Name;
    std::string icon;    // picture
    std::string prefab;  // model
    int id = 0;
    std::string Description;
    int cost = 0;     // price in the rope shop
    float power = 0;  // pull strength
    float MaxPowerIndicator = 300;
    float SpeedRollingOn = 10;
    float SpeedRollingOff = 3;
    float TimerBroken = 1;
    float TimerMaxLenghtBroken = 3;
    bool isOpen = false;  // bought; saved

    // "Rope_" + id + "_name" / "_desc", else "#" + Name / Description.
    std::string getName() const;
    std::string getDesc() const;

    void Reflect(engine::FieldVisitor& v);
};

template <>
struct EnumNames<DM_platform::Type> {
    static constexpr std::array<const char*, 5> names{"Bulk", "Dry", "Liquid", "Special", "Tech"};
};

// Display text of a term, or "#" + the designer text when the term has no translation.
std::string TranslateOr(const std::string& term, const std::string& designerText);

}  // namespace rivertow

RT_ENUM_FIELD(rivertow::DM_platform::Type)
