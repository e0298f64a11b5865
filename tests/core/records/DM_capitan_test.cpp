/*
 * Checks a captain's learned skills, kept as pairs of a skill's position and its level. Learning
 * adds a pair or raises its level, resetting cuts the list back, and two older lists can be
 * converted into this form. A search by kind matches these pairs against the store's skill table,
 * which also holds the value and text of each level.
 */
#include "core/records/DM_capitan.h"

#include <gtest/gtest.h>

#include "support/CoreStoreRig.h"

using namespace rivertow;

namespace {

using Skills = std::vector<CapitanSkill>;

TEST(DM_capitanTest, LearningAndResetting) {
    DM_capitan c;
    EXPECT_EQ(c.GetLevel(), 0);
    EXPECT_EQ(c.GetSkillLevel(3), -1);
    EXPECT_FALSE(c.isExplored(4));
    // Levels count from 0: the first call adds the skill at 0 and the second raises it to 1. That
    // is why an unknown skill gives -1.
    c.LearnSkill(4);
    c.LearnSkill(4);
    EXPECT_EQ(c.CurrentSkills, (Skills{{4, 1}}));
    EXPECT_TRUE(c.isExplored(4));
    EXPECT_EQ(c.GetSkillLevel(4), 1);
    c.CurrentSkills = {{0, 2}, {4, 1}, {9, 0}};
    // Skill 0 keeps its level 2 while the other pairs go; on an empty list, nothing is added.
    c.ResetSkills();
    EXPECT_EQ(c.CurrentSkills, (Skills{{0, 2}}));
    c.CurrentSkills.clear();
    c.ResetSkills();
    EXPECT_TRUE(c.CurrentSkills.empty());
}

TEST(DM_capitanTest, MigrationOfTheOlderSkillLists) {
    struct Case {
        std::vector<int> skills, explored;
        Skills current, expected;
    };
    // An id from `skills` starts at level 0, or at 1 when it is also in `explored`. Skill 0 ends
    // at 2 and is appended when missing, so {5} becomes {5, 0}, {0, 2}.
    const Case cases[] = {
        {{0, 3}, {3}, {}, {{0, 2}, {3, 1}}},
        {{5}, {}, {}, {{5, 0}, {0, 2}}},
        {{}, {}, {}, {{0, 2}}},
        {{1, 2}, {}, {{7, 0}}, {{7, 0}}},  // already converted: nothing happens
    };
    for (const Case& c : cases) {
        DM_capitan cap;
        cap.Skills = c.skills;
        cap.SkillsExplored = c.explored;
        cap.CurrentSkills = c.current;
        cap.SkillConvertation();
        EXPECT_EQ(cap.CurrentSkills, c.expected);
        EXPECT_EQ(cap.Skills, c.skills);  // the older lists stay
    }
}

TEST(DM_skillTest, BonusAndDescriptionClampTheLevel) {
    DM_skill s;
    s.Description = "Pays %value% more, %value% always";
    s.LevelBonus = {{0.05f, "5%"}, {0.1f, "10%"}, {0.15f, "15%"}};
    EXPECT_EQ(s.GetValueByLevel(7), 0.15f);
    EXPECT_EQ(s.GetValueByLevel(-2), 0.05f);
    // Both placeholders are replaced, and the # is put in front even when there was none to
    // replace.
    EXPECT_EQ(s.getDescription(1), "#Pays 10% more, 10% always");
    s.Description = "No placeholder";
    EXPECT_EQ(s.getDescription(1), "#No placeholder");
    // An empty table gives 0 and an empty text value.
    DM_skill empty;
    empty.Description = "x%value%y";
    EXPECT_EQ(empty.GetValueByLevel(0), 0.0f);
    EXPECT_EQ(empty.getDescription(0), "#xy");
}

class SkillLookupTest : public coretest::StoreFixture {};

TEST_F(SkillLookupTest, SkillOfAKindIsFoundThroughTheCache) {
    MakeStore([](DataManager& d) {
        for (int i = 0; i < 6; ++i) {
            DM_skill s;
            s.ID = i;
            s.Name = "s" + std::to_string(i);
            // Only position 4 is stellarMan; the rest share luck, so which one is found depends on
            // the positions the captain holds.
            s.type = i == 4 ? DM_skill::Type::stellarMan : DM_skill::Type::luck;
            s.LevelBonus = {{0.1f, ""}, {0.2f, ""}};
            d.Skills.push_back(s);
        }
    });
    DM_capitan c;
    // Both outputs start with junk to show that a failed search overwrites them. The address 1 is
    // never dereferenced.
    DM_skill* skill = reinterpret_cast<DM_skill*>(1);
    int level = 5;
    EXPECT_FALSE(c.isSkillExist(DM_skill::Type::luck, skill, level));
    EXPECT_EQ(skill, nullptr);
    EXPECT_EQ(level, -1);

    c.CurrentSkills = {{0, 2}, {4, 1}, {9, 0}};  // 9 is no position of the list
    ASSERT_TRUE(c.isSkillExist(DM_skill::Type::stellarMan, skill, level));
    EXPECT_EQ(skill->ID, 4);
    EXPECT_EQ(level, 1);
    EXPECT_FLOAT_EQ(skill->GetValueByLevel(level), 0.2f);
    ASSERT_TRUE(c.isSkillExist(DM_skill::Type::luck, skill, level));
    EXPECT_EQ(skill->ID, 0);
    EXPECT_FALSE(c.isSkillExist(DM_skill::Type::calm, skill, level));

    // Learning a skill changes the count, so the cache is rebuilt.
    c.LearnSkill(4);
    ASSERT_TRUE(c.isSkillExist(DM_skill::Type::stellarMan, skill, level));
    // The search reports the stored level unclamped: 2 is already past the two bonus entries.
    EXPECT_EQ(level, 2);
    c.ResetSkills();
    // Skill 4 is gone after the reset, so the earlier find must not be returned again.
    EXPECT_FALSE(c.isSkillExist(DM_skill::Type::stellarMan, skill, level));
}

}  // namespace
