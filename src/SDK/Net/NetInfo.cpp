#include "SDK/Net/NetInfo.h"

#include "Engine/Core/Log.h"
#include "SDK/Ads/BuildConfig.h"
#include "SDK/Ads/DevInfo.h"
#include "SDK/Net/NetBase.h"
#include "SDK/VuviZaz.h"

namespace Mirt::SDK::Net {

// The URL is built from the parameter eNetCommand, not from me_netCommand: members are initialised
// in declaration order and me_netCommand comes last.
NetInfo::NetInfo(DL_OnReceive onReceive, std::any objectExtra, PostParams postParams, Commands::E eNetCommand,
                 const std::string& url, bool isApi)
    : mDL_onReceive(std::move(onReceive)),
      m_objectExtra(std::move(objectExtra)),
      m_urlRequest(url + (isApi ? "/api" : "") + Commands::GetValue(eNetCommand) + NetBase::_AUTH_TOKEN),
      ml_postParams(std::move(postParams)),
      me_netCommand(eNetCommand) {}

NetInfo::NetInfo(DL_OnReceive onReceive, PostParams postParams, std::string urlRequestEvents)
    : mDL_onReceive(std::move(onReceive)),
      m_urlRequest(std::move(urlRequestEvents)),
      ml_postParams(std::move(postParams)),
      me_netCommand(Commands::E::_EVENTS) {}

NetInfo& NetInfo::SetReserve() {
    me_netCommand = Commands::E::_DEDUZAR_RESERVE;
    std::string storeType = "0";
    if (const Ads::IDevInfo* dev = Ads::DevInfo::This())
        storeType = dev->STORE_TYPE();
    else
        Engine::Debug::LogWarning("NetInfo: no device information; the mirror is asked for store type 0");
    std::string accountId;
    if (const IVuviZaz* ads = VuviZaz::This())
        accountId = ads->vuviZazAccountId();
    else
        Engine::Debug::LogWarning("NetInfo: no ads facade; the mirror is asked without an account id");
    // Both are path segments: encoded so that neither can step into another path.
    const std::string folder =
        Ads::BuildConfig::_URL_DEDUZAR_RESERVE() + "/stat/init/" + NetBase::UrlEncode(storeType) + "/";
    m_urlRequest = folder + NetBase::UrlEncode(accountId);
    m_urlLog = folder + "***";
    return *this;
}

}  // namespace Mirt::SDK::Net
