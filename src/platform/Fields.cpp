/*
 * Turns designer JSON into field values and back, keeps held values while a live object is copied,
 * and finds and runs the methods that scene data binds by name. The value readers throw on bad
 * input, and FieldVisitor catches this and records an error under the field's name, so loading
 * goes on with the next field. References are not resolved while reading: links, pending refs and
 * call checks keep pointers to slots inside the fields. They can only be run once the target
 * objects exist, and those slots must not move before then. The strict-key flag and the component
 * registry are function statics shared by the whole process.
 */
#include "platform/Fields.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Log.h"

namespace engine {

namespace {
// Unset, empty and "0" mean off; any other text turns strict mode on, even "false".
bool strictFromEnvironment() {
    const char* v = std::getenv("RIVERTOW_STRICT_DATA");
    return v && std::strcmp(v, "0") != 0 && *v != '\0';
}
// The environment is read once, on the first call. A later change to the variable has no effect,
// while SetStrictDataKeys overwrites the stored value through the returned reference.
bool& strictKeys() {
    static bool strict = strictFromEnvironment();
    return strict;
}
}  // namespace

bool StrictDataKeys() {
    return strictKeys();
}
void SetStrictDataKeys(bool strict) {
    strictKeys() = strict;
}

void LoadContext::UnknownKey(const std::string& key) {
    if (!checkKeys) return;
    const std::string what = "unknown key \"" + keyPath + key + "\"";
    if (StrictDataKeys()) {
        errors.push_back(file + ": " + objectPath + (component.empty() ? "" : ": " + component) + ": " +
                         what);
    } else {
        Log::Warningf("Data: {}: {}{}: {}, ignored", file, objectPath,
                      component.empty() ? "" : ": " + component, what);
    }
}

void FieldVisitor::reportUnknownKeys(std::initializer_list<const char*> alsoKnown) {
    // A writing visitor has no input keys to check, and a non-object has no keys at all.
    if (!reading_ || !j_.is_object()) return;
    for (auto it = j_.begin(); it != j_.end(); ++it) {
        const std::string& k = it.key();
        if (std::find(seen_.begin(), seen_.end(), k) != seen_.end()) continue;
        // Comparing a std::string with a const char* compares the text, so the caller's names need
        // not be the same literals.
        if (std::any_of(alsoKnown.begin(), alsoKnown.end(), [&](const char* a) { return k == a; })) continue;
        ctx_.UnknownKey(k);
    }
}

// A moved-from set has an empty list, so it releases nothing. The values go before the names
// member is destroyed, while their name pointers still point at live text.
HeldFields::~HeldFields() {
    for (std::size_t i = 0; i < fields.size(); ++i) release(i);
}

// Ends one value but leaves its stale pointer in the list, so the caller must overwrite the slot
// or be discarding the whole set. The destructor is called by hand because hold() built the value
// with placement new; storage is handed back only for heap values, with the size and alignment it
// was allocated with.
void HeldFields::release(std::size_t i) {
    detail::HeldField* f = fields[i];
    f->~HeldField();
    if (!arena_) std::pmr::new_delete_resource()->deallocate(f, heapSizes_[i].first, heapSizes_[i].second);
}

// Takes over a value that hold() has just built. A repeated name replaces the old value in its own
// slot, so the order of first writing stays intact for the cursor. Without an arena, heapSizes_
// runs parallel to fields, and both must change together or release() would give back the wrong
// size.
void HeldFields::put(detail::HeldField* f, std::size_t size, std::size_t align) {
    const char* name = f->name;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const char* n = fields[i]->name;
        // Names are mostly the same literals; the first letter rules out most of the others.
        if (n == name || (n[0] == name[0] && std::strcmp(n, name) == 0)) {
            release(i);
            fields[i] = f;
            if (!arena_) heapSizes_[i] = {size, align};
            return;
        }
    }
    fields.push_back(f);
    if (!arena_) heapSizes_.emplace_back(size, align);
}

