#pragma once
// What an ad unit asks of the scenario that owns it: to count a showing or drop a failed rule, to load the
// next rule, and, per kind, to show the game top once loaded or to answer a pending reward request.
namespace Mirt::SDK::Ads {

class IAdUnitScenario {
public:
    virtual ~IAdUnitScenario() = default;
    // false: the head rule's ad was shown; true: its load failed (the rule is dropped).
    virtual void OnShowing(bool isFailedToLoad) = 0;
    virtual void RunLoadNextAdUnit() = 0;
};

class IGameTopUnitScenario : public IAdUnitScenario {
public:
    // The game-top ad unit finished loading.
    virtual void OnLoaded() = 0;
};

class IRewardUnitScenario : public IAdUnitScenario {
public:
    // The pending request was made with the ignore flag (reported with the rewarded event).
    virtual bool isShowIgnorem() const = 0;
    // Answers the pending request with the stored key and value and forgets it.
    virtual void OnRewardFinished(bool isRewardFinished) = 0;
};

}  // namespace Mirt::SDK::Ads
