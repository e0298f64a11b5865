/*
 * Checks how damage to a tug turns into floating numbers: amounts are fed in through ShipDamage
 * and RopeDamaged, time is run, and the texts found under the hull or rope point are read back.
 * Hull damage is summed until it passes 0.1, then shown after a delay as one number that rises and
 * disappears. The fixture shares one animator with its two points, a height of 2 and a time of 1
 * s, which the waits below rely on.
 */
#include "simulation/ShipDamageAnimator.h"

#include "platform/ui/Text.h"
#include "support/WaterRig.h"

using namespace rivertow;
using simtest::SimFixture;

namespace {

struct DamageNumbersTest : SimFixture {
    ShipDamageAnimator* anim = nullptr;
    engine::Transform *hull = nullptr, *rope = nullptr;
    void SetUp() override {
        SimFixture::SetUp();
        auto* go = engine::GameObject::Create("Tug");
        hull = engine::GameObject::Create("HullPoint", go->transform())->transform();
        rope = engine::GameObject::Create("RopePoint", go->transform())->transform();
        anim = go->AddComponent<ShipDamageAnimator>();
        anim->m_ShipPoint = hull;
        anim->m_RopPoint = rope;
        anim->m_DamagePrefab = "voyage/DamageNumber";
        anim->m_Height = 2;
        anim->m_Time = 1;
    }
    // The texts of the numbers now shown at a point, oldest first.
    static std::vector<std::string> Numbers(engine::Transform* at) {
        std::vector<std::string> out;
        for (int i = 0; i < at->childCount(); ++i)
            if (auto* t = at->GetChild(i)->gameObject()->GetComponentInChildren<engine::Text>(true))
                out.push_back(t->text());
        return out;
    }
};

TEST_F(DamageNumbersTest, TheAmountIsRoundedToATenthHalvesToEven) {
    // The first three are ties: 0.25 goes down to the even tenth 0.2, while 0.35 and 0.15 go up to
    // 0.4 and 0.2. The last also needs the thousands comma.
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0.25f, "-0.2 HP"}, {0.35f, "-0.4 HP"},   {0.15f, "-0.2 HP"},
        {1.04f, "-1.0 HP"}, {12.96f, "-13.0 HP"}, {1234.5f, "-1,234.5 HP"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShipDamageAnimator::DamageText(c.value), c.text) << c.value;
}

TEST_F(DamageNumbersTest, HullDamageAccumulatesAndShowsOneNumberAtATime) {
    // 0.05 per fixed step: the sum passes 0.1 on the third step.
    int step = 0, firstShown = -1;
    float sum = 0, shownSum = 0;
    for (; step < 150 && firstShown < 0; ++step) {
        anim->ShipDamage(-0.05f, true);
        sum += 0.05f;
        Frames(1);
        // Both values are taken in the same pass, so shownSum includes this step's 0.05.
        if (!Numbers(hull).empty()) firstShown = step, shownSum = sum;
    }
    ASSERT_GE(firstShown, 0);
    // Index 2 is the third step, so the wait is counted from there: a number first seen at index
    // 22 waited 20 x 0.02 = 0.4 s. The bounds allow about one step either way.
    const float delay = static_cast<float>(firstShown - 2) * 0.02f;
    EXPECT_GE(delay, 0.25f - 0.021f);
    EXPECT_LE(delay, 0.75f + 0.021f);
    ASSERT_EQ(Numbers(hull).size(), 1u);
    // Everything up to the moment it fired is in it; the sum then starts again.
    const std::string first = Numbers(hull).front();
    EXPECT_EQ(first, ShipDamageAnimator::DamageText(shownSum));
    EXPECT_FLOAT_EQ(anim->m_ShipDamage, 0);
    auto* t = hull->GetChild(0)->gameObject()->GetComponentInChildren<engine::Text>(true);
    EXPECT_EQ(t->color().g, anim->m_HotTempColor.g) << "overheat colour";
    const float y0 = hull->GetChild(0)->position().y;
    Seconds(0.5f);
    // At half its time a steady climb to 2 would have gained 1, so more than 1 means a faster
    // start.
    EXPECT_GT(hull->GetChild(0)->position().y, y0 + 1) << "it rises with an ease-out";
    Seconds(0.6f);
    EXPECT_EQ(Numbers(hull).size(), 0u) << "gone after its time";
}

TEST_F(DamageNumbersTest, SmallSumsNeverShowAndRopeNumbersHaveTheirOwnColour) {
    anim->ShipDamage(-0.06f, false);
    anim->ShipDamage(-0.04f, false);  // exactly 0.1: not above
    Seconds(1);
    EXPECT_TRUE(Numbers(hull).empty());
    // The earlier 0.1 was kept, so the sum is now 0.11, which is above the threshold and still
    // reads 0.1 once rounded.
    anim->ShipDamage(-0.01f, false);
    // Longer than the longest delay of 0.75 s, yet too short for even the earliest number (0.25 s
    // + 1 s) to be gone.
    Seconds(0.8f);
    ASSERT_EQ(Numbers(hull).size(), 1u);
    EXPECT_EQ(Numbers(hull).front(), "-0.1 HP");
    auto* t = hull->GetChild(0)->gameObject()->GetComponentInChildren<engine::Text>(true);
    EXPECT_EQ(t->color().b, anim->m_ColdTempColor.b) << "cold colour";

    anim->RopeDamaged(0.3f);
    Seconds(0.8f);
    ASSERT_EQ(Numbers(rope).size(), 1u);
    EXPECT_EQ(Numbers(rope).front(), "-0.3 HP");
    t = rope->GetChild(0)->gameObject()->GetComponentInChildren<engine::Text>(true);
    EXPECT_EQ(t->color().g, anim->m_RopeColor.g);
}

}  // namespace
