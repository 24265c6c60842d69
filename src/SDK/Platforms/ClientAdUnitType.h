#pragma once
// The desktop plugin's ad unit of an outside network (3 to 8: AdMob, Facebook, Unity Ads, Huawei Ads,
// AppLovin, ironSource), standing in for the phone plugin's banner, interstitial or reward class of that
// network. Every answer comes from the plugin's own thread (PluginThread), never from the caller's.
//
// MIRT_PLUGIN_ADS (read at each Load) says what the networks do:
// - unset or empty: this platform has none of them, so every Load fails with _ERROR_NOT_INITIALIZED after
//   kAnswerDelay, as a real plugin without the network would.
// - "fill": every Load answers OnLoaded after kAnswerDelay. Show on a loaded unit answers OnShowing at once;
//   an interstitial then answers OnClosed after kAnswerDelay, a reward OnRewarded and then OnClosed, and
//   the shown ad is used up (show again after a new Load). A banner answers OnShowing only, and again only
//   after a Hide; Hide takes it off without an answer.
// - "fill,click": as "fill", and every showing is also clicked: OnClicked after kAnswerDelay, before a
//   reward's OnRewarded and before OnClosed.
// - anything else is reported once and counts as unset.
// Show, Hide and SetGravity on a unit without a loaded ad do nothing. The load by rule creative (the own
// loaders' form) does nothing here. OnDestroy is never answered: nothing destroys a unit but its owner.
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "SDK/Platforms/IClientAdUnit.h"

namespace Mirt::SDK::Platforms {

class PluginThread;

class ClientAdUnitType : public IClientAdUnit {
public:
    static constexpr const char* kModeVariable = "MIRT_PLUGIN_ADS";
    // How long the plugin takes to answer a load, or to close (or click) a showing.
    static constexpr std::chrono::milliseconds kAnswerDelay{100};

    enum class Mode { NoNetwork, Fill, FillAndClick };
    // The mode that MIRT_PLUGIN_ADS asks for now.
    static Mode ReadMode();

    // `type` is banner, interstitial or reward and `network` one of 3..8 (CreatePluginAdUnit checks both);
    // `receiver` is answered on the plugin thread and must outlive the unit.
    ClientAdUnitType(Ads::EAdUnitType::E type, Ads::EAdNetworkType::E network, IOnClientAdUnit* receiver,
                     Ads::EGravity gravity);
    // Drops what is pending and waits for an answer being delivered, so the receiver is not used after
    // this returns. Not from the unit's own callbacks, nor while the receiver's callback may be waiting for
    // the caller's thread (the dispatcher's pass, when the receiver hands its callbacks to the dispatcher).
    ~ClientAdUnitType() override;
    ClientAdUnitType(const ClientAdUnitType&) = delete;
    ClientAdUnitType& operator=(const ClientAdUnitType&) = delete;

    // Every call returns at once; the answers follow on the plugin thread.
    void SetGravity(Ads::EGravity gravity) override;
    // Replaces a load in progress (only the last one answers); a showing under way still finishes.
    void Load(std::string adUnitId, int adUnitPrice) override;
    void Load(Ads::EAdNetworkType::E network, const Ads::RuleCrossData* ruleCrossData, int ruleId) override;
    void Show(int time) override;
    void Hide() override;
    // Drops every pending answer without waiting (it is safe from the receiver's main-thread handlers); an
    // answer that the plugin thread is delivering at that instant still completes. A later Load starts
    // afresh.
    void Destroy() override;

    // Where a banner stands (nothing draws it on the desktop); full-screen units keep the one they were
    // made with.
    Ads::EGravity gravity();

private:
    enum class Phase { Idle, Loading, Ready, Shown };
    enum class Of { Load, Showing };
    bool IsFullScreen() const { return type_ != Ads::EAdUnitType::E::_BANNER; }
    std::string Name() const;
    // Queues `callback` after `delay`, delivered only while the load or showing numbered `expected` is
    // still the current one.
    void Answer(std::chrono::milliseconds delay, Of of, std::uint64_t expected,
                void (*callback)(IOnClientAdUnit&));
    bool IsCurrent(Of of, std::uint64_t expected);
    void AnswerLoad(std::uint64_t expected);
    void CloseShowing(std::uint64_t expected);

    const Ads::EAdUnitType::E type_;
    const Ads::EAdNetworkType::E network_;
    IOnClientAdUnit* const receiver_;
    std::shared_ptr<PluginThread> thread_;

    std::mutex mutex_;
    Phase phase_ = Phase::Idle;
    Mode loadMode_ = Mode::NoNetwork;  // of the current load
    Ads::EGravity gravity_;
    // Each load and each showing gets a new number; an answer meant for an older one is dropped.
    std::uint64_t loadSerial_ = 0;
    std::uint64_t showSerial_ = 0;
};

}  // namespace Mirt::SDK::Platforms
