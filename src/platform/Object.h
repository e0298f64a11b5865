#pragma once
// Base of every scene object and component, and the safe reference Ref<T>.
// A Ref reads as null once its target has been destroyed (at the end of the frame in which
// Destroy was called, or at once for DestroyImmediate), so holders never touch freed memory.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

struct ObjectLife {
    bool destroyed = false;       // the object is gone: every Ref reads null
    bool destroyPending = false;  // Destroy was called; gone at the end of the frame
};

class Object {
  public:
    Object() : life_(std::make_shared<ObjectLife>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        life_->destroyed = true;
        destroyed_ = true;
    }

    const std::shared_ptr<ObjectLife>& life() const { return life_; }
    // Read from the object itself, which is in the cache whenever it is being used (the life
    // token is its own block): the same as its life token's flags while the object exists.
    bool isDestroyed() const { return destroyed_; }
    bool isDestroyPending() const { return destroyPending_ || destroyed_; }
    std::uint64_t instanceId() const { return reinterpret_cast<std::uintptr_t>(life_.get()); }

    // Deferred destroy of a GameObject (with its children) or a Component. delay in game seconds.
    static void Destroy(Object* obj, float delay = 0.0f);
    static void DestroyImmediate(Object* obj);

  private:
    friend class Engine;
    // Destroy was called: set on the object and on its life token.
    void markDestroyPending() {
        life_->destroyPending = true;
        destroyPending_ = true;
    }
    std::shared_ptr<ObjectLife> life_;
    bool destroyed_ = false;
    bool destroyPending_ = false;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.getUnchecked()), life_(o.lifeToken()) {}
    // A handle to an interface of an engine object, bound to that object's life.
    Ref(T* p, std::shared_ptr<ObjectLife> life) : ptr_(p), life_(p ? std::move(life) : nullptr) {}

    T* get() const { return (life_ && !life_->destroyed) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    operator T*() const { return get(); }

    // Cast to another component or object type; null when the target is not of that type.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    T* getUnchecked() const { return ptr_; }
    const std::shared_ptr<ObjectLife>& lifeToken() const { return life_; }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

// "Destroyed equals null": true when p is null or has been destroyed.
inline bool IsAlive(const Object* p) {
    return p && !p->isDestroyed();
}

}  // namespace engine
