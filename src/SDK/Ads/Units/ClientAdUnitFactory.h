#pragma once
// The client of a new ad unit: the SDK's own loader for the own networks (0 to 2) and the game top, the
// plugin's unit behind the main-thread relay for the outside networks (3 to 8); null for anything else.
#include <memory>

#include "SDK/Platforms/IClientAdUnit.h"

namespace Mirt::SDK::Ads {

std::unique_ptr<Platforms::IClientAdUnit> MakeClientAdUnit(EAdUnitType::E type, EAdNetworkType::E network,
                                                           Platforms::IOnClientAdUnit* receiver,
                                                           EGravity gravity);

}  // namespace Mirt::SDK::Ads
