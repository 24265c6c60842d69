#pragma once
// What the scenario service client needs of a scenario: take a new rule list and start its waterfall.
#include <memory>
#include <vector>

#include "SDK/Ads/Rules/ARule.h"

namespace Mirt::SDK::Ads {

using RuleList = std::vector<std::shared_ptr<ARule>>;

class IScenario {
public:
    virtual ~IScenario() = default;
    virtual void SetScenario(RuleList rules) = 0;
    virtual void RunLoadNextAdUnit() = 0;
    // A list was handed over at least once (an empty one counts).
    virtual bool IsStarted() const = 0;
};

}  // namespace Mirt::SDK::Ads
