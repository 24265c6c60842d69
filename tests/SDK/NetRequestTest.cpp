// The requests as the service receives them: URLs and the account text, field order, gzip asked only by
// the scenario service, content-rating fields, install, rate app, ad events and crash reports.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Platform/Application.h"
#include "Engine/Platform/Screen.h"
#include "SDK/Net/Replies/TRate.h"
#include "Support/NetFixture.h"

using Mirt::SDK::Ads::EAdNetworkType;
using Mirt::SDK::Ads::EAdUnitType;
using Mirt::SDK::Net::NetRequest;
using Mirt::SDK::Net::TRate;
using SdkTest::FieldNames;
using SdkTest::FieldOf;
using SdkTest::kAccountId;
using SdkTest::kPackage;
using Strings = std::vector<std::string>;

namespace {

// Each test sends through a fresh request layer, lets the exchange finish with Settle and then
// reads the logged request back field by field. Only fetches the single request expected on a
// path, FieldNames gives the order of its fields, and FieldOf gives one value or nullopt. Tests
// that send in several rounds clear the log in between, because Only fails when it finds more than
// one request.
class NetRequestTest : public SdkTest::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        net = CreateSdk();
    }
    // The one request logged under path.
    RefService::LoggedRequest Only(const std::string& path) {
        // Uses EXPECT because gtest's ASSERT macros need a function that returns void.
        auto requests = service.Requests(path);
        EXPECT_EQ(requests.size(), 1u) << path;
        // With nothing logged, an empty request is returned, so the caller's checks fail without
        // reading from an empty list. With several, the latest is used.
        return requests.empty() ? RefService::LoggedRequest{} : requests.back();
    }
    NetRequest* net = nullptr;
};

TEST_F(NetRequestTest, FirstInitCarriesTheAccountTheFieldsInOrderAndAsksForGzip) {
    // Must be set before the init is sent; it shows up as the field Test with value "1".
    ads->m_isTesting = true;
    std::vector<std::string> replies;
    std::vector<EAdUnitType::E> extras;
    net->DeduzarInit(
        [&](std::string json, std::any extra) {
            replies.push_back(json);
            extras.push_back(std::any_cast<EAdUnitType::E>(extra));
        },
        EAdUnitType::E::_SELECT, "0,2,3", true);
    Settle();

    RefService::LoggedRequest init = Only("/api/init");
    EXPECT_EQ(init.method, "POST");
    EXPECT_EQ(init.query.value("id", ""), kAccountId) << "the id arrives whole although it holds '&' and ' '";
    // The log holds a mask in place of the token, so this proves that a token arrived, not which
    // one.
    EXPECT_EQ(init.query.value("token", ""), "***") << "the service saw a token";
    EXPECT_NE(init.headers.value("accept-encoding", "").find("gzip"), std::string::npos);
    // The whole list is compared, so a field that is added, lost or moved fails the test.
    EXPECT_EQ(FieldNames(init), (Strings{"Bundle", "GAID", "GaidType", "OSint", "Test", "SDKVerC",
                                         "BundleVer", "H", "W", "ScreenOrientation", "Lang", "OSV", "Make",
                                         "Model", "AdTypeId", "ResetQueue", "AdTypeList"}));
    EXPECT_EQ(FieldOf(init, "Bundle"), kPackage);
    EXPECT_EQ(FieldOf(init, "GAID"), "gaid-1");
    EXPECT_EQ(FieldOf(init, "GaidType"), "2");
    EXPECT_EQ(FieldOf(init, "OSint"), "3");
    EXPECT_EQ(FieldOf(init, "Test"), "1");
    EXPECT_EQ(FieldOf(init, "SDKVerC"), "6.1.4.3");
    EXPECT_EQ(FieldOf(init, "BundleVer"), "77");
    EXPECT_EQ(FieldOf(init, "H"), "720");
    EXPECT_EQ(FieldOf(init, "W"), "1280");
    EXPECT_EQ(FieldOf(init, "ScreenOrientation"), "3");
    EXPECT_EQ(FieldOf(init, "OSV"), "14");
    // The expected name is asked of the engine at run time, so the check does not depend on the
    // machine.
    EXPECT_EQ(FieldOf(init, "Make"), Engine::Application::deviceName());
    // _SELECT travels as the number -2, and the final true of DeduzarInit as ResetQueue "1".
    EXPECT_EQ(FieldOf(init, "AdTypeId"), "-2");
    EXPECT_EQ(FieldOf(init, "ResetQueue"), "1");
    EXPECT_EQ(FieldOf(init, "AdTypeList"), "0,2,3");

    ASSERT_EQ(replies.size(), 1u);
    EXPECT_NE(replies[0].find("\"SessionPeriod\""), std::string::npos) << "the unpacked init reply";
    EXPECT_EQ(extras[0], EAdUnitType::E::_SELECT);
}

