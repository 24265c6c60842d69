// The init reply: read as the init record and as a scenario, as the scenario client does.
#include "FuzzSupport.h"
#include "SDK/Net/Replies/TDeduzar_Init.h"
#include "SDK/Net/Replies/TDeduzar_Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::SetUpOnce();
    std::string text = Fuzz::Text(data, size);
    Mirt::SDK::Net::TDeduzar_Init::Parse(text);
    for (const auto& queue : Mirt::SDK::Net::TDeduzar_Scenario::ParseScenario(
             Mirt::SDK::Ads::EAdUnitType::E::_SELECT, text, false))
        Mirt::SDK::Net::TDeduzar_Scenario::CreateRulesInScenario(queue);
    return 0;
}
