// The wave boost's floating word: its text and colour, and how a new word picks up a running
// one (a full first phase after a finished word, an instant one over a long second phase).
#include "ui/AnimPropertyTextWave.h"

#include "platform/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/WindowsRig.h"

namespace uitest {
namespace {

using rivertow::AnimPropertyTextWave;

class TextWaveTest : public UiFixture {
  protected:
    AnimPropertyTextWave* word = nullptr;
    engine::Text *up = nullptr, *down = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        engine::Localization::Load(RIVERTOW_DATA_DIR);
        engine::Localization::SetLanguage("en");
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* go = engine::GameObject::Create("Word", canvas->transform());
        go->SetActive(false);
        engine::RectTransform::Of(go);
        auto text = [&](const char* n) {
            auto* t = engine::GameObject::Create(n, go->transform());
            engine::RectTransform::Of(t);
            return t->AddComponent<engine::Text>();
        };
        down = text("Down");
        up = text("Up");
        word = go->AddComponent<AnimPropertyTextWave>();
        word->_TextUp = engine::RectTransform::Of(up->gameObject());
        word->_textDown = engine::RectTransform::Of(down->gameObject());
        word->m_PerfectKey = "Boost_perfect";
        word->m_GoodKey = "Boost_good";
        word->_colors = {{1, 0.8f, 0, 1}, {0, 0.7f, 0, 1}};
        word->_timeAnim = 0.5f;
        word->_timeDelay = 0.4f;
        word->_timeDelayStart = 0.1f;
        word->_rotate = {-10, 10};
        word->_endScale = {1.2f, 1.4f};
        go->SetActive(true);
        Step(1);
    }
};

TEST_F(TextWaveTest, AWordAfterAFinishedOneRunsItsFullFirstPhase) {
    EXPECT_EQ(up->color().a, 0) << "reset at start: invisible";
    word->AnimateText(true);
    EXPECT_EQ(up->text(), "PERFECT!");
    EXPECT_EQ(down->text(), "PERFECT!");
    EXPECT_FLOAT_EQ(up->color().g, 0.8f);
    Step(6, 0.05f);  // 0.1 s start step, then half of the 0.5 s first phase
    EXPECT_FLOAT_EQ(up->color().a, 1) << "the upper word takes the colour with its alpha";
    EXPECT_GT(down->color().a, 0.2f) << "the lower word fades in over the first phase";
    EXPECT_LT(down->color().a, 0.9f);
    Step(6, 0.05f);
    EXPECT_FLOAT_EQ(down->color().a, 1);
    EXPECT_NEAR(word->_textDown->transform()->localScale().x, 1, 0.2f) << "grown in (and shaking)";
    Step(40, 0.05f);  // the second phase fades and resets
    EXPECT_EQ(up->color().a, 0);
    EXPECT_EQ(down->color().a, 0);
    EXPECT_EQ(word->_textDown->transform()->localScale().x, 0);
    EXPECT_EQ(word->_remainingTime, 0);
}

TEST_F(TextWaveTest, AWordOverALongSecondPhaseAppearsAtOnce) {
    word->AnimateText(true);
    Step(13, 0.05f);  // into the second phase: more than 0.5 s of it left
    ASSERT_GT(word->_remainingTime, word->_timeAnim);
    word->AnimateText(false);
    EXPECT_EQ(up->text(), "GOOD");
    EXPECT_FLOAT_EQ(up->color().g, 0.7f);
    Step(3, 0.05f);  // past the start step: the first phase took no time
    EXPECT_FLOAT_EQ(down->color().a, 1);
    EXPECT_NEAR(word->_seq.Duration(), 1.12f, 1e-4f) << "a fresh second phase is already running";
    EXPECT_LT(word->_seq.Elapsed(), 0.06f);
}

}  // namespace
}  // namespace uitest
