// The web build's PluginThread: the page has no threads, so the plugin's work goes to the main thread's
// queue (MainThreadQueue.h) and runs between frames, in the order it falls due, never inside Post. Cancel
// and Drop are the same here: no piece of work can be running while the caller runs.
#include "SDK/Platforms/PluginThread.h"

#include <set>

#include "SDK/Platforms/Web/MainThreadQueue.h"

namespace Mirt::SDK::Platforms {

// The owners that posted through this thread, whose work goes with it.
struct PluginThread::State {
    std::set<const void*> owners;
};

std::shared_ptr<PluginThread> PluginThread::Acquire() {
    static std::weak_ptr<PluginThread> current;
    std::shared_ptr<PluginThread> thread = current.lock();
    if (!thread) {
        thread.reset(new PluginThread());
        current = thread;
    }
    return thread;
}

PluginThread::PluginThread() : state_(std::make_shared<State>()) {}

PluginThread::~PluginThread() {
    for (const void* owner : state_->owners)
        MainThreadQueue::Drop(owner);
}

void PluginThread::Post(const void* owner, std::chrono::milliseconds delay, std::function<void()> work) {
    state_->owners.insert(owner);
    MainThreadQueue::Post(owner, delay, std::move(work));
}

void PluginThread::Drop(const void* owner) {
    MainThreadQueue::Drop(owner);
}

void PluginThread::Cancel(const void* owner) {
    MainThreadQueue::Drop(owner);
}

}  // namespace Mirt::SDK::Platforms
