#pragma once
// What the ads facade and the full-screen host ask of the scenario kinds. Each kind registers itself in its
// interface's mi_this when it is created; a type without a scenario has none.
#include <string>

#include "SDK/Ads/Enums/AdEnums.h"
#include "SDK/Callbacks.h"

namespace Mirt::SDK::Ads {

class IScenarioBanner {
public:
    virtual ~IScenarioBanner() = default;
    virtual void SetPause(bool isPause) = 0;
    virtual void Hide() = 0;
    // The facade's banner gravity to every banner unit and the banner view.
    virtual void SetGravity() = 0;
    static inline IScenarioBanner* mi_this = nullptr;
};

class IScenarioReward {
public:
    virtual ~IScenarioReward() = default;
    virtual int RewardGetTimeToShowing() const = 0;
    virtual EAdUnitStatus IsReady() const = 0;
    virtual void Show(DL_OnRewardFinished onRewardFinished, bool isShowIgnore, std::string key,
                      std::string value) = 0;
    static inline IScenarioReward* mi_this = nullptr;
};

class IScenarioGameTop {
public:
    virtual ~IScenarioGameTop() = default;
    virtual void Show(DL_OnBeforeShowing onBeforeShowing, DL_OnDone onFinish) = 0;
    virtual void Hide() = 0;
    static inline IScenarioGameTop* mi_this = nullptr;
};

}  // namespace Mirt::SDK::Ads
