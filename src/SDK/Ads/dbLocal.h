#pragma once
// The SDK's persistent values (first-start mark, device id, session period, ad media hosts, default ad
// scenarios, reward counters) in the platform's key/value store, behind typed accessors.
//
// isRewardAvailable, with the daily limit not yet reached, answers true once the current time has reached
// "mk_rewardNextShowAvailable" (isRewardTimeOk() <= 0): the reward scenario reads the same value as the
// time left to wait before a showing, so a wait that has run out must mean available.
#include <string>

#include "SDK/Ads/Enums/EAdUnitType.h"

namespace Mirt::SDK::Ads {

class IdbLocal {
public:
    virtual ~IdbLocal() = default;
    // True until the install event has succeeded.
    virtual bool firstStart() const = 0;
    // Writes the mark whatever the value given.
    virtual void firstStart(bool value) = 0;
    virtual std::string clientID() const = 0;
    virtual void clientID(std::string value) = 0;
    virtual int sessionPeriod() const = 0;
    // Values of 10 or less store 10.
    virtual void sessionPeriod(int value) = 0;
    virtual int videoVolume() const = 0;
    virtual void videoVolume(int value) = 0;
    virtual std::string domenUrlClick() const = 0;
    virtual void domenUrlClick(std::string value) = 0;
    virtual std::string domenUrlImage() const = 0;
    virtual void domenUrlImage(std::string value) = 0;
    virtual std::string domenUrlVideo() const = 0;
    virtual void domenUrlVideo(std::string value) = 0;
    // The stored default scenario of a type; "" when none.
    virtual std::string GetScenarioRules(EAdUnitType::E type) const = 0;
    virtual void SetRewardData(int countPerDayMax, int rewardCountShowing24, int rewardNextShowAvailable) = 0;
    virtual bool isRewardAvailable() const = 0;
    // Seconds until the next rewarded showing is permitted; 0 or less means now.
    virtual int isRewardTimeOk() const = 0;
};

class dbLocal : public IdbLocal {
public:
    static constexpr const char* mk_isFirstStart = "mk_isFirstStart";
    static constexpr const char* mk_clientID = "mk_clientID";
    static constexpr const char* mk_sessionPeriod = "mk_sessionPeriod";
    static constexpr const char* mk_videoVolume = "mk_videoVolume";
    static constexpr const char* mk_domenUrlClick = "mk_domenUrlClick";
    static constexpr const char* mk_domenUrlImage = "mk_domenUrlImage";
    static constexpr const char* mk_domenUrlVideo = "mk_domenUrlVideo";
    // Followed by the type's EAdUnitType::GetString.
    static constexpr const char* mk_scenarioRules = "mk_scenarioRules_";
    static constexpr const char* mk_rewardCountPerDayMax = "mk_rewardCountPerDayMax";
    static constexpr const char* mk_rewardCountShowing24 = "mk_rewardCountShowing24";
    static constexpr const char* mk_rewardNextShowAvailable = "mk_rewardNextShowAvailable";
    // Present once the first-start defaults have been written.
    static constexpr const char* mk_version = "mirt_dbLocal_6.1.1";

    static void Create();
    static IdbLocal* This() { return mi_this; }
    static dbLocal* Instance() { return mc_this; }

    // Writes the first-start defaults unless the store already carries them. Public so that a test can
    // build a second one on the same store, as the next run would.
    dbLocal();

    // An empty text leaves the stored scenario as it is.
    void SetScenarioRules(EAdUnitType::E type, std::string scenarioRules);

    bool firstStart() const override;
    void firstStart(bool value) override;
    std::string clientID() const override;
    void clientID(std::string value) override;
    int sessionPeriod() const override;
    void sessionPeriod(int value) override;
    int videoVolume() const override;
    void videoVolume(int value) override;
    std::string domenUrlClick() const override;
    void domenUrlClick(std::string value) override;
    std::string domenUrlImage() const override;
    void domenUrlImage(std::string value) override;
    std::string domenUrlVideo() const override;
    void domenUrlVideo(std::string value) override;
    std::string GetScenarioRules(EAdUnitType::E type) const override;
    void SetRewardData(int countPerDayMax, int rewardCountShowing24, int rewardNextShowAvailable) override;
    bool isRewardAvailable() const override;
    int isRewardTimeOk() const override;

private:
    static inline IdbLocal* mi_this = nullptr;
    static inline dbLocal* mc_this = nullptr;
};

}  // namespace Mirt::SDK::Ads
