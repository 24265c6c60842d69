#pragma once
// Store and web links of this app, by the store the build is for.
#include <string>

namespace Mirt::SDK::Ads {
class AdUnitsData;
}

namespace Mirt::SDK::Platforms {

class Platform {
public:
    static constexpr const char* _APP_GALLERY_HOST = "https://appgallery.huawei.com";
    static constexpr const char* _AMAZON_HOST = "https://www.amazon.com";

    // The ad-unit id sets on the central object (the ads facade's): the test set (AdUnitsDummyAndroid) when
    // the ads facade is in test mode, AdUnitsAndroid otherwise; null without the central object or that set
    // (logged once).
    static const Ads::AdUnitsData* GetAdUnitsData();
    // The app's page in its store; empty for Apple and unknown stores.
    static std::string GetPathRateApp();
    static std::string GetUrlSite(const std::string& urlYourSite);
    static std::string GetUrlMoreGames(const std::string& developerName);
};

}  // namespace Mirt::SDK::Platforms
