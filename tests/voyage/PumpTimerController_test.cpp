/*
 * Follows the pump's countdown panel through whole runs: it slides in on the first time, shows the
 * seconds and the share left, and slides out when time is up. SetTime is the only input, and the
 * first time of a run becomes the whole that later ones are measured against, so the order of the
 * calls matters.
 */
#include "voyage/PumpTimerController.h"

#include "platform/ui/Canvas.h"
#include "support/VoyageWorldRig.h"

using namespace voyagetest;
using namespace rivertow;

namespace {

class PumpTimerTest : public VoyageFixture {
  protected:
    void SetUp() override {
        VoyageFixture::SetUp();
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        auto* go = engine::GameObject::Create("Pump", canvas->transform());
        // The object is activated only after its rect, text, bar and animator are linked, since
        // set-up records the resting position and moves the panel out.
        go->SetActive(false);
        rect = go->AddComponent<engine::RectTransform>();
        rect->set_sizeDelta({100, 40});
        rect->set_anchoredPosition({50, 0});
        pump = go->AddComponent<PumpTimerController>();
        pump->Rect = rect;
        pump->TimerText = engine::GameObject::Create("T", go->transform())->AddComponent<engine::Text>();
        bar = engine::GameObject::Create("B", go->transform())->AddComponent<engine::Image>();
        pump->ProgressBar_ = bar;
        anim = go->AddComponent<engine::Animator>();
        pump->Anim = anim;
        go->SetActive(true);
    }
    engine::RectTransform* rect = nullptr;
    PumpTimerController* pump = nullptr;
    engine::Image* bar = nullptr;
    engine::Animator* anim = nullptr;
};

TEST_F(PumpTimerTest, SlidesInOnTheFirstTimeShowsWholeSecondsAndClosesAtZero) {
    EXPECT_EQ(PumpTimerController::Instance(), pump);
    EXPECT_FLOAT_EQ(pump->StartPos, 50);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 50 - 200);  // hidden two widths out
    pump->SetTime(90);
    EXPECT_TRUE(pump->isOpen);
    EXPECT_EQ(pump->TimerText->text(), "90");
    Wait(0.6f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 50);
    pump->SetTime(45);
    // 45 of the 90 seconds first given is half.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(anim->speed, 1);  // slows only in the last tenth
    pump->SetTime(4.5f);
    // The last tenth of 90 is 9 seconds; 4.5 is half of that, so the animation runs at half speed.
    EXPECT_NEAR(anim->speed, 0.5f, 1e-5);
    pump->SetTime(0.4f);
    // The text drops the fraction, but 0.4 is still above zero, so the panel stays open.
    EXPECT_EQ(pump->TimerText->text(), "0");
    EXPECT_TRUE(pump->isOpen);
    pump->SetTime(-1);
    EXPECT_FALSE(pump->isOpen);
    // Start time is cleared on closing. If 90 were kept, the 15 below would fill a sixth of the
    // bar and not half.
    EXPECT_EQ(pump->StartTime, 0);
    Wait(0.6f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, -150);
    // The next run measures its share from its own first time.
    pump->SetTime(30);
    pump->SetTime(15);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
}

TEST_F(PumpTimerTest, AFirstTimeOfZeroShowsAnEmptyBar) {
    // With no earlier time the share would be 0 / 0; the exact comparison would fail on a NaN
    // fill.
    pump->SetTime(0);
    EXPECT_FALSE(pump->isOpen);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
}

}  // namespace
