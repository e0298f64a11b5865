// The number and timer writers: the two-unit timer over its spans, the animated counter, and
// the rule that the last value asked for is the one that stays.
#include "ui/TextMeshExtensions.h"

#include <set>

#include "platform/ui/Text.h"
#include "support/WindowsRig.h"

namespace uitest {
namespace {

using rivertow::TextMeshExtensions;
using rivertow::TimeSpan;

struct TimerCase {
    double seconds;
    const char* text;
};

class TimerSpans : public ::testing::TestWithParam<TimerCase> {};

// Each case passes the unit words in, so neither an engine nor a data store is needed.
TEST_P(TimerSpans, TwoUnits) {
    EXPECT_EQ(TextMeshExtensions::FormatTimer(TimeSpan::FromSeconds(GetParam().seconds), "d", "h", "m", "s"),
              GetParam().text);
}

// The larger unit picks the pair, and what is left below the smaller one is dropped, not rounded:
// 2 days, 5 hours and 59 seconds give "2d 5h", and 25.5 hours give "1d 1h". Days do not wrap into
// a larger unit, and negative spans read as zero.
INSTANTIATE_TEST_SUITE_P(Spans, TimerSpans,
                         ::testing::Values(TimerCase{59 * 60 + 59, "59m 59s"}, TimerCase{3600, "1h 0m"},
                                           TimerCase{86400, "1d 0h"},
                                           TimerCase{2 * 86400 + 5 * 3600 + 59, "2d 5h"},
                                           TimerCase{25 * 3600 + 30 * 60, "1d 1h"},
                                           TimerCase{3 * 3600 + 7 * 60 + 5, "3h 7m"}, TimerCase{90, "1m 30s"},
                                           TimerCase{0.5, "0m 0s"}, TimerCase{0, "0m 0s"},
                                           TimerCase{-5, "0m 0s"}, TimerCase{12 * 86400, "12d 0h"}));

class TextWritersTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        text = engine::GameObject::Create("Counter")->AddComponent<engine::Text>();
    }
    engine::Text* text = nullptr;
};

TEST_F(TextWritersTest, TimerUsesTheLocalisedWordsReadOnce) {
    MakeStore([](rivertow::DataManager& d) {
        using T = rivertow::DM_Prefix::PrefixType;
        d.Prefixes = {{1, T::day, "д"}, {2, T::hour, "ч"}, {3, T::min, "мин"}, {4, T::sec, "с"}};
    });
    // Half a second is more than zero, so it takes the localised words although both its numbers
    // are 0; an exact zero takes the fixed text instead.
    TextMeshExtensions::SetTimer(text, TimeSpan::FromSeconds(0.5));
    EXPECT_EQ(text->text(), "0мин 0с");
    TextMeshExtensions::SetTimer(text, TimeSpan::Zero());
    EXPECT_EQ(text->text(), "0m 0s") << "the fixed text";
    // 53 hours are 2 days and 5 hours.
    TextMeshExtensions::SetTimer(text, TimeSpan::FromHours(53));
    EXPECT_EQ(text->text(), "2д 5ч");
    // With the list emptied, 75 seconds still read in the localised words, which shows that they
    // were kept from the earlier call.
    rivertow::DataManager::instance->Prefixes.clear();  // a language change shows after a restart
    TextMeshExtensions::SetTimer(text, TimeSpan::FromSeconds(75));
    EXPECT_EQ(text->text(), "1мин 15с");
}

TEST_F(TextWritersTest, TimerWithoutAStoreUsesTheDefaultWords) {
    TextMeshExtensions::SetTimer(text, TimeSpan::FromMinutes(61));
    EXPECT_EQ(text->text(), "1h 1m");
    EXPECT_THROW(TextMeshExtensions::GetPrefix(nullptr, rivertow::DM_Prefix::PrefixType::km),
                 std::invalid_argument);
}

