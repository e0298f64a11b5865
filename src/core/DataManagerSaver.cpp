/*
 * Carries the player's state between the live store and a compact JSON text, with a
 * DataManagerSaver record in between. Saving builds that record from DataManager and prints it
 * with ToJson; loading fills one with FromJson and lays it over the store with Convert. The
 * records' Visit functions serve Writer, Reader and MemberList alike, so one member list drives
 * both directions. Lists are mostly matched by position, so the designer lists must be in place
 * before Convert runs. A member of the wrong kind does not stop a load: it is reported and
 * replaced.
 */
#include "core/DataManagerSaver.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "core/DataManager.h"
#include "platform/Log.h"

namespace rivertow {

namespace {

// Members keep their order; floats are parsed and printed as 32-bit floats, so a number is
// rounded once, straight to the nearest float, and printed as the shortest text that reads
// back to the same float. Integers are carried as exact 64-bit values.
using SaveJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;

// Lets writeJson and fromJson pick the list branch at compile time; a type that is neither a
// scalar, a text nor a vector is treated as a record with a Visit function.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// ---- Writing ----

// The text is written straight from the records, in the same form the JSON library prints a
// tree of them (compact, members in order, floats as its shortest round-trip text), without
// building the tree first: a save runs after every change, and the tree's nodes were most of
// its cost.
void writeText(std::string& out, const std::string& s) {
    // Only plain ASCII is escaped here; any other text goes through the library, which also
    // mends broken UTF-8 exactly as it always has.
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) {
            // The whole text is handed over, not just the odd byte, so nothing may have been added
            // to out before this point; that is why the scan runs as a separate pass. The replace
            // handler puts U+FFFD in place of invalid bytes, where the default handler would
            // throw.
            out += SaveJson(s).dump(-1, ' ', false, SaveJson::error_handler_t::replace);
            return;
        }
    out += '"';
    for (const char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
                    out += kHex[static_cast<unsigned char>(c) & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Declared ahead because Writer and writeJson call each other; for plain types such as int,
// argument-dependent lookup would not find a later definition.
template <class T>
void writeJson(std::string& out, const T& v);

// Visitor that prints the members of one object. The first flag belongs to that object alone, so
// each nested record needs a Writer of its own, which writeJson creates; sharing one would
// misplace the commas.
struct Writer {
    std::string& out;
    bool first = true;
    template <class T>
    void operator()(const char* name, T& value, bool* /*present*/ = nullptr) {
        if (!first) out += ',';
        first = false;
        out += '"';
        // The name goes out unescaped, so a Visit must not use one holding a quote, a backslash or
        // a control character.
        out += name;  // member names are plain identifiers
        out += "\":";
        writeJson(out, value);
    }
};

// Chooses the printed form from the static type alone. A new scalar type in a record needs a
// branch here and one in fromJson; without it the last branch is taken and fails to compile for
// lack of a Visit.
template <class T>
void writeJson(std::string& out, const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        out += v ? "true" : "false";
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int64_t>) {
        // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot
        // run out of room.
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(v));
        out.append(buf, r.ptr);
    } else if constexpr (std::is_same_v<T, float>) {
        // The library's to_chars writes no terminator and returns the end of the text, which
        // append takes as its range. It keeps a fraction on whole values, 5 printing as 5.0, so
        // they read back as floats.
        char buf[64];
        const float f = std::isfinite(v) ? v : 0.0f;  // never NaN or infinity in the text
        out.append(buf, nlohmann::detail::to_chars(buf, buf + sizeof buf, f));
    } else if constexpr (std::is_same_v<T, std::string>) {
        writeText(out, v);
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& e : v) {
            if (!first) out += ',';
            first = false;
            // Elements of std::vector<bool> can be proxy objects, which writeJson would take for
            // records, so they are printed here.
            if constexpr (std::is_same_v<T, std::vector<bool>>)
                out += e ? "true" : "false";
            else
                writeJson(out, e);
        }
        out += ']';
    } else {
        out += '{';
        Writer w{out};
        // Visit is not const because Reader writes through it; Writer only reads the members, so
        // the record stays unchanged.
        const_cast<T&>(v).Visit(w);
        out += '}';
    }
}

// ---- Reading ----

const char* kindOf(const SaveJson& j) {
    switch (j.type()) {
        case SaveJson::value_t::object:
            return "an object";
        case SaveJson::value_t::array:
            return "a list";
        case SaveJson::value_t::string:
            return "a text";
        case SaveJson::value_t::boolean:
            return "a bool";
        case SaveJson::value_t::number_integer:
        case SaveJson::value_t::number_unsigned:
            return "an integer";
        case SaveJson::value_t::number_float:
            return "a fraction";
        default:
            return "null";
    }
}

// Where a member sits, built only when a problem is reported.
struct Path {
    // The links point at Path objects on the callers' stacks, so a Path is valid only during the
    // call it is passed to and must not be stored.
    const Path* parent = nullptr;
    const char* name = nullptr;  // a member; null for a list element
    std::size_t index = 0;
    // Walks up to the root and joins the names on the way back: a member b in element 2 of the
    // list a gives a[2].b. The root has no name and adds nothing, which is why the dot is left out
    // after an empty parent.
    std::string str() const {
        if (!parent) return name ? name : "";
        std::string s = parent->str();
        if (name) {
            if (!s.empty()) s += '.';
            s += name;
        } else {
            s += "[" + std::to_string(index) + "]";
        }
        return s;
    }
};

// Builds the tree of a text. Numbers with a fraction or exponent are converted from their
// own digits straight to the nearest 32-bit float (no detour through a double, and no
// dependence on the machine's locale); one outside
// the float range becomes infinity, which the reader reports. Objects keep the first of two
// equal member names, and nesting depth costs no stack.
class TreeBuilder {
  public:
    // Receives the parser's events in text order. The root must outlive the builder, since the
    // stack and slot point into it.
    explicit TreeBuilder(SaveJson& root) : root_(root) {}
    bool null() { return put(SaveJson(nullptr)), true; }
    bool boolean(bool b) { return put(SaveJson(b)), true; }
    bool number_integer(std::int64_t v) { return put(SaveJson(v)), true; }
    bool number_unsigned(std::uint64_t v) { return put(SaveJson(v)), true; }
    bool number_float(double, const std::string& token) {
        // The JSON lexer hands over its token with the C locale's decimal point in place of
        // '.', ready for strtod; from_chars wants the '.' back.
        std::string digits = token;
        // Anything that is not a digit, sign or exponent mark can only be the decimal point here,
        // so under a locale with a decimal comma 1,5 turns back into 1.5.
        for (char& c : digits)
            if (!((c >= '0' && c <= '9') || c == 'e' || c == 'E' || c == '+' || c == '-')) c = '.';
        float f = 0;
        const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), f);
        // For example, 1e39 fits a double, so the parser accepts it, but not a float; as infinity
        // it fails the isfinite test in fromJson and the member takes its fallback.
        if (r.ec == std::errc::result_out_of_range) f = std::numeric_limits<float>::infinity();
        return put(SaveJson(f)), true;
    }
    bool string(std::string& v) { return put(SaveJson(std::move(v))), true; }
    // JSON text has no binary values; the parser's event interface requires this function all the
    // same.
    bool binary(nlohmann::json::binary_t&) { return put(SaveJson(nullptr)), true; }
    bool start_object(std::size_t) {
        stack_.push_back(put(SaveJson::object()));
        return true;
    }
    bool key(std::string& k) {
        auto& obj = stack_.back()->get_ref<SaveJson::object_t&>();
        // Appends without searching for an equal name, so a repeated member stays in the tree with
        // its own value; the find in Reader stops at the first one.
        obj.emplace_back(std::move(k), SaveJson());
        // Points at the value of the newest member until put fills it. A nested object may move
        // slot_ elsewhere, which does no harm: back in the outer object the next value is preceded
        // by its own key event.
        slot_ = &obj.back().second;
        return true;
    }
    bool end_object() {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        stack_.push_back(put(SaveJson::array()));
        return true;
    }
    bool end_array() {
        stack_.pop_back();
        return true;
    }
    // Returning false ends the parse, and sax_parse then returns false as well; FromJson passes
    // the message on.
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
    std::string error;

  private:
    // Stores a value where the text places it: as the root when nothing is open, at the end of an
    // open list, or in the slot of the latest key. The returned address goes on the stack for
    // objects and lists. It stays valid while that container is open, because its parent gains no
    // further entries until it is closed and popped.
    SaveJson* put(SaveJson&& v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        SaveJson& top = *stack_.back();
        if (top.is_array()) {
            auto& arr = top.get_ref<SaveJson::array_t&>();
            arr.push_back(std::move(v));
            return &arr.back();
        }
        *slot_ = std::move(v);
        return slot_;
    }
    SaveJson& root_;
    std::vector<SaveJson*> stack_;
    SaveJson* slot_ = nullptr;
};

