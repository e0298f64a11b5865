#include "platform/ui/Text.h"

#include "platform/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::UiFixture;

// Every glyph one unit per point of size, so widths are easy to reckon.
float Fixed(char32_t c, float size) {
    return c == ' ' ? size * 0.5f : size;
}

class TextTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        FontMetrics::SetAdvanceProvider(Fixed);
        canvas = MakeCanvas();
        text =
            MakeRect("Label", canvas->gameObject(), {100, 100, 100, 200})->gameObject()->AddComponent<Text>();
        text->set_fontSize(10);
    }
    std::vector<const DrawItem*> items() {
        std::vector<const DrawItem*> out;
        for (const auto& it : Renderer::Get()->frame().items())
            if (it.kind == DrawItem::Kind::Text && it.source == "Canvas/Label") out.push_back(&it);
        return out;
    }
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        const TextInfo& info = text->textInfo();
        for (const TextLine& l : info.lineInfo) {
            std::string s;
            for (int k = l.firstCharacter; k <= l.lastCharacter; ++k)
                if (info.characterInfo[k].isShown && info.characterInfo[k].character != '\n')
                    Utf8::Append(s, info.characterInfo[k].character);
            out.push_back(s);
        }
        return out;
    }
    Canvas* canvas = nullptr;
    Text* text = nullptr;
};

TEST_F(TextTest, WrapsAtSpacesAndBreaksLongWords) {
    text->set_text("one two three\nfour abcdefghijklmn");
    // 100 wide at 10 a glyph: ten glyphs a line.
    EXPECT_EQ(lines(), (std::vector<std::string>{"one two ", "three", "four ", "abcdefghij", "klmn"}));
    text->set_enableWordWrapping(false);
    EXPECT_EQ(lines(), (std::vector<std::string>{"one two three", "four abcdefghijklmn"}));
    EXPECT_TRUE(text->isTextOverflowing());  // wider than its box
    // Preferred sizes: the longest line unwrapped, lines 1.17 em apart.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 185);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 2 * 11.7f);
}

TEST_F(TextTest, CyrillicAndCjkAreWholeCharacters) {
    text->set_text("Привет мир");
    const TextInfo& info = text->textInfo();
    EXPECT_EQ(info.characterCount, 10);
    EXPECT_EQ(info.characterInfo[0].character, U'П');
    EXPECT_FALSE(info.characterInfo[6].isVisible);  // the space
    text->set_text("日本語のテキスト");
    EXPECT_EQ(lines(), (std::vector<std::string>{"日本語のテキスト"}));
    text->rectTransform()->set_sizeDelta({45, 200});  // four wide glyphs a line, broken anywhere
    EXPECT_EQ(lines(), (std::vector<std::string>{"日本語の", "テキスト"}));
    // Malformed UTF-8 still lays out, one replacement character per bad byte.
    text->set_text(
        std::string("a\xff"
                    "b"));
    EXPECT_EQ(text->characterCount(), 3);
    EXPECT_EQ(text->textInfo().characterInfo[1].character, Utf8::kReplacement);
}

