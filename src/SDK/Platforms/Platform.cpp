/*
 * Builds store and web links by joining a fixed pattern for the current store with the package or
 * developer name. Both the store and the package name are looked up again on each call, so a link
 * follows the SDK objects as they are at that moment.
 */
#include "SDK/Platforms/Platform.h"

#include "SDK/Ads/DevInfo.h"
#include "SDK/VuviZaz.h"

namespace Mirt::SDK::Platforms {
namespace {

// Before the SDK object exists, links are built as for Google Play.
EStoreType Store() {
    return VuviZaz::This() ? VuviZaz::This()->eStoreType() : EStoreType::_GOOGLE_PLAY;
}

// Without device info the name is empty, and links are still built, just ending without it.
std::string PackageName() {
    Ads::IDevInfo* dev = Ads::DevInfo::This();
    return dev ? dev->PACKAGE_NAME() : std::string();
}

}  // namespace

std::string Platform::GetPathRateApp() {
    switch (Store()) {
        case EStoreType::_GOOGLE_PLAY:
            return "market://details?id=" + PackageName();
        case EStoreType::_HUAWEI:
            // The "C" goes directly before the package name: "123" gives a path ending in
            // "/app/C123".
            return std::string(_APP_GALLERY_HOST) + "/marketshare/app/C" + PackageName();
        case EStoreType::_AMAZON:
            return std::string(_AMAZON_HOST) + "/gp/product/" + PackageName();
        default:
            return "";
    }
}

std::string Platform::GetUrlSite(const std::string& urlYourSite) {
    switch (Store()) {
        case EStoreType::_GOOGLE_PLAY:
            return urlYourSite + "/googlePlay/" + PackageName();
        case EStoreType::_HUAWEI:
            return urlYourSite + "/huawei/" + PackageName();
        case EStoreType::_AMAZON:
            return urlYourSite + "/amazon/" + PackageName();
        default:
            return urlYourSite + PackageName();
    }
}

// The developer name is inserted as it is, so a name with spaces or reserved characters must come
// already URL-encoded.
std::string Platform::GetUrlMoreGames(const std::string& developerName) {
    switch (Store()) {
        case EStoreType::_GOOGLE_PLAY:
            return "market://search?q=pub:" + developerName;
        case EStoreType::_HUAWEI:
            // The developer name plays no part here; the link is the app's own store page.
            return GetPathRateApp();
        case EStoreType::_AMAZON:
            return std::string(_AMAZON_HOST) + "/s?i=mobile-apps&rh=p_4%3A" + developerName;
        default:
            return "";
    }
}

}  // namespace Mirt::SDK::Platforms
