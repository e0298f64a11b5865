/*
 * Keeps a material's shader name, texture settings and named parameters, loads them from JSON and
 * tints draw items with them. version_ marks changes: Snapshot shares one const copy until it
 * moves, so whoever holds a copy keeps the values of that moment. Shaders::Apply picks a function
 * by the material's shader name and falls back to a plain tint. Materials::Find and Add work on
 * the running renderer's set, which must exist for them to have an effect.
 */
#include "platform/render/Material.h"

#include <unordered_map>

#include "platform/Log.h"
#include "platform/render/Renderer.h"

namespace engine {

// snapshot_ and version_ are left out on purpose of the copy: the new material starts with its own
// and never hands out the original's snapshot. A new property has to be added here, in operator=
// and in CopyPropertiesFromMaterial.
Material::Material(const Material& o)
    : name(o.name),
      shader(o.shader),
      mainTexture(o.mainTexture),
      mainTextureScale(o.mainTextureScale),
      mainTextureOffset(o.mainTextureOffset),
      params_(o.params_) {}

Material& Material::operator=(const Material& o) {
    // Returning early leaves version_ alone, so the current snapshot stays in use.
    if (this == &o) return *this;
    name = o.name;
    shader = o.shader;
    mainTexture = o.mainTexture;
    mainTextureScale = o.mainTextureScale;
    mainTextureOffset = o.mainTextureOffset;
    params_ = o.params_;
    // Makes the next Snapshot() copy again; snapshots already handed out keep the old values.
    ++version_;
    return *this;
}

std::shared_ptr<Material> Material::Create(const std::string& name, const std::string& shader) {
    return std::make_shared<Material>(name, shader);
}
std::shared_ptr<Material> Material::Copy(const Material& original) {
    return std::make_shared<Material>(original);
}

// Null when the parameter is not set. The pointer leads into params_, so do not keep it across a
// change of the parameters.
const Material::Param* Material::Find(std::string_view n) const {
    auto it = params_.find(n);
    return it == params_.end() ? nullptr : &it->second;
}

// An int parameter is converted; a missing one or one of another type reads as 0.
float Material::GetFloat(std::string_view n) const {
    const Param* p = Find(n);
    if (!p) return 0;
    if (auto* f = std::get_if<float>(p)) return *f;
    if (auto* i = std::get_if<int>(p)) return static_cast<float>(*i);
    return 0;
}
int Material::GetInt(std::string_view n) const {
    const Param* p = Find(n);
    if (!p) return 0;
    if (auto* i = std::get_if<int>(p)) return *i;
    // The cast cuts towards zero: 2.9 reads as 2 and -2.9 as -2.
    if (auto* f = std::get_if<float>(p)) return static_cast<int>(*f);
    return 0;
}
Vector4 Material::GetVector(std::string_view n) const {
    const Param* p = Find(n);
    if (!p) return {};
    if (auto* v = std::get_if<Vector4>(p)) return *v;
    // Vectors and colours can be read as each other, component by component in the order r, g, b,
    // a.
    if (auto* c = std::get_if<Color>(p)) return {c->r, c->g, c->b, c->a};
    return {};
}
Color Material::GetColor(std::string_view n) const {
    const Param* p = Find(n);
    if (!p) return Color::clear();
    if (auto* c = std::get_if<Color>(p)) return *c;
    if (auto* v = std::get_if<Vector4>(p)) return {v->x, v->y, v->z, v->w};
    return Color::clear();
}
std::vector<float> Material::GetFloatArray(std::string_view n) const {
    const Param* p = Find(n);
    if (auto* a = p ? std::get_if<std::vector<float>>(p) : nullptr) return *a;
    return {};
}
std::vector<Vector4> Material::GetVectorArray(std::string_view n) const {
    const Param* p = Find(n);
    if (auto* a = p ? std::get_if<std::vector<Vector4>>(p) : nullptr) return *a;
    return {};
}

// Unlike operator=, this keeps the material's own name.
void Material::CopyPropertiesFromMaterial(const Material& o) {
    shader = o.shader;
    mainTexture = o.mainTexture;
    mainTextureScale = o.mainTextureScale;
    mainTextureOffset = o.mainTextureOffset;
    params_ = o.params_;
    ++version_;
}

Color Material::color() const {
    const Param* p = Find("_Color");
    // An unset colour is white, which leaves a tint unchanged; GetColor alone would return clear
    // and make the item vanish.
    return p ? GetColor("_Color") : Color::white();
}

// Tells whether the next Snapshot() will match the fields below. They can be written directly
// without moving version_, and Snapshot would then still return the older copy; this comparison
// finds that case.
bool Material::snapshotHasFields() const {
    if (!snapshot_ || snapshotVersion_ != version_) return true;  // the next drawing copies anew
    const Material& s = *snapshot_;
    return s.name == name && s.shader == shader && s.mainTexture == mainTexture &&
           SameBits(s.mainTextureScale, mainTextureScale) && SameBits(s.mainTextureOffset, mainTextureOffset);
}

std::shared_ptr<const Material> Material::Snapshot() const {
    if (!snapshot_ || snapshotVersion_ != version_) {
        // The copy is made by the copy constructor, so it holds no snapshot itself and old copies
        // do not form a chain.
        snapshot_ = std::make_shared<const Material>(*this);
        snapshotVersion_ = version_;
    }
    return snapshot_;
}

namespace {
float num(const Json& j) {
    return detail::CheckedNumber<float>(j);
}
Vector4 vec4(const Json& j) {
    // One to four numbers are accepted; components not given keep their default. The exception is
    // turned into a log line by the callers in FromJson.
    if (!j.is_array() || j.empty() || j.size() > 4)
        throw std::runtime_error("expected [x, y, z, w], got " + j.dump());
    Vector4 v;
    float* f[4] = {&v.x, &v.y, &v.z, &v.w};
    for (std::size_t i = 0; i < j.size(); ++i) *f[i] = num(j[i]);
    return v;
}
}  // namespace

// Returns a material even for bad input: what cannot be read is logged and keeps its default.
std::shared_ptr<Material> Material::FromJson(const std::string& name, const Json& j) {
    auto m = std::make_shared<Material>(name);
    if (!j.is_object()) {
        Log::Errorf("Materials: \"{}\" is not an object", name);
        return m;
    }
    auto section = [&](const char* key, auto&& fn) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_object()) {
            Log::Errorf("Materials: \"{}\".{} must be an object", name, key);
            return;
        }
        // Each entry has its own try, so one bad value costs only that parameter and the rest of
        // the section still loads.
        for (auto& [k, v] : it->items()) {
            try {
                fn(k, v);
            } catch (const std::exception& e) {
                Log::Errorf("Materials: \"{}\".{}.{}: {}", name, key, k, e.what());
            }
        }
    };
    // These four share one try: if "texture" is not a string, the scale and offset after it are
    // not read either, but the sections below still are.
    try {
        if (j.contains("shader")) m->shader = j["shader"].get<std::string>();
        if (j.contains("texture")) m->mainTexture = j["texture"].get<std::string>();
        if (j.contains("textureScale"))
            m->mainTextureScale = Vector2(vec4(j["textureScale"]).x, vec4(j["textureScale"]).y);
        if (j.contains("textureOffset"))
            m->mainTextureOffset = Vector2(vec4(j["textureOffset"]).x, vec4(j["textureOffset"]).y);
    } catch (const std::exception& e) {
        Log::Errorf("Materials: \"{}\": {}", name, e.what());
    }
    section("floats", [&](const std::string& k, const Json& v) { m->SetFloat(k, num(v)); });
    section("ints", [&](const std::string& k, const Json& v) {
        // Rejects 2.5, and also 2.0, instead of silently cutting off the fraction.
        if (!v.is_number_integer()) throw std::runtime_error("expected an integer, got " + v.dump());
        m->SetInt(k, detail::CheckedNumber<int>(v));
    });
    section("vectors", [&](const std::string& k, const Json& v) { m->SetVector(k, vec4(v)); });
    section("colors", [&](const std::string& k, const Json& v) {
        Color c;
        LoadContext ctx;
        ctx.file = "materials.json";
        FieldIO<Color>::read(v, c, ctx, k.c_str());
        m->SetColor(k, c);
    });
    section("floatArrays", [&](const std::string& k, const Json& v) {
        if (!v.is_array()) throw std::runtime_error("expected an array");
        // The array is filled completely before it is set, so a bad element leaves the parameter
        // unset and not half filled.
        std::vector<float> a;
        for (auto& e : v) a.push_back(num(e));
        m->SetFloatArray(k, a);
    });
    section("vectorArrays", [&](const std::string& k, const Json& v) {
        if (!v.is_array()) throw std::runtime_error("expected an array");
        std::vector<Vector4> a;
        for (auto& e : v) a.push_back(vec4(e));
        m->SetVectorArray(k, a);
    });
    return m;
}

