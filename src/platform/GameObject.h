#pragma once
// GameObject: a named node of a scene with a Transform, components and children.
// Objects are owned by their parent (or, for roots, by their scene); use Ref<GameObject> to
// keep one across frames.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
  public:
    // Creates an object in the active scene (or under parent). Active unless told otherwise.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void set_layer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform* transform() const { return transform_; }
    Scene* scene() const;
    GameObject* parentObject() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Path from the scene root, names joined by '/'.
    std::string path() const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    // Adds a component by its registered type name; null when unknown.
    Component* AddComponentByName(const std::string& typeName);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get()); p && !c->isDestroyPending()) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get()); p && !c->isDestroyPending()) out.push_back(p);
        return out;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* p = GetComponent<T>()) return p;
        for (const auto& ch : children_)
            if (auto* p = ch->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get()); p && !c->isDestroyPending()) out.push_back(p);
        for (const auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* p = g->GetComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Counts the components ever added to any object: what is cached about an object's
    // components is stale once it moved.
    static std::uint64_t componentEpoch() { return componentEpoch_; }
    // Counts the changes of any tree's shape and state: objects made, moved among or out of
    // their siblings and destroyed; activation; components added, enabled, disabled and
    // destroyed. What is cached about a tree (not its poses) is stale once it moved.
    static std::uint64_t treeEpoch() { return treeEpoch_; }
    static void TreeChanged() { ++treeEpoch_; }

    // Finds an active object by name or by a path from a root ("Canvas/Panel/Button").
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    friend class SceneLoader;
    friend class Component;
    GameObject() = default;
    // Create, with room for `components` components (its Transform included) made at once.
    static GameObject* Make(const std::string& name, Transform* parent, std::size_t components);
    void attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);

    std::string name_ = "GameObject";
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set once the object is live in a scene
    bool live_ = false;               // false while a loader is still building it
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    static inline std::uint64_t componentEpoch_ = 0;
    static inline std::uint64_t treeEpoch_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return go_ ? go_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return go_ ? go_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return go_ ? go_->GetComponentInParent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return go_ ? go_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine
