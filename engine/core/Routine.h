#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frame, Scaled, Unscaled, Until, Child } kind = Kind::None;
    double seconds = 0;
    std::function<bool()> condition;
};

/// A timed routine: a coroutine that a component starts and the engine resumes on the main thread.
///   co_await engine::WaitForSeconds(0.5f);          // scaled game time
///   co_await engine::WaitForSecondsRealtime(1.0f);  // unscaled time
///   co_await engine::NextFrame();
///   co_await engine::WaitUntil([&] { return done; });
///   co_await OtherRoutine();                          // runs it to its end first
/// Exceptions thrown inside are logged by the engine and end this routine only.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        std::coroutine_handle<promise_type> child;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Hands the coroutine over to the engine's runner.
    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Awaiting a routine from another one runs it as a child: the parent resumes when it ends.
    bool await_ready() const noexcept { return !handle_; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> parent) {
        parent.promise().wait = {RoutineWait::Kind::Child, 0, {}};
        parent.promise().child = Release();
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes in the first frame at which `seconds` of scaled game time have passed (never while the time
/// scale is 0).
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {{RoutineWait::Kind::Scaled, seconds, {}}};
}
/// Like WaitForSeconds, in unscaled time (runs on while the game is paused).
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {{RoutineWait::Kind::Unscaled, seconds, {}}};
}
/// Resumes in the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {{RoutineWait::Kind::Frame, 0, {}}};
}
/// Resumes in the first frame (this one excluded) at which `condition` holds.
/// The condition must be trivially copyable (capture `this`, pointers or plain values): GCC 12 miscompiles
/// a lambda with owning captures (a shared_ptr, a string) made inside a co_await expression, destroying a
/// capture it never copied.
template <class Condition>
detail::WaitAwaiter WaitUntil(Condition&& condition) {
    static_assert(std::is_trivially_copyable_v<std::decay_t<Condition>>,
                  "capture this, pointers or plain values in a WaitUntil condition");
    return {{RoutineWait::Kind::Until, 0, std::function<bool()>(std::forward<Condition>(condition))}};
}

}  // namespace engine