// The same two requests are sent under each rating; only the teen and adult ones may end with YOB
// and Gender.
TEST_F(NetRequestTest, ScenarioRequestsByContentRating) {
    struct Case {
        Mirt::EContentRating rating;
        bool hasUserFields;
    };
    for (const Case& c :
         {Case{Mirt::EContentRating::_CHILDREN, false}, Case{Mirt::EContentRating::_TEEN, true},
          Case{Mirt::EContentRating::_ADULT, true}}) {
        // One SDK serves all three rounds, so the log is emptied to leave a single init and a
        // single gs request for Only.
        service.ClearLog();
        // Changed on the live SDK, so the rating has to be read when a request is built, not once
        // at creation.
        ads->me_contentRating = c.rating;
        net->DeduzarInit({}, EAdUnitType::E::_INTERSTITIAL, "", false);  // a later init, from a scenario
        net->DeduzarScenarioGet({}, EAdUnitType::E::_GAME_TOP, true);
        Settle();
        RefService::LoggedRequest init = Only("/api/init"), gs = Only("/api/gs");
        // nullopt means that the field is absent, which is different from a field with an empty
        // value.
        EXPECT_EQ(FieldOf(init, "AdTypeList"), std::nullopt) << "an empty list is left out";
        EXPECT_EQ(FieldOf(init, "AdTypeId"), "1");
        EXPECT_EQ(FieldOf(init, "ResetQueue"), "0");
        EXPECT_EQ(FieldOf(gs, "AdTypeId"), "3");
        EXPECT_NE(gs.headers.value("accept-encoding", "").find("gzip"), std::string::npos);
        for (const auto& request : {init, gs}) {
            Strings names = FieldNames(request);
            ASSERT_GE(names.size(), 2u);
            if (c.hasUserFields) {
                EXPECT_EQ(Strings(names.end() - 3, names.end()), (Strings{"ResetQueue", "YOB", "Gender"}));
                // The test never sets a year or a gender, so these are the values sent when none
                // was given.
                EXPECT_EQ(FieldOf(request, "YOB"), "0");
                EXPECT_EQ(FieldOf(request, "Gender"), "O");
            } else {
                EXPECT_EQ(names.back(), "ResetQueue") << request.path << " carries no YOB or Gender";
            }
        }
    }
}

// The first-start flag falls only once the service has accepted the install, and the referrer
// field depends on the text passed in.
TEST_F(NetRequestTest, InstallEndsTheFirstStartAndCarriesTheReferrerOnlyWhenGiven) {
    auto* store = Mirt::SDK::Ads::dbLocal::This();
    // Checked first, because the later EXPECT_FALSE would prove nothing if the flag were already
    // down.
    ASSERT_TRUE(store->firstStart());
    net->OnInstallRefferer("");
    Settle();
    RefService::LoggedRequest install = Only("/api/install");
    // The list ends at SDKVerC: an empty referrer adds no UtmRaw field at all.
    EXPECT_EQ(FieldNames(install), (Strings{"Bundle", "GAID", "GaidType", "OSint", "SDKVerC"}));
    EXPECT_EQ(install.headers.value("accept-encoding", ""), "") << "no gzip asked";
    EXPECT_FALSE(store->firstStart());

    service.ClearLog();
    // The flag is already down here, yet the call still sends an install.
    net->OnInstallRefferer("utm_source=x&utm_medium=y");
    Settle();
    // The text holds '&' and '=', which separate form fields, so it arrives whole only if it was
    // escaped.
    EXPECT_EQ(FieldOf(Only("/api/install"), "UtmRaw"), "utm_source=x&utm_medium=y");
}

TEST_F(NetRequestTest, FailedInstallKeepsTheFirstStart) {
    service.SetFailure("/api/install", RefService::Failure{.status = 500});
    net->OnInstallRefferer("r");
    Settle();
    // A single request, so the failed install is not repeated while the test settles.
    EXPECT_EQ(service.RequestCount("/api/install"), 1u);
    // The flag stays up, so the install still counts as not done.
    EXPECT_TRUE(Mirt::SDK::Ads::dbLocal::This()->firstStart());
}

// The reply to one rating event supplies the RuleId of the next, by way of TRate's static values.
TEST_F(NetRequestTest, RateAppSendsTheLastRuleIdOfTheReply) {
    // Parse stores Q as _QID, here 7, and N as _RATE_APP_TIME_SHOW_NEXT, here 100.
    service.SetReply("/api/ETRateApp", R"({"N":100,"Q":7,"R":0})");
    net->SendRateAppResult(TRate::Parse, static_cast<int>(Mirt::EButtonResponse::_LAITER));
    Settle();
    RefService::LoggedRequest first = Only("/api/ETRateApp");
    EXPECT_EQ(FieldOf(first, "RuleId"), "-1") << "before any reply";
    // The button response travels in the AdPriceLevel field; _LAITER is sent as "2".
    EXPECT_EQ(FieldOf(first, "AdPriceLevel"), "2");
    EXPECT_EQ(FieldOf(first, "AdNetworkId"), "0");
    EXPECT_EQ(FieldOf(first, "AdTypeId"), "0");
    EXPECT_EQ(FieldOf(first, "MirtAdId"), std::nullopt);
    EXPECT_EQ(TRate::_QID, 7);
    EXPECT_EQ(TRate::_MIN_COUNT_STAR_FOR_SHOW, 2);
    EXPECT_EQ(TRate::_RATE_APP_TIME_SHOW_NEXT, 100);

    service.ClearLog();
    // No reply handler is given this time, so the RuleId of 7 can only come from the earlier
    // reply.
    net->SendRateAppResult({}, 0);
    Settle();
    EXPECT_EQ(FieldOf(Only("/api/ETRateApp"), "RuleId"), "7");
}

