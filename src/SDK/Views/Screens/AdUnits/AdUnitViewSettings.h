#pragma once
// What the ad-unit views share and the init reply sets: the click base URL (the built-in default until a
// non-empty stored value replaces it) and the three size sets of the banners and the interstitial, all 1
// until the first applied init reply.
#include <string>

namespace Mirt::SDK::UI {

class AdUnitSize {
public:
    float iconHeight() const { return m_iconHeight; }
    float screenHeight() const { return m_screenHeight; }
    float screenWidth() const { return m_screenWidth; }
    void Set(float iconHeight, float screenHeight, float screenWidth) {
        m_iconHeight = iconHeight;
        m_screenHeight = screenHeight;
        m_screenWidth = screenWidth;
    }

private:
    float m_iconHeight = 1, m_screenHeight = 1, m_screenWidth = 1;
};

class AdUnitViewSettings {
public:
    static std::string domenUrlClick();
    // An empty text keeps the current base.
    static void SetUrlDomins(const std::string& domenUrlClick);
    // Image-only banner (icon 0, screen h and w) and standard banner (icon h, screen h and w).
    static void Set(float banner_IO_Screen_H, float banner_IO_Screen_W, float banner_Icon_H,
                    float banner_Screen_H, float banner_Screen_W);
    static void Set(float inter_Icon_H, float inter_Screen_H, float inter_Screen_W);
    static const AdUnitSize& bannerSizeIO() { return m_bannerSizeIO; }
    static const AdUnitSize& bannerSize() { return m_bannerSize; }
    static const AdUnitSize& interSize() { return m_interSize; }
    // Back to the built-in base and sizes of 1 (a test's fresh start).
    static void Reset();

private:
    static inline std::string m_domenUrlClick;  // empty: the built-in default
    static inline AdUnitSize m_bannerSizeIO, m_bannerSize, m_interSize;
};

}  // namespace Mirt::SDK::UI
