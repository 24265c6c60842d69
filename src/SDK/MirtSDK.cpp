#include "SDK/MirtSDK.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "SDK/Ads/AdUnits/AdUnitsData.h"
#include "SDK/Ads/Deduzar.h"
#include "SDK/Ads/DevInfo.h"
#include "SDK/Ads/ThreadTimer.h"
#include "SDK/Ads/dbLocal.h"
#include "SDK/Net/NetRequest.h"
#include "SDK/Platforms/Client.h"
#include "SDK/Platforms/Platform.h"
#include "SDK/UMTD.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/VuviZaz.h"

namespace Mirt {
using SDK::Ads::Deduzar;
using SDK::Ads::EAdNetworkType;
using SDK::Ads::EAdUnitType;
using SDK::Net::NetRequest;
using SDK::Platforms::Platform;

void MirtSDK::Create() {
    // The test flag and the content rating are read once, while the client is built. Without a
    // VuviZaz object they fall back to false and 0, so it should exist before this call.
    Create([](SDK::Platforms::IOnMirtSDK* receiver) -> std::unique_ptr<SDK::Platforms::IClientAds> {
        IVuviZazGet* settings = VuviZaz::thisGet();
        IVuviZaz* ads = VuviZaz::This();
        return std::make_unique<SDK::Platforms::Client>(receiver, settings && settings->isTesting(),
                                                        ads ? static_cast<int>(ads->eContentRating()) : 0);
    });
}

void MirtSDK::Create(const ClientFactory& makeClient) {
    if (mc_instance) return;
    // The pointers are set before the client is built, so the factory gets a valid receiver.
    // mi_clientAds is still null while makeClient runs, so the factory must not call methods that
    // use it.
    mc_instance = new MirtSDK();
    mi_this = mc_instance;
    mc_instance->mi_clientAds = makeClient(mc_instance);
}

void MirtSDK::OnMain(std::function<void()> work) {
    // Without a dispatcher the work is dropped and the caller is not told.
    if (UMTD* dispatcher = UMTD::Instance()) dispatcher->Enqueue(std::move(work));
}

void MirtSDK::GetClientID() {
    mi_clientAds->GetClientID();
}

void MirtSDK::OnGetClientID(int clientType, std::string clientId, std::string operating_system_version,
                            std::string bundle_code) {
    // The strings are captured by value because the plugin's call has returned by the time the
    // dispatcher runs this.
    OnMain([this, clientType, clientId, operating_system_version, bundle_code] {
        if (SDK::Ads::IDevInfoW* writer = SDK::Ads::DevInfo::Instance())
            writer->OnCreate(clientType, clientId, operating_system_version, bundle_code);
        else
            Engine::Debug::LogError("MirtSDK: the device information does not exist");
        // Has to follow OnCreate: the requests read the client id, its type and the bundle code
        // from the device information.
        Starting();
        GetInstallRefferer();
    });
}

void MirtSDK::GetInstallRefferer() {
    SDK::Ads::IdbLocal* db = SDK::Ads::dbLocal::This();
    // Asked only while the first-start mark is set. NetBase::SendFinish clears the mark once the
    // install event got through, so after a failed send the question is asked again.
    if (!db || !db->firstStart()) return;
    int storeType = 0;
    if (SDK::Ads::IDevInfo* dev = SDK::Ads::DevInfo::This()) {
        // std::stoi throws on text without a leading number and on one too large for int; both
        // exceptions derive from std::exception and leave storeType at 0.
        try {
            storeType = std::stoi(dev->STORE_TYPE());
        } catch (const std::exception&) {
            Engine::Debug::LogWarning("MirtSDK: the store type is not a number; asking with 0");
        }
    }
    mi_clientAds->GetInstallRefferer(storeType);
}

void MirtSDK::OnGetInstallRefferer(std::string installRefferer) {
    OnMain([installRefferer] {
        if (NetRequest* net = NetRequest::This()) net->OnInstallRefferer(installRefferer);
    });
}

void MirtSDK::Starting() {
    // Lists the ad types in use by number: with banner and reward on, the text grows to "0,2," and
    // loses its last comma to become "0,2".
    std::string list;
    if (IVuviZazGet* s = VuviZaz::thisGet()) {
        if (s->bannerIsUse()) list += "0,";
        if (s->interstitialIsUse()) list += "1,";
        if (s->rewardIsUse()) list += "2,";
        if (s->gameTopIsUse()) list += "3,";
    }
    // pop_back on an empty string is undefined, and the list is empty when no type is in use.
    if (!list.empty()) list.pop_back();
    NetRequest* net = NetRequest::This();
    if (!net) {
        Engine::Debug::LogError("MirtSDK: no request layer; the scenario service is not asked");
        return;
    }
    net->DeduzarInit(
        [](std::string json, std::any extra) {
            // Stays _ERROR when the extra holds nothing or another type; the pointer form of
            // any_cast then gives null instead of throwing.
            EAdUnitType::E type = EAdUnitType::E::_ERROR;
            if (auto* t = std::any_cast<EAdUnitType::E>(&extra)) type = *t;
            if (Deduzar* d = Deduzar::This()) d->OnInit(json, type);
        },
        EAdUnitType::E::_SELECT, list, true);
}

void MirtSDK::ChangeOrientation(int screenOrientation) {
    mi_clientAds->ChangeOrientation(screenOrientation);
}

void MirtSDK::OnChangeOrientation(int screenOrientation) {
    // The platform reports from its own thread, while the main thread may be letting the view root go (a
    // scene unloaded, the app closing): the root is looked up on the main thread, never here.
    if (!UMTD::Exists()) return;
    if (UMTD* dispatcher = UMTD::Instance())
        dispatcher->Enqueue([screenOrientation] {
            if (SDK::UI::IMirtViews* views = SDK::UI::MirtViews::This())
                views->ChangeOrientation(screenOrientation);
        });
}

void MirtSDK::SetContentRating(EContentRating contentRating) {
    const int value = static_cast<int>(contentRating);
    auto* ads = dynamic_cast<VuviZaz*>(VuviZaz::This());
    // The facade says once that a rating outside 0..2 is kept out; the plugin never hears it.
    if (ads) ads->SetContentRating(value);
    if (VuviZaz::IsContentRating(value)) mi_clientAds->SetContentRating(value);
}

void MirtSDK::AddNetworkInit(EAdNetworkType::E network) {
    EStoreType store = VuviZaz::This() ? VuviZaz::This()->eStoreType() : EStoreType::_GOOGLE_PLAY;
    int number = static_cast<int>(network);
    // A missing id set gives an empty app id; the plugin then answers for the network as it can.
    std::string appId = SDK::Ads::AdUnitsData::GetAppId(Platform::GetAdUnitsData(), network);
    auto plugin = [this, number, &appId] { mi_clientAds->AddNetworkInit(number, appId); };
    using N = EAdNetworkType::E;
    switch (network) {
        case N::_ADMOB:
            if (store == EStoreType::_HUAWEI)
                OnAddNetworkInitMain(number, false, "");
            else
                plugin();
            return;
        case N::_HUADS:
            if (store == EStoreType::_HUAWEI)
                plugin();
            else
                OnAddNetworkInitMain(number, false, "");
            return;
        case N::_FACEBOOK:
        case N::_UNITY_ADS:
        case N::_APPLOVIN:
        case N::_IRON_SOURCE:
            plugin();
            return;
        case N::_CROSS_PROMOTION:
        case N::_EXCHANGE:
        case N::_MIRT_ADVERTISING:
        case N::_GAME_OFFERS:
            OnAddNetworkInitMain(number, true, "");
            return;
        default:
            return;  // no such network: no answer
    }
}

void MirtSDK::OnAddNetworkInit(int adNetworkType, bool isPermissionReceived, std::string messageError) {
    // The answer changes the scenario client's state, which lives on the main thread.
    OnMain([this, adNetworkType, isPermissionReceived, messageError] {
        OnAddNetworkInitMain(adNetworkType, isPermissionReceived, messageError);
    });
}

void MirtSDK::OnAddNetworkInitMain(int adNetworkType, bool isPermissionReceived,
                                   const std::string& messageError) {
    EAdNetworkType::E network = EAdNetworkType::GetName(adNetworkType);
    // An error text is only reported; the permission flag alone decides what Deduzar is told.
    if (!messageError.empty())
        NetRequest::CrashWarn(
            "MirtSDK", "OnAddNetworkInit",
            EAdNetworkType::GetValueName(network) + "= " + (isPermissionReceived ? "True" : "False"),
            messageError);
    if (Deduzar* d = Deduzar::This()) d->OnAddNetworkInit(network, isPermissionReceived);
}

float MirtSDK::BannerGetHeight() {
    return mi_clientAds->BannerGetHeight();
}

float MirtSDK::BannerGetHeightExtra(SDK::Ads::EGravity eGravity) {
    return mi_clientAds->BannerGetHeightExtra(static_cast<int>(eGravity));
}

void MirtSDK::SharedLink(std::string title, std::string link) {
    mi_clientAds->SharedLink(title, link);
}

void MirtSDK::SharedImage(std::string titleOrUrl, std::string imageName, std::string imageType) {
    mi_clientAds->SharedImage(titleOrUrl, imageName, imageType);
}

void MirtSDK::CheckPermissionCamera(DL_OnButtonResponce onButtonResponce) {
    if (mDL_onButtonResponce_CheckPermissionCamera) return;  // one question at a time
    // An empty callback is replaced by one that does nothing, because the stored callback also
    // marks a question as open. An empty one would test false, and a second question could start
    // before the first is answered.
    mDL_onButtonResponce_CheckPermissionCamera = onButtonResponce ? onButtonResponce : [](EButtonResponse) {};
    mi_clientAds->CheckPermissionCamera();
}

void MirtSDK::OnCheckPermissionCamera(int buttonResponse) {
    OnMain([this, buttonResponse] {
        // Taken out and cleared before the call, so the callback may ask for the permission again.
        // The explicit nullptr is needed because a moved-from std::function has an unspecified
        // state.
        DL_OnButtonResponce callback = std::move(mDL_onButtonResponce_CheckPermissionCamera);
        mDL_onButtonResponce_CheckPermissionCamera = nullptr;
        if (callback) callback(static_cast<EButtonResponse>(buttonResponse));
    });
}

void MirtSDK::OnCrashReport(std::string crashDetails, std::string messageError) {
    OnMain([crashDetails, messageError] {
        if (NetRequest* net = NetRequest::This()) net->SendCrashReport(crashDetails, messageError);
    });
}

void MirtSDK::AppQuit() {
    // The timer is stopped before its active time is read, and the session report is handed over
    // before the plugin and the engine are told to quit.
    SDK::Ads::ThreadTimer::Stop();
    if (NetRequest* net = NetRequest::This())
        if (SDK::Ads::IThreadTimer* timer = SDK::Ads::ThreadTimer::This())
            net->SendSessionTime(timer->GetActiveTimeInSecond(0));
    mi_clientAds->AppQuit();
    Engine::Application::Quit();
}

}  // namespace Mirt
