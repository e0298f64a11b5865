/*
 * Exercises a round health bar through its value setter, Init and the passing of frames. Setting a
 * value updates the text, ring, colour and visibility at once, while floating loss numbers and the
 * upright rotation need frames to run. The fixture builds one fully wired bar, counts its loss
 * events and offers helpers to run time and to read the numbers on screen.
 */
#include "core/HPBarRound.h"

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using rivertow::HPBarRound;

// The engine is a member, so it exists before the constructor body creates objects in it.
class HPBarTest : public ::testing::Test {
  protected:
    HPBarTest() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = engine::GameObject::Create("Bar", canvas->transform());
        // The bar stays inactive while its fields are filled, so that it goes live with its texts,
        // ring and listener in place.
        go->SetActive(false);
        bar = go->AddComponent<HPBarRound>();
        bar->Percent_text =
            engine::GameObject::Create("Percent", go->transform())->AddComponent<engine::Text>();
        bar->ImageProgressBar =
            engine::GameObject::Create("Ring", go->transform())->AddComponent<engine::Image>();
        engine::GameObject* fly = engine::GameObject::Create("Fly", go->transform());
        bar->PercentFly_text = fly->AddComponent<engine::Text>();
        // The template for floating numbers is kept inactive, which also keeps it out of the
        // result of flying().
        fly->SetActive(false);
        bar->onHpLoss.AddListener(engine::Delegate<>([this] { ++losses; }));
        go->SetActive(true);
    }
    // Floating numbers on screen now.
    std::vector<std::string> flying() const {
        std::vector<std::string> out;
        for (auto* t : bar->gameObject()->GetComponentsInChildren<engine::Text>())
            if (t->gameObject()->name() != "Percent") out.push_back(t->text());
        return out;
    }
    void Run(float seconds) {
        // The small tolerance absorbs float error in the sum, so that 0.5 s gives 10 frames and
        // not an extra one.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) eng.Frame(0.05f);
    }
    engine::Engine eng;
    HPBarRound* bar;
    int losses = 0;
};

TEST_F(HPBarTest, ValueIsClampedAndAnEmptyShownBarHides) {
    bar->set_Heals(150);
    EXPECT_FLOAT_EQ(bar->Heals(), 100);
    EXPECT_EQ(bar->Percent_text->text(), "100");
    bar->set_Heals(-5);
    EXPECT_FLOAT_EQ(bar->Heals(), 0);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    // Dropping to zero raises the loss event once; the earlier clamped 150 raised none.
    EXPECT_EQ(losses, 1);
    bar->set_Heals(10);
    EXPECT_TRUE(bar->gameObject()->activeSelf());
}

TEST_F(HPBarTest, TextRoundsHalvesToEvenAndTheRingFollowsTheValue) {
    bar->set_Heals(42.5f);
    EXPECT_EQ(bar->Percent_text->text(), "42");
    bar->set_Heals(43.5f);
    EXPECT_EQ(bar->Percent_text->text(), "44");
    bar->normalColor = {0, 1, 0, 1};
    bar->BrokenColor = {1, 0, 0, 1};
    bar->set_Heals(25);
    EXPECT_FLOAT_EQ(bar->ImageProgressBar->fillAmount(), 0.25f);
    // The ring's colour is mixed by the fill: at 25 of 100 it takes a quarter of normalColor and
    // three quarters of BrokenColor, giving red 0.75 and green 0.25.
    EXPECT_FLOAT_EQ(bar->ImageProgressBar->color().r, 0.75f);
    EXPECT_FLOAT_EQ(bar->ImageProgressBar->color().g, 0.25f);
    bar->broken = true;
    bar->set_Heals(80);
    // A broken bar keeps its last text, so the 80 set after the flag does not show.
    EXPECT_EQ(bar->Percent_text->text(), "25");
}

TEST_F(HPBarTest, SmallLossesAddUpToOneFloatingNumber) {
    bar->Init(100, true);
    bar->set_Heals(99.4f);
    Run(0.55f);  // first check: -0.6, nothing
    EXPECT_TRUE(flying().empty());
    // The unshown 0.6 must stay pending. Were the reference value moved to 99.4 at the first
    // check, this step would count as another 0.6 and no number would appear.
    bar->set_Heals(98.8f);
    Run(0.5f);  // second check: -1.2 rounds to -1
    EXPECT_EQ(flying(), std::vector<std::string>{"-1 HP"});
    bar->set_Heals(110);  // a gain shows nothing
    Run(1.0f);
    // The one number left is the earlier "-1 HP", still rising.
    EXPECT_EQ(flying().size(), 1u);
    Run(5.0f);  // the number has risen and gone
    EXPECT_TRUE(flying().empty());
}

TEST_F(HPBarTest, InitHidesABarThatStartsEmptyOrHidden) {
    bar->Init(0, true);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    // The second argument wins over the value: 50 points do not show a bar that is asked to be
    // hidden.
    bar->Init(50, false);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    bar->Init(50, true);
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bar->Heals(), 50);
}

TEST_F(HPBarTest, StaysUprightOnATiltingBarge) {
    engine::GameObject* barge = engine::GameObject::Create("Barge");
    auto* onBarge = engine::GameObject::Create("Bar", barge->transform())->AddComponent<HPBarRound>();
    barge->transform()->set_angle(20);
    eng.Frame(0.05f);
    EXPECT_NEAR(onBarge->transform()->angle(), 0.0f, 1e-4f);
    onBarge->isAutoRotate = false;
    barge->transform()->set_angle(30);
    eng.Frame(0.05f);
    // With auto-rotation off the bar keeps its local angle of -20 from the earlier correction, so
    // a barge at 30 leaves it at 10 in the world.
    EXPECT_NEAR(onBarge->transform()->angle(), 10.0f, 1e-3f);
}

}  // namespace