// The members of a record in the order its Visit lists them, so a second record of the same
// kind can be walked beside it.
struct MemberList {
    // Holds addresses without their types. Reader casts them back by position, which is correct
    // only if Visit lists the same members in the same order for every record of a type, whatever
    // the values are.
    std::vector<const void*> members;
    template <class T>
    void operator()(const char*, T& value, bool* = nullptr) {
        members.push_back(&value);
    }
};

// Counts every problem but keeps the first 20 texts, so a badly damaged save cannot flood the log;
// with 23 problems the list holds 20 texts and FromJson adds a line saying 3 more.
struct Problems {
    std::vector<std::string>& list;
    std::size_t total = 0;
    static constexpr std::size_t kKept = 20;
    void add(const Path& p, const char* expected, const SaveJson& got) {
        if (++total <= kKept) list.push_back(p.str() + ": expected " + expected + ", got " + kindOf(got));
    }
};

// `fallback` (may be null: the zero value) is what a member of the wrong kind or out of its
// range reads as.
template <class T>
void fromJson(const SaveJson& j, T& v, const T* fallback, const Path& p, Problems& pr);

template <class T>
void useFallback(T& v, const T* fallback) {
    v = fallback ? *fallback : T{};
}

// Visitor that fills one record from one JSON object. It looks members up by name, so their order
// in the text is free and unknown names are ignored; the fallback record is followed by position
// instead.
struct Reader {
    const SaveJson::object_t& obj;
    const Path& path;
    Problems& pr;
    const MemberList* fallbacks = nullptr;  // the fallback record's members, in Visit order
    std::size_t next = 0;
    template <class T>
    void operator()(const char* name, T& value, bool* present = nullptr) {
        const T* fallback = fallbacks ? static_cast<const T*>(fallbacks->members[next]) : nullptr;
        // Must advance before the early return below; otherwise one missing member would pair all
        // later ones with the wrong fallback, possibly of another type.
        ++next;
        const auto it = obj.find(name);
        if (it == obj.end() || it->second.is_null()) {
            // A missing or null member reads as the zero value, not as the fallback, and is not
            // reported as a problem. The fallback is kept for members that are there but unusable.
            value = T{};
            if (present) *present = false;
            return;
        }
        // Only an object counts as present. A member of another kind clears the flag, yet is still
        // reported and given its fallback by the call below.
        if (present) *present = it->second.is_object();
        fromJson(it->second, value, fallback, Path{&path, name, 0}, pr);
    }
};

