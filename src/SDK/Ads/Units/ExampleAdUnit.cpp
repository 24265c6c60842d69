#include "SDK/Ads/Units/ExampleAdUnit.h"

#include "Engine/Core/Log.h"
#include "SDK/Ads/BuildConfig.h"
#include "SDK/Ads/Rules/RuleCrossData.h"
#include "SDK/Ads/ThreadTimer.h"

namespace Mirt::SDK::Ads {

ExampleAdUnit::ExampleAdUnit(EAdUnitType::E type, EAdNetworkType::E network, AdUnitIds ids,
                             AdUnitServices services)
    : mm_adUnitsId(std::move(ids)),
      me_adNetworkType(network),
      me_adUnitType(type),
      m_services(std::move(services)) {}

ExampleAdUnit::~ExampleAdUnit() = default;

void ExampleAdUnit::CreateClient(EGravity gravity) {
    if (me_adNetworkType == EAdNetworkType::E::_ERROR || !m_services.makeClient) return;
    mi_clientAdUnit = m_services.makeClient(me_adUnitType, me_adNetworkType, this, gravity);
}

bool ExampleAdUnit::IsLock() const {
    if (!IsPriceValid(m_adUnitPrice)) return true;
    return mm_timeLock[m_adUnitPrice] + BuildConfig::_MIN_REQUEST_PERIOD_ADUTIN >=
           ThreadTimer::GetUnixTimeStampSeconds();
}

void ExampleAdUnit::SetLock() {
    if (!IsPriceValid(m_adUnitPrice)) return;
    const int64_t now = ThreadTimer::GetUnixTimeStampSeconds();
    if (mm_timeLock[m_adUnitPrice] + BuildConfig::_MIN_REQUEST_PERIOD_ADUTIN < now)
        mm_timeLock[m_adUnitPrice] = now;
}

EAdUnitStatus ExampleAdUnit::Show(int time) {
    if (me_adUnitStatus != EAdUnitStatus::_READY) return me_adUnitStatus;
    if (mi_clientAdUnit) mi_clientAdUnit->Show(time);
    return me_adUnitStatus;
}

void ExampleAdUnit::LoadWhenNewOrFailed(int adUnitPrice, int ruleId, const RuleCrossData* ruleCrossData) {
    if (!IsPriceValid(adUnitPrice)) {
        OnFailedToLoad(EAdUnitLoadFailed::_REFUSED, "no such price level");
        return;
    }
    m_adUnitPrice = adUnitPrice;
    const bool accepted =
        (me_adUnitStatus == EAdUnitStatus::_NULL && !IsLock()) || me_adUnitStatus == EAdUnitStatus::_FAILED;
    if (!accepted) {
        OnFailedToLoad(EAdUnitLoadFailed::_REFUSED, "busy or locked");
        return;
    }
    me_adUnitStatus = EAdUnitStatus::_LOADING;
    LoadClient(ruleId, ruleCrossData);
}

void ExampleAdUnit::LoadClient(int ruleId, const RuleCrossData* ruleCrossData) {
    if (!mi_clientAdUnit) {
        Engine::Debug::WarnOnce(
            Engine::Str("ExampleAdUnit|no client|", EAdUnitType::GetString(me_adUnitType), "|",
                        EAdNetworkType::GetString(me_adNetworkType)),
            Engine::Str("ad unit ", EAdUnitType::GetString(me_adUnitType), " of ",
                        EAdNetworkType::GetString(me_adNetworkType),
                        ": this platform has no client for it; its rules are passed over"));
        OnFailedToLoad(EAdUnitLoadFailed::_ERROR_NO_CLIENT_LOCAL, "no client");
        return;
    }
    if (!IsOwnNetwork(me_adNetworkType)) {
        m_ruleId = 0;
        m_mirtAdId.clear();
        mi_clientAdUnit->Load(mm_adUnitsId[m_adUnitPrice], m_adUnitPrice);
        return;
    }
    if (!ruleCrossData) {
        // Exchange and advertising rules come without a creative, which the own loaders need.
        Engine::Debug::WarnOnce(
            Engine::Str("ExampleAdUnit|no creative|", EAdNetworkType::GetString(me_adNetworkType)),
            Engine::Str("ad unit of ", EAdNetworkType::GetString(me_adNetworkType),
                        ": its rules carry no creative; they are passed over"));
        m_ruleId = ruleId;
        m_mirtAdId.clear();
        OnFailedToLoad(EAdUnitLoadFailed::_ERROR_NO_CREATIVE_LOCAL, "no creative");
        return;
    }
    m_ruleId = ruleId;
    m_mirtAdId = ruleCrossData->mirtAdId();
    mi_clientAdUnit->Load(me_adNetworkType, ruleCrossData, ruleId);
}

bool ExampleAdUnit::SetFailedStatus(int errorCode) {
    const bool keep =
        errorCode == EAdUnitLoadFailed::_REFUSED &&
        (me_adUnitStatus == EAdUnitStatus::_READY || me_adUnitStatus == EAdUnitStatus::_LOADING);
    if (!keep) me_adUnitStatus = EAdUnitStatus::_FAILED;
    return keep;
}

void ExampleAdUnit::ReportFailure(int errorCode) {
    if (EAdUnitLoadFailed::IsLocal(errorCode)) return;
    if (!IsOwnNetwork(me_adNetworkType)) {
        SetLock();
        return;
    }
    if (errorCode != EAdUnitLoadFailed::_ERROR_CODE_NETWORK_ERROR && events())
        events()->SendEventLoadFailed(me_adNetworkType, me_adUnitType, m_adUnitPrice, m_mirtAdId, errorCode);
}

}  // namespace Mirt::SDK::Ads
