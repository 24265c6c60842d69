// The transport's lanes against the reference service: the init request's mirror fallback, the queue's
// resend and cap, the session report holding the queue, event batches, and media downloads.
#include <gtest/gtest.h>

#include <any>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Core/Time.h"
#include "Support/NetFixture.h"

using Mirt::SDK::Ads::EAdNetworkType;
using Mirt::SDK::Ads::EAdUnitType;
using Mirt::SDK::Net::NetBase;
using Mirt::SDK::Net::NetRequest;
using RefService::Failure;
using SdkTest::FieldOf;

namespace {

// Store type and account id; the service logs the path decoded.
constexpr const char* kMirrorPath = "/stat/init/3/acc&1 2";

// Each test gets its own request layer and drives it through the fixture's service and clock. A
// test sets failures or replies on the service, sends through net, then moves time with Advance,
// AdvanceUntil or Settle. Afterwards it compares the service's log of requests with what the layer
// still holds, such as othersCount or events. Failures and replies have to be set before time
// moves, because that is when the answers are read.
class NetBaseTest : public SdkTest::NetFixture {
protected:
    void SetUp() override {
        // This override hides the base set-up, so it must be called by hand, and before CreateSdk.
        NetFixture::SetUp();
        net = CreateSdk();
    }
    // Only the rule id varies, so a test can recognise each event in the log by its RuleId field.
    void Showing(int ruleId) {
        net->SendEventShowing(EAdNetworkType::E::_ADMOB, EAdUnitType::E::_BANNER, 1, ruleId, "");
    }
    // Frame times at which the count of requests on path grew, while advancing up to maxSeconds.
    std::vector<double> SendTimes(const std::string& path, size_t count, double maxSeconds) {
        std::vector<double> times;
        // Requests logged before the call are not counted, so a second call on the same path waits
        // for new ones.
        size_t seen = service.RequestCount(path);
        AdvanceUntil(
            [&] {
                // One step may find several new requests. With seen at 2 and now at 4, the same
                // time is stored twice, which keeps one entry per request.
                for (size_t now = service.RequestCount(path); seen < now; ++seen)
                    times.push_back(Engine::Time::timeAsDouble);
                return times.size() >= count;
            },
            maxSeconds);
        // May hold fewer than count entries when maxSeconds runs out, so callers check the size
        // before they index.
        return times;
    }
    NetRequest* net = nullptr;
};

TEST_F(NetBaseTest, FailedInitAsksTheMirrorAndAnswersOnce) {
    struct Case {
        const char* what;
        Failure init;
        bool mirrorFails;
        std::string reply;  // "mirror" for the mirror's body
    };
    const std::vector<Case> cases{
        {"status 500", Failure{.status = 500}, false, "mirror"},
        {"dropped", Failure{.dropConnection = true}, false, "mirror"},
        {"empty body", Failure{.emptyBody = true}, false, "mirror"},
        {"broken gzip", Failure{.brokenGzip = true}, false, "mirror"},
        {"a portal's page, not gzip", Failure{.plainPage = true}, false, "mirror"},
        {"past the body cap", Failure{.largeBodyBytes = (8u << 20) + 1}, false, "mirror"},
        {"mirror fails too", Failure{.status = 503}, true, ""},
    };
    for (const Case& c : cases) {
        service.ClearOverrides();
        service.ClearLog();
        service.SetFailure("/api/init", c.init);
        if (c.mirrorFails) service.SetFailure(kMirrorPath, Failure{.status = 404});
        std::vector<std::string> replies;
        std::vector<EAdUnitType::E> extras;
        ::testing::internal::CaptureStderr();
        net->DeduzarInit(
            [&](std::string json, std::any extra) {
                replies.push_back(json);
                extras.push_back(std::any_cast<EAdUnitType::E>(extra));
            },
            EAdUnitType::E::_SELECT, "0,3", true);
        Advance(1);
        std::string log = ::testing::internal::GetCapturedStderr();

        // libcurl itself tries once more when a reused connection ends without an answer.
        EXPECT_GE(service.RequestCount("/api/init"), 1u) << c.what;
        EXPECT_LE(service.RequestCount("/api/init"), c.init.dropConnection ? 2u : 1u) << c.what;
        auto mirror = service.Requests(kMirrorPath);
        ASSERT_EQ(mirror.size(), 1u) << c.what;
        EXPECT_EQ(mirror[0].method, "GET");
        EXPECT_TRUE(mirror[0].query.empty()) << "the mirror gets no account text";
        EXPECT_NE(mirror[0].headers.value("accept-encoding", "").find("gzip"), std::string::npos);
        ASSERT_EQ(replies.size(), 1u) << c.what;
        if (c.reply == "mirror")
            EXPECT_NE(replies[0].find("\"SessionPeriod\""), std::string::npos) << c.what;
        else
            EXPECT_EQ(replies[0], "") << c.what;
        EXPECT_EQ(extras[0], EAdUnitType::E::_SELECT);
        EXPECT_EQ(log.find("s3cr3t"), std::string::npos) << "the token reached the log:\n" << log;
        EXPECT_EQ(log.find(NetBase::UrlEncode(SdkTest::kAccountId)), std::string::npos)
            << "the account id reached the log:\n"
            << log;
    }
}

// Two inits fail alike and differ in their type list: "0" for the first, none for the second. Only
// the first gets an answer.
TEST_F(NetBaseTest, EmptyMirrorAnswersOnlyTheInitThatCarriesTheTypeList) {
    service.SetFailure("/api/init", Failure{.status = 500});
    service.SetFailure(kMirrorPath, Failure{.emptyBody = true});
    int firstCalls = 0, laterCalls = 0;
    // Tells a callback that never ran from one that ran with an empty reply.
    std::string firstReply = "unset";
    net->DeduzarInit(
        [&](std::string json, std::any) {
            ++firstCalls;
            firstReply = json;
        },
        EAdUnitType::E::_SELECT, "0", true);
    net->DeduzarInit([&](std::string, std::any) { ++laterCalls; }, EAdUnitType::E::_BANNER, "", true);
    Advance(1);
    // Both inits reached the mirror, so the missing second callback does not come from a missing
    // request.
    EXPECT_EQ(service.RequestCount(kMirrorPath), 2u);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(firstReply, "");
    EXPECT_EQ(laterCalls, 0);
}

// Three failures and a success make four sends, and each gap between them is measured on the frame
// clock.
TEST_F(NetBaseTest, FailingQueuedEventIsResentEvery8p9sAndBlocksTheQueue) {
    service.SetFailure("/api/ETShow", Failure{.status = 503, .times = 3});
    Showing(1);
    net->SendEventClick(EAdNetworkType::E::_ADMOB, EAdUnitType::E::_BANNER, 1, 2, "");
    // Three gaps of at most 9 s take 27 s, well inside the 40 s limit.
    std::vector<double> times = SendTimes("/api/ETShow", 4, 40);
    ASSERT_EQ(times.size(), 4u);
    for (size_t i = 1; i < times.size(); ++i) {
        // A send is only noticed on a frame, so a gap may read up to 0.1 s over 8.9. The 1e-6
        // absorbs floating-point rounding.
        EXPECT_GE(times[i] - times[i - 1], 8.9 - 1e-6) << "resend " << i;
        EXPECT_LE(times[i] - times[i - 1], 9.0 + 1e-6) << "resend " << i;
    }
    // SendTimes stops at the fourth showing, so the click still needs time to go out.
    Settle();
    // The click waited behind the failing head and went out only after its success.
    std::vector<std::string> order;
    for (const auto& r : service.Requests())
        order.push_back(r.path + ":" + std::to_string(r.status));
    EXPECT_EQ(order, (std::vector<std::string>{"/api/ETShow:503", "/api/ETShow:503", "/api/ETShow:503",
                                               "/api/ETShow:200", "/api/ETClick:200"}));
    EXPECT_EQ(net->othersCount(), 0u);
}

// No time passes while the 240 events are added, so none leaves the queue meanwhile and the last
// seven, ids 233 to 239, are refused.
TEST_F(NetBaseTest, QueueHoldsAtMost233AndCrashReportsStopWhenFull) {
    for (int i = 0; i < 240; ++i)
        Showing(i);
    EXPECT_EQ(net->othersCount(), 233u);
    // The queue is full here, so the report must neither grow it nor push out an event.
    NetRequest::CrashError("Cls", "Meth", "401", "not queued");
    EXPECT_EQ(net->othersCount(), 233u);
    AdvanceUntil([&] { return net->othersCount() == 0; }, 5);
    auto shows = service.Requests("/api/ETShow");
    ASSERT_EQ(shows.size(), 233u);
    EXPECT_EQ(FieldOf(shows.front(), "RuleId"), "0");
    EXPECT_EQ(FieldOf(shows.back(), "RuleId"), "232") << "in order, the later ones dropped";
    // Checked after the queue has drained: the report was dropped, not merely delayed.
    EXPECT_EQ(service.RequestCount("/report"), 0u);
}

TEST_F(NetBaseTest, SessionReportHoldsTheQueueUntilItSucceeds) {
    // The delay keeps the report unanswered for a while, so the showing is queued behind a request
    // still under way.
    service.SetFailure("/api/session", Failure{.delayMs = 300, .times = 1});
    net->SendSessionTime(13);
    Showing(1);
    // The flag is already up before any time has passed, which is what makes the showing wait.
    EXPECT_TRUE(net->isSessionSending());
    Settle();
    std::vector<std::string> order;
    for (const auto& r : service.Requests())
        order.push_back(r.path);
    EXPECT_EQ(order, (std::vector<std::string>{"/api/session", "/api/ETShow"}));
    auto session = service.Requests("/api/session");
    ASSERT_EQ(session.size(), 1u);
    EXPECT_EQ(FieldOf(session[0], "TimerSec"), "13");
    EXPECT_EQ(SdkTest::FieldNames(session[0]),
              (std::vector<std::string>{"Bundle", "GAID", "GaidType", "OSint", "OSV", "BundleVer", "TimerSec",
                                        "SDKVerC"}));
    // The answer lowers the flag again; if it stayed up, the queue would remain held.
    EXPECT_FALSE(net->isSessionSending());
}

// A failed report is given up, and its end does not restart the queue. The waiting event moves
// only when another one is sent.
TEST_F(NetBaseTest, FailedSessionReportLeavesTheQueueForTheNextSend) {
    service.SetFailure("/api/session", Failure{.status = 500, .times = 1});
    net->SendSessionTime(13);
    Showing(1);
    // Longer than two resend gaps of 8.9 s (17.8 s), so a repeated report or a queue that
    // restarted by itself would show up.
    Advance(20);
    EXPECT_EQ(service.RequestCount("/api/session"), 1u) << "not repeated";
    EXPECT_EQ(service.RequestCount("/api/ETShow"), 0u);
    // This send sets the queue going again, and the older event still leaves first.
    Showing(2);
    Settle();
    auto shows = service.Requests("/api/ETShow");
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(FieldOf(shows[0], "RuleId"), "1");
    EXPECT_EQ(FieldOf(shows[1], "RuleId"), "2");
}

TEST_F(NetBaseTest, EventBatchesEvery5p5sRemoveWhatTheServiceAccepted) {
    int started = 0, secondStarted = 0;
    // A call with true adds 1 and one with false adds 100, so a total of 1 means exactly one call,
    // with true.
    net->SetEventsUID([&](bool active) { started += active ? 1 : 100; }, "");
    net->SetEventsUID([&](bool) { ++secondStarted; }, "other");
    EXPECT_EQ(started, 1);
    // The second call changes nothing: its callback never runs and the id stays "0" instead of
    // "other".
    EXPECT_EQ(secondStarted, 0);
    EXPECT_EQ(net->uID(), "0");

    // The quote would break JSON if left unescaped, and 0xff is never valid UTF-8. The parse of D
    // below passes only if both arrive in a valid form.
    for (std::string name : {"e0", "e\"1", "e2", "e3\xff", "e4"})
        net->AddEvents(name, "sub", "", 1.5f);
    // Result is the number of events accepted from the front. With 2 of the 5 accepted, e0 and e1
    // go and e2, e3 and e4 stay for the next batch.
    service.SetReply("/api/events", R"({"Result":2})");
    std::vector<double> times = SendTimes("/api/events", 1, 10);
    ASSERT_EQ(times.size(), 1u);
    auto batches = service.Requests("/api/events");
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_TRUE(batches[0].query.empty()) << "event batches carry no account text";
    EXPECT_EQ(FieldOf(batches[0], "Uid"), "0");
    EXPECT_EQ(SdkTest::FieldNames(batches[0]),
              (std::vector<std::string>{"Bundle", "GAID", "GaidType", "OSint", "BundleVer", "Uid", "D"}));
    // A missing D parses as null, whose size is 0, so the size check fails cleanly instead of the
    // parse throwing.
    nlohmann::json sent = nlohmann::json::parse(FieldOf(batches[0], "D").value_or("null"));
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[1]["U0"], "e\"1");
    ASSERT_EQ(net->events().size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(net->events()[0])["U0"], "e2") << "the two oldest are gone";

