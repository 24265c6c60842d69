// The reference service's built-in replies as the SDK reads them: the init reply, its mirror and the
// scenario reply, fetched with the SDK's own requests, turned into rule lists by the SDK's own parser; the
// ad images they name downloaded from the image base URL; and every ad event answered and logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Engine/Assets/Texture2D.h"
#include "SDK/Ads/Rules/Rules.h"
#include "SDK/Net/Replies/TDeduzar_Init.h"
#include "SDK/Net/Replies/TDeduzar_Scenario.h"
#include "Support/NetFixture.h"

using Mirt::SDK::Ads::ARule;
using Mirt::SDK::Ads::EAdNetworkType;
using Mirt::SDK::Ads::EAdUnitType;
using Mirt::SDK::Ads::RuleCrossData;
using Mirt::SDK::Net::NetRequest;
using Mirt::SDK::Net::TDeduzar_Init;
using Mirt::SDK::Net::TDeduzar_Reward;
using Mirt::SDK::Net::TDeduzar_Scenario;
using Mirt::SDK::Net::TQueueAdUnit;
using SdkTest::FieldOf;
using Network = EAdNetworkType::E;
using Type = EAdUnitType::E;
using RuleList = std::vector<std::shared_ptr<ARule>>;
namespace fs = std::filesystem;

namespace {

class ReferenceRepliesTest : public SdkTest::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        // Every type in use and every network allowed, so nothing of the lists is left out.
        ads->m_bannerIsUse = ads->m_interstitialIsUse = ads->m_rewardIsUse = ads->m_gameTopIsUse = true;
        ads->m_isCrossPromotion = ads->m_isGameOffers = true;
        ads->m_isExchange = ads->m_isMirtAdvertising = ads->m_isAdmob = ads->m_isFacebook = true;
        ads->m_isUnityAds = ads->m_isHuAds = ads->m_isAppLovin = ads->m_isIronSource = true;
        net = CreateSdk();
    }

    // A reply text as the SDK's request hands it over (unpacked).
    std::string Reply(bool init) {
        std::optional<std::string> got;
        auto onReceive = [&](std::string json, std::any) { got = std::move(json); };
        if (init)
            net->DeduzarInit(onReceive, Type::_SELECT, "0,1,2,3", true);
        else
            net->DeduzarScenarioGet(onReceive, Type::_BANNER, true);
        Settle();
        EXPECT_TRUE(got.has_value());
        return got.value_or("");
    }

    // The rule list of each type, built by the SDK's parser.
    static std::map<Type, RuleList> Lists(const std::string& json) {
        std::map<Type, RuleList> lists;
        for (const TQueueAdUnit& queue : TDeduzar_Scenario::ParseScenario(Type::_SELECT, json, false)) {
            EXPECT_EQ(lists.count(static_cast<Type>(queue.A)), 0u) << "one queue per type";
            lists[static_cast<Type>(queue.A)] = TDeduzar_Scenario::CreateRulesInScenario(queue);
        }
        return lists;
    }

    NetRequest* net = nullptr;
};

// What a list of a banner, interstitial or reward must offer: outside networks at several price levels,
// limited and unlimited, and the maker's own creatives with both pictures.
void ExpectWaterfall(Type type, const RuleList& rules, size_t crossBlocks, std::set<std::string>* images) {
    SCOPED_TRACE(EAdUnitType::GetValueName(type));
    std::set<Network> networks;
    std::set<int> prices;
    std::set<std::string> adIds;
    bool limited = false, unlimited = false;
    size_t cross = 0;
    for (const auto& rule : rules) {
        const Network network = rule->GetAdNetworkType();
        EXPECT_GE(rule->GetAdUnitPrice(), 0);
        EXPECT_LE(rule->GetAdUnitPrice(), 2);
        EXPECT_TRUE(rule->IsHaveSomethingToShow()) << "rule " << rule->GetRuleId() << " could never be shown";
        if (network == Network::_CROSS_PROMOTION) {
            ++cross;
            const RuleCrossData* data = rule->GetRuleCrossData();
            ASSERT_NE(data, nullptr);
            EXPECT_FALSE(data->urlIcon().empty());
            EXPECT_FALSE(data->urlScreen().empty());
            EXPECT_FALSE(data->urlClick().empty());
            EXPECT_FALSE(data->title().empty());
            EXPECT_FALSE(data->description().empty());
            EXPECT_TRUE(adIds.insert(data->mirtAdId()).second) << "ad id " << data->mirtAdId() << " twice";
            images->insert(data->urlIcon());
            images->insert(data->urlScreen());
            continue;
        }
        const int n = EAdNetworkType::GetIndex(network);
        EXPECT_GE(n, 3) << "outside networks only, besides the own blocks";
        EXPECT_LE(n, 8);
        networks.insert(network);
        prices.insert(rule->GetAdUnitPrice());
        (rule->GetCountShowingLimit() == -1 ? unlimited : limited) = true;
        EXPECT_EQ(rule->GetRuleCrossData(), nullptr);
    }
    EXPECT_EQ(cross, crossBlocks);
    EXPECT_GE(networks.size(), 3u);
    EXPECT_GE(prices.size(), 2u) << "several price levels";
    EXPECT_TRUE(limited);
    EXPECT_TRUE(unlimited);
}

