// The "go on" arrow: hidden at rest height on each show, drops in after its delay, then bobs;
// on real time, so a slide that stops the game does not hold it hidden.
#include "ui/AnimPropertyTutorArrowNext.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/WindowsRig.h"

namespace uitest {
namespace {

class TutorArrowNextEffectTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        go = engine::GameObject::Create("Next");
        go->SetActive(false);
        rt = go->AddComponent<engine::RectTransform>();
        img = go->AddComponent<engine::Image>();
        fx = go->AddComponent<rivertow::AnimPropertyTutorArrowNext>();
        fx->m_ArrowImage = img;
        fx->m_ArrowRectTransform = rt;
        fx->m_Time = 1;
        fx->m_TimeDalay = 0.5f;
        fx->m_MoveX = 30;
        rt->set_anchoredPosition({12, 80});
        engine::Time::set_timeScale(0);
    }
    void TearDown() override {
        engine::Time::set_timeScale(1);
        UiFixture::TearDown();
    }
    float Y() const { return rt->anchoredPosition().y; }
    engine::GameObject* go = nullptr;
    engine::RectTransform* rt = nullptr;
    engine::Image* img = nullptr;
    rivertow::AnimPropertyTutorArrowNext* fx = nullptr;
};

TEST_F(TutorArrowNextEffectTest, DropsInAfterItsDelayThenBobsUntilHidden) {
    go->SetActive(true);
    EXPECT_EQ(Y(), 0);
    EXPECT_EQ(rt->anchoredPosition().x, 12) << "only the height is reset";
    EXPECT_EQ(img->color().a, 0);
    Step(24, 0.02f);  // 0.48 s: still waiting
    EXPECT_EQ(Y(), 0);
    EXPECT_EQ(img->color().a, 0);
    Step(27, 0.02f);  // 1.02 s: dropped in
    EXPECT_NEAR(img->color().a, 1, 1e-3f);
    EXPECT_NEAR(Y(), -30, 1.5f);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 150; ++i) {
        Step(1, 0.02f);
        lo = std::min(lo, Y());
        hi = std::max(hi, Y());
    }
    EXPECT_LT(lo, -28);
    EXPECT_GT(hi, 28) << "bobs from -MoveX to MoveX and back";

    go->SetActive(false);
    const float y = Y();
    Step(30, 0.02f);
    EXPECT_EQ(Y(), y) << "stopped while hidden";
    go->SetActive(true);
    EXPECT_EQ(Y(), 0) << "and starts over at the next show";
    EXPECT_EQ(img->color().a, 0);
}

}  // namespace
}  // namespace uitest
