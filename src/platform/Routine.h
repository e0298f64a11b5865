#pragma once
// Timed routines on C++20 coroutines. A routine is a member coroutine returning Routine,
// started with Component::StartCoroutine. It runs at once up to its first wait and then
// resumes from the engine's loop:
//   co_await WaitForSeconds(1.5f);          game time (stops with the time scale)
//   co_await WaitForSecondsRealtime(3.0f);  real time
//   co_await NextFrame();                   one frame
//   co_await WaitForEndOfFrame();           after the late frame of this frame
//   co_await WaitForFixedUpdate();          after the next physics step
//   co_await WaitUntil([&]{ return ready; });
//   co_await WaitWhile([&]{ return busy; });
//   co_await OtherRoutine();                runs a nested routine to its end
// Every wait other than the end-of-frame and fixed-step ones lasts at least one frame: it
// resumes on the first frame after its time has passed. Routines stop when their component
// is disabled or destroyed, or when stopped through their handle.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

struct RoutineWait {
    enum class Kind { None, Frame, EndOfFrame, Fixed, GameTime, RealTime, Until, While, Child };
    Kind kind = Kind::None;
    double until = 0;               // target time for GameTime / RealTime
    std::int64_t frame = 0;         // frame at which the wait began
    std::int64_t fixedStep = 0;     // fixed-step count at which the wait began
    std::function<bool()> pred;     // Until / While
    std::coroutine_handle<> child;  // Child
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it as a child of the awaiting routine.
    bool await_ready() const noexcept { return !h_; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> parent) {
        parent.promise().wait = RoutineWait{};
        parent.promise().wait.kind = RoutineWait::Kind::Child;
        parent.promise().wait.child = release();
    }
    void await_resume() const noexcept {}

  private:
    Handle h_;
};

namespace detail {
// Reads the engine clock for the waits; defined in Engine.cpp.
double RoutineGameTime();
double RoutineRealTime();
std::int64_t RoutineFrame();
std::int64_t RoutineFixedStep();

struct WaitAwaiter {
    RoutineWait w;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        w.frame = RoutineFrame();
        w.fixedStep = RoutineFixedStep();
        h.promise().wait = std::move(w);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitForSeconds(float s) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::GameTime;
    w.until = detail::RoutineGameTime() + s;
    return {std::move(w)};
}
inline detail::WaitAwaiter WaitForSecondsRealtime(float s) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealTime;
    w.until = detail::RoutineRealTime() + s;
    return {std::move(w)};
}
inline detail::WaitAwaiter NextFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Frame;
    return {std::move(w)};
}
inline detail::WaitAwaiter WaitForEndOfFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::EndOfFrame;
    return {std::move(w)};
}
inline detail::WaitAwaiter WaitForFixedUpdate() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Fixed;
    return {std::move(w)};
}
// The condition is checked once per frame. A lambda written inside the co_await expression
// must capture by reference only ([&] or [this]): GCC 12 destroys such a temporary closure
// twice, which is harmless only when it owns nothing. Name the lambda first when it must own
// captured values; the check below turns the mistake into a compile error on every compiler.
template <class F>
detail::WaitAwaiter WaitUntil(F&& pred) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "co_await WaitUntil: capture by reference, or name the lambda before awaiting");
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.pred = std::function<bool()>(std::forward<F>(pred));
    return {std::move(w)};
}
template <class F>
detail::WaitAwaiter WaitWhile(F&& pred) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "co_await WaitWhile: capture by reference, or name the lambda before awaiting");
    RoutineWait w;
    w.kind = RoutineWait::Kind::While;
    w.pred = std::function<bool()>(std::forward<F>(pred));
    return {std::move(w)};
}

// Handle of a started routine; 0 is "none".
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

}  // namespace engine
