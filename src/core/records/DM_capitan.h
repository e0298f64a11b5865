#pragma once
// Captains, their learned skills, and the skill records with a bonus per level.
#include <string>
#include <vector>

#include "core/records/DM_types.h"

namespace rivertow {

// One level of a skill's bonus table.
struct LevelBonus {
    float Value = 0;
    std::string TextValue;
    void Reflect(engine::FieldVisitor& v);
};

struct DM_skill {
    enum class Type {
        qualification = 0,
        speculator = 1,
        TurboSpeed = 2,
        secretBlueprints = 3,
        stellarMan = 4,
        loader = 5,
        titaniumCable = 6,
        Workhorse = 7,
        luck = 8,
        breeze = 9,
        ecoMode = 10,
        doubleBottom = 11,
        treasureHunter = 12,
        calm = 13,
        fieryHeart = 14,
        colorist = 15,
        prevention = 16,
        supply = 17,
        parallelImport = 18,
        TurboHeat = 19,
        turbocharging = 20,
    };
    int ID = 0;
    std::string Icon;
    std::string Name;
    std::string Description;
    float value = 0;
    Type type = Type::qualification;
    std::vector<::rivertow::LevelBonus> LevelBonus;

    // "Skill_" + ID + "_name", else "#" + Name.
    std::string getName() const;
    // "Skill_" + ID + "_desc", else "#" + Description; every "%value%" becomes the text value
    // of the level (clamped to the table; an empty table gives an empty text).
    std::string getDescription(int level) const;
    // The bonus of the level clamped to the table; 0 for an empty table.
    float GetValueByLevel(int lvl) const;

    void Reflect(engine::FieldVisitor& v);
};

struct CapitanSkill {
    int ID = 0;     // position in DataManager::Skills
    int Level = 0;  // 0 for a skill just learned
    bool operator==(const CapitanSkill&) const = default;
    void Reflect(engine::FieldVisitor& v);
};

struct DM_capitan {
    int ID = 0;
    std::string Name;
    std::string Icon, MiniIcon;
    int CostGold = 0;
    bool isOpen = false;                      // saved
    std::vector<int> Skills;                  // older layout; saved
    std::vector<int> SkillsExplored;          // older layout; saved
    std::vector<CapitanSkill> CurrentSkills;  // saved
    DateTime ResetSkillsTimer;                // saved

    int GetLevel() const { return static_cast<int>(CurrentSkills.size()); }
    std::string GetName() const;
    bool isExplored(int _skillID) const;
    int GetSkillLevel(int _skillID) const;
    // Finds a learned skill of the kind: its record and level, else null and -1.
    bool isSkillExist(DM_skill::Type type, DM_skill*& skill, int& level);
    void LearnSkill(int _skillId);
    void ResetSkills();
    void refrashSkillList();
    void SkillConvertation();
    void ConvertSkill(int _skill) { LearnSkill(_skill); }

    void Reflect(engine::FieldVisitor& v);

  private:
    // Cache: for each CurrentSkills entry, the position of its skill in DataManager::Skills
    // (-1 when there is none). Positions, not pointers, so a changed list never dangles.
    std::vector<int> dM_Skills;
};

template <>
struct EnumNames<DM_skill::Type> {
    static constexpr std::array<const char*, 21> names{
        "qualification",  "speculator", "TurboSpeed",   "secretBlueprints", "stellarMan", "loader",
        "titaniumCable",  "Workhorse",  "luck",         "breeze",           "ecoMode",    "doubleBottom",
        "treasureHunter", "calm",       "fieryHeart",   "colorist",         "prevention", "supply",
        "parallelImport", "TurboHeat",  "turbocharging"};
};

}  // namespace rivertow

RT_ENUM_FIELD(rivertow::DM_skill::Type)
