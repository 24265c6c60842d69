#include "SDK/Ads/Scenario/ScenarioContext.h"

#include "SDK/Ads/Units/ClientAdUnitFactory.h"
#include "SDK/MirtCenter.h"

namespace Mirt::SDK::Ads {

ScenarioContext ScenarioContext::Default() {
    ScenarioContext context;
    if (IMirtCenter* center = MirtCenter::This()) context.routineHost = center->routineHost();
    context.services = IScenarioServices::Net();
    context.units.makeClient = &MakeClientAdUnit;
    context.units.events = AdUnitServices::NetEvents();
    return context;
}

}  // namespace Mirt::SDK::Ads
