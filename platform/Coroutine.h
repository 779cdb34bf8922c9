#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

// A timed sequence: a C++20 coroutine that the world resumes once per frame after
// the every-frame callbacks, until the thing it waits for has happened. Waits
// count scaled game time unless they say real time, so pausing (time scale 0)
// freezes them.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, NextFrame, Scaled, Realtime, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;           // scaled or real time when the wait ends
        std::function<bool()> predicate;
        Handle child;                 // a nested routine this one waits on
        Handle parent;                // resumed when this one ends (nested)
        bool done = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(Handle) noexcept {}
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return bool(handle_); }

    // Awaiting a routine from another runs it as a nested step.
    bool await_ready() const noexcept { return !handle_; }
    // The awaiting routine takes the nested one over; the world frees it when done.
    void await_suspend(Handle awaiting) noexcept {
        awaiting.promise().wait = WaitKind::Child;
        awaiting.promise().child = handle_;
        handle_.promise().parent = awaiting;
        handle_ = {};
    }
    void await_resume() noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables. `co_await WaitForSeconds(1)` waits one second of scaled time.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = Routine::WaitKind::Until;
        h.promise().predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

} // namespace eng
