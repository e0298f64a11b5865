#pragma once
// Text: a UTF-8 text laid out in its rectangle, with rich-text tags and per-character access.
//
// Content: `text` with rich-text tags when richText is set: <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=red> (white, black, red, green, blue, yellow, orange, purple, grey), <#RRGGBB>,
// </color>, <alpha=#AA>, <br>, <uppercase> / <allcaps>, <lowercase> and their ends; <b>, <i>,
// <u>, <s>, <size=..>, <nobr>, <sprite..> and their ends are accepted and not drawn. Other
// text in angle brackets is shown as it is.
// fontStyle UpperCase (or `uppercase`) shows the text in upper case by the invariant rules
// (Latin, Greek, Cyrillic); the content itself is kept.
//
// Layout: lines wrap at spaces to the rectangle's width (enableWordWrapping), a word wider
// than the line breaks between characters, CJK text breaks anywhere; explicit newlines always
// break. Auto-sizing picks the largest size from fontSizeMin to fontSizeMax at which the text
// fits. overflowMode Truncate hides lines below the rectangle, Ellipsis ends the last one that
// fits with "…".
//
// Glyph widths come from FontMetrics: a table close to the DejaVu Sans font used on the
// desktop (about 0.6 em for Latin and Cyrillic letters, 1 em for CJK), unless the desktop
// backend installs the real font's advances. Lines are 1.17 em apart (ascender 0.93 em,
// descender 0.24 em).
//
// Per-character access for text effects: textInfo() gives every character shown (tags
// removed; spaces and newlines included, not visible) with its line, baseline, quad corners in
// local space and colour. Effects edit corners and colours through the setters below; the
// edits are drawn until the next layout rebuild, which fires onTextChanged (so effects apply
// their edits again). ForceMeshUpdate rebuilds now.
//
// Drawing: one text item per line (colour tags for runs that differ from the base colour),
// or one item per character once corners were edited.
#include <functional>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/TextAlignment.h"

namespace engine {

enum class TextOverflow { Overflow = 0, Ellipsis = 1, Truncate = 2 };
ENGINE_ENUM_NAMES(TextOverflow, {"Overflow", TextOverflow::Overflow}, {"Ellipsis", TextOverflow::Ellipsis},
                  {"Truncate", TextOverflow::Truncate});

namespace FontStyles {
constexpr int Normal = 0, Bold = 1, Italic = 2, Underline = 4, LowerCase = 8, UpperCase = 16, SmallCaps = 32,
              Strikethrough = 64;
}

namespace FontMetrics {
constexpr float kAscender = 0.93f, kDescender = 0.24f, kLineHeight = 1.17f;  // in em
// Advance of a code point at a font size, in the same units as the size.
float Advance(char32_t c, float fontSize);
// Replaces the estimate (the desktop backend may install the real font's advances; null
// restores the estimate).
void SetAdvanceProvider(std::function<float(char32_t, float)> fn);
}  // namespace FontMetrics

struct TextCharacter {
    char32_t character = 0;
    int index = 0;           // position among the characters shown
    bool isVisible = false;  // a glyph that is drawn (not a space, not cut off)
    bool isShown = true;     // not cut off by truncation or an ellipsis
    int lineNumber = 0;
    float baseline = 0;  // local y
    float advance = 0;
    // Quad corners in local space (editable).
    Vector2 bottomLeft, topLeft, topRight, bottomRight;
    Color color = Color::white();
    Vector2 center() const { return (bottomLeft + topRight) * 0.5f; }
};

struct TextLine {
    int firstCharacter = 0, lastCharacter = -1;  // inclusive
    float width = 0;                             // without trailing spaces
    float x = 0;                                 // local x of the first character
    float baseline = 0, top = 0, bottom = 0;     // local y
};

struct TextInfo {
    int characterCount = 0;
    int lineCount = 0;
    std::vector<TextCharacter> characterInfo;
    std::vector<TextLine> lineInfo;
};

class Text : public Graphic, public ILayoutElement {
  public:
    const std::string& text() const { return text_; }
    void set_text(std::string s);
    // The characters shown, UTF-8 (tags removed, case applied).
    std::string shownText();
    // The same before layout: every character the text would show untruncated, line breaks
    // as '\n' (no layout is run and nothing about the text changes).
    std::string shownCharacters() const;

