/*
 * Maps keys to names and back, and reads a key from scene data. kNames is indexed by the enum
 * value, so its order must follow KeyCode entry for entry; both lookups rely on that. Reading
 * accepts an integer or a name and passes names to KeyFromName().
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>
#include <stdexcept>

namespace engine {

namespace {

// clang-format off
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Escape", "Space", "Return", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on

struct Alias {
    std::string_view name;
    KeyCode key;
};
// Extra spellings for reading only; KeyName() never returns them. kNames is searched first, so an
// alias equal to a real name would have no effect.
constexpr Alias kAliases[] = {
    {"Up", KeyCode::UpArrow},          {"Down", KeyCode::DownArrow},  {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow},    {"Esc", KeyCode::Escape},      {"Back", KeyCode::Escape},
    {"Enter", KeyCode::Return},        {"Shift", KeyCode::LeftShift}, {"Ctrl", KeyCode::LeftControl},
    {"Control", KeyCode::LeftControl}, {"Alt", KeyCode::LeftAlt},     {"Del", KeyCode::Delete},
};

// The casts to unsigned char are needed, since tolower() is undefined for negative char values
// such as UTF-8 bytes can give.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view KeyName(KeyCode k) {
    auto i = static_cast<std::size_t>(k);
    return i < kNames.size() ? kNames[i] : std::string_view("None");
}

KeyCode KeyFromName(std::string_view name) {
    // Relies on Alpha0 to Alpha9 being consecutive: '7' - '0' is 7, which gives Alpha7.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (SameName(kNames[i], name)) return static_cast<KeyCode>(i);
    for (const Alias& a : kAliases)
        if (SameName(a.name, name)) return a.key;
    return KeyCode::None;
}

void FieldIO<KeyCode>::read(const Json& j, KeyCode& v, LoadContext&, const char*) {
    if (j.is_number_integer()) {
        int i = j.get<int>();
        if (i < 0 || i >= static_cast<int>(KeyCode::Count))
            throw std::runtime_error("no key has the value " + std::to_string(i));
        v = static_cast<KeyCode>(i);
        return;
    }
    if (!j.is_string()) detail::ThrowType("a key name", j);
    std::string s = j.get<std::string>();
    KeyCode k = KeyFromName(s);
    // None is also KeyFromName()'s answer for unknown names, so the text decides: "None" and an
    // empty string both mean no key, other text is an error.
    if (k == KeyCode::None && !SameName(s, "None") && !s.empty())
        throw std::runtime_error("unknown key \"" + s + "\"");
    v = k;
}

}  // namespace engine
