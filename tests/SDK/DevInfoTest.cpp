// Device information: the values after creation, the plugin's identity answer with and without an id,
// the language codes and the live screen values.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Platform/Application.h"
#include "Engine/Platform/Screen.h"
#include "SDK/Ads/DevInfo.h"
#include "SDK/Ads/dbLocal.h"
#include "Support/NetFixture.h"

using Engine::SystemLanguage;
using Mirt::SDK::Ads::dbLocal;
using Mirt::SDK::Ads::DevInfo;

namespace {

class DevInfoTest : public SdkTest::StoreFixture {};

// The second Create call passes a different package and store, and neither may show up. The
// remaining checks pin what callers read before the plugin has sent its identity answer.
TEST_F(DevInfoTest, CreateSetsPackageAndStoreOnceAndKeepsTheInitialValues) {
    DevInfo::Create("com.example.salon", Mirt::EStoreType::_AMAZON);
    DevInfo::Create("com.example.other", Mirt::EStoreType::_HUAWEI);
    const auto* dev = DevInfo::This();
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(dev->PACKAGE_NAME(), "com.example.salon");
    // The store type is exposed as text, so the Amazon value reads as the string "3".
    EXPECT_EQ(dev->STORE_TYPE(), "3");
    EXPECT_EQ(dev->GENDER(), "O");
    EXPECT_EQ(dev->YOB(), 0);
    EXPECT_EQ(dev->CLIENT_TYPE(), 0);
    EXPECT_EQ(dev->CLIENT_ID(), "");
    // This value stands until OnCreate brings the real system version.
    EXPECT_EQ(dev->OPERATING_SYSTEM_VERSION(), "-987");
    EXPECT_EQ(dev->BUNDLE_CODE(), "");
    EXPECT_EQ(dev->MAKE(), Engine::Application::deviceName());
    EXPECT_EQ(dev->MODEL(), Engine::Application::deviceModel());
}

// Runs through the combinations of stored and given id. A given id wins and is written to the
// store, an empty one falls back to the stored id, and a report is due only when both are empty.
TEST_F(DevInfoTest, IdentityAnswerTakesTheGivenIdElseTheStoredOne) {
    struct Case {
        std::string stored, given, expected, storedAfter;
        bool reported;
    };
    // The store has to exist before the loop, which reads and writes the client id through it.
    dbLocal::Create();
    for (const Case& c : {
             Case{"", "gaid-new", "gaid-new", "gaid-new", false},
             Case{"gaid-old", "gaid-new", "gaid-new", "gaid-new", false},
             Case{"gaid-old", "", "gaid-old", "gaid-old", false},
             Case{"", "", "", "", true},
         }) {
        // Set again in each round, because OnCreate writes a given id back and it would otherwise
        // leak into the next case.
        dbLocal::This()->clientID(c.stored);
        // A fresh object in each round, so an id left from the previous case cannot satisfy the
        // checks.
        DevInfo dev;
        ::testing::internal::CaptureStderr();
        dev.OnCreate(4, c.given, "14", "77");
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(dev.CLIENT_ID(), c.expected) << "stored '" << c.stored << "' given '" << c.given << "'";
        EXPECT_EQ(dbLocal::This()->clientID(), c.storedAfter);
        // Compares presence with the expected flag, so a report that appears where none is due
        // fails as well.
        EXPECT_EQ(log.find("U_SDK: DevInfo: OnCreate: ???") != std::string::npos, c.reported) << log;
        // The other values are taken over even when no id could be found.
        EXPECT_EQ(dev.CLIENT_TYPE(), 4);
        EXPECT_EQ(dev.OPERATING_SYSTEM_VERSION(), "14");
        EXPECT_EQ(dev.BUNDLE_CODE(), "77");
    }
}

// The codes do not always follow ISO 639: Czech, Danish, Greek, Japanese and Ukrainian give CZ,
// DK, GR, JP and UA, not CS, DA, EL, JA and UK. Plain Chinese falls back to EN, while both script
// variants give ZH.
TEST_F(DevInfoTest, LanguageCodes) {
    for (auto [language, code] : {
             std::pair{SystemLanguage::Chinese, "EN"},
             {SystemLanguage::ChineseSimplified, "ZH"},
             {SystemLanguage::ChineseTraditional, "ZH"},
             {SystemLanguage::English, "EN"},
             {SystemLanguage::Czech, "CZ"},
             {SystemLanguage::Danish, "DK"},
             {SystemLanguage::Greek, "GR"},
             {SystemLanguage::Japanese, "JP"},
             {SystemLanguage::Ukrainian, "UA"},
             {SystemLanguage::SerboCroatian, "HR"},
             {SystemLanguage::Slovenian, "SL"},
             {SystemLanguage::Basque, "EN"},
             {SystemLanguage::Lithuanian, "EN"},
             {SystemLanguage::Hindi, "EN"},
             {SystemLanguage::Unknown, "EN"},
         }) {
        EXPECT_EQ(DevInfo::LanguageCode(language), code) << Engine::LanguageName(language);
    }
    DevInfo dev;
    Engine::Application::SetSystemLanguageOverride(SystemLanguage::Russian);
    EXPECT_EQ(dev.DEVICE_LANGUAGE(), "RU");
    // The override is set through a static call and is not tied to this test, so it is cleared to
    // keep Russian out of later ones.
    Engine::Application::ClearSystemLanguageOverride();
}

TEST_F(DevInfoTest, ScreenValuesAreReadLive) {
    // Created before either size is set, so values cached at construction would fail the checks.
    DevInfo dev;
    Engine::Screen::SetSize(800, 600);
    EXPECT_EQ(dev.SCREEN_WIDTH(), 800);
    EXPECT_EQ(dev.SCREEN_HEIGHT(), 600);
    // The orientation follows from the size: 800 by 600 reads as 3, and 600 by 800 as 1.
    EXPECT_EQ(dev.SCREEN_ORIENTATION(), 3);
    Engine::Screen::SetSize(600, 800);
    EXPECT_EQ(dev.SCREEN_WIDTH(), 600);
    EXPECT_EQ(dev.SCREEN_ORIENTATION(), 1);
}

// On a fresh device with no id the one report goes to the crash service.
class DevInfoReportTest : public SdkTest::NetFixture {};

TEST_F(DevInfoReportTest, MissingIdOnAFreshDeviceSendsOneCrashReport) {
    dbLocal::Create();
    // The request layer must exist before OnCreate so that the report can reach the service; the
    // identity test above looks for it in the error output instead.
    Mirt::SDK::Net::NetRequest::Create(host, Mirt::SDK::Net::NetBase::MakeAuthToken("acc", "tok"));
    DevInfo::Create("com.example.salon", Mirt::EStoreType::_GOOGLE_PLAY);
    DevInfo::Instance()->OnCreate(1, "", "14", "77");
    // Gives the request time to go out before the service's log is read.
    Advance(1);
    auto reports = service.Requests("/report");
    // Exactly one is expected, so sending the same failure twice would fail too.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(SdkTest::FieldOf(reports[0], "Details"), "U_SDK: DevInfo: OnCreate: ???");
    EXPECT_EQ(SdkTest::FieldOf(reports[0], "Report"), "401: _clientId.Length = 0");
    EXPECT_EQ(SdkTest::FieldOf(reports[0], "GAID"), std::nullopt) << "an empty id is left out";
    EXPECT_EQ(DevInfo::This()->CLIENT_ID(), "");
}

}  // namespace
