// Applying the scenario service's records and turning scenarios into rule lists.
#include <exception>

#include "Engine/Core/Log.h"
#include "SDK/Ads/Rules/Rules.h"
#include "SDK/Ads/dbLocal.h"
#include "SDK/MirtSDK.h"
#include "SDK/Net/NetRequest.h"
#include "SDK/Net/Replies/TDeduzar_Init.h"
#include "SDK/Net/Replies/TDeduzar_Scenario.h"
#include "SDK/Views/Screens/AdUnits/AdUnitViewSettings.h"
#include "SDK/VuviZaz.h"

namespace Mirt::SDK::Net {
using Ads::ARule;
using Ads::dbLocal;
using Ads::EAdNetworkType;
using Ads::EAdUnitType;

void TDeduzar_Reward::Apply() const {
    if (I) return;
    if (Ads::IdbLocal* db = dbLocal::This()) db->SetRewardData(D, S, N);
}

// Read finishes before Apply begins, so a record that cannot be read leaves the stored reward data
// as it was.
void TDeduzar_Reward::Parse(const std::string& json) {
    try {
        Read(json).Apply();
    } catch (const std::exception& e) {
        NetRequest::CrashError("TDeduzar_Reward", "Parse", "401", e.what());
    }
}

void TGlobalSetting::Apply() const {
    if (Ads::IdbLocal* db = dbLocal::This()) {
        db->sessionPeriod(SessionPeriod);
        if (!RD.empty()) db->domenUrlClick(RD);
        if (!P.empty()) db->domenUrlImage(P);
        if (!V.empty()) db->domenUrlVideo(V);
    }
    // Handed over as they are, also when absent (0).
    UI::AdUnitViewSettings::Set(Banner_IO_Screen_H, Banner_IO_Screen_W, Banner_Icon_H, Banner_Screen_H,
                                Banner_Screen_W);
    UI::AdUnitViewSettings::Set(Inter_Icon_H, Inter_Screen_H, Inter_Screen_W);
    if (IMirtSDK* sdk = MirtSDK::This()) sdk->SetContentRating(static_cast<EContentRating>(CR));
    if (IVuviZaz* ads = VuviZaz::This()) static_cast<VuviZaz*>(ads)->SetKidsMode(K != 0);
}

// A non-empty E stops both the reward data and the settings from being applied.
void TDeduzar_Init::Apply() const {
    if (!E.empty()) return;
    R.Apply();
    G.Apply();
}

// True means that the reply was read and applying it threw nothing. A reply with a non-empty E
// therefore also answers true, although it changed nothing.
bool TDeduzar_Init::Parse(const std::string& json) {
    try {
        Read(json).Apply();
        return true;
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(Engine::Str("init reply not applied: ", e.what()));
        return false;
    }
}

std::vector<TQueueAdUnit> TDeduzar_Scenario::ParseScenario(EAdUnitType::E type, const std::string& json,
                                                           bool isDefault) {
    std::vector<TQueueAdUnit> result;
    IVuviZazGet* settings = VuviZaz::thisGet();
    // Maps a queue's A to the setting for that type. Unknown codes, and a missing settings object,
    // count as not in use, so without settings the result is empty even for a well-formed reply.
    auto inUse = [settings](int a) {
        if (!settings) return false;
        switch (a) {
            case 0:
                return settings->bannerIsUse();
            case 1:
                return settings->interstitialIsUse();
            case 2:
                return settings->rewardIsUse();
            case 3:
                return settings->gameTopIsUse();
            default:
                return false;
        }
    };
    try {
        TDeduzar_Scenario scenario = Read(json);
        // Read either sets Q or throws, so it can be dereferenced here. Queues keep the order of
        // the reply, and two queues with the same A are both kept.
        for (TQueueAdUnit& queue : *scenario.Q)
            if (inUse(queue.A)) result.push_back(std::move(queue));
        return result;
    } catch (const std::exception& e) {
        if (!isDefault)
            NetRequest::CrashError(
                "TDeduzar_Scenario", "ParseScenario : " + EAdUnitType::GetValueName(type), "402",
                std::string(e.what()) + " :: _json.count = " + std::to_string(json.size()));
    }
    // A failure inside the loop above may leave some queues here; they are dropped so that a
    // partial reply is not mixed with the stored defaults.
    result.clear();
    using E = EAdUnitType::E;
    // The type decides whether the defaults are used, not which: a request for _BANNER goes
    // through all three stored queues below, just as _SELECT does.
    if (type != E::_SELECT && type != E::_BANNER && type != E::_INTERSTITIAL && type != E::_REWARD)
        return result;
    Ads::IdbLocal* db = dbLocal::This();
    if (!db) return result;
    for (E stored : {E::_BANNER, E::_INTERSTITIAL, E::_REWARD}) {
        // The enum value doubles as the queue code, so the numbers of these three types must match
        // cases 0 to 2 of inUse.
        if (!inUse(static_cast<int>(stored))) continue;
        std::string text = db->GetScenarioRules(stored);
        // Caught per type, so one damaged text costs its own queue and the other defaults are
        // still returned.
        try {
            result.push_back(ReadQueue(text));
        } catch (const std::exception& e) {
            // The stored text is ours; an unreadable one means the store was damaged.
            Engine::Debug::LogWarning(Engine::Str("stored default scenario ", EAdUnitType::GetString(stored),
                                                  " is unreadable: ", e.what()));
        }
    }
    return result;
}

std::vector<std::shared_ptr<ARule>> TDeduzar_Scenario::CreateRulesInScenario(const TQueueAdUnit& queue) {
    std::vector<std::shared_ptr<ARule>> rules;
    IVuviZazGet* s = VuviZaz::thisGet();
    if (!s || !queue.R) return rules;
    if (queue.A == 3) {
        if (s->isGameOffers())
            for (const TRules& r : *queue.R)
                rules.push_back(std::make_shared<Ads::RuleGameTop>(r));
        return rules;
    }
    for (const TRules& r : *queue.R) {
        EAdNetworkType::E network = EAdNetworkType::GetName(r.A);
        if (network == EAdNetworkType::E::_ERROR || r.L == 0) continue;
        using N = EAdNetworkType::E;
        bool allowed = false;
        switch (network) {
            case N::_CROSS_PROMOTION:
                if (s->isCrossPromotion())
                    for (const TBlock& block : r.B) {
                        auto rule = std::make_shared<Ads::RuleCross>();
                        rule->Set(network, r.U, r.S, block);
                        rules.push_back(std::move(rule));
                    }
                continue;
            case N::_EXCHANGE:
                allowed = s->isExchange();
                break;
            case N::_MIRT_ADVERTISING:
                allowed = s->isMirtAdvertising();
                break;
            case N::_ADMOB:
                allowed = s->isAdmob();
                break;
            case N::_FACEBOOK:
                allowed = s->isFacebook();
                break;
            case N::_UNITY_ADS:
                allowed = s->isUnityAds();
                break;
            case N::_HUADS:
                allowed = s->isHuAds();
                break;
            case N::_APPLOVIN:
                allowed = s->isAppLovin();
                break;
            case N::_IRON_SOURCE:
                allowed = s->isIronSource();
                break;
            default:
                allowed = false;
                break;  // game offers only in the game top
        }
        if (allowed && (r.P < 0 || r.P > 2)) {
            // The price level indexes three ad-unit ids and lock slots.
            Engine::Debug::LogWarning(Engine::Str("scenario rule ", r.U, " of ",
                                                  EAdNetworkType::GetString(network), ": price level ", r.P,
                                                  " is not 0, 1 or 2; the rule is dropped"));
            continue;
        }
        if (allowed) {
            auto rule = std::make_shared<Ads::RuleOther>();
            rule->Set(network, r);
            rules.push_back(std::move(rule));
        }
    }
    return rules;
}

}  // namespace Mirt::SDK::Net
