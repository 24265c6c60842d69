// The reference service as the SDK's HTTP client sees it: default replies (packed when asked), the request
// log with the token masked, overrides, injected failures, account checks and the image folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Net/HttpClient.h"
#include "ReferenceService.h"

using namespace Engine;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kAccountId = "ACC-7";
// A text that turns up nowhere else in a request, so a plain substring search of a log shows
// whether the token got through unmasked.
constexpr const char* kToken = "s3cr3t-T0KEN";
const std::string kAccount = std::string("?id=") + kAccountId + "&token=" + kToken;
// Kept as a list of pairs because order counts: the init test compares the whole list with what
// the service logged and also expects AdTypeList at index 5.
const Fields kInitForm = {{"Bundle", "com.example.salon"},
                          {"GAID", "gaid-1"},
                          {"GaidType", "1"},
                          {"OSint", "0"},
                          {"AdTypeId", "-2"},
                          {"AdTypeList", "0,1,3"}};

// Copies by length, so zero bytes inside a PNG body are kept and the result can be compared with a
// file read by ReadAll.
std::string Text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Binary mode leaves image bytes unchanged. A file that cannot be opened gives an empty text and
// no error, so a caller that depends on the content has to check it.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A default reply file as the service sends it from `origin`.
json DefaultReply(const std::string& file, const std::string& origin) {
    std::string body = ReadAll(fs::path(REFERENCE_REPLIES_DIR) / file);
    // The placeholder is 9 characters long, and every occurrence is replaced. The search goes on
    // from the start of the inserted text, so an origin that itself held the placeholder would
    // keep the loop running for ever.
    for (size_t at = body.find("${ORIGIN}"); at != std::string::npos; at = body.find("${ORIGIN}", at))
        body.replace(at, 9, origin);
    return json::parse(body);
}

// Drives the client until `done` holds, as the frame loop would.
template <class Done>
bool PollUntil(Done done) {
    // The steady clock is not moved by changes of the system time. 20 seconds is only the upper
    // limit; the loop ends as soon as the condition holds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        HttpClient::Get().Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more after the loop, so a condition that came true in the very last poll still
    // counts as success even though the deadline has passed.
    return done();
}

// Turns the client's callback into a plain return value by polling until the callback has filled
// the result. On a time-out it records a failure and returns a default response, so the calling
// test carries on; gtest's ASSERT macros cannot be used here because the function returns a value.
HttpResponse Fetch(HttpRequest request) {
    std::optional<HttpResponse> result;
    HttpClient::Get().Send(std::move(request), [&](const HttpResponse& r) { result = r; });
    if (!PollUntil([&] { return result.has_value(); })) {
        ADD_FAILURE() << "request never completed";
        return {};
    }
    return *result;
}

// A reverse search from position 0 can match only at the very start, so this tests the eight
// signature bytes and nothing after them. A shorter body simply gives false.
bool IsPng(const std::string& body) {
    return body.rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}

// Each test gets its own running service, with a new certificate and an empty request log, so
// counts and positions in the log start from zero. Tests that need other options stop the service,
// change options_ and start it again.
class ReferenceServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process ID keeps test programs that run at the same time apart. Tests within one
        // process share the path, so whatever an earlier or interrupted run left there is removed
        // first.
        dir_ = fs::temp_directory_path() / ("salon-refsvc-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        // Fills in both file options, so it has to come before the client is given the certificate
        // and before Start reads the options.
        ASSERT_TRUE(RefService::MakeTestCertificate(dir_, &options_.certFile, &options_.keyFile));
        options_.repliesDir = REFERENCE_REPLIES_DIR;
        options_.logFile = dir_ / "requests.jsonl";
        HttpClient::SetCaFile(options_.certFile.string());
        ASSERT_TRUE(service_.Start(options_));
    }

    // gtest calls this even when SetUp failed, and one test stops the service itself, so Stop has
    // to cope with a service that is not running.
    void TearDown() override {
        // Closing the client's connections first lets the service's threads end without waiting them out.
        HttpClient::Get().Shutdown();
        service_.Stop();
        HttpClient::SetCaFile("");
        // With an error code the removal reports failure without throwing, so a file that cannot
        // be deleted does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The address is built from origin() at the time of the call, so requests made after a restart
    // go to wherever the service listens then. The time-out stays at the client's default unless
    // the test changes it.
    HttpRequest Post(const std::string& pathAndQuery, Fields fields, bool acceptGzip = false) const {
        HttpRequest r;
        r.url = service_.origin() + pathAndQuery;
        r.method = HttpRequest::Post;
        r.formFields = std::move(fields);
        r.acceptGzip = acceptGzip;
        return r;
    }
    // Sets no method, so it relies on GET being the default of HttpRequest; the icon request in
    // the init test does the same.
    HttpRequest Get(const std::string& path, bool acceptGzip = false) const {
        HttpRequest r;
        r.url = service_.origin() + path;
        r.acceptGzip = acceptGzip;
        return r;
    }

    fs::path dir_;
    RefService::Options options_;
    RefService::ReferenceService service_;
};