namespace Materials {
MaterialPtr Find(const std::string& name) {
    Renderer* r = Renderer::Get();
    return r ? r->FindMaterial(name) : nullptr;
}
void Add(const MaterialPtr& m) {
    if (Renderer* r = Renderer::Get()) r->AddMaterial(m);
}
}  // namespace Materials

namespace Shaders {
namespace {
std::unordered_map<std::string, Fn>& registry() {
    // Built on first use, so shaders can be registered during static initialisation.
    static std::unordered_map<std::string, Fn> r;
    return r;
}
void defaultShader(DrawItem& item, const Material& m) {
    Color tint = m.color();
    if (const auto* a = m.Find("_Alpha")) {
        // Multiplies with the alpha of _Color: 0.5 and 0.5 give 0.25. Only a parameter stored as a
        // float counts here.
        if (std::holds_alternative<float>(*a)) tint.a *= std::get<float>(*a);
    }
    // White would multiply everything by one, so the loop over the vertices is skipped.
    if (tint == Color::white()) return;
    for (auto& v : item.vertices) v.color = v.color * tint;
    item.color = item.color * tint;
}
}  // namespace

void Register(const std::string& shader, Fn fn) {
    // A second registration under the same name replaces the first.
    registry()[shader] = std::move(fn);
}

void Apply(DrawItem& item, const Material& m) {
    auto& r = registry();
    auto it = r.find(m.shader);
    // An empty function registered for a shader counts as none and gets the default tint.
    if (it != r.end() && it->second)
        it->second(item, m);
    else
        defaultShader(item, m);
}
}  // namespace Shaders

void FieldIO<MaterialPtr>::read(const Json& j, MaterialPtr& v, LoadContext&, const char*) {
    if (!j.is_string()) detail::ThrowType("a material name", j);
    const std::string name = j.get<std::string>();
    // An empty name stands for no material. The name is looked up right now, so the renderer must
    // already know the material; without a renderer the result is null.
    v = name.empty() ? nullptr : Materials::Find(name);
}

}  // namespace engine
