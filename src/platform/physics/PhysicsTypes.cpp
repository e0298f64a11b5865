/*
 * Turns layer names and scene data into the values the physics code works with. Names are looked
 * up in the physics world, so they depend on the layer table it has loaded. The readers throw on
 * bad data and leave the target value as it was, while GetMask logs an unknown name and goes on.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Null without an engine or without its physics module; the lookups below then answer as for an
// unknown layer.
PhysicsWorld* World() {
    Engine* e = Engine::TryGet();
    return e ? e->GetModule<PhysicsWorld>() : nullptr;
}

// Numbers must lie in 0..count-1: with a count of 3, 2 is taken and 3 throws. Names must match
// exactly, including case.
template <class E>
void ReadNamedEnum(const Json& j, E& v, std::initializer_list<std::pair<const char*, E>> names, int count) {
    if (j.is_number_integer()) {
        const int i = j.get<int>();
        if (i < 0 || i >= count) throw std::runtime_error("value " + std::to_string(i) + " is out of range");
        v = static_cast<E>(i);
        return;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (const auto& [name, value] : names)
            if (s == name) {
                v = value;
                return;
            }
        throw std::runtime_error("unknown value \"" + s + "\"");
    }
    detail::ThrowType("a name or a number", j);
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    PhysicsWorld* w = World();
    return w ? w->LayerByName(name) : -1;
}

std::string LayerMask::LayerToName(int layer) {
    PhysicsWorld* w = World();
    return w ? w->LayerName(layer) : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // With the layers "Default" at 0 and "Water" at 4, asking for both gives 1 | 16 = 17.
    int mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Errorf("LayerMask: unknown layer \"{}\"", n);
            continue;
        }
        mask |= 1 << layer;
    }
    return mask;
}

void FieldIO<RigidbodyType2D>::read(const Json& j, RigidbodyType2D& v, LoadContext&, const char*) {
    ReadNamedEnum(j, v,
                  {{"Dynamic", RigidbodyType2D::Dynamic},
                   {"Kinematic", RigidbodyType2D::Kinematic},
                   {"Static", RigidbodyType2D::Static}},
                  3);
}

void FieldIO<CollisionDetectionMode2D>::read(const Json& j, CollisionDetectionMode2D& v, LoadContext&,
                                             const char*) {
    ReadNamedEnum(j, v,
                  {{"Discrete", CollisionDetectionMode2D::Discrete},
                   {"Continuous", CollisionDetectionMode2D::Continuous}},
                  2);
}

void FieldIO<LayerMask>::read(const Json& j, LayerMask& v, LoadContext&, const char*) {
    if (j.is_number_integer()) {
        // Read as 64 bits and then narrowed, so 4294967295, the unsigned way to write all 32 bits,
        // becomes -1.
        v.value = static_cast<int>(j.get<std::int64_t>());
        return;
    }
    auto layerOf = [](const Json& n) {
        if (!n.is_string()) detail::ThrowType("a layer name", n);
        const std::string name = n.get<std::string>();
        const int layer = LayerMask::NameToLayer(name);
        if (layer < 0) throw std::runtime_error("unknown layer \"" + name + "\"");
        return layer;
    };
    if (j.is_string()) {
        v.value = 1 << layerOf(j);
        return;
    }
    if (j.is_array()) {
        // Collected apart from v, so an unknown name in the middle of the list does not leave half
        // a mask. An empty list gives 0.
        int mask = 0;
        for (const Json& n : j) mask |= 1 << layerOf(n);
        v.value = mask;
        return;
    }
    detail::ThrowType("a mask number, a layer name or a list of layer names", j);
}

}  // namespace engine
