#pragma once
// The scenario service's rule lists: one queue per ad-unit type, rules in waterfall order.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SDK/Ads/Enums/EAdUnitType.h"

namespace Mirt::SDK::Ads {
class ARule;
}

namespace Mirt::SDK::Net {

struct TBlock {
    std::string Y, C, S, I, V, T, D;
};

struct TRules {
    int U = 0, A = 0, L = 0, V = 0, S = 0, P = 0;
    std::vector<TBlock> B;
    std::string T, D, I;
    int R = 0;
    std::string C, Y;
    int iP = 0, iB = 0;
};

struct TQueueAdUnit {
    int A = 0;
    std::optional<std::vector<TRules>> R;  // absent R makes the entry ignored
};

struct TDeduzar_Scenario {
    std::optional<std::vector<TQueueAdUnit>> Q;

    // Reads the record; throws on unreadable text, a value of the wrong kind, or a missing Q.
    static TDeduzar_Scenario Read(const std::string& json);
    static TQueueAdUnit ReadQueue(const std::string& json);

    // The queues of the types in use, or on a failure the stored defaults (with a report unless isDefault).
    static std::vector<TQueueAdUnit> ParseScenario(Ads::EAdUnitType::E eAdUnitType, const std::string& json,
                                                   bool isDefault);
    static std::vector<std::shared_ptr<Ads::ARule>> CreateRulesInScenario(const TQueueAdUnit& queueAdType);
};

}  // namespace Mirt::SDK::Net