    service.ClearOverrides();  // the service now accepts whatever arrives
    // Joins behind the three events left over, so the next batch holds 3 + 1 = 4.
    net->AddEvents("e5", "", "", 0);
    // at(0) throws if no second batch came, where [0] would read past the end.
    times.push_back(SendTimes("/api/events", 1, 10).at(0));
    // The gap may lie between 5.4 and 5.6 s, as both sends are timed by frames.
    EXPECT_GE(times[1] - times[0], 5.5 - 0.1 - 1e-6);
    EXPECT_LE(times[1] - times[0], 5.5 + 0.1 + 1e-6);
    batches = service.Requests("/api/events");
    ASSERT_EQ(batches.size(), 2u);
    sent = nlohmann::json::parse(FieldOf(batches[1], "D").value_or("null"));
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0]["U0"], "e2");
    EXPECT_EQ(sent[3]["U0"], "e5");
    EXPECT_TRUE(net->events().empty());
    EXPECT_EQ(service.RequestCount("/report"), 0u);
}

// Events are dropped only on a believable count, so neither an error nor a wrong count loses them.
TEST_F(NetBaseTest, EventBatchFailureOrImpossibleResultRemovesNothing) {
    net->SetEventsUID({}, "uid-7");
    net->AddEvents("a", "b", "c", 1);
    net->AddEvents("d", "e", "f", 2);
    service.SetFailure("/api/events", Failure{.status = 500, .times = 1});
    ASSERT_EQ(SendTimes("/api/events", 1, 10).size(), 1u);
    EXPECT_EQ(net->events().size(), 2u);
    // The waiting flag must fall after a failure too, or the next batch could not go out.
    EXPECT_FALSE(net->isSendAndWait());

    // Only two events are held, so 3 accepted is impossible. Both stay, and a crash report is
    // sent.
    service.SetReply("/api/events", R"({"Result":3})");
    ASSERT_EQ(SendTimes("/api/events", 1, 10).size(), 1u);
    EXPECT_EQ(FieldOf(service.Requests("/api/events").back(), "Uid"), "uid-7");
    EXPECT_EQ(net->events().size(), 2u);
    Settle();
    auto reports = service.Requests("/report");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(FieldOf(reports[0], "Details"), "U_SDK: NetBase: OnReceiveSendEvents: ???");
    // rfind with position 0 matches only at the start, so the code is checked and the rest of the
    // text is left open.
    EXPECT_EQ(FieldOf(reports[0], "Report").value_or("").rfind("402: ", 0), 0u);
}

