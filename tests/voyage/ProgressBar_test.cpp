/*
 * Checks how a segmented bar turns a value into lit segments, and how it copies its segments,
 * blinks and writes its value text. MakeBar lays out a bar with known colours, and Pattern reads
 * the segments' real colours back as one letter each, so a whole bar compares as a string. The bar
 * sets itself up when its object becomes active, so parts and flags must be given before that.
 */
#include "voyage/ProgressBar.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/HudRig.h"

using namespace engine;
using rivertow::ProgressBar;

namespace {

class ProgressBarTest : public hudtest::HudFixture {
  protected:
    // A bar whose designer laid out n segments (so none are replaced).
    ProgressBar* MakeBar(int n, bool colorSave = false) {
        GameObject* go = Rect("Bar", nullptr, {600, 40});
        // The object stays inactive until every field is filled, because the bar reads its
        // segments and flags when it is activated.
        go->SetActive(false);
        std::vector<Ref<Image>> segs;
        for (int i = 0; i < n; ++i) {
            Image* img = AddImage("Seg" + std::to_string(i), go->transform(), {60, 30}, {i * 70.0f, 0});
            // Each segment gets a different red (0, 0.1, 0.2 and so on), so a test can tell whose
            // colour was kept.
            img->set_color(Color(0.1f * static_cast<float>(i), 1, 0, 1));
            segs.emplace_back(img);
        }
        auto* bar = go->AddComponent<ProgressBar>();
        bar->parts = segs;
        bar->isDontReplaceParts = true;
        bar->isColorSave = colorSave;
        bar->Normal = Color(0, 0, 0, 0.2f);
        bar->Fill = Color(0, 1, 0, 1);
        bar->Half = Color(1, 1, 0, 0.5f);
        go->SetActive(true);
        return bar;
    }
    // Colours are compared exactly. A segment caught between two colours, for instance during a
    // blink, gives '?' and fails the pattern.
    static char Kind(const ProgressBar& b, int i) {
        const Color c = b.parts[static_cast<std::size_t>(i)]->color();
        if (c == b.Fill) return 'F';
        if (c == b.Half) return 'H';
        if (c == b.Normal) return '.';
        return '?';
    }
    static std::string Pattern(const ProgressBar& b) {
        std::string s;
        for (int i = 0; i < static_cast<int>(b.parts.size()); ++i) s += Kind(b, i);
        return s;
    }
};

TEST_F(ProgressBarTest, SegmentsFollowTheValueAndTheHalfValue) {
    ProgressBar* bar = MakeBar(8);
    // The cases fit v * 8 rounded to the nearest whole, less one: 0.5 gives 4, so index 3. A value
    // just above zero still lights the first segment, zero gives -1, and a full bar gives 8, one
    // past the last index. The second value marks segments beyond the fill: 0.75 reaches six, so
    // segments 4 and 5 are half lit.
    struct Case {
        float v, h;
        int id;
        const char* pattern;
    } cases[] = {
        {0.0f, 0.0f, -1, "........"},  {0.01f, 0.0f, 0, "F......."}, {0.5f, 0.0f, 3, "FFFF...."},
        {1.0f, 0.0f, 8, "FFFFFFFF"},   {0.5f, 0.75f, 3, "FFFFHH.."}, {0.0f, 1.0f, -1, "HHHHHHHH"},
        {-3.0f, 0.0f, -1, "........"}, {7.0f, 0.0f, 8, "FFFFFFFF"},  {0.125f, 0.0f, 0, "F......."},
    };
    for (const auto& c : cases) {
        bar->setProgress(c.v, c.h);
        EXPECT_EQ(bar->GetProgressId(), c.id) << "v=" << c.v;
        EXPECT_EQ(Pattern(*bar), c.pattern) << "v=" << c.v << " h=" << c.h;
        // Only the segments are limited to the bar; CurrentValue keeps what was passed, even -3 or
        // 7.
        EXPECT_FLOAT_EQ(bar->CurrentValue, c.v);
    }
}

TEST_F(ProgressBarTest, KeptColoursFillWithEachSegmentsOwnColour) {
    ProgressBar* bar = MakeBar(4, true);
    // The segments' own colours are stored during set-up, before setProgress paints over them.
    ASSERT_EQ(bar->Colors.size(), 4u);
    bar->setProgress(1.0f, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bar->parts[static_cast<std::size_t>(i)]->color(), bar->Colors[static_cast<std::size_t>(i)]);
}

TEST_F(ProgressBarTest, WithoutSegmentsItWarnsAndIgnoresValues) {
    GameObject* go = Rect("Empty", nullptr, {100, 20});
    // The object is already active, so set-up runs inside AddComponent, before parts could be
    // assigned, and the warning is there without a frame.
    auto* bar = go->AddComponent<ProgressBar>();
    EXPECT_TRUE(Log::CapturedContains("ProgressBar: нет рефа для клонирования"));
    bar->setProgress(0.5f);
    EXPECT_EQ(bar->GetProgressId(), -1);
}

TEST_F(ProgressBarTest, TemplateSegmentsAreCopiedAlongTheBar) {
    GameObject* go = Rect("Bar", nullptr, {600, 40});
    go->SetActive(false);
    Image* first = AddImage("Seg0", go->transform(), {50, 30}, {10, 5});
    Image* second = AddImage("Seg1", go->transform(), {50, 30}, {99, 99});
    auto* bar = go->AddComponent<ProgressBar>();
    // Only the first segment serves as the pattern. Its width of 50 plus the gap of 4 gives a step
    // of 54, so the copies stand at 10, 64, 118, 172 and 226. The second one's place at 99, 99 is
    // not used.
    bar->parts = {first, second};
    Ref<Image> secondRef = second;
    bar->CountPart = 5;
    bar->DistanceParts = 4;
    go->SetActive(true);
    // The frame lets the replaced segments be destroyed; secondRef then reports the old one as
    // gone.
    Step();
    ASSERT_EQ(bar->parts.size(), 5u);
    EXPECT_TRUE(bar->isDestroyed);
    for (int k = 0; k < 5; ++k) {
        Image* img = bar->parts[static_cast<std::size_t>(k)].get();
        ASSERT_NE(img, nullptr);
        const Vector2 p = RectTransform::Of(img->gameObject())->anchoredPosition();
        EXPECT_FLOAT_EQ(p.x, 10 + k * 54.0f);
        EXPECT_FLOAT_EQ(p.y, 5);
    }
    EXPECT_FALSE(secondRef.alive());
}

TEST_F(ProgressBarTest, BlinkStopsWhenTheValueLeavesTheBlinkingSegment) {
    ProgressBar* bar = MakeBar(8);
    bar->BlinkInterval = 0.1f;
    // Half of eight segments makes index 3 the last lit one, which is the one that blinks.
    bar->setProgress(0.5f);
    bar->setBlink(true);
    EXPECT_TRUE(bar->isBlinking());
    Wait(0.15f);
    // The blinking segment fades toward the half alpha.
    EXPECT_LT(bar->parts[3]->color().a, 1.0f);
    // 0.52 * 8 = 4.16 still rounds to 4, hence index 3. The later 0.9 gives 7.2 and index 6, which
    // ends the blink.
    bar->setProgress(0.52f);  // same segment: keeps blinking
    EXPECT_TRUE(bar->isBlinking());
    bar->setProgress(0.9f);
    EXPECT_FALSE(bar->isBlinking());
}

TEST_F(ProgressBarTest, BlinkIsIgnoredWhileTheBarIsHidden) {
    ProgressBar* bar = MakeBar(8);
    bar->gameObject()->SetActive(false);
    bar->setBlink(true);
    EXPECT_FALSE(bar->isBlinking());
}

TEST_F(ProgressBarTest, ValueTextCarriesTheUnitWord) {
    ProgressBar* bar = MakeBar(2);
    Text* t = AddText("Value");
    bar->Value = t;
    bar->setValuePrefix(12.5f);
    EXPECT_EQ(t->text(), "12.5 уз");
    // An empty unit also drops the space before it, leaving the bare number.
    bar->postFix = "";
    bar->setValuePrefix(3);
    EXPECT_EQ(t->text(), "3");
}

}  // namespace
