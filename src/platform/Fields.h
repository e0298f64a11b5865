#pragma once
// Designer fields and scene bindings.
//
// Components describe their designer fields once, in Reflect:
//     void Reflect(FieldVisitor& v) override { v.field("speed", speed).field("target", target); }
// The same description reads scene data (missing fields keep the code defaults, a value of the
// wrong type is a load error naming the file, object path and field) and writes a live object
// when it is copied.
//
// Scene-bound calls (button clicks, start-up lists, trigger relays) are SceneEvents: a list of
// persistent calls from scene data, {"target": "Path/To/Object:ComponentType", "method": "Name",
// "arg": value}, plus listeners added from code. Components register the methods that scene
// data may bind with REGISTER_COMPONENT; an unknown method is a load error naming it.
//
// A key that no field reads (a misspelt or retired name) is reported with the file, object path,
// component and key: a load error when strict data keys are on (tests and CI runs), a warning
// otherwise (the shipped game keeps loading with the code default).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <memory_resource>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/Event.h"
#include "platform/GameObject.h"

namespace engine {

using Json = nlohmann::json;
using CallArg = std::variant<std::monostate, bool, int, float, std::string>;

class FieldVisitor;

// Whether a key no field reads is a load error (true) or a logged warning (false). Off unless
// set here or by RIVERTOW_STRICT_DATA=1 in the environment.
bool StrictDataKeys();
void SetStrictDataKeys(bool strict);

// Load-time bookkeeping shared by every visitor of one file.
struct LoadContext {
    std::string file;
    std::string objectPath;  // current object
    std::string component;   // current component type
    std::vector<std::string> errors;

    struct Link {
        std::string path;                     // "Root/Child" or "Root/Child:Type"
        int external = -1;                    // index into externals (copies of live objects)
        std::string where;                    // for error messages
        std::function<bool(Object*)> assign;  // type-checks and stores; false on mismatch
        bool wantsGameObject = false;
    };
    std::vector<Link> links;
    std::vector<Ref<Object>> externals;

    struct CallCheck {
        std::string where;
        std::function<std::string()> check;  // returns an error text, "" when fine
    };
    std::vector<CallCheck> callChecks;

    // Writing copies: the root whose subtree is written as relative paths.
    const GameObject* copyRoot = nullptr;

    // Unknown keys are looked for in designer files; copies of live objects are our own output.
    bool checkKeys = true;
    // Where a nested record sits inside the current field, e.g. "stantions[2].levels[0]".
    std::string keyPath;

    // A key nothing reads: an error in strict mode, a warning otherwise.
    void UnknownKey(const std::string& key);

    void Error(const std::string& field, const std::string& what) {
        errors.push_back(file + ": " + objectPath + (component.empty() ? "" : ": " + component) +
                         (field.empty() ? "" : "." + field) + ": " + what);
    }
    std::string Where(const std::string& field) const {
        return file + ": " + objectPath + (component.empty() ? "" : ": " + component) + "." + field;
    }
};

template <class T, class = void>
struct FieldIO;  // specialised below
template <class... Args>
class SceneEvent;
struct SceneCall;

// The longest list a designer field takes.
inline constexpr std::size_t kMaxListLength = 100000;

template <class T, class = void>
struct HasReflect : std::false_type {};
template <class T>
struct HasReflect<T, std::void_t<decltype(std::declval<T&>().Reflect(std::declval<FieldVisitor&>()))>>
    : std::true_type {};

// Copying a live object without a JSON text in between: the original's Reflect runs in the
// writing direction and keeps each field's value (HeldFields); the copy's Reflect runs in the
// reading direction and takes them back. Links are remapped into the copy once every object of
// it exists. A field of a kind with no direct copy goes through its own JSON form, so a copy
// reads exactly what the original would write.
namespace detail {
struct HeldField {
    const char* name = nullptr;
    virtual ~HeldField() = default;
    // The kind of the held value (read for every field a copy takes back: no virtual call).
    const std::type_info& type() const { return *kind_; }
    virtual Json toJson(LoadContext& c) const = 0;

