#pragma once
// The views that display what the own loaders load, as the loaders reach them: each view registers itself
// in its interface's mi_this when it exists. Until one is registered a loader's show puts nothing on screen
// and says so once.
#include <string>

#include "Engine/Core/Math.h"
#include "SDK/Ads/Enums/AdEnums.h"
#include "SDK/Ads/Units/IOnLoaderAdUnit.h"
#include "SDK/Platforms/IClientAdUnit.h"

namespace Mirt::SDK::UI {

class IViewBanner {
public:
    virtual ~IViewBanner() = default;
    virtual void Show(Ads::IOnLoaderAdUnit* loader, Platforms::IOnClientAdUnit* unit,
                      std::string urlClick) = 0;
    virtual void Hide() = 0;
    // Forgets the loader.
    virtual void Destroy() = 0;
    virtual void SetGravity(Ads::EGravity gravity) = 0;
    static inline IViewBanner* mi_this = nullptr;
};

class IViewGameTop {
public:
    virtual ~IViewGameTop() = default;
    virtual bool isShowing() const = 0;
    virtual void SetGravity(Ads::EGravity gravity) = 0;
    virtual void Show(Ads::IOnLoaderAdUnit* loader, Platforms::IOnClientAdUnit* unit,
                      std::string urlClick) = 0;
    virtual void Hide() = 0;
    virtual void SetPause(bool isPause) = 0;
    static inline IViewGameTop* mi_this = nullptr;
};

class IViewInterstitial {
public:
    virtual ~IViewInterstitial() = default;
    virtual void Show(Ads::IOnLoaderAdUnit* loader, Platforms::IOnClientAdUnit* unit, std::string urlClick,
                      int time) = 0;
    virtual void Destroy() = 0;
    static inline IViewInterstitial* mi_this = nullptr;
};

class IViewReward {
public:
    virtual ~IViewReward() = default;
    virtual void Show(Ads::IOnLoaderAdUnit* loader, Platforms::IOnClientAdUnit* unit, std::string urlClick,
                      int time) = 0;
    virtual void Destroy() = 0;
    static inline IViewReward* mi_this = nullptr;
};

// The banner background strip, as the ads facade drives it.
class IViewBannerFon {
public:
    virtual ~IViewBannerFon() = default;
    virtual void SetActive(bool isActive) = 0;
    virtual void SetColor(Engine::Color color) = 0;
    static inline IViewBannerFon* mi_this = nullptr;
};

}  // namespace Mirt::SDK::UI
