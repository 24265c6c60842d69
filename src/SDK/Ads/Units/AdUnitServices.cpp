#include "SDK/Ads/Units/AdUnitServices.h"

#include "Engine/Core/Log.h"
#include "SDK/Ads/Deduzar.h"
#include "SDK/Net/NetRequest.h"

namespace Mirt::SDK::Ads {
namespace {

Net::NetRequest* Net(const char* what) {
    Net::NetRequest* net = Net::NetRequest::This();
    if (!net)
        Engine::Debug::WarnOnce(Engine::Str("AdUnitServices|no request layer|", what),
                                Engine::Str("ad units: no request layer yet; ", what, " is dropped"));
    return net;
}

class NetAdUnitEvents : public IAdUnitEvents {
public:
    void SendEventLoaded(EAdNetworkType::E network, EAdUnitType::E type, int price,
                         const std::string& mirtAdId) override {
        if (auto* net = Net("an ad event")) net->SendEventLoaded(network, type, price, mirtAdId);
    }
    void SendEventLoadFailed(EAdNetworkType::E network, EAdUnitType::E type, int price,
                             const std::string& mirtAdId, int errorCode) override {
        if (auto* net = Net("an ad event"))
            net->SendEventLoadFailed(network, type, price, mirtAdId, errorCode);
    }
    void SendEventShowing(EAdNetworkType::E network, EAdUnitType::E type, int price, int ruleId,
                          const std::string& mirtAdId) override {
        if (auto* net = Net("an ad event")) net->SendEventShowing(network, type, price, ruleId, mirtAdId);
    }
    void SendEventClick(EAdNetworkType::E network, EAdUnitType::E type, int price, int ruleId,
                        const std::string& mirtAdId) override {
        if (auto* net = Net("an ad event")) net->SendEventClick(network, type, price, ruleId, mirtAdId);
    }
    void SendEventRewarded(EAdNetworkType::E network, int price, int ruleId, const std::string& mirtAdId,
                           bool isIgnore) override {
        if (auto* net = Net("an ad event"))
            net->SendEventRewarded(
                [](std::string json, std::any) {
                    if (Deduzar* d = Deduzar::This()) d->OnRewardData(json);
                },
                network, price, ruleId, mirtAdId, isIgnore);
    }
};

class NetTextureSource : public ITextureSource {
public:
    void LoadTexture(const std::string& url, Dl_OnLoadTexture onLoadTexture) override {
        if (auto* net = Net("a texture download"))
            net->LoadTexture(url, std::move(onLoadTexture));
        else if (onLoadTexture)
            onLoadTexture(nullptr);
    }
};

}  // namespace

IAdUnitEvents* AdUnitServices::NetEvents() {
    static NetAdUnitEvents events;
    return &events;
}

ITextureSource* AdUnitServices::NetTextures() {
    static NetTextureSource textures;
    return &textures;
}

}  // namespace Mirt::SDK::Ads
