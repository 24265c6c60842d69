#include "SDK/Platforms/Web/MainThreadQueue.h"

#include <emscripten.h>

#include <cstdint>
#include <exception>
#include <map>
#include <utility>

#include "Engine/Core/Log.h"

namespace Mirt::SDK::Platforms {
using Engine::Debug;
using Engine::Str;

namespace {
struct Work {
    const void* owner;
    std::function<void()> run;
};
// Keyed by posting order, which the browser's timers keep for equal delays.
std::map<std::uint64_t, Work>& Queue() {
    static std::map<std::uint64_t, Work> queue;
    return queue;
}
std::uint64_t g_posted = 0;

void RunOne(void* key) {
    auto it = Queue().find(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)));
    if (it == Queue().end()) return;  // dropped
    Work work = std::move(it->second);
    Queue().erase(it);
    try {
        work.run();
    } catch (const std::exception& e) {
        Debug::LogError(Str("main-thread queue: work failed: ", e.what()));
    } catch (...) {
        Debug::LogError("main-thread queue: work failed with an unknown error");
    }
}
}  // namespace

void MainThreadQueue::Post(const void* owner, std::chrono::milliseconds delay, std::function<void()> work) {
    const std::uint64_t key = ++g_posted;
    Queue().emplace(key, Work{owner, std::move(work)});
    // A pointer-sized key: 2^32 posts in one page's life is far beyond any session.
    emscripten_async_call(RunOne, reinterpret_cast<void*>(static_cast<std::uintptr_t>(key)),
                          static_cast<int>(std::max<long long>(0, delay.count())));
}

void MainThreadQueue::Drop(const void* owner) {
    std::erase_if(Queue(), [owner](const auto& entry) { return entry.second.owner == owner; });
}

}  // namespace Mirt::SDK::Platforms
