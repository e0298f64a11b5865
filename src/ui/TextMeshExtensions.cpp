/*
 * Writes numbers and remaining times into text labels. SetNumericText reads the number to count
 * from out of the label itself through ParseWholeNumber, so the label's text is the record of the
 * last value, and it keeps one sequence per label in the TextWriters module. SetTimer keeps its
 * unit words in the same module, filled through GetPrefix on first use, and FormatTimer chooses
 * the two units to show.
 */
#include "ui/TextMeshExtensions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "core/DataManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace rivertow {

namespace {
// Per run (engine): the counter of each text and the timer's unit words.
class TextWriters : public engine::EngineModule {
  public:
    explicit TextWriters(engine::Engine&) {}
    std::unordered_map<const engine::Text*, engine::Sequence> counters;
    std::vector<std::string> timePrefixes;

    // Forgets counters that have ended (or whose text is gone).
    void prune() {
        std::erase_if(counters, [](const auto& kv) { return !kv.second.IsActive(); });
    }
};

TextWriters& Writers() {
    return *engine::Engine::Get().GetModule<TextWriters>();
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
}  // namespace

std::optional<int> TextMeshExtensions::ParseWholeNumber(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    if (b == e) return std::nullopt;
    bool negative = false;
    if (text[b] == '+' || text[b] == '-') {
        negative = text[b] == '-';
        ++b;
    }
    if (b == e) return std::nullopt;
    long long v = 0;
    for (std::size_t i = b; i < e; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        // Tested after each digit, so a long run of digits cannot overflow v. The limit is one
        // above the largest int to let "-2147483648" through; a positive 2147483648 passes here
        // and is refused once the sign has been applied.
        if (v > 2147483648LL) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > 2147483647LL || v < -2147483648LL) return std::nullopt;
    return static_cast<int>(v);
}

bool TextMeshExtensions::IsCounting(const engine::Text* _tmpText) {
    auto& c = Writers().counters;
    auto it = c.find(_tmpText);
    // An ended sequence can stay in the map until its label is written again or the map is pruned,
    // so finding an entry is not enough.
    return it != c.end() && it->second.IsActive();
}

void TextMeshExtensions::SetNumericText(engine::Text* _tmpText, int _newValue, bool _isAnimate,
                                        const std::string& _startStr, float _delay, float _time) {
    if (!_tmpText) return;
    const std::optional<int> shown = ParseWholeNumber(_tmpText->text());
    // A label whose text is not a whole number, an empty one included, is left as it is, since
    // there is no number to count from.
    if (!shown) return;
    TextWriters& w = Writers();
    if (auto it = w.counters.find(_tmpText); it != w.counters.end()) {
        // The old count must stop before the equality test below: a label still at 100 on its way
        // to 200 would otherwise go on to 200 after being told to show 100. A label stopped at 150
        // and sent to 300 counts on from 150.
        it->second.Kill();
        w.counters.erase(it);
    }
    if (!_isAnimate || *shown == _newValue) {
        _tmpText->set_text(_startStr + std::to_string(_newValue));
        return;
    }
    // The setter runs on later frames, when the label may be gone, so it holds a Ref. The shared
    // value is what the getter reads back as the current count.
    engine::Ref<engine::Text> text(_tmpText);
    auto value = std::make_shared<int>(*shown);
    engine::Tween count = engine::Tweens::To([value] { return *value; },
                                             [value, text, _startStr](int v) {
                                                 *value = v;
                                                 if (engine::Text* t = text.get())
                                                     t->set_text(_startStr + std::to_string(v));
                                             },
                                             _newValue, _time);
    count.SetTarget(_tmpText);
    engine::Sequence seq = engine::Tweens::Sequence();
    seq.AppendInterval(_delay).Append(count).SetRealtime(true);
    if (w.counters.size() > 64) w.prune();
    w.counters[_tmpText] = seq;
}

std::string TextMeshExtensions::GetPrefix(const DataManager* _data, DM_Prefix::PrefixType _prefix) {
    if (_data) return _data->getPrefix(_prefix);
    switch (_prefix) {
        case DM_Prefix::PrefixType::day:
            return "d";
        case DM_Prefix::PrefixType::hour:
            return "h";
        case DM_Prefix::PrefixType::min:
            return "m";
        case DM_Prefix::PrefixType::sec:
            return "s";
        default:
            throw std::invalid_argument("TextMeshExtensions: no default word for unit " +
                                        std::to_string(static_cast<int>(_prefix)));
    }
}

std::string TextMeshExtensions::FormatTimer(TimeSpan span, const std::string& d, const std::string& h,
                                            const std::string& m, const std::string& s) {
    if (span.TotalSeconds() <= 0) return "0m 0s";
    const auto whole = [](double v) { return std::to_string(static_cast<long long>(std::trunc(v))); };
    // The first unit takes the whole total and the second only the remainder, both cut down. With
    // the default words 90061 seconds give "1d 1h", 3661 give "1h 1m" and 61 give "1m 1s".
    if (span.TotalHours() >= 24) return whole(span.TotalDays()) + d + " " + std::to_string(span.Hours()) + h;
    if (span.TotalMinutes() >= 60)
        return whole(span.TotalHours()) + h + " " + std::to_string(span.Minutes()) + m;
    return whole(span.TotalMinutes()) + m + " " + std::to_string(span.Seconds()) + s;
}

void TextMeshExtensions::SetTimer(engine::Text* _tmpText, TimeSpan _timeSpan) {
    TextWriters& w = Writers();
    // The words are read once and kept for the run, in the order day, hour, minute, second that
    // the indexes below rely on.
    if (w.timePrefixes.empty()) {
        const DataManager* d = DataManager::instance;
        for (auto unit : {DM_Prefix::PrefixType::day, DM_Prefix::PrefixType::hour, DM_Prefix::PrefixType::min,
                          DM_Prefix::PrefixType::sec})
            w.timePrefixes.push_back(GetPrefix(d, unit));
    }
    if (!_tmpText) return;
    const auto& p = w.timePrefixes;
    _tmpText->set_text(FormatTimer(_timeSpan, p[0], p[1], p[2], p[3]));
}

}  // namespace rivertow
