#pragma once
// TextMeshExtensions: the number and timer writers used across the game.
//
// SetNumericText writes `_startStr` followed by a whole number, or counts to it from the
// number the text shows (after `_delay` seconds, over `_time` seconds, on real time). A text
// keeps one counter: a new write stops the running count first, so the last value asked for
// is the one that stays. A text that does not show a whole number is left as it is.
//
// SetTimer writes a span as two units with the localised unit words: days and hours, hours
// and minutes, or minutes and seconds; "0m 0s" for a span of zero or less. The unit words are
// read at the first use and kept for the run.
#include <optional>
#include <string>

#include "core/DateTime.h"
#include "core/records/DM_cargo.h"

namespace engine {
class Text;
}

namespace rivertow {

class DataManager;

struct TextMeshExtensions {
    static void SetNumericText(engine::Text* _tmpText, int _newValue, bool _isAnimate = false,
                               const std::string& _startStr = "", float _delay = 0, float _time = 0.45f);
    static void SetTimer(engine::Text* _tmpText, TimeSpan _timeSpan);
    // The unit word; without a data store the defaults "d", "h", "m", "s". Throws
    // std::invalid_argument for any other unit without a data store.
    static std::string GetPrefix(const DataManager* _data, DM_Prefix::PrefixType _prefix);

    // The timer text of a span with the given unit words (day, hour, minute, second).
    static std::string FormatTimer(TimeSpan span, const std::string& d, const std::string& h,
                                   const std::string& m, const std::string& s);
    // The whole number a text shows (surrounding blanks and a sign allowed), if any.
    static std::optional<int> ParseWholeNumber(const std::string& text);
    // A counter of this text is running.
    static bool IsCounting(const engine::Text* _tmpText);
};

}  // namespace rivertow