  protected:
    explicit HeldField(const std::type_info& kind) : kind_(&kind) {}

  private:
    const std::type_info* kind_;
};
template <class T>
struct HeldValue final : HeldField {
    T value;
    explicit HeldValue(const T& v) : HeldField(typeid(T)), value(v) {}
    Json toJson(LoadContext& c) const override;
};
struct HeldJson final : HeldField {
    Json value;
    explicit HeldJson(Json v) : HeldField(typeid(Json)), value(std::move(v)) {}
    Json toJson(LoadContext&) const override { return value; }
};
}  // namespace detail

// The field values of one component of the original. The values live only while the copy is
// made, so they are carved out of the copy's arena (one allocation per block, not per value);
// without an arena they come from the heap.
struct HeldFields {
    std::vector<detail::HeldField*> fields;
    std::vector<std::unique_ptr<std::string>> names;  // keys that are not literals of a Reflect

    HeldFields() = default;
    explicit HeldFields(std::pmr::memory_resource* arena) : arena_(arena) {}
    HeldFields(HeldFields&& o) noexcept
        : fields(std::move(o.fields)),
          names(std::move(o.names)),
          arena_(o.arena_),
          cursor_(o.cursor_),
          heapSizes_(std::move(o.heapSizes_)) {
        o.fields.clear();
        o.heapSizes_.clear();
    }
    HeldFields& operator=(HeldFields&&) = delete;
    HeldFields(const HeldFields&) = delete;
    ~HeldFields();

    // A name written twice keeps its last value, as a JSON object would.
    template <class H, class... A>
    H* hold(const char* name, A&&... args) {
        void* at = resource()->allocate(sizeof(H), alignof(H));
        H* f;
        try {
            f = new (at) H(std::forward<A>(args)...);
        } catch (...) {
            resource()->deallocate(at, sizeof(H), alignof(H));
            throw;
        }
        f->name = name;
        put(f, sizeof(H), alignof(H));
        return f;
    }
    std::pmr::memory_resource* arena() const { return arena_; }
    // Fields are read back in the order they were written: the one at the cursor is nearly
    // always the one asked for, and it is taken without a call. Past the last field the cursor
    // starts again at the first, where the next reading of the same fields begins.
    const detail::HeldField* find(const char* name) {
        if (cursor_ >= fields.size()) cursor_ = 0;
        if (cursor_ < fields.size()) {
            const detail::HeldField* e = fields[cursor_];
            if (e->name == name) {
                ++cursor_;
                return e;
            }
        }
        return search(name);
    }

  private:
    const detail::HeldField* search(const char* name);
    std::pmr::memory_resource* resource() const { return arena_ ? arena_ : std::pmr::new_delete_resource(); }
    void put(detail::HeldField* f, std::size_t size, std::size_t align);
    void release(std::size_t i);
    std::pmr::memory_resource* arena_ = nullptr;
    std::size_t cursor_ = 0;  // fields are usually read back in the order they were written
    // Size and alignment of each heap-held value, to give its storage back (an arena frees
    // everything at once).
    std::vector<std::pair<std::size_t, std::size_t>> heapSizes_;
};

// What one copy shares across the visitors of all its components.
struct CopyContext {
    LoadContext& source;  // the original's side: the copied root and the outside objects
    LoadContext& target;  // the copy's side: links of fields copied through JSON, and errors
    // A link field of the copy, set once the whole copy is built.
    struct PendingRef {
        Object* original = nullptr;
        std::function<bool(Object*)> assign;
        bool wantsGameObject = false;
        // The field's name: a literal of a Reflect, or a name the copier holds (see HeldFields).
        const char* field = "";
        const GameObject* owner = nullptr;       // the copy's object holding the field
        const std::string* component = nullptr;  // its component type
    };
    std::vector<PendingRef> refs;
    const GameObject* owner = nullptr;
    const std::string* component = nullptr;
};

// Direct copies of a field kind, specialised below; a kind without one is copied through JSON.
template <class T, class = void>
struct FieldCopy {};

class FieldVisitor {
  public:
    FieldVisitor(bool reading, Json& j, LoadContext& ctx) : reading_(reading), j_(j), ctx_(ctx) {}
    // A visitor of a live copy: `reading` false takes the original's values into `held`,
    // true gives them to the copy.
    FieldVisitor(bool reading, HeldFields& held, CopyContext& copy)
        : reading_(reading),
          j_(scratch_),
          ctx_(reading ? copy.target : copy.source),
          held_(&held),
          copy_(&copy) {}
    // A visitor that runs the original's Reflect as a taking would, but only tells whether every
    // value it gives is the one `held` already holds (see unchanged()); it holds nothing.
    struct Check {};
    FieldVisitor(Check, HeldFields& held, CopyContext& copy)
        : reading_(false), j_(scratch_), ctx_(copy.source), held_(&held), copy_(&copy), checking_(true) {}
    bool reading() const { return reading_; }
    bool writing() const { return !reading_; }
    LoadContext& context() { return ctx_; }
    Json& json() {
        if (copy_ && reading_ && !materialised_) materialise();
        return j_;
    }
    // After the original's Reflect: keys written by hand into json() are held too (or, when
    // checking, compared).
    void finishCapture();
    // After a checking Reflect (and finishCapture): every value given was the held one, and
    // every held value was given.
    bool unchanged() const { return same_ && checked_ == held_->fields.size(); }

