#pragma once
// The ad unit of one network in one scenario: its status, the per-price load lock, the events of its loads
// and showings, and the client that does the work (an own loader, or the plugin's unit for the outside
// networks). Everything here runs on the main thread; the plugin's callbacks are brought there before they
// reach the unit (MainThreadClientAdUnit).
//
// Mends kept by every kind: a refusal (_REFUSED) of a unit that is _READY or _LOADING leaves its status, so
// a loaded ad is not marked failed; an own-network rule without a creative fails at once with
// _ERROR_NO_CREATIVE_LOCAL, and a unit without a client with _ERROR_NO_CLIENT_LOCAL; local codes are never
// sent as events. A price outside 0..2 never reaches a unit (the rule building drops it); one that does
// anyway is refused and never becomes the unit's price.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "SDK/Ads/AdUnits/AdUnitsDataSets.h"
#include "SDK/Ads/Units/AdUnitServices.h"
#include "SDK/Ads/Units/IExampleAdUnit.h"

namespace Mirt::SDK::Ads {

class ExampleAdUnit : public IExampleAdUnit, public Platforms::IOnClientAdUnit {
public:
    ~ExampleAdUnit() override;

    EAdUnitStatus eAdUnitStatus() const override { return me_adUnitStatus; }
    void SetGravity(EGravity) override {}
    EAdUnitStatus Show(int time) override;
    void Hide() override {}
    virtual void Destroy() {}

    // The level of the current load is locked when its lock time + 37 s has not passed.
    bool IsLock() const;
    // Locks the current level unless it is locked already (a running lock is not extended).
    void SetLock();

    // IOnClientAdUnit: what a kind does not use does nothing.
    void OnShowing() override {}
    void OnClicked() override {}
    void OnClosed() override {}
    void OnDestroy() override {}
    void OnRewarded() override {}

    EAdNetworkType::E adNetworkType() const { return me_adNetworkType; }
    int ruleId() const { return m_ruleId; }
    const std::string& mirtAdId() const { return m_mirtAdId; }
    int adUnitPrice() const { return m_adUnitPrice; }
    Platforms::IClientAdUnit* clientAdUnit() const { return mi_clientAdUnit.get(); }

protected:
    ExampleAdUnit(EAdUnitType::E type, EAdNetworkType::E network, AdUnitIds ids, AdUnitServices services);
    // Builds the client; none for the network _ERROR or when the maker has none.
    void CreateClient(EGravity gravity);

    static bool IsOwnNetwork(EAdNetworkType::E network) { return static_cast<int>(network) <= 2; }
    static bool IsPriceValid(int price) { return price >= 0 && price <= 2; }
    // The client load of banner, interstitial and reward: by ad-unit id for the outside networks, by the
    // creative for the own ones. Fails at once (through OnFailedToLoad) without creative or client.
    void LoadClient(int ruleId, const RuleCrossData* ruleCrossData);
    // The load of interstitial and reward: refused unless the unit is new and its level unlocked, or failed.
    void LoadWhenNewOrFailed(int adUnitPrice, int ruleId, const RuleCrossData* ruleCrossData);
    // The status after a failure: _FAILED, except that a refusal leaves a loading or loaded unit as it is
    // (answers true then).
    bool SetFailedStatus(int errorCode);
    // The event or lock of a failure of banner, interstitial and reward.
    void ReportFailure(int errorCode);
    IAdUnitEvents* events() const { return m_services.events; }

    int m_ruleId = 0;
    std::string m_mirtAdId;
    AdUnitIds mm_adUnitsId;
    std::array<int64_t, 3> mm_timeLock{};
    std::unique_ptr<Platforms::IClientAdUnit> mi_clientAdUnit;
    int m_adUnitPrice = 0;
    EAdNetworkType::E me_adNetworkType;
    EAdUnitStatus me_adUnitStatus = EAdUnitStatus::_NULL;
    EAdUnitType::E me_adUnitType;

private:
    AdUnitServices m_services;
};

}  // namespace Mirt::SDK::Ads