// The slow path of find(), used when the entry at the cursor does not have the very same name
// pointer. It visits each entry at most once: with 5 fields and the cursor at 3, the order is 3,
// 4, 0, 1, 2. A miss leaves the cursor where it was, so one absent field does not upset the
// look-ups that follow.
const detail::HeldField* HeldFields::search(const char* name) {
    // From the cursor to the end, then from the start: no division per look-up.
    const std::size_t n = fields.size();
    std::size_t i = cursor_ < n ? cursor_ : 0;
    for (std::size_t k = 0; k < n; ++k, ++i) {
        if (i == n) i = 0;
        const detail::HeldField* e = fields[i];
        if (e->name == name || (e->name[0] == name[0] && std::strcmp(e->name, name) == 0)) {
            // This may equal the field count after a match on the last entry; the next look-up
            // then starts from 0.
            cursor_ = i + 1;
            return e;
        }
    }
    return nullptr;
}

// Builds the JSON view of the held values when a copy's Reflect asks for json(). The flag is set
// first, so the conversion runs once per visitor and later calls return the same object.
void FieldVisitor::materialise() {
    materialised_ = true;
    if (!scratch_.is_object()) scratch_ = Json::object();
    for (const detail::HeldField* f : held_->fields) {
        try {
            // The source context knows the copied root, so links come out as paths relative to it.
            // A field that fails is recorded and left out, and the rest are still converted.
            scratch_[f->name] = f->toJson(copy_->source);
        } catch (const std::exception& e) {
            ctx_.Error(f->name, e.what());
        }
    }
}

void FieldVisitor::finishCapture() {
    // The scratch value becomes an object only when Reflect writes keys into json(); otherwise
    // there is nothing to collect.
    if (!copy_ || reading_ || !scratch_.is_object()) return;
    if (checking_) {
        for (auto it = scratch_.begin(); it != scratch_.end() && same_; ++it) {
            const detail::HeldField* h = held_->find(it.key().c_str());
            // Each match adds to the count that unchanged() compares with the number of held
            // fields, so a held key that is no longer written also shows up as a change.
            checked(h && h->type() == typeid(Json) && static_cast<const detail::HeldJson*>(h)->value == *it);
        }
        return;
    }
    for (auto it = scratch_.begin(); it != scratch_.end(); ++it) {
        // The key's text must outlive the visitor: the held entry keeps it.
        held_->names.push_back(std::make_unique<std::string>(it.key()));
        // Each string has its own allocation, so this pointer stays valid when the names vector
        // grows. A key that field() has already held is replaced by the handwritten value.
        held_->hold<detail::HeldJson>(held_->names.back()->c_str(), it.value());
    }
}

namespace detail {

static const char* jsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        default:
            return "an unknown value";
    }
}

// Carries only the expected and actual kinds; whoever catches it adds the file, object path and
// field.
void ThrowType(const char* expected, const Json& got) {
    throw std::runtime_error(std::string("expected ") + expected + ", got " + jsonKind(got));
}

// The bounds print with six significant digits, so the limits of a 32-bit int read as -2.14748e+09
// to 2.14748e+09.
void ThrowRange(const Json& got, long double lo, long double hi) {
    throw std::runtime_error("the number " + got.dump() + " is out of range (" + fmt::format("{:g}", lo) +
                             " to " + fmt::format("{:g}", hi) + ")");
}

// Climbs from the object to the root, noting its index at each level, then writes the indices in
// reverse. The second child of the root's first child collects 1, 0 and becomes "Root/#0/#1"; the
// root itself gives just its name. The object must lie inside the root, or the climb would run
// past the top parent.
static std::string relativePath(const GameObject* root, const GameObject* g) {
    // Index segments keep the path exact even when siblings share names.
    std::vector<int> idx;
    for (const GameObject* x = g; x != root; x = x->parentObject()) {
        const GameObject* p = x->parentObject();
        const auto& ch = p->children();
        for (std::size_t i = 0; i < ch.size(); ++i)
            if (ch[i].get() == x) idx.push_back(static_cast<int>(i));
    }
    std::string out = root->name();
    for (auto it = idx.rbegin(); it != idx.rend(); ++it) out += "/#" + std::to_string(*it);
    return out;
}

// The root counts as inside itself, and a null object is inside nothing.
static bool inside(const GameObject* root, const GameObject* g) {
    for (const GameObject* x = g; x; x = x->parentObject())
        if (x == root) return true;
    return false;
}

