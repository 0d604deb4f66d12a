#pragma once
// Timed sequences as C++20 coroutines. A component starts one with startSequence(); inside,
// `co_await waitSeconds(1.5f)` waits scaled game time, `co_await nextFrame()` one frame,
// `co_await waitSecondsRealtime(s)` unscaled time, `co_await waitUntilTime(t)` a point of the game
// clock, `co_await waitUntil(pred)` a condition, and `co_await child()` runs another sequence to
// its end. Sequences resume once per frame after the update step; a sequence ends when its
// component's object is deactivated or destroyed.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace hf {

class SequenceRunner;

// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { NextFrame, ScaledUntil, RealtimeUntil, Condition, Child } kind = Kind::NextFrame;
    double until = 0;             // for the two time kinds: clock value to reach
    std::function<bool()> ready;  // for Condition
};

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        SequenceRunner* runner = nullptr;
        std::coroutine_handle<promise_type> child;  // set by `co_await otherSequence`
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    // Hands the coroutine over (to the runner); this object is then empty.
    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // `co_await child` inside another sequence: the child runs to its end first.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        void await_suspend(Handle parent) noexcept {
            parent.promise().wait.kind = SequenceWait::Kind::Child;
            parent.promise().child = child;
        }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies one running sequence for stopSequence(); 0 is "none".
using SequenceHandle = std::uint64_t;

// Awaitables. Each records its wait in the suspended coroutine's promise; the runner checks it.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = {SequenceWait::Kind::NextFrame, 0, {}}; }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Until the scaled game clock reaches `until` (seconds since the start, as Time::timeAsDouble):
// waits counted from when they were due, so frame rounding does not add up over a run of them.
struct WaitUntilTime {
    double until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = {SequenceWait::Kind::ScaledUntil, until, {}};
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> ready;
    bool await_ready() const { return ready && ready(); }
    void await_suspend(Sequence::Handle h) { h.promise().wait = {SequenceWait::Kind::Condition, 0, std::move(ready)}; }
    void await_resume() const noexcept {}
};

inline WaitNextFrame nextFrame() {
    return {};
}
inline WaitSeconds waitSeconds(float seconds) {
    return {seconds, false};
}
inline WaitSeconds waitSecondsRealtime(float seconds) {
    return {seconds, true};
}
inline WaitUntilTime waitUntilTime(double until) {
    return {until};
}
inline WaitUntil waitUntil(std::function<bool()> ready) {
    return {std::move(ready)};
}

}  // namespace hf
