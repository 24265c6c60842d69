#pragma once
// The plugin's ad unit as the SDK's ad units see it: the plugin calls back on its own thread, so every
// callback is handed to the dispatcher (UMTD) and reaches the ad unit on the main thread, in order. A
// callback still queued when this client is gone is dropped.
#include <functional>
#include <memory>

#include "SDK/Platforms/IClientAdUnit.h"

namespace Mirt::SDK::Ads {

class MainThreadClientAdUnit : public Platforms::IClientAdUnit {
public:
    // makePlugin builds the plugin's unit for the receiver it is given (the relay to `receiver`).
    using PluginMaker =
        std::function<std::unique_ptr<Platforms::IClientAdUnit>(Platforms::IOnClientAdUnit* relay)>;
    MainThreadClientAdUnit(Platforms::IOnClientAdUnit* receiver, const PluginMaker& makePlugin);
    ~MainThreadClientAdUnit() override;

    bool hasPlugin() const { return m_plugin != nullptr; }

    void SetGravity(EGravity gravity) override;
    void Load(std::string adUnitId, int adUnitPrice) override;
    void Load(EAdNetworkType::E network, const RuleCrossData* ruleCrossData, int ruleId) override;
    void Show(int time) override;
    void Hide() override;
    void Destroy() override;

private:
    class Relay;
    std::shared_ptr<Relay> m_relay;
    std::unique_ptr<Platforms::IClientAdUnit> m_plugin;
};

}  // namespace Mirt::SDK::Ads