// Writes one of three forms into `out`: an empty string for a null or destroyed target, a relative
// path for one inside the copied root, or an "@external" index for the rest. A component inside
// the root with no type name is written as external too, unless it is a Transform.
std::string WritePathFor(const Object* target, LoadContext& c, Json& out) {
    if (!target || target->isDestroyed()) {
        out = "";
        return "";
    }
    const GameObject* g = dynamic_cast<const GameObject*>(target);
    const Component* comp = dynamic_cast<const Component*>(target);
    if (comp) g = comp->gameObject();
    if (c.copyRoot && g && inside(c.copyRoot, g)) {
        std::string p = relativePath(c.copyRoot, g);
        if (comp) {
            const std::string& tn = comp->typeName();
            if (!tn.empty()) {
                // Index among same-typed components keeps it exact.
                p += ":" + tn;
                out = p;
                return p;
            }
            if (dynamic_cast<const Transform*>(comp)) {
                out = p + ":Transform";
                return p;
            }
        } else {
            out = p;
            return p;
        }
    }
    c.externals.push_back(Ref<Object>(const_cast<Object*>(target)));
    // The index is that of the entry just added, so the first external is 0. A target written
    // twice takes two entries.
    out = Json{{"@external", static_cast<int>(c.externals.size()) - 1}};
    return "";
}

static CallArg argFromJson(const Json& j) {
    if (j.is_boolean()) return CallArg(j.get<bool>());
    // Integers must be tested before numbers in general, because is_number() is true for them too.
    // Otherwise 3 would become a float, which ConvertArg refuses for an integer parameter.
    if (j.is_number_integer()) return CallArg(CheckedNumber<int>(j));
    if (j.is_number()) return CallArg(CheckedNumber<float>(j));
    if (j.is_string()) return CallArg(j.get<std::string>());
    // Null, arrays and objects become the empty argument, which ConvertArg refuses for every
    // parameter type; a method without parameters still runs.
    return CallArg{};
}

static Json argToJson(const CallArg& a) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return nullptr;
}

// Reads a list of calls in which a malformed entry is reported and skipped but keeps its index, so
// later messages still match the data. An exception from an argument or target is not caught here
// and ends the whole list.
void ReadSceneCalls(const Json& j, std::vector<SceneCall>& calls, LoadContext& c, const char* n) {
    if (!j.is_array()) ThrowType("an array of calls", j);
    calls.clear();
    // Sized once before any slot address is taken: the link and the check below both point into
    // this vector.
    calls.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        std::string where = std::string(n) + "[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("method") || !e["method"].is_string()) {
            c.Error(where, "a call needs a \"target\" path and a \"method\" name");
            continue;
        }
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "target" && it.key() != "method" && it.key() != "arg")
                c.UnknownKey(where + "." + it.key());
        SceneCall& call = calls[i];
        call.method = e["method"].get<std::string>();
        call.where = c.Where(where);
        if (e.contains("arg")) {
            call.arg = argFromJson(e["arg"]);
            call.hasArg = true;
        }
        // A missing target and an empty one get the same error. Passed on, an empty path would be
        // taken as "no link" without a message.
        Json target = e.value("target", Json(""));
        if (target.is_string() && target.get<std::string>().empty()) {
            c.Error(where, "a call needs a target");
            continue;
        }
        FieldIO<Ref<Object>>::read(target, call.target, c, where.c_str());
        SceneCall* slot = &call;
        // The target is still unset here and is filled when the links are resolved, so the check
        // is queued and must run after that.
        c.callChecks.push_back({c.Where(where), [slot]() -> std::string {
                                    return CheckCallMethod(slot->target.get(), slot->method);
                                }});
    }
}

std::string CheckCallMethod(Object* t, const std::string& method) {
    if (!t) return "call target is missing";
    if (dynamic_cast<GameObject*>(t)) {
        if (!ComponentRegistry::Get().FindGameObjectMethod(method))
            return "unknown method \"" + method + "\" on GameObject";
        return "";
    }
    // For anything that is neither a GameObject nor a Component this is null, FindFor then returns
    // null, and the message says "an unregistered component".
    auto* comp = dynamic_cast<Component*>(t);
    const ComponentTypeInfo* info = ComponentRegistry::Get().FindFor(comp);
    if (!info || !info->FindMethod(method))
        return "unknown method \"" + method + "\" on " +
               (info ? info->name : std::string("an unregistered component"));
    return "";
}