    template <class T>
    FieldVisitor& field(const char* name, T& value) {
        if (copy_) {
            copyField(name, value);
            return *this;
        }
        if (reading_) {
            if (!j_.is_object()) return *this;
            auto it = j_.find(name);
            if (it == j_.end()) return *this;
            seen_.push_back(it.key());
            if (it->is_null()) return *this;
            try {
                FieldIO<T>::read(*it, value, ctx_, name);
            } catch (const std::exception& e) {
                ctx_.Error(name, e.what());
            }
        } else {
            try {
                j_[name] = FieldIO<T>::write(value, ctx_);
            } catch (const std::exception& e) {
                ctx_.Error(name, e.what());
            }
        }
        return *this;
    }
    // A field that is only read, e.g. when its value derives from others.
    template <class T>
    FieldVisitor& readOnly(const char* name, T& value) {
        if (reading_) field(name, value);
        return *this;
    }
    // Marks a key read by hand (from json()) as known.
    FieldVisitor& known(const char* name) {
        if (reading_ && !copy_ && j_.is_object() && j_.contains(name)) seen_.emplace_back(name);
        return *this;
    }
    // After Reflect: reports every key of the object that no field read, except `alsoKnown`
    // (keys the caller itself handles, like a component's "type").
    void reportUnknownKeys(std::initializer_list<const char*> alsoKnown = {});

  private:
    template <class T>
    void copyField(const char* name, T& value);
    template <class T>
    void checkField(const char* name, T& value);
    void checked(bool same) {
        if (same)
            ++checked_;
        else
            same_ = false;
    }
    void materialise();

    bool reading_;
    Json scratch_;  // a copy's json(): what hand-written Reflect code reads and writes
    Json& j_;
    LoadContext& ctx_;
    std::vector<std::string> seen_;
    HeldFields* held_ = nullptr;
    CopyContext* copy_ = nullptr;
    bool materialised_ = false;
    bool checking_ = false;
    bool same_ = true;
    std::size_t checked_ = 0;
};

// ---- FieldIO specialisations ----

namespace detail {
[[noreturn]] void ThrowType(const char* expected, const Json& got);
[[noreturn]] void ThrowRange(const Json& got, long double lo, long double hi);

// A JSON number as T, range-checked: converting a number that T cannot hold is undefined
// behaviour, so such a number is a load error instead. Integer fields take a fraction by
// dropping its fractional part, as they always have.
template <class T>
T CheckedNumber(const Json& j) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if (!j.is_number()) ThrowType("a number", j);
    using L = std::numeric_limits<T>;
    if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(L::max())) ThrowRange(j, L::min(), L::max());
            return static_cast<T>(u);
        }
        if (j.is_number_integer()) {
            const auto i = j.get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (i < static_cast<std::int64_t>(L::min()) || i > static_cast<std::int64_t>(L::max()))
                    ThrowRange(j, L::min(), L::max());
            } else {
                if (i < 0 || static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(L::max()))
                    ThrowRange(j, L::min(), L::max());
            }
            return static_cast<T>(i);
        }
        const double d = j.get<double>();
        // The upper bound is exclusive: max + 1 is a power of two, exact as a double.
        if (!(d > static_cast<double>(L::min()) - 1.0) || !(d < static_cast<double>(L::max()) + 1.0))
            ThrowRange(j, L::min(), L::max());
        return static_cast<T>(d);
    } else {
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(L::max()))
            ThrowRange(j, L::lowest(), L::max());
        return static_cast<T>(d);
    }
}
}  // namespace detail

