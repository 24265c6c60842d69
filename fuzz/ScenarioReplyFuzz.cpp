// A scenario reply and a stored default scenario, turned into rule lists.
#include "FuzzSupport.h"
#include "SDK/Net/Replies/TDeduzar_Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::SetUpOnce();
    using Mirt::SDK::Net::TDeduzar_Scenario;
    std::string text = Fuzz::Text(data, size);
    for (const auto& queue :
         TDeduzar_Scenario::ParseScenario(Mirt::SDK::Ads::EAdUnitType::E::_BANNER, text, false))
        TDeduzar_Scenario::CreateRulesInScenario(queue);
    try {
        TDeduzar_Scenario::CreateRulesInScenario(TDeduzar_Scenario::ReadQueue(text));
    } catch (const std::exception&) {
        // Refusing a text is the reader's answer; only crashes and hangs are faults here.
    }
    return 0;
}
