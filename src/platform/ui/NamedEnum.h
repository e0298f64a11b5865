#pragma once
// Enumerations in scene data by name: a designer writes "type": "Filled" or
// "childAlignment": "MiddleCenter"; the integer values are read too. Declare the names once,
// at namespace engine scope, right after the enumeration:
//     ENGINE_ENUM_NAMES(Image::Type, {"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled})
#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Fields.h"

namespace engine {

template <class E>
struct EnumNames;  // specialised by ENGINE_ENUM_NAMES

namespace detail {
inline bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace detail

// Looks a name up (case ignored); false when unknown.
template <class E>
bool EnumFromName(std::string_view name, E& out) {
    for (const auto& [n, e] : EnumNames<E>::items)
        if (detail::SameName(n, name)) {
            out = e;
            return true;
        }
    return false;
}

template <class E>
const char* EnumName(E v) {
    for (const auto& [n, e] : EnumNames<E>::items)
        if (e == v) return n;
    return "";
}

template <class E>
struct NamedEnumIO {
    static void read(const Json& j, E& v, LoadContext&, const char*) {
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<int>());
            return;
        }
        if (!j.is_string()) detail::ThrowType("a name or an integer", j);
        std::string s = j.get<std::string>();
        if (EnumFromName(s, v)) return;
        std::string known;
        for (const auto& item : EnumNames<E>::items)
            known += std::string(known.empty() ? "" : ", ") + item.first;
        throw std::runtime_error("unknown value \"" + s + "\" (expected one of " + known + ")");
    }
    static Json write(const E& v, LoadContext&) {
        const char* n = EnumName(v);
        return *n ? Json(n) : Json(static_cast<int>(v));
    }
};

}  // namespace engine

#define ENGINE_ENUM_NAMES(E, ...)                                           \
    template <>                                                             \
    struct EnumNames<E> {                                                   \
        static constexpr std::pair<const char*, E> items[] = {__VA_ARGS__}; \
    };                                                                      \
    template <>                                                             \
    struct FieldIO<E> : NamedEnumIO<E> {}
