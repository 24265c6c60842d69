/*
 * Carries work from other threads to the thread that runs Update. The Enqueue forms wrap a routine
 * or an action as a Work function and Push puts it in the queue under s_lock; Update takes the
 * entries out in order and runs them with itself as host. _instance names the active dispatcher,
 * set in Awake and cleared in OnDestroy.
 */
#include "SDK/UMTD.h"

#include <memory>
#include <utility>

#include "Engine/Core/Log.h"

namespace Mirt {
namespace {
// Keeps the maker alive as long as the routine it made: a capturing lambda's coroutine reads its captures
// from the lambda object.
Engine::Routine RunMade(std::function<Engine::Routine()> make) {
    // Waiting here keeps this coroutine's frame, and with it the by-value parameter, until the
    // inner routine has ended.
    co_await make();
}
}  // namespace

bool UMTD::Exists() {
    return _instance.load() != nullptr;
}

UMTD* UMTD::Instance() {
    UMTD* instance = _instance.load();
    if (!instance)
        Engine::Debug::LogError(
            "UMTD: the dispatcher object was not found; a UMTD must be placed in the scene before the SDK "
            "hands it work");
    return instance;
}

void UMTD::Push(Work work) {
    std::lock_guard lock(s_lock);
    _executionQueue.push(std::move(work));
}

void UMTD::Enqueue(std::function<Engine::Routine()> routine) {
    if (!routine) return;
    Push([routine = std::move(routine)](UMTD& host) { host.StartRoutine(RunMade(routine)); });
}

void UMTD::Enqueue(Action action) {
    if (!action) return;
    Push([action = std::move(action)](UMTD& host) {
        // The routine's first step runs inside StartRoutine, so a failure is known when it returns.
        std::exception_ptr failure;
        // The wrapper writes through this pointer only before its first suspension, so the local
        // variable is never used after this function has returned.
        host.StartRoutine(ActionWrapper(action, &failure));
        // Passed on so that Update logs it and stops draining for this frame.
        if (failure) std::rethrow_exception(failure);
    });
}

std::future<bool> UMTD::EnqueueAsync(Action action) {
    // A promise cannot be copied; sharing it by pointer keeps the lambda copyable.
    auto promise = std::make_shared<std::promise<bool>>();
    std::future<bool> result = promise->get_future();
    Enqueue([promise, action = std::move(action)] {
        try {
            // An empty action still completes the future with true, whereas Enqueue drops an empty
            // one silently.
            if (action) action();
        } catch (...) {
            // The error goes to whoever reads the future, not to Update, so the work queued behind
            // it still runs in the same frame. Do not wait on the future in the thread that runs
            // Update: the work could not start.
            promise->set_exception(std::current_exception());
            return;
        }
        promise->set_value(true);
    });
    return result;
}

Engine::Routine UMTD::ActionWrapper(Action action, std::exception_ptr* failure) {
    if (!failure) {
        action();
    } else {
        bool failed = false;
        try {
            action();
        } catch (...) {
            *failure = std::current_exception();
            failed = true;
        }
        // A failed action ends the routine at once, without the wait for the next frame.
        if (failed) co_return;
    }
    co_await Engine::NextFrame{};
}

void UMTD::Awake() {
    UMTD* none = nullptr;
    // Succeeds only while no dispatcher is set, so a second UMTD does not displace the first.
    _instance.compare_exchange_strong(none, this);
}

void UMTD::OnDestroy() {
    UMTD* self = this;
    // Clears the slot only if it holds this object; destroying a surplus UMTD leaves the active
    // one in place.
    _instance.compare_exchange_strong(self, nullptr);
}

void UMTD::Update() {
    // Held during the whole drain, so a Push from another thread waits until it is over.
    std::lock_guard lock(s_lock);
    while (!_executionQueue.empty()) {
        // Taken off first: a failing action is not retried.
        Work work = std::move(_executionQueue.front());
        _executionQueue.pop();
        try {
            work(*this);
        } catch (const std::exception& e) {
            Engine::Debug::LogError(Engine::Str("UMTD: dispatched work failed: ", e.what(), "; ",
                                                _executionQueue.size(), " waiting for the next frame"));
            // With A, B and C queued and B failing, A has run, B is gone and C stays for the next
            // Update.
            return;
        } catch (...) {
            Engine::Debug::LogError(Engine::Str("UMTD: dispatched work failed with an unknown error; ",
                                                _executionQueue.size(), " waiting for the next frame"));
            return;
        }
    }
}

}  // namespace Mirt