TEST_F(ReferenceServiceTest, InitAnswersTheDefaultReplyAndLogsTheFormInOrder) {
    const std::string origin = service_.origin();
    const json expected = DefaultReply("init.json", origin);
    for (bool gzip : {true, false}) {
        SCOPED_TRACE(gzip ? "gzip" : "plain");
        // Empties only the log held in memory. Each round therefore finds exactly one entry, while
        // the log file keeps the entries of both rounds, which is why the count at the end is 2.
        service_.ClearLog();
        HttpResponse r = Fetch(Post("/api/init" + kAccount, kInitForm, gzip));
        ASSERT_TRUE(r.ok) << r.error;
        // The client unpacks the body but leaves this header in place, so it still tells how the
        // reply travelled, while the body parses as JSON in both rounds.
        EXPECT_EQ(r.headers.count("content-encoding"), gzip ? 1u : 0u);
        // With exceptions turned off, an unreadable body becomes a discarded value, which equals
        // no document and so fails the comparison below.
        json reply = json::parse(Text(r.body), nullptr, false);
        EXPECT_EQ(reply, expected);
        EXPECT_EQ(reply["G"]["P"], origin + "/img/");
        EXPECT_EQ(reply["G"]["SessionPeriod"], 13);

        std::vector<RefService::LoggedRequest> log = service_.Requests("/api/init");
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].method, "POST");
        EXPECT_EQ(log[0].fields, kInitForm);
        // Only the token is masked; the account ID stays readable. Both inner lists are pairs that
        // begin with a text, so the JSON library builds an object from them.
        EXPECT_EQ(log[0].query, json({{"id", kAccountId}, {"token", "***"}}));
        EXPECT_EQ(log[0].headers.contains("accept-encoding"), gzip);
        EXPECT_EQ(log[0].status, 200);
    }

    // The image base points back at the service, so a game-top icon can be fetched from it.
    const json& rule = expected["Q"][3]["R"][0];
    // The address is taken from the reply alone: the image base plus the rule's file name. It is
    // already absolute, so the Get helper, which puts the origin in front, is not used.
    HttpRequest iconRequest;
    iconRequest.url = expected["G"]["P"].get<std::string>() + rule["I"].get<std::string>();
    HttpResponse image = Fetch(iconRequest);
    EXPECT_TRUE(image.ok) << image.error;
    EXPECT_TRUE(IsPng(Text(image.body)));

    // Read while the service is still running, so an entry has to be in the file by the time its
    // reply has arrived, not only after Stop.
    const std::string logText = ReadAll(options_.logFile);
    EXPECT_EQ(logText.find(kToken), std::string::npos);
    std::istringstream lines(logText);
    std::string line;
    int initLines = 0;
    while (std::getline(lines, line)) {
        json entry = json::parse(line, nullptr, false);
        ASSERT_FALSE(entry.is_discarded()) << line;
        // The icon request above has its own line in the file and is passed over here.
        if (entry["path"] != "/api/init") continue;
        ++initLines;
        EXPECT_EQ(entry["query"]["token"], "***");
        // A flat list of two texts becomes a JSON array, unlike the query above. Fields are logged
        // as such pairs, which keeps the order of the form.
        EXPECT_EQ(entry["fields"][5], json({"AdTypeList", "0,1,3"}));
    }
    EXPECT_EQ(initLines, 2);
}

// Here the account ID is the last part of the path and no token or form is sent. The reply must
// equal that of the POST path, packed because the request allows it.
TEST_F(ReferenceServiceTest, MirrorServesTheInitReplyByGet) {
    HttpResponse r = Fetch(Get(std::string("/stat/init/0/") + kAccountId, true));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.headers["content-encoding"], "gzip");
    EXPECT_EQ(json::parse(Text(r.body), nullptr, false), DefaultReply("init.json", service_.origin()));
    EXPECT_EQ(service_.RequestCount(std::string("/stat/init/0/") + kAccountId), 1u);
}