template <class T>
struct FieldIO<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const Json& j, T& v, LoadContext&, const char*) { v = detail::CheckedNumber<T>(j); }
    static Json write(const T& v, LoadContext&) {
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(v)) return Json(0.0);
        }
        return Json(v);
    }
};
template <>
struct FieldIO<bool> {
    static void read(const Json& j, bool& v, LoadContext&, const char*) {
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number_unsigned())
            v = j.get<std::uint64_t>() != 0;
        else if (j.is_number_integer())
            v = j.get<std::int64_t>() != 0;
        else
            detail::ThrowType("true or false", j);
    }
    static Json write(const bool& v, LoadContext&) { return Json(v); }
};
template <class T>
struct FieldIO<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void read(const Json& j, T& v, LoadContext&, const char*) {
        if (!j.is_number_integer()) detail::ThrowType("an integer", j);
        v = static_cast<T>(detail::CheckedNumber<int>(j));
    }
    static Json write(const T& v, LoadContext&) { return Json(static_cast<int>(v)); }
};
template <>
struct FieldIO<std::string> {
    static void read(const Json& j, std::string& v, LoadContext&, const char*) {
        if (!j.is_string()) detail::ThrowType("a string", j);
        v = j.get<std::string>();
    }
    static Json write(const std::string& v, LoadContext&) { return Json(v); }
};
template <>
struct FieldIO<Json> {
    static void read(const Json& j, Json& v, LoadContext&, const char*) { v = j; }
    static Json write(const Json& v, LoadContext&) { return v; }
};
template <>
struct FieldIO<Vector2> {
    static void read(const Json& j, Vector2& v, LoadContext& c, const char* n);
    static Json write(const Vector2& v, LoadContext&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldIO<Vector3> {
    static void read(const Json& j, Vector3& v, LoadContext& c, const char* n);
    static Json write(const Vector3& v, LoadContext&) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldIO<Color> {
    static void read(const Json& j, Color& v, LoadContext& c, const char* n);
    static Json write(const Color& v, LoadContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};
template <class T>
struct FieldIO<std::vector<T>> {
    static void read(const Json& j, std::vector<T>& v, LoadContext& c, const char* n) {
        if (!j.is_array()) detail::ThrowType("an array", j);
        // Each entry may be a large record: a list longer than any designer list is refused
        // rather than sized.
        if (j.size() > kMaxListLength)
            throw std::runtime_error("a list of " + std::to_string(j.size()) + " entries; at most " +
                                     std::to_string(kMaxListLength) + " are read");
        // Refs register their slot address for later resolution: size the vector first.
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string where = std::string(n) + "[" + std::to_string(i) + "]";
            FieldIO<T>::read(j[i], v[i], c, where.c_str());
        }
    }
    static Json write(const std::vector<T>& v, LoadContext& c) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldIO<T>::write(e, c));
        return a;
    }
};
// Plain records with their own Reflect.
template <class T>
struct FieldIO<T, std::enable_if_t<HasReflect<T>::value && !std::is_base_of_v<Object, T>>> {
    static constexpr bool byReflect = true;  // its JSON form is its Reflect's fields
    static void read(const Json& j, T& v, LoadContext& c, const char* n) {
        if (!j.is_object()) detail::ThrowType("an object", j);
        Json copy = j;
        FieldVisitor sub(true, copy, c);
        v.Reflect(sub);
        std::string outer = c.keyPath;
        c.keyPath = outer + n + ".";
        sub.reportUnknownKeys();
        c.keyPath = std::move(outer);
    }
    static Json write(const T& v, LoadContext& c) {
        Json out = Json::object();
        FieldVisitor sub(false, out, c);
        const_cast<T&>(v).Reflect(sub);
        return out;
    }
};

namespace detail {
std::string WritePathFor(const Object* target, LoadContext& c, Json& out);
}

template <class T>
struct FieldIO<Ref<T>> {
    static void read(const Json& j, Ref<T>& v, LoadContext& c, const char* n) {
        LoadContext::Link link;
        if (j.is_string()) {
            link.path = j.get<std::string>();
            if (link.path.empty()) return;
        } else if (j.is_object() && j.contains("@external")) {
            link.external = detail::CheckedNumber<int>(j["@external"]);
        } else {
            detail::ThrowType("an object path", j);
        }
        link.where = c.Where(n);
        link.wantsGameObject = std::is_same_v<T, GameObject> || std::is_same_v<T, Object>;
        Ref<T>* slot = &v;
        link.assign = [slot](Object* o) {
            T* t = dynamic_cast<T*>(o);
            if (!t) return false;
            *slot = Ref<T>(t);
            return true;
        };
        c.links.push_back(std::move(link));
    }
    static Json write(const Ref<T>& v, LoadContext& c) {
        Json out;
        detail::WritePathFor(v.get(), c, out);
        return out;
    }
};

// ---- Direct copies of live values ----

// Kinds whose value a copy takes as it is: what their JSON form would give back. Floating
// values that are not finite become 0, as in their JSON form.
template <class T>
struct FieldCopy<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                                     std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> ||
                                     std::is_same_v<T, Vector3> || std::is_same_v<T, Color>>> {
    static constexpr bool elementwise = std::is_floating_point_v<T>;
    static void apply(const T& from, T& to, CopyContext&, const char*) {
        if constexpr (std::is_floating_point_v<T>)
            to = std::isfinite(from) ? from : T(0);
        else
            to = from;
    }
};
// A link to an object inside the original goes to its counterpart in the copy; any other link
// stays as it is.
template <class T>
struct FieldCopy<Ref<T>> {
    static constexpr bool elementwise = true;
    static void apply(const Ref<T>& from, Ref<T>& to, CopyContext& c, const char* n) {
        const Object* o = from.get();
        if (!o || o->isDestroyed()) return;
        Ref<T>* slot = &to;
        CopyContext::PendingRef r;
        r.original = const_cast<Object*>(o);
        r.assign = [slot](Object* x) {
            T* t = dynamic_cast<T*>(x);
            if (!t) return false;
            *slot = Ref<T>(t);
            return true;
        };
        r.wantsGameObject = std::is_same_v<T, GameObject> || std::is_same_v<T, Object>;
        r.field = n;
        r.owner = c.owner;
        r.component = c.component;
        c.refs.push_back(std::move(r));
    }
};
template <class T>
struct FieldCopy<std::vector<T>, std::void_t<decltype(FieldCopy<T>::elementwise)>> {
    static constexpr bool elementwise = false;
    static void apply(const std::vector<T>& from, std::vector<T>& to, CopyContext& c, const char* n) {
        if constexpr (FieldCopy<T>::elementwise) {
            to.clear();
            to.resize(from.size());
            for (std::size_t i = 0; i < from.size(); ++i) FieldCopy<T>::apply(from[i], to[i], c, n);
        } else {
            to = from;
        }
    }
};

template <class T, class = void>
struct HasFieldCopy : std::false_type {};
template <class T>
struct HasFieldCopy<T, std::void_t<decltype(FieldCopy<T>::elementwise)>> : std::true_type {};

template <class T>
Json detail::HeldValue<T>::toJson(LoadContext& c) const {
    return FieldIO<T>::write(value, c);
}

// ---- Scene-bound calls ----

using MethodInvoker = std::function<bool(Object*, const CallArg&)>;

namespace detail {
template <class A>
bool ConvertArg(const CallArg& a, A& out) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&a)) {
            out = *b;
            return true;
        }
        if (auto* i = std::get_if<int>(&a)) {
            out = *i != 0;
            return true;
        }
        return false;
    } else if constexpr (std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&a)) {
            out = static_cast<D>(*i);
            return true;
        }
        return false;
    } else if constexpr (std::is_integral_v<D>) {
        if (auto* i = std::get_if<int>(&a)) {
            out = static_cast<D>(*i);
            return true;
        }
        if (auto* b = std::get_if<bool>(&a)) {
            out = *b ? 1 : 0;
            return true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* f = std::get_if<float>(&a)) {
            out = *f;
            return true;
        }
        if (auto* i = std::get_if<int>(&a)) {
            out = static_cast<D>(*i);
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&a)) {
            out = *s;
            return true;
        }
        return false;
    } else {
        static_assert(sizeof(D) == 0, "unsupported scene-call argument type");
    }
}

