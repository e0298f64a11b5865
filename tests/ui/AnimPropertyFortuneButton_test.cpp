// The wheel button's spin: every first round ends a whole turn plus 0 to 5 sixths clockwise,
// and each round adds the same turn to where the last one ended.
#include "ui/AnimPropertyFortuneButton.h"

#include <cmath>
#include <set>

#include "platform/Random.h"
#include "platform/ui/RectTransform.h"
#include "support/WindowsRig.h"

namespace uitest {
namespace {

class FortuneButtonEffectTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        go = engine::GameObject::Create("Fortune");
        go->SetActive(false);
        fx = go->AddComponent<rivertow::AnimPropertyFortuneButton>();
        background = engine::GameObject::Create("Background", go->transform());
        arrow = engine::GameObject::Create("Arrow", go->transform());
        fx->m_BackgrountRT = engine::RectTransform::Of(background);
        fx->m_ArrowRT = engine::RectTransform::Of(arrow);
    }
    float Angle() const { return background->transform()->localAngle(); }
    engine::GameObject *go = nullptr, *background = nullptr, *arrow = nullptr;
    rivertow::AnimPropertyFortuneButton* fx = nullptr;
};

TEST_F(FortuneButtonEffectTest, FirstTurnEndsOnASixthAndRoundsAddUp) {
    const std::set<float> ends = {-360, -420, -480, -540, -600, -660};
    std::set<float> seen;
    const engine::Random::State gameStream = engine::Random::state();
    for (int run = 0; run < 24; ++run) {
        background->transform()->set_localAngle(0);
        go->SetActive(true);
        Seconds(2.05f);  // the turn takes 2 s
        const float first = Angle();
        EXPECT_EQ(ends.count(std::round(first)), 1u) << first;
        seen.insert(std::round(first));
        if (run == 0) {
            Seconds(0.5f);  // the pause and the pointer's hop: one round is 2.5 s
            Seconds(2.0f);
            EXPECT_NEAR(Angle(), 2 * first, 0.5f) << "the second round turns as far again";
        }
        go->SetActive(false);
    }
    EXPECT_GE(seen.size(), 4u) << "the draw varies between enables";
    EXPECT_TRUE(engine::Random::state() == gameStream) << "and comes from the effects' own stream";
    const float stopped = Angle();
    Seconds(3);
    EXPECT_FLOAT_EQ(Angle(), stopped) << "a disabled button stays still";
}

}  // namespace
}  // namespace uitest
