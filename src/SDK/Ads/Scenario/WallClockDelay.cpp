#include "SDK/Ads/Scenario/WallClockDelay.h"

#include <cstdint>

#include "Engine/Core/Log.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Routine.h"
#include "SDK/Ads/ThreadTimer.h"

namespace Mirt::SDK::Ads {

struct WallClockDelay::Pending {
    int64_t due = 0;
    bool cancelled = false;
    std::function<void()> action;
};

namespace {
Engine::Routine IEWait(std::shared_ptr<void> keep, int64_t* due, bool* cancelled,
                       std::function<void()>* action) {
    while (!*cancelled && ThreadTimer::GetUnixTimeStampSeconds() < *due)
        co_await Engine::NextFrame{};
    if (*cancelled) co_return;
    std::function<void()> run = std::move(*action);
    *cancelled = true;
    if (run) run();
}
}  // namespace

WallClockDelay::~WallClockDelay() {
    Cancel();
}

bool WallClockDelay::Start(int seconds, std::function<void()> action) {
    Cancel();
    if (!m_host) {
        Engine::Debug::WarnOnce("WallClockDelay|no host",
                                "wall-clock delay: no routine host; nothing is scheduled");
        return false;
    }
    auto pending = std::make_shared<Pending>();
    pending->due = static_cast<int64_t>(ThreadTimer::GetUnixTimeStampSeconds()) + seconds;
    // The routine keeps the pending state alive; the state does not keep itself.
    Pending* self = pending.get();
    pending->action = [this, self, action = std::move(action)] {
        if (m_pending.get() == self) m_pending.reset();
        if (action) action();
    };
    m_pending = pending;
    m_host->StartRoutine(IEWait(pending, &pending->due, &pending->cancelled, &pending->action));
    return true;
}

void WallClockDelay::Cancel() {
    if (!m_pending) return;
    m_pending->cancelled = true;
    m_pending->action = nullptr;
    m_pending.reset();
}

}  // namespace Mirt::SDK::Ads
