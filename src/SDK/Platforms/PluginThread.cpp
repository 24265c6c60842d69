#include "SDK/Platforms/PluginThread.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>

#include "Engine/Core/Log.h"

namespace Mirt::SDK::Platforms {
using Engine::Debug;
using Engine::Str;
using Clock = std::chrono::steady_clock;

namespace {
void RunGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        Debug::LogError(Str("plugin thread: work failed: ", e.what()));
    } catch (...) {
        Debug::LogError("plugin thread: work failed with an unknown error");
    }
}
}  // namespace

struct PluginThread::State {
    struct Work {
        const void* owner;
        std::function<void()> run;
    };
    std::mutex mutex;
    std::condition_variable wake;  // new work or stopping
    std::condition_variable idle;  // a piece of work has returned
    // Keyed by due time, then by posting order.
    std::map<std::pair<Clock::time_point, std::uint64_t>, Work> queue;
    std::uint64_t posted = 0;
    const void* running = nullptr;
    bool busy = false;  // a piece of work is running (its owner may be null)
    bool stopping = false;
};

std::shared_ptr<PluginThread> PluginThread::Acquire() {
    static std::mutex mutex;
    static std::weak_ptr<PluginThread> current;
    std::lock_guard lock(mutex);
    std::shared_ptr<PluginThread> thread = current.lock();
    if (!thread) {
        thread.reset(new PluginThread());
        current = thread;
    }
    return thread;
}

PluginThread::PluginThread() : state_(std::make_shared<State>()) {
    try {
        worker_ = std::thread(&PluginThread::Run, state_);
    } catch (const std::system_error& e) {
        Debug::LogError(
            Str("plugin thread: none started (", e.what(), "); answering on the caller's thread"));
        return;
    }
    lockstep_ = Engine::Lockstep::Registration([state = state_] {
        std::unique_lock lock(state->mutex);
        state->idle.wait(lock, [&] { return state->stopping || (state->queue.empty() && !state->busy); });
    });
}

PluginThread::~PluginThread() {
    lockstep_ = {};
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->queue.clear();
    }
    state_->wake.notify_all();
    if (!worker_.joinable()) return;
    // Let go from its own work, the thread cannot be joined: it ends on its own and keeps the state alive.
    if (IsCurrent())
        worker_.detach();
    else
        worker_.join();
}

void PluginThread::Post(const void* owner, std::chrono::milliseconds delay, std::function<void()> work) {
    if (!worker_.joinable()) {
        RunGuarded(work);
        return;
    }
    {
        std::lock_guard lock(state_->mutex);
        if (state_->stopping) return;
        state_->queue.emplace(std::make_pair(Clock::now() + delay, state_->posted++),
                              State::Work{owner, std::move(work)});
    }
    state_->wake.notify_one();
}

void PluginThread::Drop(const void* owner) {
    std::lock_guard lock(state_->mutex);
    std::erase_if(state_->queue, [owner](const auto& entry) { return entry.second.owner == owner; });
}

void PluginThread::Cancel(const void* owner) {
    std::unique_lock lock(state_->mutex);
    std::erase_if(state_->queue, [owner](const auto& entry) { return entry.second.owner == owner; });
    if (IsCurrent()) return;
    state_->idle.wait(lock, [&] { return state_->running != owner; });
}

void PluginThread::Run(std::shared_ptr<State> state) {
    std::unique_lock lock(state->mutex);
    while (!state->stopping) {
        if (state->queue.empty()) {
            state->wake.wait(lock);
            continue;
        }
        auto first = state->queue.begin();
        // A copy: the entry may be cancelled while the thread waits for it.
        const Clock::time_point due = first->first.first;
        if (Clock::now() < due) {
            state->wake.wait_until(lock, due);
            continue;
        }
        State::Work work = std::move(first->second);
        state->queue.erase(first);
        state->running = work.owner;
        state->busy = true;
        lock.unlock();
        RunGuarded(work.run);
        // The work (and what it holds) goes before its owner can be told it has returned.
        work.run = nullptr;
        lock.lock();
        state->running = nullptr;
        state->busy = false;
        state->idle.notify_all();
    }
}

}  // namespace Mirt::SDK::Platforms
