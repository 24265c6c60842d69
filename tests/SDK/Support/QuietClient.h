#pragma once
// A platform plugin that answers nothing: tests derive from it and override only the calls they watch.
#include <string>

#include "SDK/Platforms/IClientAds.h"

namespace SdkTesting {

struct QuietClient : Mirt::SDK::Platforms::IClientAds {
    void GetClientID() override {}
    void GetInstallRefferer(int) override {}
    void AddNetworkInit(int, std::string) override {}
    void ChangeOrientation(int) override {}
    void SetContentRating(int) override {}
    float BannerGetHeight() override { return 0; }
    float BannerGetHeightExtra(int) override { return 0; }
    void SharedLink(std::string, std::string) override {}
    void SharedImage(std::string, std::string, std::string) override {}
    void CheckPermissionCamera() override {}
    void AppQuit() override {}
};

}  // namespace SdkTesting