TEST_F(ReferenceRepliesTest, EveryReplyGivesEachTypeARealisticList) {
    const std::string init = Reply(true);
    const std::string gs = Reply(false);
    service.SetFailure("/api/init", RefService::Failure{.status = 503, .times = 1});
    const std::string mirror = Reply(true);
    ASSERT_GT(service.RequestCount("/stat/init/3/acc&1 2"), 0u) << "the third reply came from the mirror";

    std::set<std::string> images;
    std::map<std::string, std::set<int>> ruleIds;
    struct Source {
        const char* name;
        const std::string& text;
    };
    for (const Source& source : {Source{"init", init}, Source{"gs", gs}, Source{"mirror", mirror}}) {
        SCOPED_TRACE(source.name);
        std::map<Type, RuleList> lists = Lists(source.text);
        ASSERT_EQ(lists.size(), 4u);
        ExpectWaterfall(Type::_BANNER, lists[Type::_BANNER], 3, &images);
        ExpectWaterfall(Type::_INTERSTITIAL, lists[Type::_INTERSTITIAL], 2, &images);
        ExpectWaterfall(Type::_REWARD, lists[Type::_REWARD], 2, &images);
        for (Type type : {Type::_BANNER, Type::_INTERSTITIAL, Type::_REWARD})
            for (const auto& rule : lists[type])
                ruleIds[source.name].insert(rule->GetRuleId());

        // The banner's two high-level rules of one network: the second meets the first one's lock.
        const RuleList& banner = lists[Type::_BANNER];
        ASSERT_GE(banner.size(), 2u);
        EXPECT_EQ(banner[0]->GetAdNetworkType(), banner[1]->GetAdNetworkType());
        EXPECT_EQ(banner[0]->GetAdUnitPrice(), 2);
        EXPECT_EQ(banner[1]->GetAdUnitPrice(), 2);

        const RuleList& top = lists[Type::_GAME_TOP];
        ASSERT_EQ(top.size(), 5u);
        std::set<std::string> titles, icons, adIds;
        int paid = 0, best = 0;
        for (const auto& rule : top) {
            EXPECT_EQ(rule->GetAdNetworkType(), Network::_GAME_OFFERS);
            const RuleCrossData* data = rule->GetRuleCrossData();
            ASSERT_NE(data, nullptr);
            titles.insert(data->title());
            icons.insert(data->urlIcon());
            adIds.insert(data->mirtAdId());
            EXPECT_FALSE(data->title().empty());
            EXPECT_LE(data->title().size(), 20u) << "a title fits under an icon";
            EXPECT_FALSE(data->description().empty());
            EXPECT_FALSE(data->urlClick().empty());
            paid += data->isPayed() != 0;
            best += data->isBest() != 0;
            images.insert(data->urlIcon());
        }
        EXPECT_EQ(titles.size(), 5u);
        EXPECT_EQ(icons.size(), 5u) << "a picture of its own for each game";
        EXPECT_EQ(adIds.size(), 5u);
        EXPECT_TRUE(paid > 0 && paid < 5) << "some games are paid";
        EXPECT_TRUE(best > 0 && best < 5) << "some games are marked best";
    }
    EXPECT_EQ(ruleIds["init"], ruleIds["mirror"]) << "the mirror serves the init reply";
    std::vector<int> shared;
    std::set_intersection(ruleIds["init"].begin(), ruleIds["init"].end(), ruleIds["gs"].begin(),
                          ruleIds["gs"].end(), std::back_inserter(shared));
    EXPECT_TRUE(shared.empty()) << "the scenario reply's rules are told apart from the init reply's";

    // The base URLs point back at the service, and every picture the lists name comes from there.
    const TDeduzar_Init settings = TDeduzar_Init::Read(init);
    EXPECT_EQ(settings.G.P, service.origin() + "/img/");
    EXPECT_EQ(settings.G.RD, service.origin() + "/click/");
    EXPECT_EQ(settings.G.V, service.origin() + "/video/");
    EXPECT_EQ(images.size(), 6u) << "five icons and the screen";
    std::map<std::string, std::pair<int, int>> sizes;
    for (const std::string& image : images)
        net->LoadTexture(settings.G.P + image, [&sizes, image](Engine::Texture2D* texture) {
            sizes[image] = texture ? std::pair{texture->width(), texture->height()} : std::pair{0, 0};
        });
    Settle();
    ASSERT_EQ(sizes.size(), images.size());
    for (const auto& [image, size] : sizes) {
        SCOPED_TRACE(image);
        EXPECT_TRUE(fs::is_regular_file(fs::path(REFERENCE_IMAGES_DIR) / image)) << "rendered by the build";
        ASSERT_GT(size.first, 0) << "downloaded and decoded";
        if (image.rfind("game_", 0) == 0) {
            EXPECT_EQ(size, (std::pair{108, 108}))
                << "an app icon comes at its display size in the list and the bar";
        } else {
            EXPECT_EQ(size.first, 2 * size.second) << "the screen is wide";
        }
    }
}

