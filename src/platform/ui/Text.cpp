/*
 * Turns a marked-up UTF-8 string into placed, coloured characters and draw items. Parsing makes
 * glyphs from the string, layout breaks them into lines and fills info_, and Submit turns info_
 * into items for the draw list. Each stage is lazy: setters raise flags, and layout() redoes the
 * work when a flag, the rectangle or the base colour calls for it. Per-character edits are written
 * straight into info_, so a rebuild wipes them. Layouts run by readers or by drawing leave
 * changedPending_ set, so that the next Prepare raises onTextChanged.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/ui/Utf8.h"

namespace engine {

// ---------------- FontMetrics ----------------

namespace FontMetrics {

namespace {
// The holder is a function-local static, built on the first call, so a provider can be installed
// even while other statics are still being initialised. The reference lets SetAdvanceProvider
// replace the same object that Advance reads.
std::function<float(char32_t, float)>& provider() {
    static std::function<float(char32_t, float)> fn;
    return fn;
}

// Advances in em, close to DejaVu Sans.
float EstimateEm(char32_t c) {
    static const float lower[26] = {0.613f, 0.635f, 0.550f, 0.635f, 0.615f, 0.352f, 0.635f, 0.634f, 0.278f,
                                    0.278f, 0.579f, 0.278f, 0.974f, 0.634f, 0.612f, 0.635f, 0.635f, 0.411f,
                                    0.521f, 0.392f, 0.634f, 0.592f, 0.818f, 0.592f, 0.592f, 0.525f};
    static const float upper[26] = {0.684f, 0.686f, 0.698f, 0.770f, 0.632f, 0.575f, 0.775f, 0.752f, 0.295f,
                                    0.295f, 0.656f, 0.557f, 0.863f, 0.748f, 0.787f, 0.603f, 0.787f, 0.695f,
                                    0.635f, 0.611f, 0.732f, 0.684f, 0.989f, 0.685f, 0.611f, 0.685f};
    // The tables are indexed by distance from the first letter, so the range test must come before
    // the lookup. Example: 'c' gives index 2, 0.550 em.
    if (c >= 'a' && c <= 'z') return lower[c - 'a'];
    if (c >= 'A' && c <= 'Z') return upper[c - 'A'];
    if (c >= '0' && c <= '9') return 0.636f;
    switch (c) {
        case ' ':
        case 0xA0:
            return 0.318f;
        case '.':
        case ',':
        case ':':
        case ';':
            return 0.318f;
        case '!':
        case '|':
            return 0.400f;
        case '\'':
            return 0.275f;
        case '"':
            return 0.460f;
        case '(':
        case ')':
        case '[':
        case ']':
        case '{':
        case '}':
            return 0.390f;
        case '-':
            return 0.361f;
        case '+':
        case '=':
        case '<':
        case '>':
        case '~':
            return 0.838f;
        case '/':
        case '\\':
            return 0.337f;
        case '%':
            return 0.950f;
        case '?':
            return 0.531f;
        case '#':
        case '$':
        case '&':
            return 0.800f;
        case '*':
            return 0.500f;
        case '@':
            return 1.000f;
        case '_':
            return 0.500f;
        case 0x2026:
            return 1.000f;  // …
        case '\t':
            return 1.272f;
        default:
            break;
    }
    if (c >= 0x410 && c <= 0x42F) {  // Cyrillic capitals
        // The broad letters of the block get their own width; the rest share one average.
        if (c == 0x416 || c == 0x428 || c == 0x429 || c == 0x42E || c == 0x424 || c == 0x42B || c == 0x41C)
            return 0.950f;
        return 0.700f;
    }
    if ((c >= 0x430 && c <= 0x44F) || (c >= 0x450 && c <= 0x45F)) {
        if (c == 0x436 || c == 0x448 || c == 0x449 || c == 0x44E || c == 0x444 || c == 0x44B || c == 0x43C)
            return 0.850f;
        return 0.620f;
    }
    // This capital lies outside both ranges tested above, so it needs its own line; it gets the
    // width of Latin E.
    if (c == 0x401) return 0.632f;
    // Wide characters take a full em. Whatever no rule has matched gets 0.6 em, so every character
    // has a usable width.
    if (Utf8::IsWide(c)) return 1.0f;
    return 0.600f;
}
}  // namespace

float Advance(char32_t c, float fontSize) {
    // Line breaks are answered before the provider is asked, so a provider never has to handle
    // them. Without a provider the estimate scales linearly: 'a' at size 20 is 0.613 * 20 = 12.26.
    if (c == '\n' || c == '\r') return 0;
    if (auto& p = provider()) return p(c, fontSize);
    return EstimateEm(c) * fontSize;
}

// An empty function brings the estimate back, because Advance tests the holder before calling it.
// Texts already laid out keep their old places until something makes them lay out again.
void SetAdvanceProvider(std::function<float(char32_t, float)> fn) {
    provider() = std::move(fn);
}

}  // namespace FontMetrics

// ---------------- setters ----------------

void Text::set_text(std::string s) {
    if (s == text_) return;
    text_ = std::move(s);
    // The glyph list depends on the string, the style flags and the rich-text switch, so the
    // setters of these three also ask for a new parse. The other setters leave the glyphs valid
    // and call dirty() alone.
    parsedDirty_ = true;
    dirty();
}
void Text::set_fontSize(float s) {
    // NaN compares unequal to everything, itself included, so without the finite test it would
    // pass as a new value each time and spoil every later measurement.
    if (!std::isfinite(s) || s < 0 || s == fontSize_) return;
    fontSize_ = s;
    dirty();
}
void Text::set_alignment(TextAlignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    dirty();
}
void Text::set_fontStyle(int s) {
    if (s == fontStyle_) return;
    fontStyle_ = s;
    parsedDirty_ = true;
    dirty();
}
void Text::set_uppercase(bool on) {
    // Goes through set_fontStyle so that the equality test and the request for a new parse apply
    // here too. The other style bits are kept.
    set_fontStyle(on ? (fontStyle_ | FontStyles::UpperCase) : (fontStyle_ & ~FontStyles::UpperCase));
}
void Text::set_enableWordWrapping(bool on) {
    if (on == wrap_) return;
    wrap_ = on;
    dirty();
}
void Text::set_overflowMode(TextOverflow m) {
    if (m == overflow_) return;
    overflow_ = m;
    dirty();
}
void Text::set_enableAutoSizing(bool on) {
    if (on == autoSize_) return;
    autoSize_ = on;
    dirty();
}
void Text::set_fontSizeMin(float v) {
    if (!std::isfinite(v) || v == sizeMin_) return;
    sizeMin_ = std::max(v, 0.0f);
    dirty();
}
void Text::set_fontSizeMax(float v) {
    if (!std::isfinite(v) || v == sizeMax_) return;
    sizeMax_ = std::max(v, 0.0f);
    dirty();
}
void Text::set_richText(bool on) {
    if (on == rich_) return;
    rich_ = on;
    parsedDirty_ = true;
    dirty();
}
void Text::set_characterSpacing(float v) {
    if (!std::isfinite(v) || v == charSpacing_) return;
    charSpacing_ = v;
    dirty();
}
void Text::set_lineSpacing(float v) {
    if (!std::isfinite(v) || v == lineSpacing_) return;
    lineSpacing_ = v;
    dirty();
}

// ---------------- parsing ----------------

namespace {

// Accepts an optionally quoted value: '#' with 3, 4, 6 or 8 hex digits, or one of the names below
// in lower case. On failure `out` is left untouched and the caller treats the tag as unrecognised.
bool ParseColor(std::string v, Color& out) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        std::string h = v.substr(1);
        unsigned r = 0, g = 0, b = 0, a = 255;
        auto hex = [](const std::string& s) {
            for (char ch : s)
                if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
            return true;
        };
        // The digits are checked first because std::stoul throws on text it cannot convert and
        // would accept a sign or leading spaces.
        if (!hex(h)) return false;
        if (h.size() == 3 || h.size() == 4) {
            auto nib = [&](std::size_t i) {
                // Multiplying by 17 repeats the digit: 8 becomes 136, the same as hex 88, and f
                // becomes 255.
                return static_cast<unsigned>(std::stoul(h.substr(i, 1), nullptr, 16)) * 17;
            };
            r = nib(0), g = nib(1), b = nib(2), a = h.size() == 4 ? nib(3) : 255;
        } else if (h.size() == 6 || h.size() == 8) {
            r = static_cast<unsigned>(std::stoul(h.substr(0, 2), nullptr, 16));
            g = static_cast<unsigned>(std::stoul(h.substr(2, 2), nullptr, 16));
            b = static_cast<unsigned>(std::stoul(h.substr(4, 2), nullptr, 16));
            if (h.size() == 8) a = static_cast<unsigned>(std::stoul(h.substr(6, 2), nullptr, 16));
        } else {
            return false;
        }
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    static const std::pair<const char*, Color> named[] = {
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}},     {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
    for (const auto& [n, c] : named)
        if (v == n) {
            out = c;
            return true;
        }
    return false;
}

std::string Lower(std::string s) {
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // the bytes of multi-byte UTF-8 characters can be where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Formatting tags accepted and not drawn (names before any '=').
bool IgnoredTag(const std::string& name) {
    static const char* names[] = {
        "b",        "i",        "u",          "s",         "size",        "nobr",          "sprite",
        "mark",     "font",     "voffset",    "cspace",    "line-height", "align",         "margin",
        "indent",   "sup",      "sub",        "smallcaps", "mspace",      "noparse",       "link",
        "style",    "width",    "rotate",     "pos",       "space",       "strikethrough", "underline",
        "material", "gradient", "line-indent"};
    std::string n = name;
    // Dropping the slash lets one list serve both opening and closing tags.
    if (!n.empty() && n[0] == '/') n = n.substr(1);
    for (const char* k : names)
        if (n == k) return true;
    return false;
}

std::string HexColor(Color c) {
    // Clamping first keeps each channel within two hex digits, so the result is nine characters
    // long and fits the buffer. Example: 0.5 * 255 = 127.5 rounds to 128, written 80. ParseColor
    // reads the same red, green, blue, alpha order back.
    auto b = [](float v) { return static_cast<unsigned>(std::lround(Mathf::Clamp01(v) * 255)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

}  // namespace

void Text::parse() {
    // Clears only the parse flag. A caller must also see to it that layout runs again, since info_
    // and colourFrom_ still describe the old glyphs.
    parsedDirty_ = false;
    parseInto(glyphs_);
}

// Const, with the target passed in, so that shownCharacters can parse a changed string without
// replacing the glyphs that the current layout refers to.
void Text::parseInto(std::vector<Glyph>& out) const {
    out.clear();
    std::vector<Color> colors;
    // -1 means that no alpha tag is in force. A set alpha holds until its closing tag, across
    // colour tags opened or closed in between.
    float alphaTag = -1;
    // Case tags are counted so that nested ones close correctly. The counts never drop below zero,
    // so a stray closing tag does not cancel a later opening one. When both cases apply, upper
    // case wins.
    int upperTags = 0, lowerTags = 0;
    const bool upperStyle = (fontStyle_ & FontStyles::UpperCase) != 0;
    const bool lowerStyle = (fontStyle_ & FontStyles::LowerCase) != 0;
    const std::string& s = text_;
    std::size_t i = 0;
    auto push = [&](char32_t c) {
        if (upperStyle || upperTags > 0)
            c = Utf8::ToUpper(c);
        else if (lowerStyle || lowerTags > 0)
            c = Utf8::ToLower(c);
        // `colored` records whether the glyph has a colour of its own; uncoloured glyphs follow
        // the text's base colour, which colourOf looks up later. That is why a change of the base
        // colour needs no new parse.
        Glyph g{c, colors.empty() ? Color::white() : colors.back(), !colors.empty()};
        if (alphaTag >= 0) {
            if (!g.colored)
                g.color = Color{1, 1, 1, alphaTag};
            else
                g.color.a = alphaTag;
            g.colored = true;
        }
        out.push_back(g);
    };
    while (i < s.size()) {
        if (rich_ && s[i] == '<') {
            std::size_t close = s.find('>', i);
            // An unclosed '<', or one whose '>' is more than 80 bytes away, is ordinary text. The
            // limit keeps a lone less-than sign from swallowing a long stretch up to some distant
            // '>'.
            if (close != std::string::npos && close - i <= 80) {
                std::string tag = s.substr(i + 1, close - i - 1);
                std::string name = Lower(tag.substr(0, tag.find('=')));
                std::string value = tag.find('=') != std::string::npos ? tag.substr(tag.find('=') + 1) : "";
                while (!name.empty() && name.back() == ' ') name.pop_back();
                // Only the last branch can clear this, so a tag that is neither acted on nor in
                // the ignored list is drawn literally, and so is a colour tag whose value does not
                // parse. For alpha, a value of #80 is padded to #FFFFFF80 and read as a full
                // colour, giving 128 / 255, about 0.502.
                bool handled = true;
                Color c;
                if (name == "color" && ParseColor(value, c))
                    colors.push_back(c);
                else if (!tag.empty() && tag[0] == '#' && ParseColor(tag, c))
                    colors.push_back(c);
                else if (name == "/color") {
                    // A closing tag without an opening one is swallowed and changes nothing.
                    if (!colors.empty()) colors.pop_back();
                } else if (name == "alpha" &&
                           ParseColor(value.size() == 3 ? "#FFFFFF" + value.substr(1) : value, c) &&
                           value.size() == 3)
                    alphaTag = c.a;
                else if (name == "/alpha")
                    alphaTag = -1;
                else if (name == "br")
                    push('\n');
                else if (name == "uppercase" || name == "allcaps")
                    ++upperTags;
                else if (name == "/uppercase" || name == "/allcaps")
                    upperTags = std::max(0, upperTags - 1);
                else if (name == "lowercase")
                    ++lowerTags;
                else if (name == "/lowercase")
                    lowerTags = std::max(0, lowerTags - 1);
                else
                    handled = IgnoredTag(name);
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Next moves i past the whole character, which is what advances the loop here. Carriage
        // returns are dropped, so a CR LF pair makes a single line break.
        char32_t c = Utf8::Next(s, i);
        if (c == '\r') continue;
        push(c);
    }
}

// ---------------- layout ----------------

float Text::lineHeight(float size) const {
    // Line spacing is in hundredths of the font size: at size 20 a spacing of 10 adds 2 units to
    // each line.
    return size * (FontMetrics::kLineHeight + lineSpacing_ / 100.0f);
}

// Lays out glyphs_ at the given size, fills `info` and returns the height of all lines, including
// those that do not fit. `width` governs wrapping, while placing and the overflow test use the
// real rectangle, so a rect transform must exist. `measuring` turns off line cutting and the
// ellipsis. `from`, when given, receives the source glyph of each entry of characterInfo. The
// glyphs must be parsed beforehand.
float Text::layoutAt(float size, float width, bool wrapping, TextInfo& info, bool& overflow, bool measuring,
                     std::vector<int>* from) const {
    const int n = static_cast<int>(glyphs_.size());
    std::vector<float> adv(static_cast<std::size_t>(n));
    // Character spacing is also in hundredths of the font size, so it grows with the text: 5 at
    // size 20 adds 1 unit after each glyph. A line break gets none.
    const float spacing = charSpacing_ / 100.0f * size;
    for (int i = 0; i < n; ++i) {
        char32_t c = glyphs_[static_cast<std::size_t>(i)].c;
        adv[static_cast<std::size_t>(i)] = c == '\n' ? 0 : FontMetrics::Advance(c, size) + spacing;
    }
    // Line breaking: [start, end) ranges.
    struct Range {
        int start, end;
    };
    std::vector<Range> lines;
    // A width of zero or less means no wrapping; GetPreferredValues() passes 0 to get natural line
    // lengths.
    const bool limit = wrapping && width > 0;
    int start = 0, breakAt = -1;
    float x = 0;
    for (int i = 0; i < n; ++i) {
        const char32_t c = glyphs_[static_cast<std::size_t>(i)].c;
        if (c == '\n') {
            // The newline belongs to the line it ends, so every glyph falls within exactly one
            // range and none is lost from characterInfo.
            lines.push_back({start, i + 1});
            start = i + 1;
            x = 0;
            breakAt = -1;
            continue;
        }
        const bool space = Utf8::IsWhitespace(c);
        const bool wide = Utf8::IsWide(c);
        // A line may break before a wide character as well as after it, since such text has no
        // spaces between words.
        if (wide && i > start) breakAt = i;
        // Spaces never start a new line; they hang past the edge and lineWidth leaves them out.
        // Requiring i > start puts at least one glyph on each line, so even a tiny width makes
        // progress.
        if (limit && !space && i > start && x + adv[static_cast<std::size_t>(i)] > width + 0.001f) {
            // Breaks at the last opportunity, or in the middle of a word that fills the line
            // alone. Example with advances of 10 and width 35: in "a bcd" the 'c' would reach 40,
            // so the line ends after the space at index 2, 'b' is carried over with x = 10, and
            // the new line ends at 30.
            int next = breakAt > start ? breakAt : i;
            lines.push_back({start, next});
            start = next;
            x = 0;
            for (int k = start; k < i; ++k) x += adv[static_cast<std::size_t>(k)];
            breakAt = -1;
        }
        x += adv[static_cast<std::size_t>(i)];
        if (space || wide) breakAt = i + 1;
    }
    // Keeps an empty last line where one is due: empty text yields one line, and "a" followed by a
    // newline yields two. Height measurements therefore never count zero lines.
    if (start < n || lines.empty() || (n > 0 && glyphs_.back().c == '\n')) lines.push_back({start, n});

    const float lh = lineHeight(size);
    const Rect r = rectTransform()->rect();
    int shown = static_cast<int>(lines.size());
    // Lines that fit the height (at least one).
    if (!measuring && overflow_ != TextOverflow::Overflow && r.height > 0) {
        // Example: a line height of 12 in a rectangle 30 high gives floor(30.01 / 12) = 2 lines.
        // The small allowance keeps rounding error from dropping a line that fits exactly.
        int fit = std::max(1, static_cast<int>(std::floor((r.height + 0.01f) / lh)));
        shown = std::min(shown, fit);
    }
    // Counts every line, not just the shown ones, so overflow is reported even when the excess is
    // cut. The auto-size search depends on this.
    float total = lh * static_cast<float>(lines.size());
    float maxWidth = 0;
    auto lineWidth = [&](const Range& l) {
        int e = l.end;
        while (e > l.start && Utf8::IsWhitespace(glyphs_[static_cast<std::size_t>(e - 1)].c)) --e;
        float w = 0;
        for (int k = l.start; k < e; ++k) w += adv[static_cast<std::size_t>(k)];
        return w;
    };
    for (const Range& l : lines) maxWidth = std::max(maxWidth, lineWidth(l));
    // Width counts only for unwrapped text; wrapped text shows its excess as additional lines,
    // through the height.
    overflow = total > r.height + 0.01f || (!limit && r.width > 0 && maxWidth > r.width + 0.01f);

    info.characterInfo.clear();
    info.lineInfo.clear();
    info.characterInfo.reserve(static_cast<std::size_t>(n) + 1);
    if (from) from->clear();
    const float shownTotal = lh * static_cast<float>(shown);
    const int row = AlignmentRow(alignment_), col = AlignmentColumn(alignment_);
    // y grows upwards. The block is aligned by the height of the shown lines, so cut lines do not
    // push the visible ones off centre.
    const float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + shownTotal / 2 : r.yMin() + shownTotal;
    const float asc = size * FontMetrics::kAscender, desc = size * FontMetrics::kDescender;
    // Half of what the line height leaves beyond ascender and descender goes above the glyphs. It
    // turns negative when tight line spacing makes lines overlap.
    const float pad = (lh - (asc + desc)) / 2;
    // Lines beyond `shown` still add their characters, marked as not shown, but no entry in
    // lineInfo. lineCount is thus the number of shown lines, while characterCount covers the whole
    // text.
    for (int li = 0; li < static_cast<int>(lines.size()); ++li) {
        const Range& l = lines[static_cast<std::size_t>(li)];
        const bool visibleLine = li < shown;
        TextLine line;
        line.firstCharacter = static_cast<int>(info.characterInfo.size());
        line.top = top - lh * static_cast<float>(li);
        line.bottom = line.top - lh;
        line.baseline = line.top - pad - asc;
        int end = l.end;
        bool ellipsis = false;
        float w = lineWidth(l);
        // The last shown line ends with an ellipsis when text was cut.
        if (!measuring && overflow_ == TextOverflow::Ellipsis && li == shown - 1 &&
            (shown < static_cast<int>(lines.size()) || (!limit && r.width > 0 && w > r.width + 0.01f))) {
            const float e = FontMetrics::Advance(0x2026, size);
            while (end > l.start && (w + e > r.width + 0.01f ||
                                     Utf8::IsWhitespace(glyphs_[static_cast<std::size_t>(end - 1)].c) ||
                                     glyphs_[static_cast<std::size_t>(end - 1)].c == '\n')) {
                w -= glyphs_[static_cast<std::size_t>(end - 1)].c == '\n'
                         ? 0
                         : adv[static_cast<std::size_t>(end - 1)];
                --end;
            }
            w = std::max(w, 0.0f) + e;
            ellipsis = true;
        }
        line.width = w;
        line.x = col == 0 ? r.xMin() : col == 1 ? r.center().x - w / 2 : r.xMax() - w;
        float cx = line.x;
        // Adds one character at the pen position and moves the pen by its advance. Each `from`
        // entry is pushed together with its character, which keeps the two lists equally long, as
        // recolour requires.
        auto add = [&](char32_t c, float a, Color color, bool visible, int glyph) {
            if (from) from->push_back(glyph);
            TextCharacter ch;
            ch.character = c;
            ch.index = static_cast<int>(info.characterInfo.size());
            ch.isShown = visible;
            ch.isVisible = visible && !Utf8::IsWhitespace(c) && c != '\n';
            ch.lineNumber = li;
            ch.baseline = line.baseline;
            ch.advance = a;
            ch.bottomLeft = {cx, line.baseline - desc};
            ch.topLeft = {cx, line.baseline + asc};
            ch.topRight = {cx + a, line.baseline + asc};
            ch.bottomRight = {cx + a, line.baseline - desc};
            ch.color = color;
            info.characterInfo.push_back(ch);
            cx += a;
        };
        for (int k = l.start; k < l.end; ++k) {
            const Color c = colourOf(k);
            add(glyphs_[static_cast<std::size_t>(k)].c, adv[static_cast<std::size_t>(k)], c,
                visibleLine && k < end, k);
            // The ellipsis follows the last kept glyph and takes its colour. Glyphs cut from this
            // line come after it as hidden entries, so from here on an index into characterInfo is
            // one higher than the glyph index.
            if (ellipsis && k == end - 1) {
                add(0x2026, FontMetrics::Advance(0x2026, size), c, true, k);
            }
        }
        if (ellipsis && end == l.start)
            add(0x2026, FontMetrics::Advance(0x2026, size), colourOf(-1), true, -1);
        line.lastCharacter = static_cast<int>(info.characterInfo.size()) - 1;
        if (visibleLine) info.lineInfo.push_back(line);
    }
    info.characterCount = static_cast<int>(info.characterInfo.size());
    info.lineCount = static_cast<int>(info.lineInfo.size());
    return total;
}

// Brings info_ up to date and returns true if places or colours changed. Callers must either raise
// onTextChanged or set changedPending_ on true, or listeners miss the change.
bool Text::layout() {
    if (parsedDirty_) {
        parse();
        layoutDirty_ = true;
    }
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    const Rect r = rt->rect();
    const bool sameLayout = !layoutDirty_ && r.x == laidRect_.x && r.y == laidRect_.y &&
                            r.width == laidRect_.width && r.height == laidRect_.height;
    if (sameLayout && laidColor_ == color_) return false;
    // Moved characters rule this shortcut out: once edited_ is set, a change of the base colour
    // leads to a full rebuild, which puts them back in their laid-out places.
    if (sameLayout && !edited_ && colourFrom_.size() == info_.characterInfo.size()) {
        // Only the base colour changed (a fade, a colour tween): the places stand as they are.
        // The colours are set anew as a rebuild sets them, edits included.
        recolour();
        return true;
    }
    layoutDirty_ = false;
    laidRect_ = r;
    laidColor_ = color_;
    edited_ = false;
    float size = fontSize_;
    bool overflow = false;
    if (autoSize_ && sizeMax_ > 0) {
        // Taking the smaller and the larger of the two limits makes the search work even when they
        // are set the wrong way round.
        float lo = std::min(sizeMin_, sizeMax_), hi = std::max(sizeMin_, sizeMax_);
        TextInfo probe;
        // The largest size is tried first, so text that fits needs just one trial.
        layoutAt(hi, r.width, wrap_, probe, overflow);
        if (!overflow) {
            size = hi;
        } else {
            // Starts from the smallest size, which is used even if it overflows too; after that
            // `size` takes only values that fitted. Example: from 10 to 20, 15 fits and 17.5 does
            // not, so the search goes on between them. Eight halvings narrow the gap to about
            // 0.04, below the 0.05 limit.
            size = lo;
            for (int it = 0; it < 12 && hi - lo > 0.05f; ++it) {
                float mid = (lo + hi) / 2;
                layoutAt(mid, r.width, wrap_, probe, overflow);
                if (overflow)
                    hi = mid;
                else
                    lo = size = mid;
            }
        }
    }
    sizeUsed_ = size;
    layoutAt(size, r.width, wrap_, info_, overflowing_, false, &colourFrom_);
    // New places make the stored preferred height out of date; preferredHeight compares its width
    // with this field.
    prefHeightFor_ = -1;
    return true;
}

void Text::recolour() {
    laidColor_ = color_;
    for (std::size_t i = 0; i < colourFrom_.size(); ++i)
        info_.characterInfo[i].color = colourOf(colourFrom_[i]);
}

Color Text::colourOf(int glyph) const {
    // A negative index marks a character without a source glyph, such as an ellipsis standing
    // alone on its line.
    if (glyph < 0) return color_;
    const Glyph& g = glyphs_[static_cast<std::size_t>(glyph)];
    // A tagged colour keeps its own red, green and blue, but its alpha is multiplied by the base
    // alpha, so fading the text fades coloured runs too: tag alpha 0.5 with base alpha 0.5 gives
    // 0.25.
    return g.colored ? Color{g.color.r, g.color.g, g.color.b, g.color.a * color_.a} : color_;
}

void Text::Prepare() {
    // layout() stands first so that it runs even when a change is already pending. The flag is
    // cleared before the event, so a listener that changes the text and reads its layout can set
    // it again for the next Prepare.
    if (layout() || changedPending_) {
        changedPending_ = false;
        onTextChanged.Invoke(this);
    }
}

const TextInfo& Text::textInfo() {
    if (layout()) changedPending_ = true;
    return info_;
}

void Text::ForceMeshUpdate() {
    // Forces a full rebuild even if nothing changed, which also discards per-character edits. The
    // event follows at once, so the pending flag is dropped to avoid raising it a second time.
    layoutDirty_ = true;
    layout();
    changedPending_ = false;
    onTextChanged.Invoke(this);
}

float Text::fontSizeUsed() {
    textInfo();
    return sizeUsed_;
}

std::string Text::shownText() {
    const TextInfo& info = textInfo();
    // Collects every entry of the layout: the ellipsis is included, and so are characters marked
    // as not shown.
    std::string out;
    for (const TextCharacter& c : info.characterInfo) Utf8::Append(out, c.character);
    return out;
}

std::string Text::shownCharacters() const {
    std::vector<Glyph> fresh;
    // A changed string is parsed into a local list, leaving the flags and the cached layout alone.
    // No line is broken or cut here, so the result holds no added ellipsis.
    if (parsedDirty_) parseInto(fresh);
    std::string out;
    for (const Glyph& g : parsedDirty_ ? fresh : glyphs_) Utf8::Append(out, g.c);
    return out;
}

bool Text::isTextOverflowing() {
    textInfo();
    return overflowing_;
}

void Text::SetCharacterColor(int i, Color c) {
    // Runs any due layout first; otherwise the next one would overwrite the edit, and the index
    // would be checked against an old count.
    textInfo();
    if (i < 0 || i >= info_.characterCount) return;
    // edited_ stays unset because Submit can draw differing colours within a whole line. The
    // colour lasts until the next rebuild or recolouring.
    info_.characterInfo[static_cast<std::size_t>(i)].color = c;
}

void Text::SetCharacterOffset(int i, Vector2 off) {
    textInfo();
    if (i < 0 || i >= info_.characterCount || !IsFinite(off)) return;
    TextCharacter& ch = info_.characterInfo[static_cast<std::size_t>(i)];
    // The laid-out quad: from the pen position on the baseline.
    const TextLine* line = nullptr;
    // lineInfo holds shown lines only, so `line` stays null for a character on a line that was
    // cut.
    for (const TextLine& l : info_.lineInfo)
        if (i >= l.firstCharacter && i <= l.lastCharacter) line = &l;
    float x = line ? line->x : ch.bottomLeft.x;
    // The place is worked out again from the line's start, so offsets replace each other instead
    // of adding up: an offset of 5 set twice moves a character on a shown line by 5, not 10.
    if (line)
        for (int k = line->firstCharacter; k < i; ++k)
            x += info_.characterInfo[static_cast<std::size_t>(k)].advance;
    const float asc = sizeUsed_ * FontMetrics::kAscender, desc = sizeUsed_ * FontMetrics::kDescender;
    ch.bottomLeft = Vector2{x, ch.baseline - desc} + off;
    ch.topLeft = Vector2{x, ch.baseline + asc} + off;
    ch.topRight = Vector2{x + ch.advance, ch.baseline + asc} + off;
    ch.bottomRight = Vector2{x + ch.advance, ch.baseline - desc} + off;
    edited_ = true;
}

void Text::SetCharacterCorners(int i, Vector2 bl, Vector2 tl, Vector2 tr, Vector2 br) {
    textInfo();
    if (i < 0 || i >= info_.characterCount) return;
    if (!IsFinite(bl) || !IsFinite(tl) || !IsFinite(tr) || !IsFinite(br)) return;
    TextCharacter& ch = info_.characterInfo[static_cast<std::size_t>(i)];
    ch.bottomLeft = bl, ch.topLeft = tl, ch.topRight = tr, ch.bottomRight = br;
    edited_ = true;
}

// ---------------- measurements ----------------

Vector2 Text::GetPreferredValues() {
    if (parsedDirty_) {
        parse();
        // The new glyphs no longer match info_, so the next layout() must rebuild it even though
        // parsedDirty_ is already cleared.
        layoutDirty_ = true;
    }
    TextInfo probe;
    bool overflow = false;
    // With auto-sizing the natural size is measured at the largest allowed font size, without
    // wrapping, so the answer does not depend on the present rectangle's width.
    float size = autoSize_ ? std::max(sizeMin_, sizeMax_) : fontSize_;
    float h = layoutAt(size, 0, false, probe, overflow, true);
    float w = 0;
    for (const TextLine& l : probe.lineInfo) w = std::max(w, l.width);
    return {w, h};
}

Vector2 Text::GetPreferredValues(float width) {
    if (parsedDirty_) {
        parse();
        layoutDirty_ = true;
    }
    TextInfo probe;
    bool overflow = false;
    // Here auto-sizing uses the size fitted to the present rectangle. fontSizeUsed may run a
    // layout, which leaves the change event pending for Prepare.
    float size = autoSize_ ? fontSizeUsed() : fontSize_;
    float h = layoutAt(size, width, wrap_, probe, overflow, true);
    float w = 0;
    for (const TextLine& l : probe.lineInfo) w = std::max(w, l.width);
    return {w, h};
}

float Text::preferredWidth() const {
    auto* self = const_cast<Text*>(this);
    // While the layout is still marked dirty, the cached value is not trusted and each call
    // measures again.
    if (prefWidth_ < 0 || self->parsedDirty_ || self->layoutDirty_) prefWidth_ = self->GetPreferredValues().x;
    return prefWidth_;
}

float Text::preferredHeight() const {
    auto* self = const_cast<Text*>(this);
    float w = self->rectTransform()->rect().width;
    if (prefHeight_ < 0 || prefHeightFor_ != w || self->parsedDirty_ || self->layoutDirty_) {
        prefHeight_ = self->GetPreferredValues(w).y;
        // Must come after the measurement: with auto-sizing that may run layout(), which resets
        // this field to -1.
        prefHeightFor_ = w;
    }
    return prefHeight_;
}

// ---------------- drawing ----------------

void Text::Submit(DrawList& list) {
    const RectTransform::PassState* s = drawState();
    if (!s || s->hideGraphic) return;
    // No event is raised in the middle of drawing; the change is left for the next Prepare.
    if (layout()) changedPending_ = true;
    if (info_.characterCount == 0) return;
    const Color t = tint();
    Color base = color_ * t;
    base.a *= s->alpha;
    if (base.a <= 0) return;
    const float scale = s->toScreen.ScaleY();
    const float size = sizeUsed_ * scale;
    if (size <= 0) return;
    // The smallest upright box around the four transformed corners. All four are needed because a
    // rotated or mirrored transform can make any of them the extreme one.
    auto screenBox = [&](Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
        Vector2 p[4] = {s->toScreen.Apply(a), s->toScreen.Apply(b), s->toScreen.Apply(c),
                        s->toScreen.Apply(d)};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vector2& q : p)
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        return Rect{x0, y0, x1 - x0, y1 - y0};
    };
    auto outside = [&](const Rect& b) {
        return s->clipped && (b.xMax() <= s->clip.xMin() || b.xMin() >= s->clip.xMax() ||
                              b.yMax() <= s->clip.yMin() || b.yMin() >= s->clip.yMax());
    };
    auto relative = [&](Color c) {
        // A run colour as a tag: the renderer multiplies the tag's alpha by the item's.
        float a = color_.a > 0 ? c.a / color_.a : 0;
        return Color{c.r * t.r, c.g * t.g, c.b * t.b, Mathf::Clamp01(a)};
    };

    // Once a character has been moved, a line can no longer be drawn as one string, so every
    // visible character becomes its own item.
    if (edited_) {
        const float h0 = sizeUsed_ * (FontMetrics::kAscender + FontMetrics::kDescender);
        for (const TextCharacter& ch : info_.characterInfo) {
            if (!ch.isVisible) continue;
            Rect box = screenBox(ch.bottomLeft, ch.topLeft, ch.topRight, ch.bottomRight);
            if (outside(box)) continue;
            // The length of the left edge sets the font size, so corners stretched to twice the
            // laid-out height draw the character twice as large.
            float h = (ch.topLeft - ch.bottomLeft).magnitude();
            DrawItem item;
            item.kind = DrawItem::Kind::Text;
            item.text = Utf8::Encode(ch.character);
            item.fontSize = h0 > 0 ? size * h / h0 : size;
            if (item.fontSize <= 0) continue;
            Color c = ch.color * t;
            c.a *= s->alpha;
            if (c.a <= 0) continue;
            item.color = c;
            item.alignment = static_cast<int>(TextAlignment::Center);
            // A wide box so the glyph is centred on its place and never wrapped.
            item.textRect = {box.center().x - 500, box.y, 1000, box.height};
            item.textPos = box.center();
            Finish(item, *s);
            list.Add(std::move(item));
        }
        return;
    }

    const int col = AlignmentColumn(alignment_);
    for (const TextLine& line : info_.lineInfo) {
        std::string str;
        bool any = false;
        bool open = false;
        Color runColor;
        int last = line.lastCharacter;  // trailing spaces are not drawn
        while (last >= line.firstCharacter && !info_.characterInfo[static_cast<std::size_t>(last)].isVisible)
            --last;
        for (int k = line.firstCharacter; k <= last; ++k) {
            const TextCharacter& ch = info_.characterInfo[static_cast<std::size_t>(k)];
            if (ch.character == '\n' || !ch.isShown) continue;
            any |= ch.isVisible;
            // Characters in the base colour need no tag. A run is closed before another opens, so
            // tags never nest and neighbours of equal colour share one.
            const bool differs = ch.color != color_;
            if (open && (!differs || ch.color != runColor)) {
                str += "</color>";
                open = false;
            }
            if (differs && !open) {
                str += "<color=" + HexColor(relative(ch.color)) + ">";
                open = true;
                runColor = ch.color;
            }
            Utf8::Append(str, ch.character);
        }
        if (open) str += "</color>";
        // A line without visible characters produces no item, but it has already taken its height
        // in the layout.
        if (!any) continue;
        Rect box = screenBox({line.x, line.bottom}, {line.x, line.top}, {line.x + line.width, line.top},
                             {line.x + line.width, line.bottom});
        if (outside(box)) continue;
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.text = std::move(str);
        item.fontSize = size;
        item.color = base;
        item.alignment = 3 + col;  // middle row, the text's column
        // The box is the line's, widened away from its aligned edge so the drawn line is never
        // wrapped again when the real font is wider than the estimate.
        constexpr float kSlack = 100000;
        // The aligned edge stays put: right-aligned text ending at 200 gets a box from -99800 to
        // 200.
        if (col == 0)
            item.textRect = {box.x, box.y, kSlack, box.height};
        else if (col == 1)
            item.textRect = {box.center().x - kSlack / 2, box.y, kSlack, box.height};
        else
            item.textRect = {box.xMax() - kSlack, box.y, kSlack, box.height};
        item.textPos = {box.x, box.yMax()};
        Finish(item, *s);
        list.Add(std::move(item));
    }
}

void Text::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    bool upper = uppercase();
    v.field("text", text_)
        .field("fontSize", fontSize_)
        .field("alignment", alignment_)
        .field("fontStyle", fontStyle_)
        .field("uppercase", upper)
        .field("enableWordWrapping", wrap_)
        .field("overflowMode", overflow_)
        .field("enableAutoSizing", autoSize_)
        .field("fontSizeMin", sizeMin_)
        .field("fontSizeMax", sizeMax_)
        .field("richText", rich_)
        .field("characterSpacing", charSpacing_)
        .field("lineSpacing", lineSpacing_)
        .field("font", font);
    // The visitor writes the members directly, bypassing the setters, so the parse and layout
    // requests are made here. A true uppercase value adds its flag to the fontStyle just read; a
    // false one leaves fontStyle as it is.
    if (v.reading()) {
        if (upper) fontStyle_ |= FontStyles::UpperCase;
        parsedDirty_ = true;
        dirty();
    }
}

void Text::OnLinked(RectTransform& rt) {
    Graphic::OnLinked(rt);
    // The list holds a plain pointer to this object, so OnUnlinked must remove it before the text
    // goes away.
    rt.links().layoutElements.push_back(this);
}
void Text::OnUnlinked(RectTransform& rt) {
    Graphic::OnUnlinked(rt);
    // The cast yields the same base-class pointer that was stored on linking; with several base
    // classes its address can differ from that of the Text itself.
    std::erase(rt.links().layoutElements, static_cast<ILayoutElement*>(this));
}

REGISTER_COMPONENT(Text) {
    t.method("set_text", &Text::set_text);
    t.method("set_uppercase", &Text::set_uppercase);
    t.method("set_enabled", MethodInvoker([](Object* o, const CallArg& a) {
                 auto* x = dynamic_cast<Text*>(o);
                 bool on = true;
                 // Returns false, changing nothing, when the object is not a Text or the argument
                 // cannot be converted to a bool.
                 if (!x || !detail::ConvertArg(a, on)) return false;
                 x->set_enabled(on);
                 return true;
             }));
}

}  // namespace engine