TEST_F(TextWritersTest, CounterCountsThroughWholeNumbersOnRealTime) {
    // Scaled time stands still here, so the count can only advance on real time.
    engine::Time::set_timeScale(0);
    text->set_text("120");
    TextMeshExtensions::SetNumericText(text, 150, true, "", 0, 0.45f);
    std::set<int> seen;
    // 30 frames of 1/60 s make 0.5 s, just past the 0.45 s count.
    for (int f = 0; f < 30; ++f) {
        Step();
        auto v = TextMeshExtensions::ParseWholeNumber(text->text());
        ASSERT_TRUE(v.has_value()) << text->text();
        seen.insert(*v);
        // f starts at 0, so 14 frames or about 0.23 s have passed, roughly half of the count.
        if (f == 13) {
            EXPECT_NE(*v, 150) << "still counting before 0.45 s";
        }
    }
    EXPECT_EQ(text->text(), "150");
    // More than five distinct values rule out a jump from 120 to 150. The set is sorted, so its
    // first and last entries show that the count never left that range.
    EXPECT_GT(seen.size(), 5u);
    EXPECT_GE(*seen.begin(), 120);
    EXPECT_LE(*seen.rbegin(), 150);
}

TEST_F(TextWritersTest, AtOncePrefixesAndTextsThatHoldNoNumber) {
    text->set_text("120");
    TextMeshExtensions::SetNumericText(text, 150, false);
    EXPECT_EQ(text->text(), "150");
    // A text that does not parse as a number is left alone, whether the new value is animated or
    // written at once.
    text->set_text("abc");
    TextMeshExtensions::SetNumericText(text, 5, true);
    TextMeshExtensions::SetNumericText(text, 5, false);
    EXPECT_EQ(text->text(), "abc");
    // The sign parses as part of the number, so "+5" counts from 5, and the prefix is written back
    // in front of 8.
    text->set_text("+5");
    TextMeshExtensions::SetNumericText(text, 8, true, "+", 0, 0.45f);
    Seconds(0.5f);
    EXPECT_EQ(text->text(), "+8");
    text->set_text("x5");  // a prefix other than a sign never counts
    TextMeshExtensions::SetNumericText(text, 9, false, "x");
    EXPECT_EQ(text->text(), "x5");
}

TEST_F(TextWritersTest, TheLastValueAskedForWins) {
    text->set_text("0");
    TextMeshExtensions::SetNumericText(text, 150, true, "", 0.2f, 0.45f);
    // The first count has waited 0.2 s and run for 0.1 s when the second call replaces it. Left
    // running, it would end on 150 at 0.65 s; the new one ends on 200 at 0.75 s, and the one
    // second wait covers both.
    Seconds(0.3f);
    TextMeshExtensions::SetNumericText(text, 200, true, "", 0, 0.45f);
    Seconds(1.0f);
    EXPECT_EQ(text->text(), "200");
    EXPECT_FALSE(TextMeshExtensions::IsCounting(text));

    TextMeshExtensions::SetNumericText(text, 300, true, "", 0.1f, 0.45f);
    // The count to 300 is 0.1 s past its delay here. If it survived the direct write, it would
    // replace 50 during the next second.
    Seconds(0.2f);
    TextMeshExtensions::SetNumericText(text, 50, false);  // written at once while a count runs
    EXPECT_EQ(text->text(), "50");
    Seconds(1.0f);
    EXPECT_EQ(text->text(), "50");
}

TEST(WholeNumber, ReadsLikeTheIntegerParser) {
    EXPECT_EQ(TextMeshExtensions::ParseWholeNumber(" -12 "), -12);
    EXPECT_EQ(TextMeshExtensions::ParseWholeNumber("+7"), 7);
    EXPECT_EQ(TextMeshExtensions::ParseWholeNumber("2147483647"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the negated literal
    // would have a wider type.
    EXPECT_EQ(TextMeshExtensions::ParseWholeNumber("-2147483648"), -2147483647 - 1);
    // Blanks are accepted around a number but not inside it, one past the largest int is refused
    // rather than wrapped, and trailing characters void the whole text.
    for (const char* bad : {"", " ", "+", "2147483648", "1.5", "x5", "5x", "1 2"})
        EXPECT_FALSE(TextMeshExtensions::ParseWholeNumber(bad).has_value()) << bad;
}

}  // namespace
}  // namespace uitest
