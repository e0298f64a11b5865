/*
 * Spreads a pair of fractions over a row of cells, each holding two sliders, and checks the fill
 * and the gain text. setProgress multiplies both fractions by the number of cells, fills the cells
 * in order and shows the difference as a percentage when the second value is larger. set repeats
 * the last pair from what the bar has kept. GainText builds the text alone and is tested without
 * the fixture.
 */
#include "ui/ProgressBarSliders.h"

#include <gtest/gtest.h>

#include "platform/ui/Slider.h"
#include "support/HudRig.h"

using namespace engine;
using rivertow::DubleSlider;
using rivertow::ProgressBarSliders;

namespace {

class ProgressBarSlidersTest : public hudtest::HudFixture {
  protected:
    ProgressBarSliders* MakeBar(int cells) {
        GameObject* go = Rect("Stat", nullptr, {500, 40});
        auto* bar = go->AddComponent<ProgressBarSliders>();
        for (int i = 0; i < cells; ++i) {
            GameObject* cell = Rect("Cell" + std::to_string(i), go->transform(), {90, 40});
            auto* d = cell->AddComponent<DubleSlider>();
            d->slider1 = Rect("A", cell->transform(), {90, 40})->AddComponent<Slider>();
            d->slider2 = Rect("B", cell->transform(), {90, 40})->AddComponent<Slider>();
            // The order of the parts is the order in which the cells fill.
            bar->parts.emplace_back(d);
        }
        bar->percentText = AddText("Percent", go->transform());
        return bar;
    }
};

TEST_F(ProgressBarSlidersTest, PairsFillCellAfterCellAndShowTheGain) {
    ProgressBarSliders* bar = MakeBar(5);
    bar->setProgress(0.3f, 0.5f);
    // With 5 cells, 0.3 becomes 1.5 cells: one full and one half. 0.5 becomes 2.5.
    const float want1[] = {1, 0.5f, 0, 0, 0};
    const float want2[] = {1, 1, 0.5f, 0, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(bar->parts[static_cast<std::size_t>(i)]->slider1->value(), want1[i], 1e-5) << i;
        EXPECT_NEAR(bar->parts[static_cast<std::size_t>(i)]->slider2->value(), want2[i], 1e-5) << i;
    }
    EXPECT_FLOAT_EQ(bar->Value1, 1.5f);
    EXPECT_FLOAT_EQ(bar->Value2, 2.5f);
    EXPECT_TRUE(bar->percentText->gameObject()->activeSelf());
    EXPECT_EQ(bar->percentText->text(), "+20.0%");
}

TEST_F(ProgressBarSlidersTest, NoGainHidesTheText) {
    ProgressBarSliders* bar = MakeBar(5);
    bar->setProgress(0.5f, 0.5f);
    EXPECT_FALSE(bar->percentText->gameObject()->activeSelf());
    // A second value below the first counts as no gain, so no negative percentage is shown.
    bar->setProgress(0.6f, 0.2f);
    EXPECT_FALSE(bar->percentText->gameObject()->activeSelf());
    bar->setProgress(0.2f, 0.6f);
    EXPECT_TRUE(bar->percentText->gameObject()->activeSelf());
}

TEST_F(ProgressBarSlidersTest, SetShowsTheSameValuesAgain) {
    ProgressBarSliders* bar = MakeBar(4);
    bar->setProgress(0.3f, 0.55f);
    // Empties the sliders behind the bar's back, so set has to fill them again from the kept pair.
    for (auto& p : bar->parts) {
        p->slider1->set_value(0);
        p->slider2->set_value(0);
    }
    bar->set();
    // Four cells this time: 0.3 gives 1.2 and 0.55 gives 2.2, which leaves 0.2 in the second and
    // third cells.
    EXPECT_FLOAT_EQ(bar->Value1, 1.2f);
    EXPECT_FLOAT_EQ(bar->Value2, 2.2f);
    EXPECT_NEAR(bar->parts[1]->slider1->value(), 0.2f, 1e-5);
    EXPECT_NEAR(bar->parts[2]->slider2->value(), 0.2f, 1e-5);
    EXPECT_EQ(bar->percentText->text(), "+25.0%");
}

TEST(ProgressBarSlidersText, GainTextTable) {
    struct Case {
        float v, h;
        const char* text;
    } cases[] = {{0.3f, 0.5f, "+20.0%"},
                 {0.5f, 0.5f, ""},
                 {0.5f, 0.4f, ""},
                 {0, 1, "+100.0%"},
                 {0.123f, 0.2f, "+7.7%"}};
    // The text has one decimal: 0.2 - 0.123 = 0.077 gives +7.7%. No gain gives an empty text.
    for (const auto& c : cases)
        EXPECT_EQ(ProgressBarSliders::GainText(c.v, c.h), c.text) << c.v << " " << c.h;
}

}  // namespace
