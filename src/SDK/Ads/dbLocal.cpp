#include "SDK/Ads/dbLocal.h"

#include <limits>

#include "Engine/Core/Log.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "SDK/Ads/ThreadTimer.h"

namespace Mirt::SDK::Ads {

using Engine::PlayerPrefs;

namespace {
constexpr int kSessionPeriodMin = 10;

void SetTextAndSave(const char* key, const std::string& value) {
    PlayerPrefs::SetString(key, value);
    PlayerPrefs::Save();
}
}  // namespace

void dbLocal::Create() {
    if (mc_this) return;
    mc_this = new dbLocal();  // kept for the whole run
    mi_this = mc_this;
}

dbLocal::dbLocal() {
    // The version key alone decides this. Changing its text makes the next run write the defaults
    // again over the stored period, volume, scenarios and reward values.
    if (PlayerPrefs::HasKey(mk_version)) return;
    PlayerPrefs::SetInt(mk_version, 0);
    sessionPeriod(13);
    videoVolume(21);
    SetScenarioRules(EAdUnitType::E::_BANNER, R"({"A":0,"R":[{"U":0,"A":3,"L":-1,"V":0,"S":38,"P":2}]})");
    SetScenarioRules(EAdUnitType::E::_INTERSTITIAL,
                     R"({"A":1,"R":[{"U":0,"A":3,"L":-1,"V":0,"S":3,"P":2}]})");
    SetScenarioRules(EAdUnitType::E::_REWARD, R"({"A":2,"R":[{"U":0,"A":3,"L":-1,"V":0,"S":30,"P":2}]})");
    // The maximum of -1 means no daily limit, so isRewardAvailable answers true whatever the count
    // of 55 says.
    SetRewardData(-1, 55, 0);
}

bool dbLocal::firstStart() const {
    // Only the key's presence counts; the stored 0 is never looked at.
    return !PlayerPrefs::HasKey(mk_isFirstStart);
}
void dbLocal::firstStart(bool) {
    PlayerPrefs::SetInt(mk_isFirstStart, 0);
}

std::string dbLocal::clientID() const {
    return PlayerPrefs::GetString(mk_clientID, "");
}
void dbLocal::clientID(std::string value) {
    PlayerPrefs::SetString(mk_clientID, value);
}

int dbLocal::sessionPeriod() const {
    // Read under the same floor as writes: a store written by something else (an older build, a damaged
    // file) must not make the session reports run every frame.
    const int stored = PlayerPrefs::GetInt(mk_sessionPeriod, kSessionPeriodMin);
    if (stored >= kSessionPeriodMin) return stored;
    Engine::Debug::WarnOnce(Engine::Str("dbLocal|sessionPeriod|", stored),
                            Engine::Str("local store: stored session period ", stored, " s is below ",
                                        kSessionPeriodMin, " s; using ", kSessionPeriodMin, " s"));
    return kSessionPeriodMin;
}
void dbLocal::sessionPeriod(int value) {
    PlayerPrefs::SetInt(mk_sessionPeriod, value <= kSessionPeriodMin ? kSessionPeriodMin : value);
    PlayerPrefs::Save();
}

int dbLocal::videoVolume() const {
    return PlayerPrefs::GetInt(mk_videoVolume, 21);
}
void dbLocal::videoVolume(int value) {
    PlayerPrefs::SetInt(mk_videoVolume, value);
    PlayerPrefs::Save();
}

std::string dbLocal::domenUrlClick() const {
    return PlayerPrefs::GetString(mk_domenUrlClick, "");
}
void dbLocal::domenUrlClick(std::string value) {
    SetTextAndSave(mk_domenUrlClick, value);
}
std::string dbLocal::domenUrlImage() const {
    return PlayerPrefs::GetString(mk_domenUrlImage, "");
}
void dbLocal::domenUrlImage(std::string value) {
    SetTextAndSave(mk_domenUrlImage, value);
}
std::string dbLocal::domenUrlVideo() const {
    return PlayerPrefs::GetString(mk_domenUrlVideo, "");
}
void dbLocal::domenUrlVideo(std::string value) {
    SetTextAndSave(mk_domenUrlVideo, value);
}

std::string dbLocal::GetScenarioRules(EAdUnitType::E type) const {
    // Must build the key exactly as SetScenarioRules does, for example "mk_scenarioRules_Banner",
    // or stored scenarios are no longer found.
    return PlayerPrefs::GetString(mk_scenarioRules + EAdUnitType::GetString(type), "");
}

void dbLocal::SetScenarioRules(EAdUnitType::E type, std::string scenarioRules) {
    if (scenarioRules.empty()) return;
    SetTextAndSave((mk_scenarioRules + EAdUnitType::GetString(type)).c_str(), scenarioRules);
}

void dbLocal::SetRewardData(int countPerDayMax, int rewardCountShowing24, int rewardNextShowAvailable) {
    PlayerPrefs::SetInt(mk_rewardCountPerDayMax, countPerDayMax);
    PlayerPrefs::SetInt(mk_rewardCountShowing24, rewardCountShowing24);
    PlayerPrefs::SetInt(mk_rewardNextShowAvailable, rewardNextShowAvailable);
    PlayerPrefs::Save();
}

bool dbLocal::isRewardAvailable() const {
    // A negative or missing maximum skips both the count and the wait time below.
    if (PlayerPrefs::GetInt(mk_rewardCountPerDayMax, -1) < 0) return true;
    // With a maximum of 5, a count of 4 passes on to the time check and a count of 5 is refused.
    if (PlayerPrefs::GetInt(mk_rewardCountShowing24, 0) >= PlayerPrefs::GetInt(mk_rewardCountPerDayMax, 0))
        return false;
    // The reward scenario shows isRewardTimeOk() as the wait left before a showing, so a wait that has run
    // out must read as available; the opposite test would refuse exactly when the scenario says "now".
    return isRewardTimeOk() <= 0;
}

int dbLocal::isRewardTimeOk() const {
    // 64-bit so that a far-off stored time cannot overflow the difference.
    long long left = static_cast<long long>(PlayerPrefs::GetInt(mk_rewardNextShowAvailable, 0)) -
                     ThreadTimer::GetUnixTimeStampSeconds();
    // Clamping comes before the cast, which could otherwise change the sign. A stored time of 1000
    // read at 970 gives 30, and at 1010 gives -10.
    if (left > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (left < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(left);
}

}  // namespace Mirt::SDK::Ads
