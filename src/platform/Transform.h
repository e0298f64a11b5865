#pragma once
// Transform: position (with z for draw depth), rotation about z and scale of a GameObject,
// relative to its parent. World values are derived from the parent chain on demand.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace engine {

class RectTransform;

class Transform : public Component {
  public:
    // Local pose
    Vector3 localPosition() const { return localPos_; }
    void set_localPosition(Vector3 p);
    float localAngle() const { return localAngle_; }  // degrees about z
    void set_localAngle(float deg);
    Quaternion localRotation() const { return Quaternion::FromAngle(localAngle_); }
    void set_localRotation(Quaternion q) { set_localAngle(q.angle()); }
    Vector3 localEulerAngles() const { return localRotation().eulerAngles(); }
    void set_localEulerAngles(Vector3 e) { set_localAngle(e.z); }
    Vector3 localScale() const { return localScale_; }
    void set_localScale(Vector3 s);

    // World pose
    Vector3 position() const;
    void set_position(Vector3 p);
    float angle() const;  // world degrees about z
    void set_angle(float deg);
    Quaternion rotation() const { return Quaternion::FromAngle(angle()); }
    void set_rotation(Quaternion q) { set_angle(q.angle()); }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(Vector3 e) { set_angle(e.z); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, float deg);

    Vector3 right() const;  // world x axis
    Vector3 up() const;     // world y axis
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;
    Vector3 InverseTransformDirection(Vector3 world) const;
    Vector3 TransformVector(Vector3 local) const;  // direction with scale
    // One level of the inverse map, with InverseTransformPoint's own float steps: InverseTurn
    // gives the cos and sin of the turn back from a level's local angle `deg`; InverseLevel takes
    // `p` from the level's parent frame into its own, given its local position, that turn and its
    // scale. A caller mapping many points through one chain turns each level once.
    static void InverseTurn(float deg, float& c, float& s);
    static Vector3 InverseLevel(Vector3 p, Vector3 pos, float c, float s, Vector3 scale) {
        p = p - pos;
        const Vector3 rot{p.x * c - p.y * s, p.x * s + p.y * c, p.z};
        return {SafeDiv(rot.x, scale.x), SafeDiv(rot.y, scale.y), SafeDiv(rot.z, scale.z)};
    }
    void Translate(Vector3 delta, bool world = false);
    void Rotate(float deg) { set_localAngle(localAngle_ + deg); }

    // Hierarchy
    Transform* parent() const;
    void SetParent(Transform* p, bool worldPositionStays = true);
    void set_parent(Transform* p) { SetParent(p, true); }
    int childCount() const;
    Transform* GetChild(int i) const;
    // Path of child names separated by '/', relative to this transform.
    Transform* Find(const std::string& path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* p) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    void DetachChildren();

    // Bumped on every change of this transform's own pose; movers (physics) compare it.
    std::uint64_t poseVersion() const { return poseVersion_; }
    bool hasChanged = false;

  private:
    friend class RectTransform;
    static float SafeDiv(float a, float b) { return b != 0 ? a / b : 0.0f; }
    void touched();
    // The object's rectangle as RectTransform::Find last found it (interface walks ask for it
    // on every object, every frame); the rectangle clears it when it goes.
    mutable RectTransform* rect_ = nullptr;
    Vector3 localPos_{};
    float localAngle_ = 0;
    Vector3 localScale_{1, 1, 1};
    std::uint64_t poseVersion_ = 0;
};

}  // namespace engine
