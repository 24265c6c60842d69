/*
 * Carries seven texts and two flags from a scenario record to the code that shows the ad.
 * RuleCross fills it through SetDataFromBlock and RuleGameTop through SetDataFromGameTop; both
 * then expose it as a const pointer to their own member, so that pointer must not outlive the
 * rule.
 */
#pragma once
// The creative of a cross-promotion or game-top rule, shared by the loaders and the ad views.
#include <string>

namespace Mirt::SDK::Ads {

class RuleCrossData {
public:
    const std::string& mirtAdId() const { return m_mirtAdId; }
    const std::string& urlClick() const { return m_urlClick; }
    const std::string& urlScreen() const { return m_urlScreen; }
    const std::string& urlIcon() const { return m_urlIcon; }
    const std::string& urlVideo() const { return m_urlVideo; }
    const std::string& title() const { return m_title; }
    const std::string& description() const { return m_description; }
    int isPayed() const { return m_isPayed; }
    int isBest() const { return m_isBest; }

    // Leaves the two flags untouched, so on a new object they stay 0. The texts arrive by value
    // and are moved in, which leaves the caller's strings as they were.
    RuleCrossData& SetDataFromBlock(std::string mirtAdId, std::string urlClick, std::string urlScreen,
                                    std::string urlIcon, std::string urlVideo, std::string title,
                                    std::string description) {
        m_mirtAdId = std::move(mirtAdId);
        m_urlClick = std::move(urlClick);
        m_urlScreen = std::move(urlScreen);
        m_urlIcon = std::move(urlIcon);
        m_urlVideo = std::move(urlVideo);
        m_title = std::move(title);
        m_description = std::move(description);
        return *this;
    }
    // Does not write the screen and video addresses: they stay empty on a new object and would
    // keep their old text on one that was filled before.
    RuleCrossData& SetDataFromGameTop(std::string mirtAdId, std::string urlClick, std::string urlIcon,
                                      std::string title, std::string description, int isPayed, int isBest) {
        m_mirtAdId = std::move(mirtAdId);
        m_urlClick = std::move(urlClick);
        m_urlIcon = std::move(urlIcon);
        m_title = std::move(title);
        m_description = std::move(description);
        m_isPayed = isPayed;
        m_isBest = isBest;
        return *this;
    }

private:
    std::string m_mirtAdId, m_urlClick, m_urlScreen, m_urlIcon, m_urlVideo, m_title, m_description;
    int m_isPayed = 0;
    int m_isBest = 0;
};

}  // namespace Mirt::SDK::Ads
