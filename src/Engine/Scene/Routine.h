#pragma once
// Stepped routines: C++20 coroutines hosted by a Behaviour and resumed by the frame loop.
//   Routine IEWork() { co_await NextFrame{}; ... co_await WaitSeconds{0.5f}; co_await IEOther(); }
//   StartRoutine(IEWork());
//
// StartRoutine runs the routine at once up to its first suspension and returns a handle. NextFrame resumes it
// in the routine step (5) of the next frame; WaitSeconds{s} on the first frame whose time has reached the
// start of the wait plus s (WaitSeconds{0} waits one frame). A nested routine (`co_await IEOther()`) starts
// at once, and the caller continues in the same frame step in which the nested one ends. StopRoutine(handle)
// and StopAllRoutines() act on the host's routines. Switching the host's object off (or any ancestor) stops
// all its routines; disabling the component alone does not. Starting a routine on an inactive object does
// nothing and logs a warning. A routine that switches its own object off or stops itself runs on until its
// next suspension, then ends. A routine that ends drops its handle; an exception leaving a routine ends it
// with an error line.
#include <cstdint>
#include <memory>

#include "Engine/Core/Coroutine.h"

namespace Engine {

class Behaviour;
struct RoutineState;

// Identifies a started routine; a default handle names none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;         // the top-level record this frame belongs to
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }

    // `co_await IEOther()` runs the nested routine at once and continues when it has ended.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() const& noexcept { return {h_}; }

private:
    Handle h_;
};

// Resumes the routine in the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes the routine on the first later frame whose time has reached now + seconds.
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

// A started top-level routine and the nested one that runs in it now.
struct RoutineState {
    uint64_t id = 0;
    Behaviour* host = nullptr;
    Routine root;
    std::coroutine_handle<> leaf;  // innermost suspended frame, resumed next
    int64_t wakeFrame = 0;
    double wakeTime = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

}  // namespace Engine
