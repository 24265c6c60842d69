#pragma once
// Where a scenario gets new rule lists from and reports its errors: the stored default scenario and the
// scenario service (both answering through the Deduzar's hand-over), and the crash reports. Net() is the
// real one; tests record instead.
#include <string>

#include "SDK/Ads/Enums/EAdUnitType.h"

namespace Mirt::SDK::Ads {

class IScenarioServices {
public:
    virtual ~IScenarioServices() = default;
    // The Deduzar parses the stored default scenario of `type`.
    virtual void UseStoredDefault(EAdUnitType::E type) = 0;
    // The scenario request of `type` (the init request while the first init has not succeeded), with the
    // queue-reset flag set.
    virtual void AskService(EAdUnitType::E type) = 0;
    virtual void CrashError(const std::string& className, const std::string& methodName,
                            const std::string& code, const std::string& message) = 0;

    static IScenarioServices* Net();
};

}  // namespace Mirt::SDK::Ads