TEST_F(ReferenceRepliesTest, EveryAdEventIsAnsweredAndLoggedWithItsFields) {
    // Restarted with a log file, as local runs use it.
    service.Stop();
    const fs::path logFile = dir_ / "requests.jsonl";
    fs::path cert, key;
    ASSERT_TRUE(RefService::MakeTestCertificate(dir_ / "again", &cert, &key));
    RefService::Options options;
    options.certFile = cert;
    options.keyFile = key;
    options.repliesDir = REFERENCE_REPLIES_DIR;
    options.logFile = logFile;
    ASSERT_TRUE(service.Start(options));
    Engine::HttpClient::SetCaFile(cert.string());
    Mirt::SDK::Ads::BuildConfig::SetServicesOrigin(service.origin());

    std::optional<std::string> rewardReply;
    net->SendEventLoaded(Network::_CROSS_PROMOTION, Type::_REWARD, 2, "CP-1231");
    net->SendEventLoadFailed(Network::_CROSS_PROMOTION, Type::_BANNER, 2, "CP-1041", 112);
    net->SendEventShowing(Network::_GAME_OFFERS, Type::_GAME_TOP, 0, 0, "GT-131");
    net->SendEventShowingError(Network::_CROSS_PROMOTION, 2, "CP-1131", Type::_INTERSTITIAL, "no view");
    net->SendEventClick(Network::_CROSS_PROMOTION, Type::_INTERSTITIAL, 2, 113, "CP-1132");
    net->SendEventRewarded([&](std::string json, std::any) { rewardReply = std::move(json); },
                           Network::_CROSS_PROMOTION, 2, 123, "CP-1232", false);
    Settle();

    struct Expected {
        std::string path;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    const std::vector<Expected> expected = {
        {"/api/ETAdLoaded",
         {{"AdNetworkId", "0"}, {"AdTypeId", "2"}, {"AdPriceLevel", "2"}, {"MirtAdId", "CP-1231"}}},
        {"/api/ETLoadFailed",
         {{"AdNetworkId", "0"}, {"AdTypeId", "0"}, {"MirtAdId", "CP-1041"}, {"ErrorType", "112"}}},
        {"/api/ETShow", {{"AdNetworkId", "9"}, {"AdTypeId", "3"}, {"AdPriceLevel", "0"}, {"RuleId", "0"}}},
        {"/api/ETShowError", {{"AdTypeId", "1"}, {"MirtAdId", "CP-1131"}, {"Error", "no view"}}},
        {"/api/ETClick",
         {{"AdNetworkId", "0"}, {"AdTypeId", "1"}, {"RuleId", "113"}, {"MirtAdId", "CP-1132"}}},
        {"/api/ETReward",
         {{"AdTypeId", "2"}, {"RuleId", "123"}, {"MirtAdId", "CP-1232"}, {"RewardIgnore", "0"}}},
    };
    std::vector<nlohmann::json> lines;
    {
        std::ifstream in(logFile);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    ASSERT_EQ(lines.size(), expected.size());
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.path);
        std::vector<RefService::LoggedRequest> logged = service.Requests(e.path);
        ASSERT_EQ(logged.size(), 1u) << "sent once: the answer was taken as a success";
        EXPECT_EQ(logged[0].status, 200);
        EXPECT_EQ(logged[0].query.value("token", ""), "***");
        for (const auto& [name, value] : e.fields)
            EXPECT_EQ(FieldOf(logged[0], name), value) << name;
        auto line = std::find_if(lines.begin(), lines.end(),
                                 [&](const nlohmann::json& l) { return l.value("path", "") == e.path; });
        ASSERT_NE(line, lines.end()) << "in the log file";
        EXPECT_EQ((*line)["fields"], logged[0].ToJson()["fields"]);
        EXPECT_EQ((*line)["status"], 200);
    }
    // The rewarded event's answer is the reward record the scenario service client applies.
    ASSERT_TRUE(rewardReply.has_value());
    const TDeduzar_Reward reward = TDeduzar_Reward::Read(*rewardReply);
    EXPECT_FALSE(reward.I);
    EXPECT_GT(reward.D, 0);
}

}  // namespace
