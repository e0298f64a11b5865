#pragma once
// Component: behaviour attached to a GameObject, called by the engine host.
//
// Lifecycle, in this order for each component:
//   Awake      once, when the component first becomes active in the hierarchy
//   OnEnable   each time it becomes enabled and active
//   Start      once, before its first Update / FixedUpdate
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while enabled and active
//   OnDisable  each time it stops being enabled and active (also before destroy)
//   OnDestroy  once, when destroyed (only if Awake ran)
// Within one pass, components run in creation order (scene order for scene objects).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;
class Engine;
struct Collision2D;
class Collider2D;
class Joint2D;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return go_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // The component's type name as registered for scene data ("" when not registered).
    const std::string& typeName() const;

    // Designer fields: read from scene data and written when a live object is copied.
    virtual void Reflect(FieldVisitor&) {}

    // Lifecycle
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The versions here do nothing and note that this component has no such step, so the
    // engine leaves it out of that pass from then on. (An override never calls them.)
    virtual void FixedUpdate() { idle_ |= kIdleFixedUpdate; }
    virtual void Update() { idle_ |= kIdleUpdate; }
    virtual void LateUpdate() { idle_ |= kIdleLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics callbacks, raised by the physics layer after each step. The versions here do
    // nothing and note that this component does not listen: the physics layer stops building
    // and sending the reports nobody listens to. (An override never calls them.)
    virtual void OnCollisionEnter2D(const Collision2D&) { deaf(kHearsCollisionEnter); }
    virtual void OnCollisionStay2D(const Collision2D&) { deaf(kHearsCollisionStay); }
    virtual void OnCollisionExit2D(const Collision2D&) { deaf(kHearsCollisionExit); }
    virtual void OnTriggerEnter2D(Collider2D*) { deaf(kHearsTriggerEnter); }
    virtual void OnTriggerStay2D(Collider2D*) { deaf(kHearsTriggerStay); }
    virtual void OnTriggerExit2D(Collider2D*) { deaf(kHearsTriggerExit); }
    virtual void OnJointBreak2D(Joint2D*) {}
    // Application focus and pause.
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}

    // Timed routines. A routine started on an inactive or disabled component does not run.
    Coroutine StartCoroutine(Routine r);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();
    bool IsCoroutineRunning(Coroutine c) const;

    // Delayed calls owned by this component (stopped with it). realtime: ignores the time scale.
    std::uint64_t Invoke(std::function<void()> fn, float delay, bool realtime = false);
    void CancelInvoke(std::uint64_t id);
    void CancelAllInvokes();

    // The physics callbacks this component may listen to (a bit each, as below): all of them
    // until a call shows otherwise.
    enum : std::uint8_t {
        kHearsCollisionEnter = 1 << 0,
        kHearsCollisionStay = 1 << 1,
        kHearsCollisionExit = 1 << 2,
        kHearsTriggerEnter = 1 << 3,
        kHearsTriggerStay = 1 << 4,
        kHearsTriggerExit = 1 << 5,
    };
    std::uint8_t physicsHearing() const { return hears_; }

  protected:
    // For a component whose listening depends on its own state (a relay nobody subscribes to):
    // stops the physics callbacks of `bits` (they are no longer sent to it), and starts them
    // again; the physics layer hears of a resumed callback before its next report.
    void StopHearing(std::uint8_t bits) { deaf(bits); }
    void ResumeHearing(std::uint8_t bits);

  private:
    friend class GameObject;
    friend class Engine;
    friend class SceneLoader;
    void deaf(std::uint8_t bit) { hears_ = static_cast<std::uint8_t>(hears_ & ~bit); }
    std::uint8_t hears_ = 0x3F;
    // The per-frame steps this component has shown it does not have.
    enum : std::uint8_t { kIdleFixedUpdate = 1 << 0, kIdleUpdate = 1 << 1, kIdleLateUpdate = 1 << 2 };
    std::uint8_t idle_ = 0;
    GameObject* go_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool inPass_ = false;  // registered in the engine's per-frame list
    std::size_t passIndex_ = 0;
    const std::string* typeName_ = nullptr;
};

}  // namespace engine