// Targets match by identity, not by path. The log location counts as well, so calls that differ
// only in `where` are treated as changed.
bool SameCalls(const std::vector<SceneCall>& a, const std::vector<SceneCall>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const SceneCall& x = a[i];
        const SceneCall& y = b[i];
        if (x.target.get() != y.target.get() || x.method != y.method || x.hasArg != y.hasArg ||
            !(x.arg == y.arg) || x.where != y.where)
            return false;
    }
    return true;
}

// The direct counterpart of WriteSceneCalls followed by ReadSceneCalls. Methods are checked at
// once against the original's target, since the copy's target is not linked yet. A refused call
// keeps its place in the list without a target.
void CopySceneCalls(const std::vector<SceneCall>& from, std::vector<SceneCall>& to, CopyContext& c,
                    const char* n) {
    to.clear();
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
        const SceneCall& f = from[i];
        SceneCall& call = to[i];
        call.method = f.method;
        call.arg = f.arg;
        call.hasArg = f.hasArg;
        call.where = f.where;
        Object* target = f.target.get();
        if (!target || target->isDestroyed()) {
            c.target.Error(std::string(n) + "[" + std::to_string(i) + "]", "a call needs a target");
            continue;
        }
        // The counterpart in the copy is of the same kind as the original's target.
        if (std::string e = CheckCallMethod(target, f.method); !e.empty()) {
            c.target.errors.push_back(c.target.Where(std::string(n) + "[" + std::to_string(i) + "]") + ": " +
                                      e);
            continue;
        }
        CopyContext::PendingRef r;
        r.original = target;
        // Points into `to`, which was sized above and must not be resized until the pending refs
        // have been assigned.
        Ref<Object>* slot = &call.target;
        r.assign = [slot](Object* x) {
            *slot = Ref<Object>(x);
            return true;
        };
        r.wantsGameObject = true;
        // Only the pointer is kept, so the name must outlive the pending refs.
        r.field = n;
        r.owner = c.owner;
        r.component = c.component;
        c.refs.push_back(std::move(r));
    }
}

Json WriteSceneCalls(const std::vector<SceneCall>& calls, LoadContext& c) {
    Json out = Json::array();
    for (const auto& call : calls) {
        Json e;
        Json t;
        WritePathFor(call.target.get(), c, t);
        e["target"] = t;
        e["method"] = call.method;
        // Written only for a fixed argument: on reading, the key's mere presence sets hasArg, and
        // the call would stop taking the event's own value.
        if (call.hasArg) e["arg"] = argToJson(call.arg);
        out.push_back(e);
    }
    return out;
}

}  // namespace detail

void FieldIO<Vector2>::read(const Json& j, Vector2& v, LoadContext&, const char*) {
    if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number()) {
        // Both numbers are converted before the assignment, so a number out of range throws and
        // leaves the old value in place.
        v = {detail::CheckedNumber<float>(j[0]), detail::CheckedNumber<float>(j[1])};
    } else if (j.is_object() && j.contains("x") && j.contains("y")) {
        v = {detail::CheckedNumber<float>(j["x"]), detail::CheckedNumber<float>(j["y"])};
    } else {
        detail::ThrowType("[x, y]", j);
    }
}
void FieldIO<Vector3>::read(const Json& j, Vector3& v, LoadContext&, const char*) {
    if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number()) {
        // A missing z becomes 0, so [4, 5] reads as (4, 5, 0).
        v = {detail::CheckedNumber<float>(j[0]), detail::CheckedNumber<float>(j[1]),
             j.size() > 2 && j[2].is_number() ? detail::CheckedNumber<float>(j[2]) : 0.0f};
    } else if (j.is_object() && j.contains("x") && j.contains("y")) {
        v = {detail::CheckedNumber<float>(j["x"]), detail::CheckedNumber<float>(j["y"]),
             j.contains("z") ? detail::CheckedNumber<float>(j["z"]) : 0.0f};
    } else {
        detail::ThrowType("[x, y, z]", j);
    }
}
void FieldIO<Color>::read(const Json& j, Color& v, LoadContext&, const char*) {
    if (j.is_array() && j.size() >= 3) {
        // Array channels are taken as they are, without scaling to 0..1 or clamping; a missing
        // alpha means opaque.
        v = {detail::CheckedNumber<float>(j[0]), detail::CheckedNumber<float>(j[1]),
             detail::CheckedNumber<float>(j[2]), j.size() > 3 ? detail::CheckedNumber<float>(j[3]) : 1.0f};
    } else if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length decides the form before parsing, since the three-channel pattern would also
        // match the start of eight digits and drop the alpha. The branches are empty because
        // sscanf has already filled the channels; with six digits, `a` keeps 255.
        if (s.size() == 6 && std::sscanf(s.c_str(), "%02x%02x%02x", &r, &g, &b) == 3) {
        } else if (s.size() == 8 && std::sscanf(s.c_str(), "%02x%02x%02x%02x", &r, &g, &b, &a) == 4) {
        } else {
            detail::ThrowType("a colour \"#RRGGBB\" or [r, g, b, a]", j);
        }
        // "#FF8000" gives 255, 128, 0 and 255, which is about (1, 0.502, 0, 1).
        v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    } else {
        detail::ThrowType("a colour", j);
    }
}