template <class T, class R>
MethodInvoker MakeInvoker(R (T::*m)()) {
    return [m](Object* o, const CallArg&) {
        if (auto* t = dynamic_cast<T*>(o)) {
            (t->*m)();
            return true;
        }
        return false;
    };
}
template <class T, class R, class A>
MethodInvoker MakeInvoker(R (T::*m)(A)) {
    return [m](Object* o, const CallArg& a) {
        auto* t = dynamic_cast<T*>(o);
        if (!t) return false;
        std::decay_t<A> v{};
        if (!ConvertArg(a, v)) return false;
        (t->*m)(v);
        return true;
    };
}
}  // namespace detail

struct ComponentTypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component*(GameObject*)> add;
    std::map<std::string, MethodInvoker> methods;
    const ComponentTypeInfo* base = nullptr;  // methods are also looked up here
    const MethodInvoker* FindMethod(const std::string& m) const;
};

template <class T>
class ComponentType {
  public:
    explicit ComponentType(ComponentTypeInfo& info) : info_(info) {}
    template <class M>
    ComponentType& method(const std::string& name, M m) {
        info_.methods[name] = detail::MakeInvoker(m);
        return *this;
    }
    // A method with a custom adapter.
    ComponentType& method(const std::string& name, MethodInvoker fn) {
        info_.methods[name] = std::move(fn);
        return *this;
    }
    // Inherit the bindable methods of a registered base type.
    ComponentType& inherits(const std::string& baseName);

