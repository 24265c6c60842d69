/*
 * Passes control between nested coroutines and records when a suspended one may go on. A top-level
 * routine and the routines nested in it share one RoutineState: awaiting a child moves its leaf
 * down, the child's end moves it back up, and a wait stores the frame to resume with its wake
 * conditions.
 */
#include "Engine/Scene/Routine.h"

#include <exception>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

namespace Engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->leaf = p.continuation;
        return p.continuation;
    }
    // Only the flag is set here: the coroutine stays suspended at its end until its Routine
    // destroys it, and the no-op handle returns control to whoever resumed it.
    if (p.state) p.state->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the frame loop goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(Str("routine ended by an exception: ", e.what()));
    } catch (...) {
        Debug::LogError("routine ended by an unknown exception");
    }
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(
    std::coroutine_handle<promise_type> parent) noexcept {
    promise_type& cp = child.promise();
    cp.state = parent.promise().state;
    cp.continuation = parent;
    if (cp.state) cp.state->leaf = child;
    return child;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    if (RoutineState* s = h.promise().state) {
        s->leaf = h;
        s->wakeFrame = Time::frameCount + 1;
        // Clears the time left by an earlier WaitSeconds.
        s->wakeTime = 0;
    }
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    if (RoutineState* s = h.promise().state) {
        s->leaf = h;
        // Even a wait of zero seconds lasts until the next frame.
        s->wakeFrame = Time::frameCount + 1;
        s->wakeTime = Time::timeAsDouble + seconds;
    }
}

}  // namespace Engine
