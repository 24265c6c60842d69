#pragma once
// What a scenario is built with: the host of its wall-clock retry, where new lists come from, and what its
// ad units are built with. Default() is the running SDK's (the central object's routine host, the
// Deduzar and the request layer, the own loaders and the plugin's units).
#include "SDK/Ads/Scenario/ScenarioServices.h"
#include "SDK/Ads/Units/AdUnitServices.h"

namespace Engine {
class Behaviour;
}

namespace Mirt::SDK::Ads {

struct ScenarioContext {
    Engine::Behaviour* routineHost = nullptr;
    IScenarioServices* services = nullptr;
    AdUnitServices units;

    static ScenarioContext Default();
};

}  // namespace Mirt::SDK::Ads