// Searches from the type itself up its base chain, so a method registered on the derived type
// hides one of the same name on a base.
const MethodInvoker* ComponentTypeInfo::FindMethod(const std::string& m) const {
    for (const ComponentTypeInfo* t = this; t; t = t->base) {
        auto it = t->methods.find(m);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

// Created on first use, because REGISTER_COMPONENT calls it from static initialisers in different
// source files, whose relative order is not fixed.
ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry r;
    return r;
}

// Returns null for a name not registered yet. inherits() stores the result as it is, so a base
// type has to be registered before the types that inherit from it.
const ComponentTypeInfo* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}
const ComponentTypeInfo* ComponentRegistry::Find(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
}
const ComponentTypeInfo* ComponentRegistry::FindFor(const Component* c) const {
    if (!c) return nullptr;
    // Dereferencing gives the object's actual class, not Component. The match is exact: an
    // unregistered subclass of a registered type is not found.
    return Find(std::type_index(typeid(*c)));
}

const MethodInvoker* ComponentRegistry::FindGameObjectMethod(const std::string& name) const {
    static const std::map<std::string, MethodInvoker> methods = {
        {"SetActive",
         [](Object* o, const CallArg& a) {
             auto* g = dynamic_cast<GameObject*>(o);
             bool on = true;
             if (!g || !detail::ConvertArg(a, on)) return false;
             // Reached only with a bool or int argument, where any int but 0 means true; a call
             // with no argument at all is refused above.
             g->SetActive(on);
             return true;
         }},
        {"Destroy",
         [](Object* o, const CallArg&) {
             // The argument is ignored, so this can be bound to an event of any type.
             Object::Destroy(o);
             return true;
         }},
    };
    auto it = methods.find(name);
    return it == methods.end() ? nullptr : &it->second;
}

// Looks up the target and method anew on each run and reports failure by a log line and false.
// Exceptions derived from std::exception stop here, so one failing call does not keep
// SceneEvent::Invoke from running the rest.
bool SceneCall::Invoke(const CallArg& dynamic) const {
    Object* t = target.get();
    if (!t) {
        Log::Errorf("SceneCall: the target of {} is gone ({})", method, where);
        return false;
    }
    const MethodInvoker* inv = nullptr;
    if (dynamic_cast<GameObject*>(t)) {
        inv = ComponentRegistry::Get().FindGameObjectMethod(method);
    } else if (auto* comp = dynamic_cast<Component*>(t)) {
        if (const ComponentTypeInfo* info = ComponentRegistry::Get().FindFor(comp))
            inv = info->FindMethod(method);
    }
    if (!inv) {
        Log::Errorf("SceneCall: unknown method {} ({})", method, where);
        return false;
    }
    try {
        // A fixed argument wins over the event's value: with "arg": 3 in the data, the method gets
        // 3 even when the event sends 7.
        if (!(*inv)(t, hasArg ? arg : dynamic)) {
            Log::Errorf("SceneCall: {} refused its argument ({})", method, where);
            return false;
        }
    } catch (const std::exception& e) {
        Log::Errorf("SceneCall: {} threw: {} ({})", method, e.what(), where);
        return false;
    }
    return true;
}

}  // namespace engine
