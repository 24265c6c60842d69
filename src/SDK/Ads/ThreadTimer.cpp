/*
 * Sums frame times into whole active seconds in a routine on the SDK's host and reports the
 * session total through NetRequest after each full period. Create has to run before Init can be
 * reached through This().
 */
#include "SDK/Ads/ThreadTimer.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "SDK/MirtCenter.h"
#include "SDK/Net/NetRequest.h"

namespace Mirt::SDK::Ads {

void ThreadTimer::Create() {
    if (!mi_this) mi_this = new ThreadTimer();
}

void ThreadTimer::Init() {
    IMirtCenter* center = MirtCenter::This();
    Engine::Behaviour* host = center ? center->routineHost() : nullptr;
    if (!host) {
        Engine::Debug::LogError("ThreadTimer: no routine host; the session clock does not run");
        return;
    }
    host->StartRoutine(IETick());
}

void ThreadTimer::Stop() {
    if (!mi_this) return;
    // The cleared flag ends the tick loop at its next check even when no host can be found.
    mi_this->m_isRun = false;
    if (IMirtCenter* center = MirtCenter::This())
        if (Engine::Behaviour* host = center->routineHost()) host->StopAllRoutines();
}

int ThreadTimer::GetActiveTimeInSecond(int addTime) {
    m_activeTimeSecond += addTime;
    return m_activeTimeSecond;
}

void ThreadTimer::Tick(float deltaTime) {
    if (m_isAppPause) return;
    m_timeSecOne += deltaTime;
    if (m_timeSecOne <= 1.0f) return;
    // At most one second is counted per frame.
    m_timeSecOne -= 1.0f;
    m_activeTimeSecond += 1;
    // The running total is sent, not the difference: with a period of 13 the reports carry 13, 26,
    // 39.
    if (m_activeTimeSecond - m_sessionTime >= m_sessionSendPeriod) {
        m_sessionTime += m_sessionSendPeriod;
        if (Net::NetRequest* net = Net::NetRequest::This()) net->SendSessionTime(m_sessionTime);
    }
}

Engine::Routine ThreadTimer::IETick() {
    while (m_isRun) {
        Tick(Engine::Time::deltaTime);
        co_await Engine::NextFrame{};
    }
}

}  // namespace Mirt::SDK::Ads
