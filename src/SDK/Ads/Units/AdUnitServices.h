#pragma once
// What the ad units of a scenario are built with: the maker of their clients (own loaders or the plugin's
// units, MakeClientAdUnit), where their events go and where their loaders download from. The scenarios
// hand one set to every unit they create; tests hand in their own.
#include <functional>
#include <memory>

#include "SDK/Ads/Units/AdUnitEvents.h"
#include "SDK/Platforms/IClientAdUnit.h"

namespace Mirt::SDK::Ads {

using ClientAdUnitMaker = std::function<std::unique_ptr<Platforms::IClientAdUnit>(
    EAdUnitType::E type, EAdNetworkType::E network, Platforms::IOnClientAdUnit* receiver, EGravity gravity)>;

struct AdUnitServices {
    ClientAdUnitMaker makeClient;
    IAdUnitEvents* events = nullptr;

    // The request layer's events and downloads (answering nothing while it does not exist).
    static IAdUnitEvents* NetEvents();
    static ITextureSource* NetTextures();
};

}  // namespace Mirt::SDK::Ads