// Five downloads are started together, and each must reach its own callback once, with data or
// with null.
TEST_F(NetBaseTest, MediaDownloads) {
    Engine::Texture2D* texture = nullptr;
    Engine::Sprite* sprite = nullptr;
    int textureCalls = 0, spriteCalls = 0, videoCalls = 0, missingCalls = 0;
    size_t videoBytes = 0;
    const std::string base = service.origin() + "/img/";
    net->LoadTexture(base + "icon_1.png", [&](Engine::Texture2D* t) {
        texture = t;
        ++textureCalls;
    });
    net->LoadSprite(base + "icon_2.png", 50, {0.0f, 1.0f}, [&](Engine::Sprite* s) {
        sprite = s;
        ++spriteCalls;
    });
    // The size is taken inside the callback, so the test does not depend on how long the bytes
    // live. A picture serves as well as a video, since only the byte count is checked.
    net->LoadVideo(base + "icon_1.png", [&](const std::vector<uint8_t>* bytes) {
        videoBytes = bytes ? bytes->size() : 0;
        ++videoCalls;
    });
    // Null adds 1 and a real object adds 100, so the total of 2 can only come from two null
    // answers.
    net->LoadTexture(base + "missing.png", [&](Engine::Texture2D* t) { missingCalls += t ? 100 : 1; });
    net->LoadVideo(base + "missing.mp4",
                   [&](const std::vector<uint8_t>* bytes) { missingCalls += bytes ? 100 : 1; });
    Settle();

    EXPECT_EQ(textureCalls, 1);
    ASSERT_NE(texture, nullptr);
    EXPECT_GT(texture->width(), 0);
    EXPECT_EQ(spriteCalls, 1);
    ASSERT_NE(sprite, nullptr);
    // The sprite covers its whole texture from the origin, while pivot and pixels per unit are
    // those passed to LoadSprite.
    EXPECT_EQ(sprite->rect(),
              (Engine::Rect{0, 0, float(sprite->texture()->width()), float(sprite->texture()->height())}));
    EXPECT_EQ(sprite->pivot().x, 0.0f);
    EXPECT_EQ(sprite->pivot().y, 1.0f);
    EXPECT_EQ(sprite->pixelsPerUnit(), 50.0f);
    EXPECT_EQ(videoCalls, 1);
    EXPECT_GT(videoBytes, 0u);
    EXPECT_EQ(missingCalls, 2) << "each failed download answers null once";
}

}  // namespace
