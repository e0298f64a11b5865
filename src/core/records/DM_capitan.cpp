/*
 * Manages what a captain has learned and what each skill level is worth. CurrentSkills holds the
 * learned skills and their levels, and dM_Skills caches where their records sit in the data store.
 * isSkillExist rebuilds that cache through refrashSkillList when the lengths differ, then joins
 * the two lists to find a skill by type. SkillConvertation fills CurrentSkills from the older
 * lists by way of LearnSkill.
 */
#include "core/records/DM_capitan.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/records/DM_platform.h"
#include "platform/Localization.h"

namespace rivertow {

void LevelBonus::Reflect(engine::FieldVisitor& v) {
    v.field("Value", Value).field("TextValue", TextValue);
}

void DM_skill::Reflect(engine::FieldVisitor& v) {
    v.field("ID", ID).field("Icon", Icon).field("Name", Name).field("Description", Description);
    v.field("value", value).field("type", type).field("LevelBonus", LevelBonus);
}

std::string DM_skill::getName() const {
    return TranslateOr("Skill_" + std::to_string(ID) + "_name", Name);
}

std::string DM_skill::getDescription(int level) const {
    std::string text = TranslateOr("Skill_" + std::to_string(ID) + "_desc", Description);
    std::string value;
    if (!LevelBonus.empty()) {
        // Levels count from 0, so a table of three entries turns level 5 into index 2 and level -1
        // into index 0.
        const int i = engine::Mathf::Clamp(level, 0, static_cast<int>(LevelBonus.size()) - 1);
        value = LevelBonus[static_cast<std::size_t>(i)].TextValue;
    }
    static const std::string placeholder = "%value%";
    // The search resumes after the inserted text, so a value that itself contained the placeholder
    // could not cause an endless loop.
    for (std::size_t pos = text.find(placeholder); pos != std::string::npos;
         pos = text.find(placeholder, pos + value.size())) {
        text.replace(pos, placeholder.size(), value);
    }
    return text;
}

// An unlearned skill's level of -1 clamps to the first entry and yields a real bonus, so check
// that the skill is learned before using the value.
float DM_skill::GetValueByLevel(int lvl) const {
    if (LevelBonus.empty()) return 0.0f;
    const int i = engine::Mathf::Clamp(lvl, 0, static_cast<int>(LevelBonus.size()) - 1);
    return LevelBonus[static_cast<std::size_t>(i)].Value;
}

void CapitanSkill::Reflect(engine::FieldVisitor& v) {
    v.field("ID", ID).field("Level", Level);
}

void DM_capitan::Reflect(engine::FieldVisitor& v) {
    v.field("ID", ID).field("Name", Name).field("Icon", Icon).field("MiniIcon", MiniIcon);
    v.field("CostGold", CostGold).field("isOpen", isOpen).field("Skills", Skills);
    v.field("SkillsExplored", SkillsExplored).field("CurrentSkills", CurrentSkills);
    v.field("ResetSkillsTimer", ResetSkillsTimer);
}

std::string DM_capitan::GetName() const {
    return TranslateOr("Capitan_" + std::to_string(ID) + "_name", Name);
}

bool DM_capitan::isExplored(int _skillID) const {
    return std::any_of(CurrentSkills.begin(), CurrentSkills.end(),
                       [&](const CapitanSkill& s) { return s.ID == _skillID; });
}

// Returns -1 for an unlearned skill because 0 is already a valid learned level.
int DM_capitan::GetSkillLevel(int _skillID) const {
    for (const auto& s : CurrentSkills)
        if (s.ID == _skillID) return s.Level;
    return -1;
}

// The first call stores level 0 and each repeat adds one, so three calls give level 2. There is no
// upper limit here; the table lookups clamp instead.
void DM_capitan::LearnSkill(int _skillId) {
    for (auto& s : CurrentSkills) {
        if (s.ID == _skillId) {
            s.Level += 1;
            return;
        }
    }
    CurrentSkills.push_back({_skillId, 0});
}

void DM_capitan::ResetSkills() {
    // The first entry survives with its level unchanged.
    if (CurrentSkills.size() > 1) CurrentSkills.resize(1);
}

void DM_capitan::refrashSkillList() {
    DataManager::getInstance([this](DataManager* data) {
        dM_Skills.clear();
        // A missing record still gets an entry, which keeps both lists the same length;
        // isSkillExist relies on that to recognise a current cache. The callback uses this
        // captain, so the captain must still exist when it runs.
        for (const auto& s : CurrentSkills) dM_Skills.push_back(data->getSkill(s.ID) ? s.ID : -1);
    });
}

bool DM_capitan::isSkillExist(DM_skill::Type type, DM_skill*& skill, int& level) {
    // Equal lengths count as up to date, so code that replaces an entry without changing the
    // length must call refrashSkillList itself.
    if (CurrentSkills.size() != dM_Skills.size()) refrashSkillList();
    DataManager* data = DataManager::instance;
    if (data) {
        for (int pos : dM_Skills) {
            // The position is checked against the present list because that list may have shrunk
            // since the cache was built.
            DM_skill* s = pos >= 0 && static_cast<std::size_t>(pos) < data->Skills.size()
                              ? &data->Skills[static_cast<std::size_t>(pos)]
                              : nullptr;
            if (!s || s->type != type) continue;
            for (const auto& cs : CurrentSkills) {
                if (cs.ID != s->ID) continue;
                skill = s;
                // The level comes from CurrentSkills, not the cache, so a level gained since the
                // last refresh is seen.
                level = cs.Level;
                if (DebugLogOn()) DebugLog("Skill: умение " + s->Name + " сработало!");
                return true;
            }
        }
    }
    skill = nullptr;
    level = -1;
    return false;
}

void DM_capitan::SkillConvertation() {
    // Conversion always leaves at least one entry, so a second call stops here and cannot raise
    // levels again.
    if (!CurrentSkills.empty()) return;
    for (int id : Skills) ConvertSkill(id);
    // An id present in both older lists is learned twice and ends at level 1. Skill 0 is then set
    // to level 2 whatever it had reached, or added at that level if absent.
    for (int id : SkillsExplored) ConvertSkill(id);
    for (auto& s : CurrentSkills) {
        if (s.ID == 0) {
            s.Level = 2;
            return;
        }
    }
    CurrentSkills.push_back({0, 2});
}

}  // namespace rivertow
