#pragma once
// The SDK's one-second clock: counts the seconds the app is active and reports the session time every
// session period. Also the Unix-time source of the whole SDK, read from Engine::RunClock: the system clock,
// or the frame time in a run that must repeat exactly.
#include <cstdint>

#include "Engine/Scene/Routine.h"

namespace Mirt::SDK::Ads {

class IThreadTimer {
public:
    virtual ~IThreadTimer() = default;
    virtual void Init() = 0;
    virtual void OnAppPause(bool isPause) = 0;
    virtual void SetSessionPeriod(int sessionPeriod) = 0;
    virtual int GetActiveTimeInSecond(int addTime) = 0;
};

class ThreadTimer : public IThreadTimer {
public:
    static void Create();
    static IThreadTimer* This() { return mi_this; }
    // Clears the run flag and stops every routine of the SDK's routine host (app quit).
    static void Stop();

    static int GetUnixTimeStampSeconds();
    static int64_t GetUnixTimeStampMiliSeconds();
    // Replaces the seconds' source (tests drive the ad waterfall's locks and waits with their own clock);
    // null restores the system clock.
    using SecondsClock = int (*)();
    static void SetSecondsClock(SecondsClock clock);

    // Starts the tick routine on the SDK's routine host.
    void Init() override;
    void OnAppPause(bool isPause) override { m_isAppPause = isPause; }
    void SetSessionPeriod(int sessionPeriod) override { m_sessionSendPeriod = sessionPeriod; }
    int GetActiveTimeInSecond(int addTime) override;

    float m_timeSecOne = 0;
    int m_activeTimeSecond = 0;
    int m_sessionTime = 0;
    int m_sessionSendPeriod = 13;
    bool m_isRun = true;
    bool m_isAppPause = false;

    // One frame of counting; the tick routine calls it once per frame.
    void Tick(float deltaTime);

private:
    Engine::Routine IETick();
    static inline ThreadTimer* mi_this = nullptr;
};

}  // namespace Mirt::SDK::Ads
