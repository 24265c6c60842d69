#include "SDK/Ads/Units/MainThreadClientAdUnit.h"

#include <functional>

#include "SDK/UMTD.h"

namespace Mirt::SDK::Ads {

// Receives the plugin's callbacks on any thread. The target is read and cleared on the main thread only
// (the queued work and the owner's destructor), so a guard on it is not needed; the relay itself is kept
// alive by the queued work.
class MainThreadClientAdUnit::Relay : public Platforms::IOnClientAdUnit,
                                      public std::enable_shared_from_this<MainThreadClientAdUnit::Relay> {
public:
    explicit Relay(Platforms::IOnClientAdUnit* target) : m_target(target) {}
    void Forget() { m_target = nullptr; }

    void OnLoaded() override {
        Post([](IOnClientAdUnit& t) { t.OnLoaded(); });
    }
    void OnFailedToLoad(int errorCode, std::string errorMessage) override {
        Post([errorCode, errorMessage](IOnClientAdUnit& t) { t.OnFailedToLoad(errorCode, errorMessage); });
    }
    void OnShowing() override {
        Post([](IOnClientAdUnit& t) { t.OnShowing(); });
    }
    void OnClicked() override {
        Post([](IOnClientAdUnit& t) { t.OnClicked(); });
    }
    void OnClosed() override {
        Post([](IOnClientAdUnit& t) { t.OnClosed(); });
    }
    void OnDestroy() override {
        Post([](IOnClientAdUnit& t) { t.OnDestroy(); });
    }
    void OnRewarded() override {
        Post([](IOnClientAdUnit& t) { t.OnRewarded(); });
    }

private:
    void Post(std::function<void(IOnClientAdUnit&)> call) {
        UMTD* dispatcher = UMTD::Instance();
        if (!dispatcher) return;  // logged by the dispatcher
        dispatcher->Enqueue([self = shared_from_this(), call = std::move(call)] {
            if (self->m_target) call(*self->m_target);
        });
    }
    Platforms::IOnClientAdUnit* m_target;
};

MainThreadClientAdUnit::MainThreadClientAdUnit(Platforms::IOnClientAdUnit* receiver,
                                               const PluginMaker& makePlugin)
    : m_relay(std::make_shared<Relay>(receiver)) {
    if (makePlugin) m_plugin = makePlugin(m_relay.get());
}

MainThreadClientAdUnit::~MainThreadClientAdUnit() {
    m_relay->Forget();
    // The plugin's unit goes first; callbacks it still sends find the relay without a target.
    m_plugin.reset();
}

void MainThreadClientAdUnit::SetGravity(EGravity gravity) {
    if (m_plugin) m_plugin->SetGravity(gravity);
}
void MainThreadClientAdUnit::Load(std::string adUnitId, int adUnitPrice) {
    if (m_plugin) m_plugin->Load(std::move(adUnitId), adUnitPrice);
}
void MainThreadClientAdUnit::Load(EAdNetworkType::E network, const RuleCrossData* ruleCrossData, int ruleId) {
    if (m_plugin) m_plugin->Load(network, ruleCrossData, ruleId);
}
void MainThreadClientAdUnit::Show(int time) {
    if (m_plugin) m_plugin->Show(time);
}
void MainThreadClientAdUnit::Hide() {
    if (m_plugin) m_plugin->Hide();
}
void MainThreadClientAdUnit::Destroy() {
    if (m_plugin) m_plugin->Destroy();
}

}  // namespace Mirt::SDK::Ads
