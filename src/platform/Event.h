#pragma once
// C#-style multicast events. A handler is a Delegate: either an (owner, member function) pair,
// which compares equal to any other delegate made from the same pair, or a callable with an
// identity of its own (copies share it), so it can be removed later through a kept copy.
// Raising runs over a snapshot: handlers added during a raise run from the next raise on,
// handlers removed during a raise still run in the current one if they had not yet run.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/Object.h"

namespace engine {

namespace detail {
inline std::uint64_t NextDelegateId() {
    static std::uint64_t next = 1;
    return next++;
}
}  // namespace detail

template <class... Args>
class Delegate {
  public:
    Delegate() = default;

    // Member function bound to an owner. When the owner is an engine object, the handler
    // does nothing once the owner has been destroyed (a forgotten Remove never calls freed
    // memory).
    template <class T>
    Delegate(T* owner, void (T::*method)(Args...)) : owner_(owner), type_(typeid(method)) {
        if constexpr (std::is_base_of_v<Object, T>) {
            std::shared_ptr<ObjectLife> life = owner ? static_cast<const Object*>(owner)->life() : nullptr;
            fn_ = [owner, method, life](Args... a) {
                if (life && life->destroyed) return;
                (owner->*method)(std::forward<Args>(a)...);
            };
        } else {
            fn_ = [owner, method](Args... a) { (owner->*method)(std::forward<Args>(a)...); };
        }
        static_assert(sizeof(method) <= sizeof(key_), "member pointer too large");
        std::memcpy(key_.data(), &method, sizeof(method));
    }

    // A callable with a fresh identity.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F&& f) : fn_(std::forward<F>(f)), id_(detail::NextDelegateId()) {}

    // A callable identified by an owner and a tag, e.g. Delegate(this, "onClick", lambda).
    template <class F>
    Delegate(const void* owner, const char* tag, F&& f) : fn_(std::forward<F>(f)), owner_(owner), tag_(tag) {}

    explicit operator bool() const { return static_cast<bool>(fn_); }

    void operator()(Args... a) const {
        if (fn_) fn_(std::forward<Args>(a)...);
    }

    bool operator==(const Delegate& o) const {
        if (id_ != 0 || o.id_ != 0) return id_ == o.id_;
        if (owner_ != o.owner_) return false;
        if (tag_ || o.tag_) return tag_ && o.tag_ && std::strcmp(tag_, o.tag_) == 0;
        return type_ == o.type_ && key_ == o.key_;
    }

    const void* owner() const { return owner_; }

  private:
    std::function<void(Args...)> fn_;
    const void* owner_ = nullptr;
    std::type_index type_ = typeid(void);
    std::array<unsigned char, 16> key_{};
    const char* tag_ = nullptr;
    std::uint64_t id_ = 0;
};

template <class... Args>
class Event {
  public:
    using Handler = Delegate<Args...>;

    void Add(const Handler& h) {
        if (h) handlers_.push_back(h);
    }
    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        Add(Handler(owner, method));
    }
    // Removes the last added handler equal to h (C# semantics).
    void Remove(const Handler& h) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (*it == h) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }
    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        Remove(Handler(owner, method));
    }
    // Removes every handler bound to this owner.
    void RemoveOwner(const void* owner) {
        std::erase_if(handlers_, [owner](const Handler& h) { return h.owner() == owner; });
    }
    void Clear() { handlers_.clear(); }
    // C# "event = handler".
    void Set(const Handler& h) {
        handlers_.clear();
        Add(h);
    }
    Event& operator+=(const Handler& h) {
        Add(h);
        return *this;
    }
    Event& operator-=(const Handler& h) {
        Remove(h);
        return *this;
    }

    bool empty() const { return handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }

    // Runs every handler of a snapshot. A throwing handler is logged and the rest still run.
    void Invoke(Args... a) const {
        if (handlers_.empty()) return;
        std::vector<Handler> snapshot = handlers_;
        for (const auto& h : snapshot) {
            try {
                h(a...);
            } catch (const std::exception& e) {
                Log::Errorf("Event: handler threw: {}", e.what());
            }
        }
    }
    void operator()(Args... a) const { Invoke(a...); }

  private:
    std::vector<Handler> handlers_;
};

// An event that tells its owner when it gains a first handler, so an owner that does no work
// for an event nobody listens to can start again. Handlers are added through this type.
template <class... Args>
class WatchedEvent : public Event<Args...> {
  public:
    using Base = Event<Args...>;
    using Handler = typename Base::Handler;

    std::function<void()> onFirstHandler;

    void Add(const Handler& h) {
        const bool first = this->empty();
        Base::Add(h);
        if (first && !this->empty() && onFirstHandler) onFirstHandler();
    }
    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        Add(Handler(owner, method));
    }
    void Set(const Handler& h) {
        this->Clear();
        Add(h);
    }
    WatchedEvent& operator+=(const Handler& h) {
        Add(h);
        return *this;
    }
    WatchedEvent& operator-=(const Handler& h) {
        this->Remove(h);
        return *this;
    }
};

}  // namespace engine
