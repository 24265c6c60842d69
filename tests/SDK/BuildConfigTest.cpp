// Build constants: which texts count as an https origin, and the environment pointing every service at
// one host (or being refused without repeating the value).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SDK/Ads/BuildConfig.h"

using Mirt::SDK::Ads::BuildConfig;

namespace {

std::string AllUrls() {
    return BuildConfig::_URL_DEDUZAR() + " " + BuildConfig::_URL_SESSION() + " " + BuildConfig::_URL_EVENT() +
           " " + BuildConfig::_URL_CRASH_REPORT() + " " + BuildConfig::_URL_EVENTS() + " " +
           BuildConfig::_URL_DEDUZAR_RESERVE() + " " + BuildConfig::_URL_MEDIA_IMAGE() + " " +
           BuildConfig::_URL_MEDIA_VIDEO() + " " + BuildConfig::_URL_CLICK();
}

TEST(BuildConfigTest, DefaultsAreHttpsHostsAndTheEventsTemplateHasItsMark) {
    for (const std::string& url :
         {BuildConfig::_URL_DEDUZAR(), BuildConfig::_URL_SESSION(), BuildConfig::_URL_EVENT(),
          BuildConfig::_URL_CRASH_REPORT(), BuildConfig::_URL_DEDUZAR_RESERVE()})
        EXPECT_TRUE(BuildConfig::IsHttpsOrigin(url)) << url;
    EXPECT_NE(BuildConfig::_URL_EVENTS().find("NN"), std::string::npos);
    // The media and click bases are an origin and a folder, to which the creatives' paths are appended.
    for (const std::string& url :
         {BuildConfig::_URL_MEDIA_IMAGE(), BuildConfig::_URL_MEDIA_VIDEO(), BuildConfig::_URL_CLICK()}) {
        ASSERT_EQ(url.back(), '/') << url;
        const size_t folder = url.find('/', 8);
        EXPECT_TRUE(BuildConfig::IsHttpsOrigin(url.substr(0, folder))) << url;
    }
    EXPECT_EQ(BuildConfig::_MIN_REQUEST_PERIOD_ADUTIN, 37);
    EXPECT_EQ(BuildConfig::_TIMER_NEXT_LOAD_SCENARIO_DEDUZAR, 55);
    EXPECT_EQ(BuildConfig::_TIMER_NEXT_LOAD_SCENARIO_LOCAL, 34);
}

TEST(BuildConfigTest, HttpsOrigins) {
    for (const char* good : {"https://127.0.0.1:8443", "https://api.example.com", "https://[::1]:9",
                             "HTTPS://a.b", "https://x:65535"})
        EXPECT_TRUE(BuildConfig::IsHttpsOrigin(good)) << good;
    for (const char* bad : {"http://a.b", "https://", "https://a.b/", "https://a.b/api", "https://a.b?x=1",
                            "https://a.b#f", "https://user:pw@a.b", "https://a.b:0", "https://a.b:65536",
                            "https://a.b:", "https://-a.b", "https://a..b", "https://a b", "ftp://a.b", "a.b",
                            "https://[::1", "https://[::1]x", "https://a.b:8443/../x"})
        EXPECT_FALSE(BuildConfig::IsHttpsOrigin(bad)) << bad;
}

TEST(BuildConfigTest, EnvironmentOriginReplacesEveryBase) {
    setenv("MIRT_SERVICES_URL", "https://127.0.0.1:4443", 1);
    BuildConfig::ApplyEnvironment();
    EXPECT_EQ(AllUrls(),
              "https://127.0.0.1:4443 https://127.0.0.1:4443 https://127.0.0.1:4443 "
              "https://127.0.0.1:4443 https://127.0.0.1:4443 https://127.0.0.1:4443 "
              "https://127.0.0.1:4443/img/ https://127.0.0.1:4443/video/ https://127.0.0.1:4443/click/");
}

TEST(BuildConfigTest, BadEnvironmentIsRefusedWithoutRepeatingIt) {
    const std::string before = AllUrls();
    setenv("MIRT_SERVICES_URL", "https://user:hunter2@evil.example/x", 1);
    setenv("MIRT_CA_FILE", "/nonexistent/ca-hunter2.pem", 1);
    ::testing::internal::CaptureStderr();
    BuildConfig::ApplyEnvironment();
    BuildConfig::SetServicesOrigin("http://plain.example");
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(AllUrls(), before);
    EXPECT_NE(log.find("MIRT_SERVICES_URL"), std::string::npos) << log;
    EXPECT_NE(log.find("MIRT_CA_FILE"), std::string::npos) << log;
    EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
    EXPECT_EQ(log.find("plain.example"), std::string::npos) << log;
}

}  // namespace
