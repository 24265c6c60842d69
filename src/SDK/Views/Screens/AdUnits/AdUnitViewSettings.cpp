#include "SDK/Views/Screens/AdUnits/AdUnitViewSettings.h"

#include "SDK/Ads/BuildConfig.h"

namespace Mirt::SDK::UI {

std::string AdUnitViewSettings::domenUrlClick() {
    return m_domenUrlClick.empty() ? Ads::BuildConfig::_URL_CLICK() : m_domenUrlClick;
}

void AdUnitViewSettings::SetUrlDomins(const std::string& domenUrlClick) {
    if (!domenUrlClick.empty()) m_domenUrlClick = domenUrlClick;
}

void AdUnitViewSettings::Set(float banner_IO_Screen_H, float banner_IO_Screen_W, float banner_Icon_H,
                             float banner_Screen_H, float banner_Screen_W) {
    m_bannerSizeIO.Set(0, banner_IO_Screen_H, banner_IO_Screen_W);
    m_bannerSize.Set(banner_Icon_H, banner_Screen_H, banner_Screen_W);
}

void AdUnitViewSettings::Set(float inter_Icon_H, float inter_Screen_H, float inter_Screen_W) {
    m_interSize.Set(inter_Icon_H, inter_Screen_H, inter_Screen_W);
}

void AdUnitViewSettings::Reset() {
    m_domenUrlClick.clear();
    m_bannerSizeIO = m_bannerSize = m_interSize = AdUnitSize();
}

}  // namespace Mirt::SDK::UI
