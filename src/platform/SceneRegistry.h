#pragma once
// SceneRegistry: where the objects of a scene find "the" object of a kind (the tug, the water,
// the barge, the window manager...) whatever order the scene creates them in. Each scene has
// one, owned with the scene by the engine, and a slot is named by a type: the object's own
// class, or an interface it implements, so a lower area can find an object of a higher one
// through an interface it declares itself.
//
// The rules, the same for every slot:
// - The first live registration wins; a later one is ignored while that object lives.
// - A destroyed object frees its slot (it reads as empty, and the next registration fills it).
// - An asker is answered at once when the slot is filled, otherwise at the moment an object
//   registers, in asking order. An asker that asks again while being answered is answered at
//   once. A waiter whose asker has been destroyed is dropped without a call; waiters of a slot
//   that is never filled go with their scene.
//
//     SceneRegistry::Of(this).Register<IPlatform>(this);
//     SceneRegistry::Of(this).Ask<WaveGenerator>(this, [this](WaveGenerator* w) { ... });
//     if (WaveGenerator* w = SceneRegistry::Of(this).Find<WaveGenerator>()) ...
//
// Slot types only need to be declared, not defined, where a slot is named.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/Object.h"

namespace engine {

class Component;
class Scene;

namespace detail {
// One distinct address per type names its slot (works for declared-only types too).
template <class T>
struct RegistryKey {
    static constexpr char tag = 0;
};
}  // namespace detail

class SceneRegistry {
  public:
    using Key = const void*;
    template <class K>
    static Key KeyOf() {
        return &detail::RegistryKey<std::remove_cv_t<K>>::tag;
    }

    // The registry of the scene `obj` (a game object or a component) lives in; the active
    // scene's for null or an object outside every scene.
    static SceneRegistry& Of(const Object* obj);
    static SceneRegistry& Of(const Component* c);
    static SceneRegistry& Of(const Scene* scene);
    static SceneRegistry& Of(std::nullptr_t) { return Of(static_cast<const Scene*>(nullptr)); }

    SceneRegistry() = default;
    SceneRegistry(const SceneRegistry&) = delete;
    SceneRegistry& operator=(const SceneRegistry&) = delete;

    // Registers obj in the slot named K. True when obj holds the slot afterwards (it won, or
    // already held it); false when another live object holds it or obj is null or destroyed.
    template <class K, class T>
    requires std::is_convertible_v<T*, K*> && std::is_base_of_v<Object, T>
    bool Register(T* obj) {
        return fill(KeyOf<K>(), obj, obj ? static_cast<void*>(static_cast<K*>(obj)) : nullptr);
    }

    // The object in slot K, or null. Valid for now; keep `Get` across frames.
    template <class K>
    K* Find() const {
        return static_cast<K*>(value(KeyOf<K>()));
    }
    // The object in slot K as a safe handle: it reads as null once the object is destroyed.
    template <class K>
    Ref<K> Get() const {
        const Entry* e = entry(KeyOf<K>());
        return e ? Ref<K>(static_cast<K*>(e->typed), e->object.lifeToken()) : Ref<K>();
    }
    // The object in slot K seen as T, one of its classes (null when it is not one).
    template <class K, class T>
    T* FindAs() const {
        if constexpr (std::is_same_v<K, T>) {
            return Find<K>();
        } else {
            const Entry* e = entry(KeyOf<K>());
            return e ? dynamic_cast<T*>(e->object.get()) : nullptr;
        }
    }

    // Calls cb with the object of slot K at once, or when one registers. `asker` (may be null)
    // bounds the wait: once it is destroyed the callback is dropped.
    template <class K>
    void Ask(const Object* asker, std::function<void(K*)> cb) {
        if (!cb) return;
        ask(KeyOf<K>(), asker, [cb = std::move(cb)](const Entry& e) { cb(static_cast<K*>(e.typed)); });
    }
    // The same, with the object seen as T, one of its classes (null when it is not one).
    template <class K, class T>
    void AskAs(const Object* asker, std::function<void(T*)> cb) {
        if constexpr (std::is_same_v<K, T>) {
            Ask<K>(asker, std::move(cb));
        } else {
            if (!cb) return;
            ask(KeyOf<K>(), asker,
                [cb = std::move(cb)](const Entry& e) { cb(dynamic_cast<T*>(e.object.get())); });
        }
    }

    // Callers of slot K still waiting (dead askers not counted).
    template <class K>
    std::size_t Waiting() const {
        return waiting(KeyOf<K>());
    }

  private:
    struct Entry {
        Ref<Object> object;     // the registered object (its life decides whether the slot is filled)
        void* typed = nullptr;  // the same object as a pointer to the slot's type
    };
    struct Waiter {
        std::shared_ptr<ObjectLife> life;  // the asker's (null: no asker)
        std::function<void(const Entry&)> cb;
    };
    struct Slot {
        Key key = nullptr;
        Entry entry;
        std::vector<Waiter> waiting;
    };

    bool fill(Key key, Object* obj, void* typed);
    void ask(Key key, const Object* asker, std::function<void(const Entry&)> cb);
    void* value(Key key) const;
    const Entry* entry(Key key) const;  // null when the slot is empty
    std::size_t waiting(Key key) const;
    Slot* find(Key key) const;
    Slot& slot(Key key);

    // Slots are few (a dozen at most), so a short list beats a map; each slot is boxed so a
    // callback that opens a new slot leaves the one being answered in place.
    std::vector<std::unique_ptr<Slot>> slots_;
};

}  // namespace engine