TEST_F(NetRequestTest, AdEventFieldsInOrder) {
    net->SendEventShowing(EAdNetworkType::E::_GAME_OFFERS, EAdUnitType::E::_GAME_TOP, 0, 0, "GT-31");
    // 42 is cast past the named networks on purpose, to see how an unknown number is sent.
    net->SendEventLoadFailed(static_cast<EAdNetworkType::E>(42), EAdUnitType::E::_REWARD, 1, "", 3);
    Settle();
    // The fields in their common order; a showing adds RuleId at the end. MirtAdId appears only
    // when an ad id is given, as the failed load below shows.
    const Strings adDefault{"Bundle",   "GAID",      "GaidType", "OSint", "AdNetworkId", "AdPriceLevel",
                            "MirtAdId", "BundleVer", "AdTypeId", "T",     "SDKVerC"};
    RefService::LoggedRequest show = Only("/api/ETShow");
    Strings expected = adDefault;
    expected.push_back("RuleId");
    EXPECT_EQ(FieldNames(show), expected);
    EXPECT_EQ(FieldOf(show, "AdNetworkId"), "9");
    EXPECT_EQ(FieldOf(show, "AdTypeId"), "3");
    EXPECT_EQ(FieldOf(show, "MirtAdId"), "GT-31");
    EXPECT_EQ(show.query.value("id", ""), kAccountId);

    RefService::LoggedRequest failed = Only("/api/ETLoadFailed");
    EXPECT_EQ(FieldOf(failed, "AdNetworkId"), "-99") << "a number outside the networks";
    // The ad id passed was empty, so the field is left out instead of being sent blank.
    EXPECT_EQ(FieldOf(failed, "MirtAdId"), std::nullopt);
    EXPECT_EQ(FieldOf(failed, "ErrorType"), "3");
}

// Errors and warnings share one report format, and the mark at the end of Details tells them
// apart.
TEST_F(NetRequestTest, CrashReportsMarkTheirKindAndReplaceAmpersands) {
    struct Case {
        bool isError;
        std::string code, message, details, report;
    };
    // The first row joins code and message as "401: a&b&c" and turns each '&' into '$', giving
    // "401: a$b$c". The second has no code, so it gets no prefix and no colon either.
    const std::vector<Case> cases{
        {true, "401", "a&b&c", "U_SDK: Cls: Meth: ???", "401: a$b$c"},
        {false, "", "only & message", "U_SDK: Cls: Meth: !!!", "only $ message"},
    };
    for (const Case& c : cases) {
        if (c.isError)
            NetRequest::CrashError("Cls", "Meth", c.code, c.message);
        else
            NetRequest::CrashWarn("Cls", "Meth", c.code, c.message);
    }
    Settle();
    auto reports = service.Requests("/report");
    // Must hold before the loop, which indexes both lists together and so also expects the reports
    // in the order they were made.
    ASSERT_EQ(reports.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(FieldOf(reports[i], "Details"), cases[i].details);
        EXPECT_EQ(FieldOf(reports[i], "Report"), cases[i].report);
        EXPECT_EQ(reports[i].query.value("id", ""), kAccountId);
        EXPECT_EQ(FieldNames(reports[i]), (Strings{"Bundle", "GAID", "GaidType", "OSint", "SDKVerC", "OSV",
                                                   "Make", "Model", "BundleVer", "Details", "Report", "T"}));
    }
}

// Before the request layer exists a crash report only reaches the log.
TEST(CrashWithoutRequestLayerTest, GoesToTheLogOnly) {
    ::testing::internal::CaptureStderr();
    // A static call, so it has to work without any request layer to queue the report in.
    NetRequest::CrashError("Cls", "Meth", "402", "bad batch");
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[warning]"), std::string::npos);
    EXPECT_NE(log.find("U_SDK: Cls: Meth: ???"), std::string::npos) << log;
    EXPECT_NE(log.find("402: bad batch"), std::string::npos) << log;
    // Confirms the condition the test rests on: no request layer is alive, and the call did not
    // create one.
    EXPECT_EQ(NetRequest::This(), nullptr);
}

// Letters, digits and - _ . ~ stay as they are, and everything else becomes a percent code: '&'
// turns into %26, '=' into %3D and a space into %20, not '+'. Without this, an '&' inside a value
// would start a new query field.
TEST(AuthTokenTest, EncodesBothValues) {
    EXPECT_EQ(Mirt::SDK::Net::NetBase::MakeAuthToken("ab-9_.~", "t&k=1 /?#%"),
              "?id=ab-9_.~&token=t%26k%3D1%20%2F%3F%23%25");
}

}  // namespace
