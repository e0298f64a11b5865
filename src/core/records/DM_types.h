#pragma once
// Shared pieces of the game-data records: the store's enumerations that the records use
// (they are also reachable as DataManager::BankType and DataManager::region_type), the
// designer-data binding of enumerations by name and of date-times, and the debug-log gate.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/DateTime.h"
#include "platform/Fields.h"

namespace rivertow {

// The currencies; used by every reward and price record.
enum class BankType { Silver = 0, Gold = 1, Fuel = 2, Energy = 3, Expirience = 4, Box = 5 };
// The river regions.
enum class region_type { Forest = 0, Taiga = 1, Swamp = 2, Mountain = 3 };

// Enumerator names, indexed by value. Specialised next to each enumeration.
template <class E>
struct EnumNames;

template <class E>
std::string EnumName(E e) {
    const auto& names = EnumNames<E>::names;
    const auto i = static_cast<std::size_t>(static_cast<int>(e));
    if (i < names.size()) return names[i];
    return std::to_string(static_cast<int>(e));
}

// Designer data may write an enumeration as its name ("Liquid") or its number (2).
template <class E>
struct EnumFieldIO {
    static void read(const engine::Json& j, E& v, engine::LoadContext&, const char*) {
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<int>());
            return;
        }
        if (j.is_string()) {
            const auto s = j.get<std::string>();
            const auto& names = EnumNames<E>::names;
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (s == names[i]) {
                    v = static_cast<E>(static_cast<int>(i));
                    return;
                }
            }
            throw std::runtime_error("unknown value \"" + s + "\"");
        }
        engine::detail::ThrowType("a name or an integer", j);
    }
    static engine::Json write(const E& v, engine::LoadContext&) { return engine::Json(EnumName(v)); }
};

template <>
struct EnumNames<BankType> {
    static constexpr std::array<const char*, 6> names{"Silver", "Gold",       "Fuel",
                                                      "Energy", "Expirience", "Box"};
};
template <>
struct EnumNames<region_type> {
    static constexpr std::array<const char*, 4> names{"Forest", "Taiga", "Swamp", "Mountain"};
};

// Debug lines: DebugLogOn() is the shared debug flag that guards costly texts; DebugLog writes
// at debug level (the log file keeps it, the console shows it at --log-level debug).
bool DebugLogOn();
void DebugLog(std::string_view text);

}  // namespace rivertow

// Binds an enumeration declared in namespace rivertow to designer data by name.
#define RT_ENUM_FIELD(...)                                                 \
    namespace engine {                                                     \
    template <>                                                            \
    struct FieldIO<__VA_ARGS__> : ::rivertow::EnumFieldIO<__VA_ARGS__> {}; \
    }

RT_ENUM_FIELD(rivertow::BankType)
RT_ENUM_FIELD(rivertow::region_type)

namespace engine {
// Date-times in designer data: the packed 64-bit value, or 0 for "not set".
template <>
struct FieldIO<rivertow::DateTime> {
    static void read(const Json& j, rivertow::DateTime& v, LoadContext&, const char*) {
        if (!j.is_number_integer()) detail::ThrowType("an integer date-time", j);
        v = rivertow::DateTime::FromBinary(j.get<std::int64_t>());
    }
    static Json write(const rivertow::DateTime& v, LoadContext&) { return Json(v.ToBinary()); }
};
}  // namespace engine