// Reads one value by the static type of its target and never throws for a wrong kind: it adds a
// problem and leaves the fallback, or the zero value without one. Lists and records recurse, so
// the damage stays limited to the smallest part that cannot be read.
template <class T>
void fromJson(const SaveJson& j, T& v, const T* fallback, const Path& p, Problems& pr) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) {
            v = j.template get<bool>();
        } else {
            useFallback(v, fallback);
            pr.add(p, "a bool", j);
        }
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int64_t>) {
        constexpr auto lo = std::numeric_limits<T>::min();
        constexpr auto hi = std::numeric_limits<T>::max();
        // Set first, so that the failing branches below need only report.
        useFallback(v, fallback);
        // The library's is_number_integer is also true for unsigned values, hence the second test.
        // The parser delivers negative numbers as signed and the others as unsigned: for an int,
        // 3000000000 arrives unsigned, exceeds 2147483647 and leaves the fallback in place.
        if (j.is_number_integer() && !j.is_number_unsigned()) {
            const auto x = j.template get<std::int64_t>();
            if (x >= lo && x <= hi)
                v = static_cast<T>(x);
            else
                pr.add(p, std::is_same_v<T, int> ? "a 32-bit integer" : "a 64-bit integer", j);
        } else if (j.is_number_unsigned()) {
            const auto x = j.template get<std::uint64_t>();
            if (x <= static_cast<std::uint64_t>(hi))
                v = static_cast<T>(x);
            else
                pr.add(p, std::is_same_v<T, int> ? "a 32-bit integer" : "a 64-bit integer", j);
        } else if (std::is_same_v<T, int> && j.is_number_float()) {
            // A whole number written as a fraction ("5.0") is still that number.
            const double x = j.template get<float>();
            // Comparing as double keeps the range test exact, because both int limits and every
            // float fit a double without rounding. So 5.0 gives 5, while 5.5 or infinity is
            // reported.
            if (std::isfinite(x) && x == std::trunc(x) && x >= lo && x <= hi)
                v = static_cast<T>(x);
            else
                pr.add(p, "an integer", j);
        } else {
            pr.add(p, "an integer", j);
        }
    } else if constexpr (std::is_same_v<T, float>) {
        useFallback(v, fallback);
        if (j.is_number_float()) {
            const float x = j.template get<float>();
            if (std::isfinite(x))
                v = x;
            else
                pr.add(p, "a finite number", j);
        } else if (j.is_number_unsigned()) {
            // Whole numbers are accepted for a float member, rounded to the nearest float when
            // they have more digits than it holds.
            v = static_cast<float>(j.template get<std::uint64_t>());
        } else if (j.is_number_integer()) {
            v = static_cast<float>(j.template get<std::int64_t>());
        } else {
            pr.add(p, "a number", j);
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) {
            v = j.template get_ref<const std::string&>();
        } else {
            useFallback(v, fallback);
            pr.add(p, "a text", j);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            useFallback(v, fallback);
            pr.add(p, "a list", j);
            return;
        }
        v.clear();
        const auto& arr = j.template get_ref<const SaveJson::array_t&>();
        v.reserve(arr.size());
        for (std::size_t i = 0; i < arr.size(); ++i) {
            // The length comes from the text, not from the fallback. With 5 saved elements and a
            // fallback list of 3, bad elements at positions 0 to 2 take the fallback's entries and
            // those at 3 and 4 the zero value.
            typename T::value_type e{};
            const auto* ef = fallback && i < fallback->size() ? &(*fallback)[i] : nullptr;
            fromJson(arr[i], e, ef, Path{&p, nullptr, i}, pr);
            v.push_back(e);
        }
    } else {
        if (!j.is_object()) {
            useFallback(v, fallback);
            pr.add(p, "an object", j);
            return;
        }
        // Clears old content before the members are read; the fallback's members are then listed
        // so that Reader can pair them one by one.
        v = T{};
        MemberList members;
        if (fallback) const_cast<T*>(fallback)->Visit(members);  // only takes the members' addresses
        Reader r{j.template get_ref<const SaveJson::object_t&>(), p, pr, fallback ? &members : nullptr};
        v.Visit(r);
    }
}

