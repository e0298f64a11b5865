#pragma once
// Keys the game and the desktop backend know by name. Our own set: letters, digits, arrows
// and the editing and function keys. The Android back key arrives as Escape.
// In scene data a key is written by name ("Space", "W", "Escape") or as its integer value.
#include <string>
#include <string_view>

#include "platform/Fields.h"

namespace engine {

// clang-format off
enum class KeyCode {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Escape, Space, Return, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

// "A", "Alpha1", "UpArrow", "Escape", ... ("None" for None).
std::string_view KeyName(KeyCode k);
// The key of that name (also "1" for Alpha1, "Enter" for Return, "Esc", "Back", "Up"...),
// ignoring case; None when unknown.
KeyCode KeyFromName(std::string_view name);

template <>
struct FieldIO<KeyCode> {
    static void read(const Json& j, KeyCode& v, LoadContext& c, const char* n);
    static Json write(const KeyCode& v, LoadContext&) { return Json(std::string(KeyName(v))); }
};

}  // namespace engine
