#include "SDK/Ads/Units/ClientAdUnitFactory.h"

#include "Engine/Core/Log.h"
#include "SDK/Ads/Units/AdUnitServices.h"
#include "SDK/Ads/Units/LoaderBanner.h"
#include "SDK/Ads/Units/LoaderGameTop.h"
#include "SDK/Ads/Units/LoaderInterstitial.h"
#include "SDK/Ads/Units/LoaderReward.h"
#include "SDK/Ads/Units/MainThreadClientAdUnit.h"

namespace Mirt::SDK::Ads {

std::unique_ptr<Platforms::IClientAdUnit> MakeClientAdUnit(EAdUnitType::E type, EAdNetworkType::E network,
                                                           Platforms::IOnClientAdUnit* receiver,
                                                           EGravity gravity) {
    using T = EAdUnitType::E;
    const int number = static_cast<int>(network);
    if (network == EAdNetworkType::E::_ERROR) return nullptr;
    ITextureSource* textures = AdUnitServices::NetTextures();
    if (type == T::_GAME_TOP) return std::make_unique<LoaderGameTop>(receiver, textures);
    if (number >= 0 && number <= 2) {
        switch (type) {
            case T::_BANNER:
                return std::make_unique<LoaderBanner>(receiver, textures);
            case T::_INTERSTITIAL:
                return std::make_unique<LoaderInterstitial>(receiver, textures);
            case T::_REWARD:
                return std::make_unique<LoaderReward>(receiver, textures);
            default:
                break;
        }
    } else if (number >= 3 && number <= 8) {
        auto client = std::make_unique<MainThreadClientAdUnit>(
            receiver, [type, network, gravity](Platforms::IOnClientAdUnit* relay) {
                return Platforms::CreatePluginAdUnit(type, network, relay, gravity);
            });
        if (client->hasPlugin()) return client;
        return nullptr;
    }
    Engine::Debug::LogWarning(Engine::Str("ad units: no client for ", EAdUnitType::GetString(type), " of ",
                                          EAdNetworkType::GetString(network)));
    return nullptr;
}

}  // namespace Mirt::SDK::Ads
