#pragma once
// The platform plugin as the SDK sees it, and the callbacks it answers with. Calls are made on the main
// thread; the callbacks may arrive on the plugin's own thread.
#include <string>

namespace Mirt::SDK::Platforms {

class IOnMirtSDK {
public:
    virtual ~IOnMirtSDK() = default;
    virtual void OnAddNetworkInit(int adNetworkType, bool isPermissionReceived, std::string messageError) = 0;
    virtual void OnChangeOrientation(int screenOrientation) = 0;
    virtual void OnGetClientID(int clientType, std::string clientId, std::string operating_system_version,
                               std::string bundle_code) = 0;
    virtual void OnGetInstallRefferer(std::string installRefferer) = 0;
    virtual void OnCheckPermissionCamera(int buttonResponse) = 0;
    virtual void OnCrashReport(std::string crashDetails, std::string messageError) = 0;
};

class IClientAds {
public:
    virtual ~IClientAds() = default;
    // Answered once by OnGetClientID.
    virtual void GetClientID() = 0;
    // Answered by OnGetInstallRefferer; an unknown referrer comes back empty.
    virtual void GetInstallRefferer(int storeType) = 0;
    // Answered by OnAddNetworkInit for the same network; an empty error on success.
    virtual void AddNetworkInit(int adNetworkType, std::string appId) = 0;
    // Answered by OnChangeOrientation.
    virtual void ChangeOrientation(int screenOrientation) = 0;
    virtual void SetContentRating(int contentRating) = 0;
    // Fractions of the screen height.
    virtual float BannerGetHeight() = 0;
    virtual float BannerGetHeightExtra(int gravity) = 0;
    virtual void SharedLink(std::string title, std::string link) = 0;
    virtual void SharedImage(std::string titleOrUrl, std::string imageName, std::string imageType) = 0;
    // Answered by OnCheckPermissionCamera with an EButtonResponse number.
    virtual void CheckPermissionCamera() = 0;
    virtual void AppQuit() = 0;
};

}  // namespace Mirt::SDK::Platforms