TEST_F(ReferenceServiceTest, EventBatchesAnswerTheirRecordCount) {
    struct Case {
        std::optional<std::string> data;
        int result;
    };
    // A batch that cannot be read, or is missing, is still answered with status 200 and a result
    // of 0; only a real list is counted, so three records give 3.
    const Case cases[] = {
        {R"([{"U0":"a","T":1},{"U0":"b","T":2},{"U0":"c","T":3}])", 3},
        {"[]", 0},
        {R"([{"U0":"a",)", 0},  // cut short
        {R"({"U0":"a"})", 0},   // not a list
        {std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.value_or("(no D)"));
        Fields form = {{"Bundle", "com.example.salon"}, {"Uid", "0"}};
        // Without data the field is left out of the form altogether, which is not the same as
        // sending it empty.
        if (c.data) form.emplace_back("D", *c.data);
        HttpResponse r = Fetch(Post("/api/events", form));
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(json::parse(Text(r.body), nullptr, false), json({{"Result", c.result}}));
    }
}

TEST_F(ReferenceServiceTest, SetReplyOverridesUntilCleared) {
    // Overrides are set by path without the query, yet they apply to requests that carry one. The
    // origin placeholder is replaced in them just as in the default files.
    service_.SetReply("/api/gs", R"({"Q": [], "X": "${ORIGIN}/x"})");
    service_.SetReply("/api/events", R"({"Result": 9})");

    HttpResponse gs = Fetch(Post("/api/gs" + kAccount, kInitForm, true));
    ASSERT_TRUE(gs.ok) << gs.error;
    EXPECT_EQ(json::parse(Text(gs.body), nullptr, false),
              json({{"Q", json::array()}, {"X", service_.origin() + "/x"}}));
    HttpResponse events = Fetch(Post("/api/events", {{"D", "[{}]"}}));
    // Compared as raw text, with its space after the colon, so the override must arrive as it was
    // given. The batch holds one record, so an ordinary answer would have said 1.
    EXPECT_EQ(Text(events.body), R"({"Result": 9})");

    service_.ClearOverrides();
    gs = Fetch(Post("/api/gs" + kAccount, kInitForm, true));
    ASSERT_TRUE(gs.ok) << gs.error;
    EXPECT_EQ(json::parse(Text(gs.body), nullptr, false), DefaultReply("gs.json", service_.origin()));
    events = Fetch(Post("/api/events", {{"D", "[{}]"}}));
    // An empty object still counts as a record, so the ordinary reply is back with 1.
    EXPECT_EQ(json::parse(Text(events.body), nullptr, false), json({{"Result", 1}}));
}

