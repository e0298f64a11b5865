// The tutorial's double arrow: on real time (it goes on while a slide stops the game), the
// second arrow half a cycle behind the first, and the first-life delay before rebuilding.
#include "ui/AnimPropertyArrowTutor.h"

#include "platform/ui/Image.h"
#include "support/WindowsRig.h"

namespace uitest {
namespace {

class ArrowTutorEffectTest : public UiFixture {
  protected:
    // The arrow object stays inactive until its pictures and numbers are set, because the effect
    // builds its animation when enabled. Each test enables it itself, after any settings of its
    // own.
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        engine::GameObject::Create("Ticker")->AddComponent<rivertow::UnscaledTimeController>();
        go = engine::GameObject::Create("ArrowTutor");
        go->SetActive(false);
        fx = go->AddComponent<rivertow::AnimPropertyArrowTutor>();
        one = engine::GameObject::Create("One", go->transform())->AddComponent<engine::Image>();
        two = engine::GameObject::Create("Two", go->transform())->AddComponent<engine::Image>();
        fx->_arrowOne = one;
        fx->_arrowTwo = two;
        fx->_timeAnim = 1;
        fx->_arrowOneStart = -40;
        fx->_arrowOneTo = 0;
        fx->_arrowTwoStart = -20;
        fx->_arrowTwoTo = 20;
        engine::Time::set_timeScale(0);  // a slide has stopped the game
    }
    void TearDown() override {
        engine::Time::set_timeScale(1);
        UiFixture::TearDown();
    }
    // Real seconds since the last call's mark, in frames of 1/50 s.
    void To(float seconds) {
        // Seconds count from the point where done was last 0, not from the previous call: To(0.3f)
        // runs 15 frames and a following To(0.9f) runs 30 more, up to frame 45. Adding 0.5 rounds
        // to the nearest frame. Times must not go down between calls.
        const int target = static_cast<int>(seconds * 50 + 0.5f);
        Step(target - done, 0.02f);
        done = target;
    }
    static float Y(engine::Image* i) { return i->transform()->localPosition().y; }
    int done = 0;
    engine::GameObject* go = nullptr;
    rivertow::AnimPropertyArrowTutor* fx = nullptr;
    engine::Image *one = nullptr, *two = nullptr;
};

// With an animation time of 1 a cycle lasts 2 seconds, so the check at 2.1 finds the first arrow
// 0.1 seconds into its second climb, still close to its start at -40.
TEST_F(ArrowTutorEffectTest, ArrowsRiseInTurnAndTheCycleRepeatsEveryTwoAnimationTimes) {
    go->SetActive(true);
    To(0.3f);
    EXPECT_GT(one->color().a, 0.05f) << "the first arrow fades in at once";
    EXPECT_LT(Y(one), 0);
    EXPECT_GT(Y(one), -40);
    EXPECT_EQ(two->color().a, 0) << "the second waits half a cycle";
    To(0.9f);
    EXPECT_NEAR(one->color().a, 1, 1e-3f);
    EXPECT_NEAR(Y(one), 0, 1e-3f);
    EXPECT_NEAR(one->transform()->localScale().x, 1, 1e-3f);
    EXPECT_GT(two->color().a, 0.3f);
    To(1.5f);
    EXPECT_NEAR(one->color().a, 0, 1e-3f) << "gone after 1.17 T";
    To(1.9f);
    EXPECT_NEAR(two->color().a, 0, 1e-3f);
    EXPECT_NEAR(Y(two), 20, 1e-3f);
    To(2.1f);  // the next cycle has begun
    EXPECT_LT(Y(one), -30);
    EXPECT_GT(one->color().a, 0);
}

// The delay of 2 is added to the usual 2 seconds, so the second cycle begins at 4: nothing shows
// at 3.8, and the arrow is back at 4.3.
TEST_F(ArrowTutorEffectTest, TheFirstLifeDelayHoldsTheRebuildOnce) {
    fx->m_DelayTimer = 2;
    go->SetActive(true);
    To(0.9f);
    EXPECT_NEAR(one->color().a, 1, 1e-3f) << "built on enable, delay or not";
    To(3.8f);
    EXPECT_NEAR(one->color().a, 0, 1e-3f) << "no new cycle before delay + 2 T";
    To(4.3f);
    EXPECT_GT(one->color().a, 0.05f);

    go->SetActive(false);
    go->SetActive(true);
    // The enable starts a new timeline, so the frame count restarts too. Left at 215 from
    // To(4.3f), it would make To(1.5f) ask for -140 frames.
    done = 0;
    To(1.5f);
    EXPECT_NEAR(one->color().a, 0, 1e-3f);
    To(2.3f);
    EXPECT_GT(one->color().a, 0.05f) << "a second enable has no delay";
}

// The arrow is stopped in mid-climb at 0.5, where a restart would show as a jump back towards -40.
// The frame count is kept, so To(0.7f) plays just 10 more frames.
TEST_F(ArrowTutorEffectTest, AnEffectThatKeepsItsAnimationPicksUpWhereItWas) {
    fx->m_IsBreakAnimation = false;
    go->SetActive(true);
    To(0.5f);
    const float y = Y(one);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_NEAR(Y(one), y, 1e-4f) << "not rebuilt and restarted";
    To(0.7f);
    EXPECT_GT(Y(one), y);
}

}  // namespace
}  // namespace uitest