// std::vector<bool> elements are proxies; read them through a plain bool.
template <>
void fromJson<std::vector<bool>>(const SaveJson& j, std::vector<bool>& v, const std::vector<bool>* fallback,
                                 const Path& p, Problems& pr) {
    if (!j.is_array()) {
        useFallback(v, fallback);
        pr.add(p, "a list", j);
        return;
    }
    v.clear();
    const auto& arr = j.get_ref<const SaveJson::array_t&>();
    for (std::size_t i = 0; i < arr.size(); ++i) {
        bool b = false;
        // A proxy element has no bool address to pass on, so the fallback is copied to a local
        // that lives through the call; a null pointer still marks a position the fallback does not
        // have.
        const bool fb = fallback && i < fallback->size() && (*fallback)[i];
        fromJson(arr[i], b, fallback && i < fallback->size() ? &fb : nullptr, Path{&p, nullptr, i}, pr);
        v.push_back(b);
    }
}

}  // namespace

// ---- Text ----

std::string DataManagerSaver::ToJson() const {
    std::string out;
    out.reserve(16 * 1024);  // a well-played save is about 13 KB
    writeJson(out, *this);
    return out;
}

// Fails with parsed unset only when the text is not JSON or its top value is not an object; bad
// members leave parsed true and are listed in problems. Since out is reset first, a failed read
// leaves it at its defaults, and fallback must not point to the same record as out.
DataManagerSaver::ReadResult DataManagerSaver::FromJson(std::string_view text, DataManagerSaver& out,
                                                        const DataManagerSaver* fallback) {
    ReadResult res;
    out = DataManagerSaver();
    SaveJson j;
    TreeBuilder builder(j);
    bool parsedOk = false;
    try {
        parsedOk = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        // Syntax errors arrive through parse_error; this covers what is thrown while the tree is
        // built, such as a failed allocation.
        builder.error = e.what();
    }
    if (!parsedOk) {
        res.error = builder.error.empty() ? "not a JSON text" : builder.error;
        return res;
    }
    if (!j.is_object()) {
        res.error = std::string("the save is ") + kindOf(j) + ", not an object";
        return res;
    }
    res.parsed = true;
    Problems pr{res.problems};
    // Has neither parent nor name, so reported paths start at the top-level member.
    const Path root;
    MemberList members;
    if (fallback) const_cast<DataManagerSaver*>(fallback)->Visit(members);
    Reader r{j.get_ref<const SaveJson::object_t&>(), root, pr, fallback ? &members : nullptr};
    out.Visit(r);
    if (pr.total > Problems::kKept)
        res.problems.push_back("... and " + std::to_string(pr.total - Problems::kKept) + " more");
    return res;
}