  private:
    ComponentTypeInfo& info_;
};

class ComponentRegistry {
  public:
    static ComponentRegistry& Get();
    template <class T>
    void Register(const std::string& name, void (*methods)(ComponentType<T>&)) {
        auto info = std::make_unique<ComponentTypeInfo>();
        info->name = name;
        info->type = typeid(T);
        info->add = [](GameObject* go) -> Component* { return go->AddComponent<T>(); };
        ComponentType<T> t(*info);
        if (methods) methods(t);
        byType_[typeid(T)] = info.get();
        byName_[name] = std::move(info);
    }
    const ComponentTypeInfo* Find(const std::string& name) const;
    const ComponentTypeInfo* Find(std::type_index t) const;
    const ComponentTypeInfo* FindFor(const Component* c) const;
    // Methods that scene data may bind on a GameObject target.
    const MethodInvoker* FindGameObjectMethod(const std::string& name) const;

  private:
    std::map<std::string, std::unique_ptr<ComponentTypeInfo>> byName_;
    std::map<std::type_index, ComponentTypeInfo*> byType_;
};

template <class T>
ComponentType<T>& ComponentType<T>::inherits(const std::string& baseName) {
    info_.base = ComponentRegistry::Get().Find(baseName);
    return *this;
}

// Registers a component type for scene data under its own name, with the methods scene data
// may bind. Use at namespace scope in the component's source file:
//   REGISTER_COMPONENT(Crane) { t.method("Open", &Crane::Open); }
#define REGISTER_COMPONENT(T)                                                        \
    static void rt_methods_##T(::engine::ComponentType<T>& t);                       \
    [[maybe_unused]] static const bool rt_registered_##T =                           \
        (::engine::ComponentRegistry::Get().Register<T>(#T, &rt_methods_##T), true); \
    static void rt_methods_##T([[maybe_unused]] ::engine::ComponentType<T>& t)

struct SceneCall {
    Ref<Object> target;  // a GameObject or a Component
    std::string method;
    CallArg arg;
    bool hasArg = false;
    std::string where;  // for logs
    // Runs the call with the fixed argument (or `dynamic` when the call has none).
    bool Invoke(const CallArg& dynamic = {}) const;
};

template <class T>
CallArg ToCallArg(const T& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>)
        return CallArg(v);
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return CallArg(static_cast<int>(v));
    else if constexpr (std::is_floating_point_v<D>)
        return CallArg(static_cast<float>(v));
    else if constexpr (std::is_convertible_v<D, std::string>)
        return CallArg(std::string(v));
    else
        return CallArg{};
}

// UnityEvent-like: persistent calls from scene data plus listeners from code.
template <class... Args>
class SceneEvent {
  public:
    std::vector<SceneCall> calls;

    void AddListener(const Delegate<Args...>& d) { listeners_.Add(d); }
    void RemoveListener(const Delegate<Args...>& d) { listeners_.Remove(d); }
    void RemoveAllListeners() { listeners_.Clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... a) const {
        CallArg dyn{};
        if constexpr (sizeof...(Args) >= 1) dyn = ToCallArg(std::get<0>(std::forward_as_tuple(a...)));
        for (const auto& c : std::vector<SceneCall>(calls)) c.Invoke(dyn);
        listeners_.Invoke(a...);
    }

  private:
    Event<Args...> listeners_;
};

namespace detail {
void ReadSceneCalls(const Json& j, std::vector<SceneCall>& calls, LoadContext& c, const char* n);
// Why a call of `method` on `target` cannot be made, or "" when it can.
std::string CheckCallMethod(Object* target, const std::string& method);
Json WriteSceneCalls(const std::vector<SceneCall>& calls, LoadContext& c);
}  // namespace detail

template <class... Args>
struct FieldIO<SceneEvent<Args...>> {
    static void read(const Json& j, SceneEvent<Args...>& v, LoadContext& c, const char* n) {
        detail::ReadSceneCalls(j, v.calls, c, n);
    }
    static Json write(const SceneEvent<Args...>& v, LoadContext& c) {
        return detail::WriteSceneCalls(v.calls, c);
    }
};

namespace detail {
// The calls of a scene event, held for a copy without the listeners that code added.
struct HeldCalls final : HeldField {
    std::vector<SceneCall> calls;
    explicit HeldCalls(const std::vector<SceneCall>& c) : HeldField(typeid(HeldCalls)), calls(c) {}
    Json toJson(LoadContext& c) const override { return WriteSceneCalls(calls, c); }
};
// The calls of the copy: targets inside the original go to their counterparts, as their paths
// would; a call the JSON form would refuse (no target, a method its target lacks) is an error.
void CopySceneCalls(const std::vector<SceneCall>& from, std::vector<SceneCall>& to, CopyContext& c,
                    const char* n);

// A plain record's own fields, held as a nested set.
template <class T>
struct HeldRecord final : HeldField {
    HeldFields fields;
    explicit HeldRecord(std::pmr::memory_resource* arena) : HeldField(typeid(T)), fields(arena) {}
    Json toJson(LoadContext& c) const override {
        Json out = Json::object();
        for (const HeldField* f : fields.fields) out[f->name] = f->toJson(c);
        return out;
    }
};

template <class T>
struct IsSceneEvent : std::false_type {};
template <class... Args>
struct IsSceneEvent<SceneEvent<Args...>> : std::true_type {};
template <class T, class = void>
struct WrittenByReflect : std::false_type {};
template <class T>
struct WrittenByReflect<T, std::void_t<decltype(FieldIO<T>::byReflect)>> : std::true_type {};
// A record whose JSON form is the one its Reflect gives (not a kind with its own form).
template <class T>
inline constexpr bool IsPlainRecord = WrittenByReflect<T>::value;
}  // namespace detail

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Whether a held value is the very one the original gives now. Floating values compare by
// their bits, so a value that is not a number still matches itself; a link matches when it
// reaches the same object.
template <class T>
bool SameValue(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                  std::is_same_v<T, Color>) {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(float) == 0);
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    } else if constexpr (IsVector<T>::value) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameValue<typename T::value_type>(a[i], b[i])) return false;
        return true;
    } else {
        return a == b;
    }
}
bool SameCalls(const std::vector<SceneCall>& a, const std::vector<SceneCall>& b);
}  // namespace detail

