#pragma once
// A pending delay measured by the wall clock (ThreadTimer's Unix seconds), not by frames: a routine on the
// host checks the clock once per frame and runs the action on the main thread once the time has come.
// At most one delay is pending; Cancel forgets it.
#include <functional>
#include <memory>

namespace Engine {
class Behaviour;
}

namespace Mirt::SDK::Ads {

class WallClockDelay {
public:
    explicit WallClockDelay(Engine::Behaviour* host) : m_host(host) {}
    ~WallClockDelay();

    bool isPending() const { return m_pending != nullptr; }
    // Runs `action` once the Unix time has reached now + seconds; replaces a pending delay. Without a host
    // nothing is scheduled (logged once) and false is answered.
    bool Start(int seconds, std::function<void()> action);
    void Cancel();

private:
    struct Pending;
    Engine::Behaviour* m_host;
    std::shared_ptr<Pending> m_pending;
};

}  // namespace Mirt::SDK::Ads
