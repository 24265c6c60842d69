// The outside networks' ad-unit id sets: ids per type and price, the test set in test mode, the shipped
// sets, and the app id handed to a network's initialisation.
#include <gtest/gtest.h>

#include "Engine/Assets/Resources.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneSerializer.h"
#include "SDK/Ads/AdUnits/AdUnitsData.h"
#include "SDK/MirtSDK.h"
#include "SDK/Platforms/IClientAds.h"
#include "SDK/Platforms/Platform.h"
#include "SDK/SdkComponents.h"
#include "SDK/UMTD.h"
#include "SDK/VuviZaz.h"
#include "Support/QuietClient.h"

namespace {
using namespace Mirt::SDK::Ads;
using Mirt::VuviZaz;
using Mirt::SDK::Platforms::Platform;
using Type = EAdUnitType::E;
using Network = EAdNetworkType::E;

AdUnitsDataFull Numbered(const std::string& tag) {
    AdUnitsDataFull d;
    d.m_AppId = tag + "-app";
    d.m_bannerLow = tag + "-b0", d.m_bannerMedium = tag + "-b1", d.m_bannerHigh = tag + "-b2";
    d.m_interstitialLow = tag + "-i0", d.m_interstitialMedium = tag + "-i1",
    d.m_interstitialHigh = tag + "-i2";
    d.m_rewardLow = tag + "-r0", d.m_rewardMedium = tag + "-r1", d.m_rewardHigh = tag + "-r2";
    return d;
}

TEST(AdUnitsDataTest, IdsByTypeAndPriceAndAppIdOnlyInTheFullSet) {
    const AdUnitsDataFull full = Numbered("x");
    AdUnitsDataShort shortSet = full;
    struct Case {
        Type type;
        AdUnitIds ids;
    } cases[] = {
        {Type::_BANNER, {"x-b0", "x-b1", "x-b2"}},
        {Type::_INTERSTITIAL, {"x-i0", "x-i1", "x-i2"}},
        {Type::_REWARD, {"x-r0", "x-r1", "x-r2"}},
        {Type::_GAME_TOP, {"", "", ""}},
        {Type::_GAME_LIST, {"", "", ""}},
        {Type::_SELECT, {"", "", ""}},
        {Type::_ERROR, {"", "", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(full.GetUnitType(c.type), c.ids) << EAdUnitType::GetValueName(c.type);
        EXPECT_EQ(shortSet.GetUnitType(c.type), c.ids) << EAdUnitType::GetValueName(c.type);
    }
    EXPECT_EQ(full.GetAppId(), "x-app");
    EXPECT_EQ(static_cast<const IAdUnitsData&>(shortSet).GetAppId(), "");
}

TEST(AdUnitsDataTest, EachOutsideNetworkTakesItsOwnSetAndHuaweiOnlyOnAndroid) {
    AdUnitsAndroid android;
    AdUnitsiOS ios;
    for (AdUnitsData* d : {static_cast<AdUnitsData*>(&android), static_cast<AdUnitsData*>(&ios)})
        d->SetDummyData(Numbered("adm"), Numbered("fb"), Numbered("ua"), Numbered("al"), Numbered("hw"),
                        Numbered("is"));
    struct Case {
        Network network;
        std::string android, ios, appId;
    } cases[] = {
        {Network::_ADMOB, "adm-b2", "adm-b2", "adm-app"},
        {Network::_FACEBOOK, "fb-b2", "fb-b2", ""},
        {Network::_UNITY_ADS, "ua-b2", "ua-b2", "ua-app"},
        {Network::_HUADS, "hw-b2", "", ""},
        {Network::_APPLOVIN, "al-b2", "al-b2", ""},
        {Network::_IRON_SOURCE, "is-b2", "is-b2", "is-app"},
        {Network::_CROSS_PROMOTION, "", "", ""},
        {Network::_GAME_OFFERS, "", "", ""},
        {Network::_ERROR, "", "", ""},
    };
    for (const Case& c : cases) {
        const std::string name = EAdNetworkType::GetValueName(c.network);
        EXPECT_EQ(AdUnitsData::GetIds(&android, c.network, Type::_BANNER)[2], c.android) << name;
        EXPECT_EQ(AdUnitsData::GetIds(&ios, c.network, Type::_BANNER)[2], c.ios) << name;
        EXPECT_EQ(AdUnitsData::GetAppId(&android, c.network), c.appId) << name;
        // No set at all: empty ids, never a failure.
        EXPECT_EQ(AdUnitsData::GetIds(nullptr, c.network, Type::_BANNER), AdUnitIds{}) << name;
        EXPECT_EQ(AdUnitsData::GetAppId(nullptr, c.network), "") << name;
    }
    EXPECT_EQ(ios.GetHuAds(), nullptr);
}

class AdUnitsOnCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::ResetForTest();
        Engine::RuntimeSettings settings;
        settings.resources = SALON_RESOURCES_DIR;
        ASSERT_TRUE(Engine::Runtime::Start(settings));
        Mirt::RegisterSdkComponents();
    }
    void TearDown() override { Engine::Runtime::ResetForTest(); }
};

TEST_F(AdUnitsOnCenterTest, TestModePicksTheTestSetAndAMissingSetGivesNone) {
    Engine::GameObject* center = Engine::GameObject::Create("center");
    VuviZaz* ads = center->AddComponent<VuviZaz>();
    ads->Init();
    EXPECT_EQ(Platform::GetAdUnitsData(), nullptr) << "no set on the object";

    auto* testSet = center->AddComponent<AdUnitsDummyAndroid>();  // first, to catch a loose match
    auto* live = center->AddComponent<AdUnitsAndroid>();
    EXPECT_EQ(Platform::GetAdUnitsData(), live);
    ads->m_isTesting = true;
    EXPECT_EQ(Platform::GetAdUnitsData(), testSet);
}

TEST_F(AdUnitsOnCenterTest, TheShippedCentralObjectCarriesBothSetsWithTestIdsInTheTestSet) {
    Engine::GameObject* prefab = Engine::Resources::LoadTemplate("Mirt/mirtCenter");
    ASSERT_NE(prefab, nullptr);
    Engine::GameObject* center = Engine::Instantiate(prefab, {0, 0, 0}, Engine::Quaternion::identity());
    VuviZaz* ads = center->GetComponent<VuviZaz>();
    ASSERT_NE(ads, nullptr);
    ads->Init();
    const AdUnitsData* live = Platform::GetAdUnitsData();
    ASSERT_NE(live, nullptr);
    EXPECT_STREQ(live->TypeName(), "AdUnitsAndroid");
    ads->m_isTesting = true;
    const AdUnitsData* test = Platform::GetAdUnitsData();
    ASSERT_NE(test, nullptr);
    EXPECT_STREQ(test->TypeName(), "AdUnitsDummyAndroid");
    EXPECT_EQ(AdUnitsData::GetIds(test, Network::_ADMOB, Type::_INTERSTITIAL)[0],
              "ca-app-pub-3940256099942544/1033173712");
    EXPECT_FALSE(AdUnitsData::GetAppId(test, Network::_ADMOB).empty());
    EXPECT_FALSE(AdUnitsData::GetIds(test, Network::_HUADS, Type::_REWARD)[1].empty());
}

// Records the app ids the SDK initialises networks with.
struct InitRecorder : SdkTesting::QuietClient {
    std::vector<std::pair<int, std::string>>* asked;
    explicit InitRecorder(std::vector<std::pair<int, std::string>>* a) : asked(a) {}
    void AddNetworkInit(int network, std::string appId) override { asked->emplace_back(network, appId); }
    void AppQuit() override {}
};

TEST_F(AdUnitsOnCenterTest, NetworkInitCarriesTheSetsAppIdAndAnEmptyOneWithoutASet) {
    Engine::GameObject* center = Engine::GameObject::Create("center");
    center->AddComponent<Mirt::UMTD>();
    VuviZaz* ads = center->AddComponent<VuviZaz>();
    ads->Init();
    std::vector<std::pair<int, std::string>> asked;
    Mirt::MirtSDK::Create(
        [&](Mirt::SDK::Platforms::IOnMirtSDK*) { return std::make_unique<InitRecorder>(&asked); });
    Mirt::MirtSDK::Instance()->AddNetworkInit(Network::_UNITY_ADS);  // no set yet
    auto* data = center->AddComponent<AdUnitsAndroid>();
    data->SetDummyData(Numbered("adm"), Numbered("fb"), Numbered("ua"), Numbered("al"), Numbered("hw"),
                       Numbered("is"));
    for (Network n : {Network::_ADMOB, Network::_FACEBOOK, Network::_IRON_SOURCE})
        Mirt::MirtSDK::Instance()->AddNetworkInit(n);
    const std::vector<std::pair<int, std::string>> expected = {
        {5, ""}, {3, "adm-app"}, {4, ""}, {8, "is-app"}};
    EXPECT_EQ(asked, expected);
}

}  // namespace
