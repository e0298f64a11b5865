#pragma once
// Materials: a shader name and named parameters (float, int, vector, colour, float array and
// vector array). Shared materials come by name from data/materials.json; renderers copy them
// on request (BaseRenderer::material()), and code may make its own at run time.
//
// A "shader" here is a function run on every item a renderer submits with the material (see
// Shaders::Register); the default sprite shader tints the item by "_Color" and scales its
// alpha by "_Alpha" when the material has them.
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/Fields.h"
#include "platform/Math.h"
#include "platform/render/DrawList.h"

namespace engine {

class Material {
  public:
    using Param = std::variant<float, int, Vector4, Color, std::vector<float>, std::vector<Vector4>>;
    using Params = std::map<std::string, Param, std::less<>>;

    Material() = default;
    explicit Material(std::string name, std::string shader = "Sprites/Default")
        : name(std::move(name)), shader(std::move(shader)) {}
    // A copy holds the same parameters and is changed independently of the original.
    Material(const Material& o);
    Material& operator=(const Material& o);

    static std::shared_ptr<Material> Create(const std::string& name,
                                            const std::string& shader = "Sprites/Default");
    // A new material with the parameters of `original` ("new Material(original)").
    static std::shared_ptr<Material> Copy(const Material& original);

    std::string name;
    std::string shader = "Sprites/Default";
    std::string mainTexture;  // sprite id ("" = the renderer's own image)
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};

    // Parameters. Getters of a missing parameter give zero (and GetColor clear); a getter of
    // another kind converts where that makes sense (int <-> float).
    void SetFloat(std::string_view name, float v) { set(name, v); }
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int v) { set(name, v); }
    int GetInt(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 v) { set(name, v); }
    Vector4 GetVector(std::string_view name) const;
    void SetColor(std::string_view name, Color c) { set(name, c); }
    Color GetColor(std::string_view name) const;
    void SetFloatArray(std::string_view name, const std::vector<float>& v) { set(name, v); }
    void SetFloatArray(std::string_view name, const float* v, std::size_t n) {
        set(name, std::vector<float>(v, v + n));
    }
    std::vector<float> GetFloatArray(std::string_view name) const;
    void SetVectorArray(std::string_view name, const std::vector<Vector4>& v) { set(name, v); }
    void SetVectorArray(std::string_view name, const Vector4* v, std::size_t n) {
        set(name, std::vector<Vector4>(v, v + n));
    }
    std::vector<Vector4> GetVectorArray(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return params_.find(name) != params_.end(); }
    const Param* Find(std::string_view name) const;
    const Params& params() const { return params_; }
    // Copies every parameter of `o` (keeps this material's name).
    void CopyPropertiesFromMaterial(const Material& o);

    // "_Color", white when the material has none.
    Color color() const;
    void set_color(Color c) { SetColor("_Color", c); }

    // Bumped by every change. Setting a parameter to the value it holds, bit for bit, is no
    // change.
    std::uint64_t version() const { return version_; }
    // An unchanging copy of the current state, shared until the material changes again
    // (recorded with each draw item).
    std::shared_ptr<const Material> Snapshot() const;

    // Reads a material description ({"shader", "texture", "floats", "ints", "vectors",
    // "colors", "floatArrays", "vectorArrays"}); errors name the material and are logged.
    static std::shared_ptr<Material> FromJson(const std::string& name, const Json& j);

  private:
    template <class T>
    void set(std::string_view name, T v) {
        auto it = params_.find(name);
        if (it == params_.end()) {
            params_.emplace(std::string(name), Param(std::move(v)));
        } else {
            const T* held = std::get_if<T>(&it->second);
            if (held && SameBits(*held, v) && snapshotHasFields()) return;
            it->second = std::move(v);
        }
        ++version_;
    }
    // Bit for bit, so that -0 and +0 differ and a NaN equals only its own bits.
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        static_assert(std::is_trivially_copyable_v<T>);
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    template <class T>
    static bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
    }
    // True unless the snapshot of this version was taken before a change of the plain fields
    // (name, shader, texture and its scale and offset), which bump no version themselves: a
    // parameter set to the value it holds then still makes the next drawing take them in.
    bool snapshotHasFields() const;
    Params params_;
    std::uint64_t version_ = 1;
    mutable std::shared_ptr<const Material> snapshot_;
    mutable std::uint64_t snapshotVersion_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

// Shared materials of the running engine, by name (data/materials.json, read on first use).
namespace Materials {
// The shared material; an unknown name logs once and gives an empty material of that name.
MaterialPtr Find(const std::string& name);
// Adds or replaces a shared material (e.g. one built by code).
void Add(const MaterialPtr& m);
}  // namespace Materials

// CPU "shaders": run on each item submitted with a material of that shader name.
namespace Shaders {
using Fn = std::function<void(DrawItem& item, const Material& m)>;
void Register(const std::string& shader, Fn fn);
// Runs the material's shader on the item (the default sprite shader when it has none).
void Apply(DrawItem& item, const Material& m);
}  // namespace Shaders

// Scene data names a shared material: "material": "Water".
template <>
struct FieldIO<MaterialPtr> {
    static void read(const Json& j, MaterialPtr& v, LoadContext& c, const char* n);
    static Json write(const MaterialPtr& v, LoadContext&) { return v ? Json(v->name) : Json(""); }
};
// A copy takes the shared material its name names, as its JSON form would give back.
template <>
struct FieldCopy<MaterialPtr> {
    static constexpr bool elementwise = true;
    static void apply(const MaterialPtr& from, MaterialPtr& to, CopyContext&, const char*) {
        to = from && !from->name.empty() ? Materials::Find(from->name) : nullptr;
    }
};

}  // namespace engine
