// The cycle effects: driven by the real-time ticker, also while game time is stopped, and held
// in their hidden start state while their parent button is not interactable.
#include "ui/AnimPropertyCoin.h"

#include "platform/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/WindowsRig.h"
#include "ui/AnimPropertyGlitterLine.h"

namespace uitest {
namespace {

using rivertow::AnimPropertyCoin;

class CycleEffectTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        ticker = engine::GameObject::Create("Ticker")->AddComponent<rivertow::UnscaledTimeController>();
        button = engine::GameObject::Create("Button")->AddComponent<engine::Button>();
    }
    engine::Image* Piece(const char* name, engine::GameObject* parent) {
        return engine::GameObject::Create(name, parent->transform())->AddComponent<engine::Image>();
    }
    // A coin glint under the button, built inactive so its pieces are in place when it wakes.
    AnimPropertyCoin* MakeCoin() {
        auto* go = engine::GameObject::Create("Coin", button->transform());
        go->SetActive(false);
        auto* c = go->AddComponent<AnimPropertyCoin>();
        c->Contour = Piece("Contour", go);
        c->BlikUpRange = Piece("UpRange", go);
        c->BlikUp = Piece("BlikUp", c->BlikUpRange->gameObject());
        c->BlikDownRange = Piece("DownRange", go);
        c->BlikDown = Piece("BlikDown", c->BlikDownRange->gameObject());
        c->ScaleContour = 1.5f;
        go->SetActive(true);
        return c;
    }
    // Real seconds in frames of 1/60 s until a new cycle has started; -1 if none within `limit`.
    float SecondsUntilNextCycle(AnimPropertyCoin* c, float limit) {
        const float before = c->TimeAnimCurrentValue + c->TimeDelayCurrentValue;
        float t = 0;
        while (t < limit) {
            Step();
            t += 1.0f / 60;
            if (c->Timer == 0 && c->TimeAnimCurrentValue + c->TimeDelayCurrentValue != before) return t;
        }
        return -1;
    }
    rivertow::UnscaledTimeController* ticker = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(CycleEffectTest, CoinCyclesOnRealTimeWithDrawnPeriods) {
    AnimPropertyCoin* c = MakeCoin();
    EXPECT_EQ(c->m_ParentButton.get(), button);
    engine::Time::set_timeScale(0);  // a window holds game time
    Step();
    EXPECT_TRUE(ticker->Contains(c));
    EXPECT_FLOAT_EQ(c->Timer, 0) << "the first tick after enable starts a cycle";
    EXPECT_GE(c->TimeAnimCurrentValue, 0.5f);
    EXPECT_LE(c->TimeAnimCurrentValue, 1.0f);
    EXPECT_GE(c->TimeDelayCurrentValue, 1.5f);
    EXPECT_LE(c->TimeDelayCurrentValue, 3.0f);
    EXPECT_GE(c->CurrentValue, 0.85f);
    EXPECT_LE(c->CurrentValue, 1.1f);
    for (int i = 0; i < 3; ++i) {
        const float period = c->AnimationonDelay();
        const float waited = SecondsUntilNextCycle(c, 5);
        EXPECT_NEAR(waited, period, 1.5f / 60) << "cycle " << i;
        EXPECT_GE(waited, 2.2f - 1.0f / 60);
        EXPECT_LE(waited, 4.2f + 1.0f / 60);
    }
    engine::Time::set_timeScale(1);
}

TEST_F(CycleEffectTest, CyclesLeaveTheGameRandomStreamAlone) {
    // The effects start cycles on real time; the game's seeded stream (waves, weather) must not
    // depend on how many cycles a menu happened to show.
    AnimPropertyCoin* c = MakeCoin();
    const engine::Random::State before = engine::Random::state();
    Seconds(10);  // several cycles
    ASSERT_GT(c->CurrentValue, 0);
    EXPECT_TRUE(engine::Random::state() == before);
}

TEST_F(CycleEffectTest, ANonInteractableParentButtonHoldsTheGlintHidden) {
    AnimPropertyCoin* c = MakeCoin();
    Seconds(0.4f);  // mid-cycle: the outline is showing
    ASSERT_GT(c->Contour->color().a, 0.01f);
    button->set_interactable(false);
    Step();
    EXPECT_FLOAT_EQ(c->Contour->color().a, 0) << "hidden at once";
    EXPECT_FLOAT_EQ(c->BlikUp->color().a, 0);
    EXPECT_FLOAT_EQ(c->BlikUp->transform()->localScale().x, 0);
    EXPECT_FLOAT_EQ(c->Timer, 0);
    Seconds(6);
    EXPECT_FLOAT_EQ(c->Timer, 0) << "nothing runs while the button is off";
    EXPECT_FLOAT_EQ(c->Contour->color().a, 0);
    button->set_interactable(true);
    const float period = c->AnimationonDelay();
    EXPECT_NEAR(SecondsUntilNextCycle(c, 5), period, 1.5f / 60)
        << "the next cycle comes one full period later";
}

TEST_F(CycleEffectTest, DisablingLeavesTheTickerAndAGlitterLineSweepsOnAFixedPeriod) {
    AnimPropertyCoin* c = MakeCoin();
    Step();
    c->gameObject()->SetActive(false);
    EXPECT_FALSE(ticker->Contains(c));

    auto* go = engine::GameObject::Create("Shine");
    go->SetActive(false);
    auto* g = go->AddComponent<rivertow::AnimPropertyGlitterLine>();
    g->image = go->AddComponent<engine::Image>();
    g->_moveX = 100;
    go->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(g->AnimationonDelay(), 3 + 1 * 1.1f);
    const float v = g->CurrentValue;
    Seconds(v * g->TimeAinm + 0.1f);
    EXPECT_NEAR(g->image->transform()->localPosition().x, 100 * v, 1.0f) << "swept across";
    EXPECT_NEAR(g->image->color().a, 0.23f, 0.01f);
}

}  // namespace
}  // namespace uitest