TEST_F(ReferenceServiceTest, InjectedFailuresAsTheClientSeesThem) {
    struct Case {
        const char* name;
        RefService::Failure failure;
        long clientTimeoutMs;
        // Whether the transfer worked, not whether the content is usable: an empty body or invalid
        // JSON is still ok, while a status of 500 is not, although its body is delivered.
        bool ok;
        long status;       // as the client reports it
        int logged;        // as the service logged it; -1 when it is logged only after the client gave up
        const char* body;  // expected body, or null for "not JSON"
    };
    auto failure = [](auto set) {
        RefService::Failure f;
        // Set before the case's own changes so that a case can raise it, as the first one does to
        // 2.
        f.times = 1;
        set(f);
        return f;
    };
    // Once a status line has arrived the client keeps it, so broken gzip and the oversized body
    // (50u << 20 is 52,428,800 bytes) report 200 with ok false and no body. A dropped connection
    // or a time-out leaves no status, hence 0. In the time-out case the client gives up after 200
    // ms, well before the 1000 ms delay ends.
    const Case cases[] = {
        {"status 500 twice", failure([](auto& f) { f.status = 500, f.times = 2; }), 10'000, false, 500, 500,
         R"({"error":"injected failure"})"},
        {"broken gzip", failure([](auto& f) { f.brokenGzip = true; }), 10'000, false, 200, 200, ""},
        {"empty body", failure([](auto& f) { f.emptyBody = true; }), 10'000, true, 200, 200, ""},
        {"invalid JSON", failure([](auto& f) { f.invalidJson = true; }), 10'000, true, 200, 200, nullptr},
        {"dropped connection", failure([](auto& f) { f.dropConnection = true; }), 10'000, false, 0, 0, ""},
        {"delay past the client's time-out", failure([](auto& f) { f.delayMs = 1000; }), 200, false, 0, -1,
         ""},
        {"50 MB body past the client's cap", failure([](auto& f) { f.largeBodyBytes = 50u << 20; }), 10'000,
         false, 200, 200, ""},
    };
    const json normal = DefaultReply("gs.json", service_.origin());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service_.SetFailure("/api/gs", c.failure);
        // Each request uses up one injected failure. With times at 2, attempts 0 and 1 both get
        // the 500 and the third request is answered normally.
        for (int attempt = 0; attempt < c.failure.times; ++attempt) {
            HttpRequest request = Post("/api/gs" + kAccount, kInitForm, true);
            request.timeoutMs = c.clientTimeoutMs;
            HttpResponse r = Fetch(request);
            EXPECT_EQ(r.ok, c.ok) << r.error;
            EXPECT_EQ(r.status, c.status);
            if (c.body) {
                EXPECT_EQ(Text(r.body), c.body);
            } else {
                EXPECT_FALSE(json::accept(Text(r.body))) << Text(r.body);
            }
            // After a client time-out the entry may not be there yet, and the last one in the log
            // would belong to an earlier request.
            if (c.logged >= 0) {
                EXPECT_EQ(service_.Requests("/api/gs").back().status, c.logged);
            }
        }
        // Used up: the next request gets the ordinary reply.
        HttpResponse after = Fetch(Post("/api/gs" + kAccount, kInitForm, true));
        EXPECT_TRUE(after.ok) << after.error;
        EXPECT_EQ(json::parse(Text(after.body), nullptr, false), normal);
    }
}

TEST_F(ReferenceServiceTest, DelayedAnswerHoldsOnlyItsOwnConnectionAndStopEndsIt) {
    RefService::Failure slow;
    slow.delayMs = 60'000;
    service_.SetFailure("/api/gs", slow);
    std::optional<HttpResponse> gs;
    HttpRequest slowRequest = Post("/api/gs" + kAccount, kInitForm, true);
    // Longer than the 60-second delay, so the client's own limit cannot be what ends this request.
    slowRequest.timeoutMs = 120'000;
    // Sent directly, because Fetch would block until the answer came and leave no room for the
    // second request.
    HttpClient::Get().Send(slowRequest, [&](const HttpResponse& r) { gs = r; });
    // Only once the slow request holds a connection thread does the next one show that others still run.
    ASSERT_TRUE(PollUntil([&] { return service_.InProgress() == 1; }));

    HttpResponse session = Fetch(Post("/api/session" + kAccount, {{"TimerSec", "13"}}));
    EXPECT_TRUE(session.ok) << session.error;
    // Fetch polls the client for all its requests, so the slow one could have completed meanwhile;
    // it must still be waiting.
    EXPECT_FALSE(gs.has_value());

    service_.Stop();  // must not wait out the delay
    ASSERT_TRUE(PollUntil([&] { return gs.has_value(); }));
    // Had the service answered on stopping, the client would report a status. A failure with
    // status 0 means the connection ended without a reply.
    EXPECT_FALSE(gs->ok);
    EXPECT_EQ(gs->status, 0);
}

TEST_F(ReferenceServiceTest, AccountMismatchIsRefusedWithoutLeakingTheToken) {
    // The expected account is handed over through Start, so the service is restarted with the
    // changed options.
    service_.Stop();
    options_.expectedAccountId = kAccountId;
    options_.expectedToken = kToken;
    ASSERT_TRUE(service_.Start(options_));

    struct Case {
        bool post;
        std::string target;
        long status;
    };
    const std::string wrongToken = "?id=ACC-7&token=wrong-T0KEN";
    // The refused cases differ in what is wrong: the token, the ID, or both missing. The mirror
    // has the ID in its path and no token, so a foreign ID there is an unknown path, 404, and not
    // a 403.
    const Case cases[] = {
        {true, "/api/session" + kAccount, 200},
        {true, "/api/session" + wrongToken, 403},
        {true, std::string("/api/session?id=OTHER&token=") + kToken, 403},
        {true, "/api/session", 403},
        {true, "/report" + wrongToken, 403},
        {true, "/api/init" + wrongToken, 403},
        {true, "/api/events", 200},  // event batches carry no account
        {false, std::string("/stat/init/0/") + kAccountId, 200},
        {false, "/stat/init/0/OTHER", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        HttpResponse r = Fetch(c.post ? Post(c.target, {{"Bundle", "com.example.salon"}}) : Get(c.target));
        EXPECT_EQ(r.status, c.status) << r.error;
        // Refused requests are logged too, with the status they were given.
        EXPECT_EQ(service_.Requests().back().status, c.status);
    }

    // The entries in memory and the log file are searched separately, for the right token and for
    // the wrong one, because a refused token must be masked as well.
    for (const RefService::LoggedRequest& entry : service_.Requests()) {
        const std::string line = entry.ToJson().dump();
        EXPECT_EQ(line.find(kToken), std::string::npos) << line;
        EXPECT_EQ(line.find("wrong-T0KEN"), std::string::npos) << line;
    }
    const std::string logText = ReadAll(options_.logFile);
    EXPECT_EQ(logText.find(kToken), std::string::npos);
    EXPECT_EQ(logText.find("wrong-T0KEN"), std::string::npos);
    // An empty or missing log file would pass the two searches above, so this makes sure that
    // masked entries were really written.
    EXPECT_NE(logText.find(R"("token":"***")"), std::string::npos);
}

TEST_F(ReferenceServiceTest, StartRefusesWhatCannotWork) {
    const fs::path junk = dir_ / "junk.pem";
    std::ofstream(junk) << "not a certificate";
    struct Case {
        const char* what;
        void (*change)(RefService::Options&, int takenPort, const fs::path& junk);
    };
    const Case cases[] = {
        {"port taken", [](RefService::Options& o, int port, const fs::path&) { o.port = port; }},
        {"bad certificate",
         [](RefService::Options& o, int, const fs::path& j) { o.certFile = o.keyFile = j; }},
        {"no replies folder",
         [](RefService::Options& o, int, const fs::path& j) { o.repliesDir = j / "none"; }},
        {"no images folder",
         [](RefService::Options& o, int, const fs::path& j) { o.imagesDir = j / "none"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefService::Options options = options_;
        options.logFile.clear();
        c.change(options, service_.port(), junk);
        RefService::ReferenceService second;
        EXPECT_FALSE(second.Start(options));
        EXPECT_EQ(second.port(), 0);
    }
    // The first one is still the one answering.
    EXPECT_TRUE(Fetch(Get("/img/icon_1.png")).ok);
    EXPECT_EQ(service_.RequestCount("/img/icon_1.png"), 1u);
}

TEST_F(ReferenceServiceTest, PathsAnswerTheirRepliesAndEverythingIsLogged) {
    const std::string ok = ReadAll(fs::path(REFERENCE_REPLIES_DIR) / "ok.json");
    const std::string png = ReadAll(fs::path(REFERENCE_REPLIES_DIR) / "img" / "icon_2.png");
    ASSERT_TRUE(IsPng(png));
    struct Case {
        bool post;
        std::string target;
        long status;
        std::string body;  // empty: not checked
    };
    const std::vector<Case> cases = {
        {true, "/api/session" + kAccount, 200, ok},
        {true, "/api/install" + kAccount, 200, ok},
        {true, "/api/ETAdLoaded" + kAccount, 200, ok},
        {true, "/api/ETLoadFailed" + kAccount, 200, ok},
        {true, "/api/ETShow" + kAccount, 200, ok},
        {true, "/api/ETShowError" + kAccount, 200, ok},
        {true, "/api/ETClick" + kAccount, 200, ok},
        {true, "/report" + kAccount, 200, ok},
        {true, "/api/ETRateApp" + kAccount, 200, ReadAll(fs::path(REFERENCE_REPLIES_DIR) / "rate.json")},
        {true, "/api/ETReward" + kAccount, 200, ReadAll(fs::path(REFERENCE_REPLIES_DIR) / "reward.json")},
        {true, "/api/report" + kAccount, 404, ""},
        {true, "/api/unknown" + kAccount, 404, ""},
        {false, "/api/init" + kAccount, 404, ""},  // POST only
        {false, "/stat/init/0", 404, ""},
        {false, "/img/icon_2.png", 200, png},
        {false, "/img/missing.png", 404, ""},
        {false, "/img/%2E%2E/init.json", 400, ""},
        {false, "/img/..%2Finit.json", 400, ""},
        {false, "/img/img%5C..%5Cinit.json", 400, ""},
        {false, "/img/%2Fetc%2Fhostname", 400, ""},
        // The ad art rendered by the build, behind the replies folder's own pictures.
        {false, "/img/promo_screen.png", 200, ReadAll(fs::path(REFERENCE_IMAGES_DIR) / "promo_screen.png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        HttpResponse r = Fetch(c.post ? Post(c.target, {{"Bundle", "com.example.salon"}}) : Get(c.target));
        EXPECT_EQ(r.status, c.status) << r.error;
        if (!c.body.empty()) {
            EXPECT_TRUE(Text(r.body) == c.body);
        }
        if (c.status >= 400) {
            EXPECT_TRUE(json::parse(Text(r.body), nullptr, false).contains("error")) << Text(r.body);
        }
    }
    std::vector<RefService::LoggedRequest> log = service_.Requests();
    ASSERT_EQ(log.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(log[i].status, cases[i].status) << log[i].path;
    EXPECT_EQ(log[17].path, "/img/../init.json");  // logged as the service read it
}

}  // namespace
