#pragma once
// The desktop plugin's own thread, shared by its ad units as the phone's plugin answers every unit from its
// one thread. It runs posted work in the order it falls due (work due at the same time in posting order).
// Each piece of work belongs to an owner, and cancelling an owner's work also waits for the piece of it
// that is running, so an owner that cancels in its destructor is never used after it. In lockstep with the
// frames (Engine/Loop/Lockstep.h) each frame waits until everything posted has run, delays included (they
// are a tenth of a second at most), so that every answer reaches the main thread in the same frame in
// every run.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "Engine/Loop/Lockstep.h"

namespace Mirt::SDK::Platforms {

class PluginThread {
public:
    // The running thread, started by the first holder; it stops and is joined when the last holder lets
    // it go.
    static std::shared_ptr<PluginThread> Acquire();

    // Drops the queued work and joins the thread (which finishes the piece it is running first).
    ~PluginThread();
    PluginThread(const PluginThread&) = delete;
    PluginThread& operator=(const PluginThread&) = delete;

    // Runs `work` on the thread once `delay` has passed. Without a thread (the system refused one) the
    // work runs at once on the caller's thread.
    void Post(const void* owner, std::chrono::milliseconds delay, std::function<void()> work);
    // Drops the owner's queued work; a piece of it that is running goes on.
    void Drop(const void* owner);
    // Drops the owner's queued work and, when called from another thread, waits until the owner's piece
    // that is running (if any) has returned. On the thread itself (from the owner's own work) it cannot
    // wait for that piece.
    void Cancel(const void* owner);
    bool IsCurrent() const { return std::this_thread::get_id() == worker_.get_id(); }

private:
    struct State;
    PluginThread();
    static void Run(std::shared_ptr<State> state);

    // Shared with the thread, which may outlive this object when it is let go from its own work.
    std::shared_ptr<State> state_;
    std::thread worker_;
    Engine::Lockstep::Registration lockstep_;
};

}  // namespace Mirt::SDK::Platforms
