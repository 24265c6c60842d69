#pragma once
// The SDK's side of the platform plugin: asks for the device identity, starts the first request to the
// scenario service, initialises ad networks and relays what the plugin reports.
#include <functional>
#include <memory>
#include <string>

#include "SDK/Ads/Enums/AdEnums.h"
#include "SDK/Ads/Enums/EAdNetworkType.h"
#include "SDK/Callbacks.h"
#include "SDK/Platforms/IClientAds.h"

namespace Mirt {

class IMirtSDK {
public:
    virtual ~IMirtSDK() = default;
    virtual void ChangeOrientation(int screenOrientation) = 0;
    virtual void SetContentRating(EContentRating contentRating) = 0;
    virtual void AddNetworkInit(SDK::Ads::EAdNetworkType::E eAdNetworkType) = 0;
    virtual float BannerGetHeight() = 0;
    virtual float BannerGetHeightExtra(SDK::Ads::EGravity eGravity) = 0;
    virtual void SharedLink(std::string title, std::string link) = 0;
    virtual void SharedImage(std::string titleOrUrl, std::string imageName, std::string imageType) = 0;
    virtual void CheckPermissionCamera(DL_OnButtonResponce onButtonResponce) = 0;
    virtual void AppQuit() = 0;
};

class MirtSDK : public IMirtSDK, public SDK::Platforms::IOnMirtSDK {
public:
    static inline IMirtSDK* mi_this = nullptr;
    static IMirtSDK* This() { return mi_this; }
    static MirtSDK* Instance() { return mc_instance; }

    using ClientFactory =
        std::function<std::unique_ptr<SDK::Platforms::IClientAds>(SDK::Platforms::IOnMirtSDK* receiver)>;
    // With this platform's own plugin client.
    static void Create();
    // With the plugin client that makeClient builds for the given receiver (tests use their own).
    static void Create(const ClientFactory& makeClient);

    void GetClientID();
    void GetInstallRefferer();
    void Starting();

    // IMirtSDK
    void ChangeOrientation(int screenOrientation) override;
    void SetContentRating(EContentRating contentRating) override;
    void AddNetworkInit(SDK::Ads::EAdNetworkType::E eAdNetworkType) override;
    float BannerGetHeight() override;
    float BannerGetHeightExtra(SDK::Ads::EGravity eGravity) override;
    void SharedLink(std::string title, std::string link) override;
    void SharedImage(std::string titleOrUrl, std::string imageName, std::string imageType) override;
    void CheckPermissionCamera(DL_OnButtonResponce onButtonResponce) override;
    void AppQuit() override;

    // IOnMirtSDK: may arrive on the plugin's thread.
    void OnAddNetworkInit(int adNetworkType, bool isPermissionReceived, std::string messageError) override;
    void OnChangeOrientation(int screenOrientation) override;
    void OnGetClientID(int clientType, std::string clientId, std::string operating_system_version,
                       std::string bundle_code) override;
    void OnGetInstallRefferer(std::string installRefferer) override;
    void OnCheckPermissionCamera(int buttonResponse) override;
    void OnCrashReport(std::string crashDetails, std::string messageError) override;

    std::unique_ptr<SDK::Platforms::IClientAds> mi_clientAds;
    DL_OnButtonResponce mDL_onButtonResponce_CheckPermissionCamera;

private:
    MirtSDK() = default;
    // Runs work on the main thread through the dispatcher.
    static void OnMain(std::function<void()> work);
    void OnAddNetworkInitMain(int adNetworkType, bool isPermissionReceived, const std::string& messageError);
    static inline MirtSDK* mc_instance = nullptr;
};

}  // namespace Mirt