    float fontSize() const { return fontSize_; }
    void set_fontSize(float s);
    // The size laid out with (the auto-size result when auto-sizing).
    float fontSizeUsed();
    TextAlignment alignment() const { return alignment_; }
    void set_alignment(TextAlignment a);
    int fontStyle() const { return fontStyle_; }
    void set_fontStyle(int s);
    bool uppercase() const { return (fontStyle_ & FontStyles::UpperCase) != 0; }
    void set_uppercase(bool on);
    bool enableWordWrapping() const { return wrap_; }
    void set_enableWordWrapping(bool on);
    TextOverflow overflowMode() const { return overflow_; }
    void set_overflowMode(TextOverflow m);
    bool enableAutoSizing() const { return autoSize_; }
    void set_enableAutoSizing(bool on);
    float fontSizeMin() const { return sizeMin_; }
    void set_fontSizeMin(float v);
    float fontSizeMax() const { return sizeMax_; }
    void set_fontSizeMax(float v);
    bool richText() const { return rich_; }
    void set_richText(bool on);
    float characterSpacing() const { return charSpacing_; }  // em / 100
    void set_characterSpacing(float v);
    float lineSpacing() const { return lineSpacing_; }  // em / 100
    void set_lineSpacing(float v);
    std::string font = "DejaVuSans";
    // Alpha of the base colour (texts fade through it).
    float alpha() const { return color_.a; }
    void set_alpha(float a) { set_color(color_.withAlpha(a)); }

    // Per-character access.
    const TextInfo& textInfo();
    int characterCount() { return textInfo().characterCount; }
    void ForceMeshUpdate();
    void SetCharacterColor(int i, Color c);
    void SetCharacterOffset(int i, Vector2 offset);  // moves the quad from its laid-out place
    void SetCharacterCorners(int i, Vector2 bottomLeft, Vector2 topLeft, Vector2 topRight,
                             Vector2 bottomRight);
    // Kept for effects written against a mesh push; edits are drawn as they are made.
    void UpdateVertexData() {}
    // Raised after every layout rebuild.
    Event<Text*> onTextChanged;

    // Layout input and measurements.
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    bool IsLayoutActive() const override { return isActiveAndEnabled(); }
    // Size of the text laid out without a width limit, or within `width`.
    Vector2 GetPreferredValues();
    Vector2 GetPreferredValues(float width);
    bool isTextOverflowing();

    void Submit(DrawList& list) override;
    void Reflect(FieldVisitor& v) override;
    // Lays out now when anything changed and raises onTextChanged (the interface pass calls it).
    void Prepare();
    void PrepareDraw() override { Prepare(); }

  protected:
    void OnLinked(RectTransform& rt) override;
    void OnUnlinked(RectTransform& rt) override;
    void OnPopulateMesh(VertexHelper& vh) override { vh.Clear(); }

  private:
    struct Glyph {
        char32_t c;
        Color color;
        bool colored;  // from a colour tag
    };
    void dirty() { layoutDirty_ = true; }
    void parse();
    // The glyphs of text_ (tags removed, case applied), into out.
    void parseInto(std::vector<Glyph>& out) const;
    bool layout();  // true when it rebuilt
    // Lays out glyphs_ at a size into info; returns the height used and sets overflow.
    // `measuring` lays out every line (no truncation or ellipsis).
    // `from`, when given, receives for every character the glyph its colour comes from (-1: the
    // base colour).
    float layoutAt(float size, float width, bool wrapping, TextInfo& info, bool& overflow,
                   bool measuring = false, std::vector<int>* from = nullptr) const;
    // Gives the laid-out characters the colours a layout in the current base colour gives them.
    void recolour();
    // The colour a character drawn from a glyph gets (-1: none, the base colour): its colour tag
    // under the base colour's alpha, or the base colour.
    Color colourOf(int glyph) const;
    float lineHeight(float size) const;

    std::string text_;
    float fontSize_ = 36;
    TextAlignment alignment_ = TextAlignment::TopLeft;
    int fontStyle_ = FontStyles::Normal;
    bool wrap_ = true;
    TextOverflow overflow_ = TextOverflow::Overflow;
    bool autoSize_ = false;
    float sizeMin_ = 18, sizeMax_ = 72;
    bool rich_ = true;
    float charSpacing_ = 0, lineSpacing_ = 0;

    // Parsed content and layout cache.
    bool parsedDirty_ = true;
    std::vector<Glyph> glyphs_;
    bool layoutDirty_ = true;
    Rect laidRect_{};
    Color laidColor_;
    float sizeUsed_ = 36;
    bool overflowing_ = false;
    TextInfo info_;
    std::vector<int> colourFrom_;  // per character of info_: its glyph, or -1 for the base colour
    bool edited_ = false;          // corners edited since the last layout
    bool changedPending_ = false;  // onTextChanged owed by a layout made while drawing
    mutable float prefWidth_ = -1;
    mutable float prefHeight_ = -1, prefHeightFor_ = -1;
};

}  // namespace engine