template <class T>
void FieldVisitor::checkField(const char* name, T& value) {
    if (!same_) return;
    const detail::HeldField* h = held_->find(name);
    if (!h) {
        same_ = false;
        return;
    }
    if constexpr (detail::IsSceneEvent<T>::value) {
        checked(h->type() == typeid(detail::HeldCalls) &&
                detail::SameCalls(static_cast<const detail::HeldCalls*>(h)->calls, value.calls));
    } else if constexpr (HasFieldCopy<T>::value) {
        checked(h->type() == typeid(T) &&
                detail::SameValue<T>(static_cast<const detail::HeldValue<T>*>(h)->value, value));
    } else if constexpr (detail::IsPlainRecord<T>) {
        bool same = false;
        if (h->type() == typeid(T)) {
            auto* rec = const_cast<detail::HeldRecord<T>*>(static_cast<const detail::HeldRecord<T>*>(h));
            FieldVisitor sub(Check{}, rec->fields, *copy_);
            value.Reflect(sub);
            sub.finishCapture();
            same = sub.unchanged();
        }
        checked(same);
    } else {
        bool same = false;
        if (h->type() == typeid(Json)) {
            try {
                same = static_cast<const detail::HeldJson*>(h)->value == FieldIO<T>::write(value, ctx_);
            } catch (const std::exception&) {
                same = false;
            }
        }
        checked(same);
    }
}

