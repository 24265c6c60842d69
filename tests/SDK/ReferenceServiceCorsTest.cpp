// The reference service as a web page's browser sees it: with --allow-origin its answers name the page's
// origin and its preflights are allowed the SDK's headers; without it (the desktop's way) neither, and
// another origin is never named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <httplib.h>

#include "ReferenceService.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPage = "http://127.0.0.1:8088";

struct CorsCase {
    const char* name;
    std::string allowOrigin;  // the service's option
    std::string origin;       // the page the request comes from
    bool named;               // the answer carries Access-Control-Allow-Origin: <origin>
};

class ReferenceServiceCorsTest : public ::testing::TestWithParam<CorsCase> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("salon-refsvc-cors-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        ASSERT_TRUE(RefService::MakeTestCertificate(dir_, &options_.certFile, &options_.keyFile));
        options_.repliesDir = REFERENCE_REPLIES_DIR;
        options_.allowOrigin = GetParam().allowOrigin;
        ASSERT_TRUE(service_.Start(options_));
    }
    void TearDown() override {
        service_.Stop();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::unique_ptr<httplib::SSLClient> Client() const {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", service_.port());
        client->set_ca_cert_path(options_.certFile.c_str());
        client->enable_server_certificate_verification(true);
        return client;
    }

    fs::path dir_;
    RefService::Options options_;
    RefService::ReferenceService service_;
};

TEST_P(ReferenceServiceCorsTest, AnswersNameOnlyTheAllowedPage) {
    const CorsCase& c = GetParam();
    std::unique_ptr<httplib::SSLClient> client = Client();
    httplib::Headers from{{"Origin", c.origin}};

    auto mirror = client->Get("/stat/init/0/ACC-7", from);
    ASSERT_TRUE(mirror) << httplib::to_string(mirror.error());
    EXPECT_EQ(mirror->status, 200);
    EXPECT_EQ(mirror->get_header_value("Access-Control-Allow-Origin"), c.named ? c.origin : "");

    // The browser asks first for a POST with the SDK's own headers.
    httplib::Headers preflight{{"Origin", c.origin},
                               {"Access-Control-Request-Method", "POST"},
                               {"Access-Control-Request-Headers", "x-mirt-sdk, content-type"}};
    auto asked = client->Options("/api/init", preflight);
    ASSERT_TRUE(asked) << httplib::to_string(asked.error());
    EXPECT_EQ(asked->get_header_value("Access-Control-Allow-Origin"), c.named ? c.origin : "");
    if (c.named) {
        EXPECT_EQ(asked->status, 204);
        EXPECT_NE(asked->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
        EXPECT_EQ(asked->get_header_value("Access-Control-Allow-Headers"), "x-mirt-sdk, content-type");
    } else {
        EXPECT_FALSE(asked->has_header("Access-Control-Allow-Methods"));
        EXPECT_FALSE(asked->has_header("Access-Control-Allow-Headers"));
    }

    auto init =
        client->Post("/api/init", from, "Bundle=com.example.salon", "application/x-www-form-urlencoded");
    ASSERT_TRUE(init) << httplib::to_string(init.error());
    EXPECT_EQ(init->get_header_value("Access-Control-Allow-Origin"), c.named ? c.origin : "");
    // A preflight is the browser's, not the SDK's: only the requests themselves are logged.
    EXPECT_EQ(service_.RequestCount("/api/init"), c.named ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Origins, ReferenceServiceCorsTest,
                         ::testing::Values(CorsCase{"Allowed", kPage, kPage, true},
                                           CorsCase{"OtherPage", kPage, "http://127.0.0.1:9999", false},
                                           CorsCase{"NoneAllowed", "", kPage, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