// Returns a copy, and a position outside the list gives a default level instead of an error. The
// id is set to currentLevel in both cases: with 3 levels and currentLevel 3, the result is a
// default entry with id 3.
DMS_level DMS_stantion::getLevel() const {
    DMS_level l;
    if (currentLevel >= 0 && static_cast<std::size_t>(currentLevel) < levels.size())
        l = levels[static_cast<std::size_t>(currentLevel)];
    l.id = currentLevel;
    return l;
}

// ---- Snapshot ----

DataManagerSaver::DataManagerSaver(const DataManager& data) {
    // Copies members one at a time, so a new saved member needs a line here, one in the code that
    // applies it and one in its record's Visit. Times are stored as the 64-bit integers of
    // ToBinary.
    const DM_player& p = data.player;
    player.Account = p.Account;
    player.SaveName = p.SaveName;
    player.isCloudLoad = p.isCloudLoad;
    player.RestoreIOS = p.RestoreIOS;
    player.isAPrem = p.isAPrem;
    player.isBuy = p.isBuy;
    player.SoundVolume = p.SoundVolume;
    player.MusicVolume = p.MusicVolume;
    player.isVibra = p.isVibra;
    player.isRestored = p.isRestored;
    player.Gold = p.Gold;
    player.Silver = p.Silver;
    player.Fuel = p.Fuel;
    // Gets a fixed 0, as does EventDay below, so neither member tells anything about the player
    // when it is read back.
    player.MaxFuel = 0;
    player.Energry = p.Energy;
    player.Expirience = p.Expirience;
    player.LevelStart = p.LevelStart;
    player.LevelEnd = p.LevelEnd;
    player.CurrentShip = p.CurrentShip;
    player.CurrentPlatform = p.CurrentPlatform;
    player.CurrnetFlagEconom = p.CurrnetFlagEconom;
    player.CurrnetFlagShip = p.CurrnetFlagShip;
    player.CurrnetFlagCapitan = p.CurrnetFlagCapitan;
    player.CurrnetCapitan = p.CurrentCapitan;
    player.AdsTimer = p.AdsTimer.ToBinary();
    player.isAdsShowed = p.isAdsShowed;
    player.StartTimerFuel = p.StartTimerFuel.ToBinary();
    player.RewardedFuel = p.RewardedFuel;
    player.MaxRewardFuel = p.MaxRewardFuel;
    player.CountStartFuel = p.CountStartFuel;
    player.StartTimerEnergy = p.StartTimerEnergy.ToBinary();
    player.RewardedEnergy = p.RewardedEnergy;
    player.MaxRewardEnergy = p.MaxRewardEnergy;
    player.CountStartEnergy = p.CountStartEnergy;
    player.LastDayForReset = p.LastDayForReset;
    player.LastTimeOfReset = p.LastTimeOfReset.ToBinary();
    player.StorePayedItem = p.StorePayedItem;
    player.AllPayedItems = p.AllPayedItems;
    player.DailyBonusTimer = p.DailyBonusTimer.ToBinary();
    player.CurrentDay = p.CurrentDay;
    player.EventDay = 0;
    player.LastSession = p.LastSession.ToBinary();
    player.LastInternetTime = p.LastInternetTime.ToBinary();
    player.TimeInGame = p.TimeInGame;
    player.NoAds = p.NoAds;
    player.AutoLoad = p.AutoLoad;
    player.FreeBarges = p.FreeBarges;
    player.IsGoldBargePicked = p.IsGoldBargePicked;
    player.AutoLoadAdsCount = p.AutoLoadAdsCount;
    player.PortEnergyAdsCount = p.PortEnergyAdsCount;
    player.PortEnergyTimer = p.PortEnergyTimer.ToBinary();
    player.PortFuelAdsCount = p.PortFuelAdsCount;
    player.PortFuelTimer = p.PortFuelTimer.ToBinary();
    player.FirstSession = p.FirstSession.ToBinary();
    player.IsFlagsAccrued = p.IsFlagsAccrued;

    stantions.reserve(data.stantions.size());
    // Writes one entry for each live record, in live order and without the record's own id.
    // Convert matches by the same position, so designer records should be added at the end: one
    // inserted at position 1 would take over the state saved for the old record 1.
    for (const auto& st : data.stantions) {
        DMS_stantion& s = stantions.emplace_back();
        s.currentLevel = st.currentLevel;
        s.levels.reserve(st.levels.size());
        // The level's id goes into the record, but Convert matches levels by position and takes
        // back only the claim flag.
        for (const auto& l : st.levels) s.levels.push_back({l.id, {l.rewards.isClaim}});
        s.inventory.reserve(st.Inventory.size());
        for (const auto& it : st.Inventory)
            s.inventory.push_back({it.id_cargo, it.count_cargo, it.count_used});
    }

    ships.reserve(data.ships.size());
    for (const auto& sh : data.ships) {
        DMS_ship& s = ships.emplace_back();
        s.BortName = sh.BortName;
        s.isOpen = sh.isOpen;
        s.isBusy = sh.isBusy;
        s.CurrentSkinId = sh.CurrentSkinId;
        s.Skins.reserve(sh.Skins.size());
        for (const auto& sk : sh.Skins) s.Skins.push_back({sk.isOpen});
        s.currentEngine = sh.currentEngine;
        s.currentTransmistion = sh.currentTransmistion;
        s.currentScrews = sh.currentScrews;
        s.currentCooling = sh.currentCooling;
        s.currentRope = sh.currentRope;
        s.currentWinch = sh.currentWinch;
        s.currentHeals = sh.currentHeals;
        s.currentFuel = sh.currentFuel;
        s.adsCount = sh.adsCount;
    }

    // The braced values here and below fill members by order, not by name, so reordering a DMS_
    // struct can silently swap two values of the same type.
    for (const auto& b : data.platforms) platforms.push_back({b.isOpen});
    for (const auto& r : data.Ropes) ropes.push_back({r.isOpen});
    for (const auto& r : data.Rents) {
        // Rents are created during play and have no designer entry to match, so each is saved
        // whole, with its ids.
        rents.push_back({r.id_data, r.id_stantion, r.FuelCost, r.Data_start.ToBinary(), r.Data_end.ToBinary(),
                         r.InvestSilver, r.ProfitGold, r.is2xProfit, r.ReducedHours});
    }
    for (const auto& b : data.Boxes) boxes.push_back({b.CountBox, b.ShowedCountReward});
    for (const auto& c : data.Coupons) coupons.push_back({c.isUsed});
    for (const auto& c : data.Capitans) {
        DMS_capitan& s = capitans.emplace_back();
        s.isOpen = c.isOpen;
        s.Skills = c.Skills;
        s.SkillsExplored = c.SkillsExplored;
        for (const auto& cs : c.CurrentSkills) s.CurrentSkills.push_back({cs.ID, cs.Level});
        s.ResetSkillsTimer = c.ResetSkillsTimer.ToBinary();
    }

    for (const auto& b : data.Tutorial.Branches)
        tutorial.Branches.push_back({b.CurSlideOpen, b.CurSlideClose, b.isComplited});
    tutorial.CountMissionComplited = data.Tutorial.CountMissionComplited;
    tutorial.isPayedFlagSkinRope = data.Tutorial.isPayedFlagSkinRope;
    tutorial.isRentStarted = data.Tutorial.isRentStarted;

    for (const auto& g : data.AdsGold) adsGold.push_back({g.RecoverTime.ToBinary(), g.ShowedCount});
    for (const auto& g : data.AdsPacks) adsPacks.push_back({g.ShowedCount, g.IsClaimed});
    for (const auto& o : data.Offers)
        offers.push_back({o.IsShowed, o.IsActive, o.IsLastChanceShowed, o.ActivationTime.ToBinary()});
    for (const auto& f : data.FlagSlots) flagSlots.push_back({f.Count, f.IsActivated});

    wheelOfFortune.UsedCount = data.WheelOfFortune.UsedCount;
    wheelOfFortune.LastResetTime = data.WheelOfFortune.LastResetTime.ToBinary();
    wheelOfFortune.LastRollTime = data.WheelOfFortune.LastRollTime.ToBinary();
}