template <class T>
void FieldVisitor::copyField(const char* name, T& value) {
    if (checking_) {
        checkField(name, value);
        return;
    }
    if (!reading_) {
        if constexpr (detail::IsSceneEvent<T>::value) {
            held_->hold<detail::HeldCalls>(name, value.calls);
        } else if constexpr (HasFieldCopy<T>::value) {
            held_->hold<detail::HeldValue<T>>(name, value);
        } else if constexpr (detail::IsPlainRecord<T>) {
            auto* rec = held_->hold<detail::HeldRecord<T>>(name, held_->arena());
            FieldVisitor sub(false, rec->fields, *copy_);
            value.Reflect(sub);
            sub.finishCapture();
        } else {
            try {
                held_->hold<detail::HeldJson>(name, FieldIO<T>::write(value, ctx_));
            } catch (const std::exception& e) {
                ctx_.Error(name, e.what());
            }
        }
        return;
    }
    const detail::HeldField* h = held_->find(name);
    if (!h) return;
    if constexpr (detail::IsSceneEvent<T>::value) {
        if (h->type() == typeid(detail::HeldCalls)) {
            detail::CopySceneCalls(static_cast<const detail::HeldCalls*>(h)->calls, value.calls, *copy_,
                                   name);
            return;
        }
    } else if constexpr (HasFieldCopy<T>::value) {
        if (h->type() == typeid(T)) {
            FieldCopy<T>::apply(static_cast<const detail::HeldValue<T>*>(h)->value, value, *copy_, name);
            return;
        }
    } else if constexpr (detail::IsPlainRecord<T>) {
        if (h->type() == typeid(T)) {
            auto* rec = const_cast<detail::HeldRecord<T>*>(static_cast<const detail::HeldRecord<T>*>(h));
            FieldVisitor sub(true, rec->fields, *copy_);
            value.Reflect(sub);
            return;
        }
    }
    try {
        const Json j = h->toJson(copy_->source);
        if (j.is_null()) return;
        FieldIO<T>::read(j, value, ctx_, name);
    } catch (const std::exception& e) {
        ctx_.Error(name, e.what());
    }
}

}  // namespace engine
