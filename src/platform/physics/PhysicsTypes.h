#pragma once
// The small vocabulary of the 2D physics layer: body kinds, force modes, materials, joint
// motors and limits, contact reports, ray-cast hits and layer masks.
//
// Units: lengths in world units, masses in mass units, forces in mass x units / s^2. Angles at
// this API are degrees (rotations, angular velocities, joint angles and limits, hinge motor
// speeds); torques and torque impulses are plain (mass x units^2 / s^2), as the solver has them.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/Fields.h"
#include "platform/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
// Only FreezeRotation is honoured by the solver; the position bits are kept for scene data.
enum class RigidbodyConstraints2D {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) & static_cast<int>(b));
}

// Friction and bounciness of a collider's surface. Two touching surfaces combine as
// sqrt(friction a x friction b) and max(bounciness a, bounciness b).
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
    void Reflect(FieldVisitor& v) { v.field("friction", friction).field("bounciness", bounciness); }
    bool operator==(const PhysicsMaterial2D&) const = default;
};

// Hinge motor: speed in degrees per second, maximum torque. Slider motor: speed in units per
// second, maximum force (in maxMotorTorque).
struct JointMotor2D {
    float motorSpeed = 0;
    float maxMotorTorque = 10000;
    void Reflect(FieldVisitor& v) {
        v.field("motorSpeed", motorSpeed).field("maxMotorTorque", maxMotorTorque);
    }
    bool operator==(const JointMotor2D&) const = default;
};

// Hinge limits in degrees relative to the angle between the bodies when the joint was made.
struct JointAngleLimits2D {
    float min = 0;
    float max = 359;
    void Reflect(FieldVisitor& v) { v.field("min", min).field("max", max); }
    bool operator==(const JointAngleLimits2D&) const = default;
};

// Slider limits: translation along the slider axis, in units.
struct JointTranslationLimits2D {
    float min = 0;
    float max = 0;
    void Reflect(FieldVisitor& v) { v.field("min", min).field("max", max); }
    bool operator==(const JointTranslationLimits2D&) const = default;
};

struct ContactPoint2D {
    Vector2 point;         // world position
    Vector2 normal;        // points from the other collider towards this one
    float separation = 0;  // negative while the shapes overlap
    float normalImpulse = 0;
    float tangentImpulse = 0;
};

// What a collision callback receives. As in the usual convention, `collider`, `rigidbody`,
// `gameObject` and `transform` are the OTHER side; `otherCollider` and `otherRigidbody` are the
// receiver's own. Valid only during the callback.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;
    // Velocity of the other side's contact point relative to the receiver's. On enter it is the
    // velocity just before the solver resolved the impact.
    Vector2 relativeVelocity;
    const ContactPoint2D& GetContact(int i) const {
        return contacts[static_cast<std::size_t>(i < 0 ? 0 : (i > 1 ? 1 : i))];
    }
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;  // distance / the cast's length
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    explicit operator bool() const { return collider != nullptr; }
};

// A set of layers: bit `1 << layer` for each layer in the set. Pass masks, never layer numbers.
struct LayerMask {
    int value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    // The layer number of a named layer (data/physics_layers.json), -1 when unknown.
    static int NameToLayer(std::string_view name);
    // The name of a layer, "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names are logged and skipped.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... S>
    static int GetMask(const S&... names) {
        return GetMask({std::string_view(names)...});
    }
};

// Scene data: an enum as its name ("Kinematic") or its number.
template <>
struct FieldIO<RigidbodyType2D> {
    static void read(const Json& j, RigidbodyType2D& v, LoadContext& c, const char* n);
    static Json write(const RigidbodyType2D& v, LoadContext&) { return Json(static_cast<int>(v)); }
};
template <>
struct FieldIO<CollisionDetectionMode2D> {
    static void read(const Json& j, CollisionDetectionMode2D& v, LoadContext& c, const char* n);
    static Json write(const CollisionDetectionMode2D& v, LoadContext&) { return Json(static_cast<int>(v)); }
};
// Scene data: a mask as a number, a layer name, or a list of layer names.
template <>
struct FieldIO<LayerMask> {
    static void read(const Json& j, LayerMask& v, LoadContext& c, const char* n);
    static Json write(const LayerMask& v, LoadContext&) { return Json(v.value); }
};

}  // namespace engine
