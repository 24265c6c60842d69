#pragma once
// The web build's stand-in for the plugin's threads: a page has only its main thread, so work that the
// desktop hands to a thread of its own is queued here and run by the browser's event loop, between frames,
// once its delay has passed (work due at the same time in posting order). As from a thread, the work never
// runs inside the call that posts it. Each piece belongs to an owner; dropping an owner's work makes sure
// none of it runs afterwards (there is no other thread, so no piece can be running meanwhile).
#include <chrono>
#include <functional>

namespace Mirt::SDK::Platforms {

class MainThreadQueue {
public:
    MainThreadQueue() = delete;
    static void Post(const void* owner, std::chrono::milliseconds delay, std::function<void()> work);
    static void Drop(const void* owner);
};

}  // namespace Mirt::SDK::Platforms