TEST_F(TextTest, RichTextColoursAndUpperCase) {
    text->set_color({1, 1, 1, 0.5f});
    text->set_text("a<color=#FF0000>bc</color>d<b>e</b> <unknown>");
    const TextInfo& info = text->textInfo();
    EXPECT_EQ(text->shownText(), "abcde <unknown>");
    EXPECT_EQ(info.characterInfo[0].color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(info.characterInfo[1].color, Color(1, 0, 0, 0.5f));  // tag colour, the text's alpha
    EXPECT_EQ(info.characterInfo[3].color, Color(1, 1, 1, 0.5f));
    text->set_richText(false);
    EXPECT_EQ(text->shownText(), "a<color=#FF0000>bc</color>d<b>e</b> <unknown>");
    text->set_richText(true);
    text->set_text("Сдача <uppercase>ёж</uppercase> x");
    EXPECT_EQ(text->shownText(), "Сдача ЁЖ x");
    text->set_uppercase(true);
    EXPECT_EQ(text->shownText(), "СДАЧА ЁЖ X");
    EXPECT_EQ(text->text(), "Сдача <uppercase>ёж</uppercase> x");
}

// The characters a text shows, known before it is laid out (a window's drawer lists them ahead):
// for each style and tag, the same characters its layout shows, without laying it out.
TEST_F(TextTest, ShownCharactersBeforeLayoutAreTheOnesLaidOut) {
    using namespace FontStyles;
    struct Case {
        const char* text;
        int style;
        bool rich;
        const char* shown;
    };
    const Case cases[] = {
        {"Load all", Normal, true, "Load all"},
        {"Сдача ёж", UpperCase, true, "СДАЧА ЁЖ"},
        {"Ölmühle GO", LowerCase, true, "ölmühle go"},
        {"Small Caps", SmallCaps, true, "Small Caps"},  // drawn as written
        {"Ab<uppercase>cd</uppercase><lowercase>EF</lowercase>", Normal, true, "AbCDef"},
        {"<allcaps>ab</allcaps>c", LowerCase, true, "ABc"},
        {"a<color=#FF0000>b</color><br>c<b>d</b> <unknown>", Bold, true, "ab\ncd <unknown>"},
        {"a<b>b</b>", UpperCase, false, "A<B>B</B>"},
        {"line\r\nnext", Normal, true, "line\nnext"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text->set_richText(c.rich);
        text->set_fontStyle(c.style);
        text->set_text(c.text);
        EXPECT_EQ(text->shownCharacters(), c.shown) << "before layout";
        EXPECT_EQ(text->shownText(), c.shown) << "laid out";
        EXPECT_EQ(text->shownCharacters(), c.shown) << "after layout";
    }
    // Asking before a change leaves the change to be laid out.
    text->set_text("first");
    EXPECT_EQ(text->shownCharacters(), "first");
    text->set_text("second");
    EXPECT_EQ(text->shownCharacters(), "second");
    EXPECT_EQ(text->shownText(), "second");
}

// A change of the base colour alone keeps the places and gives every character the colour a
// full rebuild gives it: tag colours keep theirs under the new alpha, the ellipsis takes the
// colour of the glyph before it (or the base colour at a line's start), edited colours go back,
// and the change is told as a rebuild is.
TEST_F(TextTest, RecolouringMatchesAFreshLayout) {
    struct Case {
        const char* name;
        const char* text;
        TextOverflow overflow;
        float height;
    };
    const Case cases[] = {
        {"tags", "a<color=#FF000080>bc</color>d <#00FF00>e</color> f", TextOverflow::Overflow, 200},
        {"alpha tag", "a<alpha=#40>bc</alpha>d<color=blue><alpha=#80>e</alpha></color>",
         TextOverflow::Overflow, 200},
        {"ellipsis after a tag", "abcdefgh<color=red>ijklmnop</color>", TextOverflow::Ellipsis, 12},
        {"ellipsis alone", "abcdefghij klmno", TextOverflow::Ellipsis, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text->rectTransform()->set_sizeDelta({100, c.height});
        text->set_overflowMode(c.overflow);
        text->set_color({1, 1, 1, 1});
        text->set_text(c.text);
        Frames();
        int told = 0;
        text->onTextChanged.Add([&](Text*) { ++told; });
        text->SetCharacterColor(0, {0, 0, 0, 1});
        const std::vector<TextCharacter> before = text->textInfo().characterInfo;
        text->set_color({0.2f, 0.4f, 0.6f, 0.5f});
        Frames();
        EXPECT_EQ(told, 1);
        const std::vector<TextCharacter> recoloured = text->textInfo().characterInfo;
        text->ForceMeshUpdate();
        const std::vector<TextCharacter>& fresh = text->textInfo().characterInfo;
        ASSERT_EQ(recoloured.size(), fresh.size());
        ASSERT_EQ(before.size(), fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(recoloured[i].character, fresh[i].character);
            EXPECT_EQ(recoloured[i].color, fresh[i].color);
            EXPECT_EQ(recoloured[i].bottomLeft, fresh[i].bottomLeft);
            EXPECT_EQ(recoloured[i].topRight, fresh[i].topRight);
            EXPECT_EQ(recoloured[i].isShown, fresh[i].isShown);
            EXPECT_EQ(before[i].bottomLeft, fresh[i].bottomLeft);
        }
        text->onTextChanged.Clear();
    }
}

// Moved glyphs go back to their places when the colour changes, as with any rebuild.
TEST_F(TextTest, RecolouringDropsMovedGlyphs) {
    text->set_text("abc");
    Frames();
    const Vector2 laid = text->textInfo().characterInfo[1].bottomLeft;
    text->SetCharacterOffset(1, {0, 5});
    text->set_color({1, 0, 0, 1});
    Frames();
    EXPECT_EQ(text->textInfo().characterInfo[1].bottomLeft, laid);
    EXPECT_EQ(text->textInfo().characterInfo[1].color, Color(1, 0, 0, 1));
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRectangle) {
    text->set_text("ab");  // 20 wide, one line 11.7 high, in a 100 x 200 box
    auto firstX = [&] { return text->textInfo().characterInfo[0].bottomLeft.x; };
    auto lineTop = [&] { return text->textInfo().lineInfo[0].top; };
    const Rect r = text->rectTransform()->rect();
    text->set_alignment(TextAlignment::TopLeft);
    EXPECT_FLOAT_EQ(firstX(), r.xMin());
    EXPECT_FLOAT_EQ(lineTop(), r.yMax());
    text->set_alignment(TextAlignment::Center);
    EXPECT_FLOAT_EQ(firstX(), r.center().x - 10);
    EXPECT_FLOAT_EQ(lineTop(), r.center().y + 11.7f / 2);
    text->set_alignment(TextAlignment::BottomRight);
    EXPECT_FLOAT_EQ(firstX(), r.xMax() - 20);
    EXPECT_FLOAT_EQ(lineTop(), r.yMin() + 11.7f);
}

TEST_F(TextTest, AutoSizeTruncateAndEllipsis) {
    text->rectTransform()->set_sizeDelta({100, 30});
    text->set_text("abcdefghijklmnopqrst");  // 20 glyphs
    text->set_enableAutoSizing(true);
    text->set_fontSizeMin(2);
    text->set_fontSizeMax(40);
    // The largest size that fits: at 10, two lines of ten glyphs take 23.4 of the 30; any larger
    // size leaves nine or fewer glyphs a line, three lines, too high.
    const float s = text->fontSizeUsed();
    EXPECT_FALSE(text->isTextOverflowing());
    EXPECT_GT(s, 9.9f);
    EXPECT_LE(s, 10.0f);

    text->set_enableAutoSizing(false);
    text->set_fontSize(10);
    text->rectTransform()->set_sizeDelta({100, 12});  // room for one line
    text->set_overflowMode(TextOverflow::Truncate);
    EXPECT_EQ(lines(), (std::vector<std::string>{"abcdefghij"}));
    text->set_overflowMode(TextOverflow::Ellipsis);
    EXPECT_EQ(lines(), (std::vector<std::string>{"abcdefghi…"}));
    text->set_overflowMode(TextOverflow::Overflow);
    EXPECT_EQ(lines().size(), 2u);
}

TEST_F(TextTest, DrawsOneItemPerLineWithColourTags) {
    text->set_color({0, 0, 1, 1});
    text->set_alignment(TextAlignment::Top);
    text->set_text("one two three four <color=#00FF00>five</color>");
    Frames();
    auto its = items();
    ASSERT_EQ(its.size(), 3u);
    EXPECT_EQ(its[0]->text, "one two");  // trailing spaces are not drawn
    EXPECT_EQ(its[1]->text, "three four");
    EXPECT_EQ(its[2]->text, "<color=#00FF00FF>five</color>");
    EXPECT_EQ(its[0]->color, Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(its[0]->fontSize, 10);
    EXPECT_EQ(its[0]->alignment, static_cast<int>(TextAlignment::Center));  // middle row, centre column
    EXPECT_TRUE(its[0]->screenSpace);
    // Lines go down the box from its top.
    EXPECT_FLOAT_EQ(its[0]->textRect.yMax(), 300);
    EXPECT_FLOAT_EQ(its[1]->textRect.yMax(), 300 - 11.7f);
    EXPECT_FLOAT_EQ(its[0]->textRect.center().x, 150);

    // A canvas group fades the text; a scaled canvas scales the font.
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->set_alpha(0.25f);
    Frames();
    EXPECT_FLOAT_EQ(items()[0]->color.a, 0.25f);
    group->set_alpha(0);
    Frames();
    EXPECT_TRUE(items().empty());
    group->set_alpha(1);
    Screen::SetSize(540, 960);
    Frames();
    EXPECT_FLOAT_EQ(items()[0]->fontSize, 5);
}

TEST_F(TextTest, CharacterEffectsEditTheGlyphs) {
    text->set_text("abc");
    int rebuilt = 0;
    text->onTextChanged.Add([&](Text*) { ++rebuilt; });
    Frames();
    const TextInfo& info = text->textInfo();
    ASSERT_EQ(info.characterCount, 3);
    const Vector2 c1 = info.characterInfo[1].center();
    EXPECT_NEAR(info.characterInfo[1].bottomLeft.x - info.characterInfo[0].bottomLeft.x, 10, 1e-4);

    text->SetCharacterOffset(1, {0, 5});
    text->SetCharacterColor(2, {1, 0, 0, 1});
    Frames();
    auto its = items();
    ASSERT_EQ(its.size(), 3u);  // one item per glyph once corners were edited
    EXPECT_EQ(its[1]->text, "b");
    EXPECT_NEAR(its[1]->textRect.center().y - (c1.y + text->rectTransform()->transform()->position().y), 5,
                1e-3);
    EXPECT_EQ(its[2]->color, Color(1, 0, 0, 1));

    // A change of the text rebuilds the layout: the edits are gone and the change is told.
    const int before = rebuilt;
    text->set_text("abcd");
    Frames();
    EXPECT_EQ(rebuilt, before + 1);
    EXPECT_EQ(items().size(), 1u);
    text->ForceMeshUpdate();
    EXPECT_EQ(rebuilt, before + 2);
}

TEST_F(TextTest, EstimatedMetricsWithoutAProvider) {
    FontMetrics::SetAdvanceProvider(nullptr);
    text->set_fontSize(20);
    text->set_text("Hello");
    // H e l l o in DejaVu Sans proportions.
    EXPECT_NEAR(text->preferredWidth(), (0.752f + 0.615f + 0.278f + 0.278f + 0.612f) * 20, 1e-3);
    text->set_text("Ж");
    EXPECT_NEAR(text->preferredWidth(), 0.95f * 20, 1e-3);
    text->set_text("語");
    EXPECT_NEAR(text->preferredWidth(), 20, 1e-3);
}

}  // namespace