// ---- Apply ----

namespace {
// Applies saved entry i to live entry i for every position both lists have.
template <class Live, class Saved, class F>
void byPosition(std::vector<Live>& live, const std::vector<Saved>& saved, F&& apply) {
    // Lists of different length are allowed: with 12 live and 10 saved entries, live entries 10
    // and 11 keep their present values. Saved entries beyond the live list are dropped, and the
    // next snapshot, made from the live lists, no longer has them.
    const std::size_t n = std::min(live.size(), saved.size());
    for (std::size_t i = 0; i < n; ++i) apply(live[i], saved[i]);
}
}  // namespace

// Overlays the record on a store whose designer lists are already loaded; on empty lists
// byPosition applies nothing. What the save does not cover keeps its value.
void DataManagerSaver::Convert(DataManager& data) const {
    data.player.Convert(player);
    // Runs after the player is converted, since it checks the position just loaded. A saved 7 with
    // 5 captains is logged and becomes 0; with no captains at all the position is left alone. The
    // negative test comes first because the cast would turn a negative value into a huge one.
    if (!data.Capitans.empty() &&
        (data.player.CurrentCapitan < 0 ||
         static_cast<std::size_t>(data.player.CurrentCapitan) >= data.Capitans.size())) {
        engine::Log::Errorf(
            "DataManager: saved captain position {} is outside the {} captains; captain 0 is chosen",
            data.player.CurrentCapitan, data.Capitans.size());
        data.player.CurrentCapitan = 0;
    }

    byPosition(data.stantions, stantions, [](DM_stantion& st, const DMS_stantion& s) {
        st.currentLevel = s.currentLevel;
        // Unlike the levels below, the inventory is replaced as a whole, so its length comes from
        // the save.
        st.Inventory.clear();
        st.Inventory.reserve(s.inventory.size());
        for (const auto& it : s.inventory) {
            DM_stantion::inventory_item item(it.id_cargo, it.count_cargo);
            // The constructor call above passes only the id and the count, so the used amount is
            // set separately.
            item.count_used = it.count_used;
            st.Inventory.push_back(item);
        }
        byPosition(st.levels, s.levels, [](DM_stantion::Level& l, const DMS_level& sl) {
            l.rewards.isClaim = sl.rewards.isClaim;
        });
    });

    byPosition(data.ships, ships, [](DM_ship& sh, const DMS_ship& s) {
        sh.BortName = s.BortName;
        sh.isOpen = s.isOpen;
        sh.adsCount = s.adsCount;
        sh.isBusy = s.isBusy;
        sh.CurrentSkinId = s.CurrentSkinId;
        byPosition(sh.Skins, s.Skins, [](DM_ship::Skin& sk, const DMS_skin& ss) { sk.isOpen = ss.isOpen; });
        sh.currentEngine = s.currentEngine;
        sh.currentCooling = s.currentCooling;
        sh.currentRope = s.currentRope;
        sh.currentScrews = s.currentScrews;
        sh.currentTransmistion = s.currentTransmistion;
        sh.currentHeals = s.currentHeals;
        sh.currentWinch = s.currentWinch;
        // The same repair as for the captain, made for each matched ship once its saved position
        // is in place; a ship without skins keeps the saved number.
        if (!sh.Skins.empty() &&
            (sh.CurrentSkinId < 0 || static_cast<std::size_t>(sh.CurrentSkinId) >= sh.Skins.size())) {
            engine::Log::Errorf(
                "DataManager: ship {} has no skin at saved position {} ({} skins); skin 0 is worn", sh.id,
                sh.CurrentSkinId, sh.Skins.size());
            sh.CurrentSkinId = 0;
        }
    });

    byPosition(data.platforms, platforms, [](DM_platform& b, const DMS_platform& s) { b.isOpen = s.isOpen; });
    byPosition(data.Ropes, ropes, [](DM_rope& r, const DMS_rope& s) { r.isOpen = s.isOpen; });

    // Rents are added to the store, not matched by position, and data.Rents is not cleared first.
    for (const auto& r : rents) data.AddRent(DM_rent(r));

    byPosition(data.Boxes, boxes, [](DM_box& b, const DMS_box& s) {
        b.CountBox = s.CountBox;
        // One count under two names: ShowedReward in the saved record, ShowedCountReward in the
        // live one.
        b.ShowedCountReward = s.ShowedReward;
    });
    byPosition(data.Coupons, coupons, [](DM_coupon& c, const DMS_coupon& s) { c.isUsed = s.isUsed; });
    byPosition(data.AdsGold, adsGold, [](DM_AdsGold& g, const DMS_AdsGold& s) {
        g.RecoverTime = DateTime::FromBinary(s.RecoverTime);
        g.ShowedCount = s.ShowedCount;
    });
    byPosition(data.AdsPacks, adsPacks, [](DM_AdsPack& g, const DMS_AdsPack& s) {
        g.IsClaimed = s.IsClaimed;
        g.ShowedCount = s.ShowedCount;
    });
    byPosition(data.Offers, offers, [](DM_Offer& o, const DMS_Offer& s) {
        o.IsShowed = s.IsShowed;
        o.ActivationTime = DateTime::FromBinary(s.ActivationTime);
        o.IsActive = s.IsActive;
        o.IsLastChanceShowed = s.IsLastChanceShowed;
    });
    byPosition(data.FlagSlots, flagSlots, [](DM_FlagSlot& f, const DMS_FlagSlot& s) {
        f.Count = s.Count;
        f.IsActivated = s.IsActivated;
    });
    byPosition(data.Capitans, capitans, [](DM_capitan& c, const DMS_capitan& s) {
        c.isOpen = s.isOpen;
        // The captain's skill lists are taken over whole, lengths included, so the old entries
        // must go before the saved ones are added.
        c.CurrentSkills.clear();
        for (const auto& cs : s.CurrentSkills) c.CurrentSkills.push_back({cs.ID, cs.Level});
        c.Skills = s.Skills;
        c.SkillsExplored = s.SkillsExplored;
        c.ResetSkillsTimer = DateTime::FromBinary(s.ResetSkillsTimer);
    });

    // Without this test, a save lacking the tutorial would overwrite the live progress with zero
    // values; the wheel of fortune below is guarded in the same way.
    if (hasTutorial) {
        DM_tutorial& t = data.Tutorial;
        t.CountMissionComplited = tutorial.CountMissionComplited;
        t.isPayedFlagSkinRope = tutorial.isPayedFlagSkinRope;
        t.isRentStarted = tutorial.isRentStarted;
        byPosition(t.Branches, tutorial.Branches, [](DM_tutorial::Branch& b, const DMS_branch& s) {
            b.CurSlideClose = s.CurSlideClose;
            b.CurSlideOpen = s.CurSlideOpen;
            b.isComplited = s.isComplited;
            // A branch marked isSkipIfRestart that was begun but not finished counts as done after
            // a load: saved slides 2 and 1 with isComplited false give true. This must follow the
            // plain copy above, which would otherwise undo it.
            if (b.isSkipIfRestart && (s.CurSlideOpen > 0 || s.CurSlideClose > 0)) b.isComplited = true;
        });
    }

    if (hasWheelOfFortune) {
        data.WheelOfFortune.UsedCount = wheelOfFortune.UsedCount;
        data.WheelOfFortune.LastResetTime = DateTime::FromBinary(wheelOfFortune.LastResetTime);
        data.WheelOfFortune.LastRollTime = DateTime::FromBinary(wheelOfFortune.LastRollTime);
    }
}

}  // namespace rivertow
