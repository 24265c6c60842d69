// The whole start-up: start scene, central object, plugin identity, init request, views, the answer to
// the start scene, the fade and the game scene; and what happens when the service misbehaves.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "Engine/Assets/Resources.h"
#include "Engine/Core/RunClock.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Application.h"
#include "Engine/Scene/SceneManager.h"
#include "SDK/Ads/BuildConfig.h"
#include "SDK/Ads/Deduzar.h"
#include "SDK/Ads/DevInfo.h"
#include "SDK/Ads/Scenario/ScenarioBanner.h"
#include "SDK/Ads/Scenario/ScenarioGameTop.h"
#include "SDK/Ads/Scenario/ScenarioInterstitial.h"
#include "SDK/Ads/Scenario/ScenarioReward.h"
#include "SDK/Ads/dbLocal.h"
#include "SDK/MirtCenter.h"
#include "SDK/MirtPreloader.h"
#include "SDK/Views/Fader.h"
#include "SDK/VuviZaz.h"
#include "Support/SdkFixture.h"
#include "Support/StallingServer.h"

namespace {
using namespace SdkTesting;
using Mirt::MirtCenter;
using Mirt::SDK::Ads::dbLocal;
using Mirt::SDK::Ads::DevInfo;

const char* kInitPath = "/api/init";
const char* kMirrorPath = "/stat/init/0/salon-animals-7f3c";

class SdkStartTest : public SdkFixture {
protected:
    // Switches on the game top in the central object's template, so the first init names a type in use.
    static void UseGameTop() {
        Engine::GameObject* prefab = Engine::Resources::LoadTemplate("Mirt/mirtCenter");
        ASSERT_NE(prefab, nullptr);
        prefab->GetComponent<Mirt::VuviZaz>()->m_gameTopIsUse = true;
    }
    bool ReachGameScene(double realSeconds = 20) {
        return StepUntil([] { return ActiveBuildIndex() == 1; }, realSeconds);
    }
};

TEST_F(SdkStartTest, StartUpCreatesTheScenarioOfEveryTypeInUseAndHandsThemTheirLists) {
    LoadStartScene();
    ASSERT_TRUE(ReachGameScene());
    using namespace Mirt::SDK::Ads;
    // The shipped settings: banner, interstitial and game top in use, rewarded ads not.
    ASSERT_NE(ScenarioBanner::This(), nullptr);
    ASSERT_NE(ScenarioInterstitial::This(), nullptr);
    ASSERT_NE(ScenarioGameTop::This(), nullptr);
    EXPECT_EQ(ScenarioReward::This(), nullptr);
    EXPECT_EQ(IScenarioReward::mi_this, nullptr);
    EXPECT_EQ(IScenarioBanner::mi_this, ScenarioBanner::This());
    // The init reply's lists: the game top's five games reach their scenario; of the banner's and the
    // interstitial's lists only the maker's own cross-promotion rules are built (outside networks are off).
    EXPECT_TRUE(StepUntil([] { return Deduzar::This()->scenarioRulesAdType().empty(); }));
    ASSERT_NE(ScenarioGameTop::This()->GetARules(), nullptr);
    EXPECT_EQ(ScenarioGameTop::This()->GetARules()->size(), 5u);
    for (const Scenario* scenario : {static_cast<const Scenario*>(ScenarioBanner::This()),
                                     static_cast<const Scenario*>(ScenarioInterstitial::This())}) {
        ASSERT_NE(scenario->rules(), nullptr);
        for (const auto& rule : *scenario->rules())
            EXPECT_EQ(rule->GetAdNetworkType(), EAdNetworkType::E::_CROSS_PROMOTION);
    }
}

TEST_F(SdkStartTest, FirstStartAsksTheServiceThenFadesIntoTheGameScene) {
    UseGameTop();
    LoadStartScene();
    ASSERT_TRUE(ReachGameScene());

    auto inits = service.Requests(kInitPath);
    ASSERT_EQ(inits.size(), 1u);
    const RefService::LoggedRequest& init = inits[0];
    EXPECT_EQ(init.method, "POST");
    EXPECT_EQ(init.query.value("id", ""), "salon-animals-7f3c");
    EXPECT_EQ(init.query.value("token", ""), "***");
    EXPECT_NE(init.headers.value("accept-encoding", "").find("gzip"), std::string::npos);
    std::vector<std::string> expected = {"Bundle",     "GAID",      "GaidType", "OSint", "Test",
                                         "SDKVerC",    "BundleVer", "H",        "W",     "ScreenOrientation",
                                         "Lang",       "OSV",       "Make",     "Model", "AdTypeId",
                                         "ResetQueue", "AdTypeList"};
    std::vector<std::string> names = FieldNames(init);
    // Fields with empty values are left out (a desktop may report no make or model).
    std::erase_if(expected,
                  [&](const std::string& n) { return Field(init, n) == "<absent>" && n != "GAID"; });
    EXPECT_EQ(names, expected);
    EXPECT_EQ(Field(init, "Bundle"), "com.vuvizaz.salon.animals");
    EXPECT_EQ(Field(init, "GAID").size(), 36u) << "a UUID from the desktop plugin";
    EXPECT_EQ(Field(init, "OSint"), "0");
    EXPECT_EQ(Field(init, "Test"), "0");
    EXPECT_EQ(Field(init, "SDKVerC"), "6.1.4.3");
    EXPECT_EQ(Field(init, "AdTypeId"), "-2");
    EXPECT_EQ(Field(init, "ResetQueue"), "1");
    EXPECT_EQ(Field(init, "AdTypeList"), "0,1,3") << "the shipped settings: banner, interstitial, game top";
    EXPECT_EQ(service.RequestCount(kMirrorPath), 0u);

    // The fade to black came first, and the screen stays black for the game scene to fade in.
    ASSERT_NE(Mirt::SDK::UI::Fader::This(), nullptr);
    EXPECT_TRUE(static_cast<Mirt::SDK::UI::Fader*>(Mirt::SDK::UI::Fader::This())->m_isFaderBlack);

    // The install event of a first start, without a referrer, clears the first-start mark.
    ASSERT_TRUE(StepUntil([&] { return !dbLocal::This()->firstStart(); }));
    auto installs = service.Requests("/api/install");
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(Field(installs[0], "UtmRaw"), "<absent>");
    EXPECT_EQ(Field(installs[0], "GAID"), Field(init, "GAID"));

    // The game's presence test answers at once now, without a second central object.
    int answered = 0;
    Mirt::MirtPreloader::IsMirt([&] { ++answered; });
    EXPECT_EQ(answered, 1);
    int created = 0;
    MirtCenter::Create([&](Mirt::EMirtResult r) { created += r == Mirt::EMirtResult::_ALREADY_INSTALLED; });
    EXPECT_EQ(created, 1);

    // The device information answers the game's data question synchronously.
    std::string gotId;
    MirtCenter::This()->GetData([&](std::string id, int, std::string store, std::string, std::string package,
                                    std::string, std::string,
                                    Mirt::EStoreType) { gotId = id + "|" + store + "|" + package; });
    EXPECT_EQ(gotId, Field(init, "GAID") + "|0|com.vuvizaz.salon.animals");
}

TEST_F(SdkStartTest, QuitStopsTheClockAndReportsTheFinalSessionTime) {
    LoadStartScene();
    ASSERT_TRUE(ReachGameScene());
    Steps(60);  // six seconds of active time
    MirtCenter::This()->AppQuit();
    EXPECT_TRUE(Engine::Application::quitRequested());
    ASSERT_TRUE(StepUntil([&] { return service.RequestCount("/api/session") > 0; }));
    auto sessions = service.Requests("/api/session");
    ASSERT_EQ(sessions.size(), 1u);
    int reported = std::stoi(Field(sessions[0], "TimerSec"));
    EXPECT_GE(reported, 5);
    EXPECT_LE(reported, 7);
    // The clock no longer counts.
    Steps(200);
    EXPECT_EQ(service.RequestCount("/api/session"), 1u);
}

TEST_F(SdkStartTest, MissingCentralObjectLogsAndStaysInTheStartScene) {
    fs::path resources = dir / "Resources";
    fs::create_directories(resources / "Scenes");
    fs::copy_file(fs::path(SALON_RESOURCES_DIR) / "Scenes/Start.scene", resources / "Scenes/Start.scene");
    fs::copy_file(fs::path(SALON_RESOURCES_DIR) / "Scenes/Game.scene", resources / "Scenes/Game.scene");
    Engine::Resources::SetRoot(resources);
    testing::internal::CaptureStderr();
    LoadStartScene();
    Steps(30);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("ERROR.. 001"), std::string::npos) << log;
    EXPECT_EQ(ActiveBuildIndex(), 0);
    EXPECT_EQ(MirtCenter::This(), nullptr);
    EXPECT_TRUE(service.Requests().empty());
    // Nothing would ever show: the run is asked to end with an error.
    EXPECT_NE(Engine::Application::quitError().find("\"Mirt/mirtCenter\" could not be made"),
              std::string::npos)
        << Engine::Application::quitError();
}

// Whatever the service does, the start-up completes; the mirror is asked when the init request fails or
// comes back empty, and an unreadable answer is reported.
struct Misbehaviour {
    const char* name;
    RefService::Failure init;
    RefService::Failure mirror;
    size_t mirrorRequests;
    bool reportsUnreadableScenario;
};

class SdkStartFaultTest : public SdkStartTest, public testing::WithParamInterface<Misbehaviour> {};

TEST_P(SdkStartFaultTest, StartUpCompletes) {
    const Misbehaviour& m = GetParam();
    service.SetFailure(kInitPath, m.init);
    service.SetFailure(kMirrorPath, m.mirror);
    LoadStartScene();
    ASSERT_TRUE(ReachGameScene());
    // A stalled request is logged only once the service has given up on it; the start-up's gate has let
    // the game start before, and the mirror is asked in the background.
    if (m.init.delayMs == 0) {
        EXPECT_EQ(service.RequestCount(kInitPath), 1u);
    } else {
        ASSERT_TRUE(StepUntil([&] { return service.RequestCount(kMirrorPath) > 0; }, 60));
    }
    EXPECT_EQ(service.RequestCount(kMirrorPath), m.mirrorRequests);
    if (m.reportsUnreadableScenario) {
        ASSERT_TRUE(StepUntil([&] { return service.RequestCount("/report") > 0; }));
        auto report = service.Requests("/report")[0];
        EXPECT_EQ(Field(report, "Details"), "U_SDK: TDeduzar_Scenario: ParseScenario : _SELECT: ???");
        EXPECT_EQ(Field(report, "Report").rfind("402: ", 0), 0u) << Field(report, "Report");
    }
}

using RefService::Failure;
constexpr int kStallMs = 35'000;  // past the 30 s limit of a request

INSTANTIATE_TEST_SUITE_P(
    Service, SdkStartFaultTest,
    testing::Values(Misbehaviour{"InitFailsMirrorAnswers", Failure{.status = 500}, {}, 1, false},
                    Misbehaviour{"BothFail", Failure{.status = 500}, Failure{.status = 503}, 1, true},
                    Misbehaviour{"EmptyInitThenEmptyMirror", Failure{.emptyBody = true},
                                 Failure{.emptyBody = true}, 1, true},
                    Misbehaviour{"BrokenGzipTwice", Failure{.brokenGzip = true}, Failure{.brokenGzip = true},
                                 1, true},
                    Misbehaviour{"InvalidJson", Failure{.invalidJson = true}, {}, 0, true},
                    Misbehaviour{"HugeBodies", Failure{.largeBodyBytes = 50u << 20},
                                 Failure{.largeBodyBytes = 50u << 20}, 1, true},
                    Misbehaviour{"DroppedConnections", Failure{.dropConnection = true},
                                 Failure{.dropConnection = true}, 1, true},
                    Misbehaviour{"StalledInit", Failure{.delayMs = kStallMs}, {}, 1, false}),
    [](const testing::TestParamInfo<Misbehaviour>& info) { return std::string(info.param.name); });

// Whatever the network does, the start scene is answered on the stored settings by the gate, 5 s of the
// SDK's clock after its creation (the clock follows the frames here), and the game starts; the requests go
// on in the background, and their answers, when they come, change the settings and lists but neither
// restart the start-up nor load the game scene again.
struct Stall {
    const char* name;
    std::optional<StallingServer::Kind> port;  // none: the reference service, its init answering late
};

class SdkStartGateTest : public SdkStartTest, public testing::WithParamInterface<Stall> {};

TEST_P(SdkStartGateTest, TheGameStartsOnTheStoredSettingsAndTheAnswersFollow) {
    const Stall& stall = GetParam();
    std::unique_ptr<StallingServer> port;
    if (stall.port) {
        port = std::make_unique<StallingServer>(*stall.port);
        ASSERT_NE(port->port(), 0);
        Mirt::SDK::Ads::BuildConfig::SetServicesOrigin("https://127.0.0.1:" + std::to_string(port->port()));
    } else {
        // Late, but within the request's own time-out; and it switches kids mode off.
        std::ifstream file(fs::path(REFERENCE_REPLIES_DIR) / "init.json");
        std::string reply((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::string kidsOn = "\"K\": 1";
        ASSERT_NE(reply.find(kidsOn), std::string::npos);
        reply.replace(reply.find(kidsOn), kidsOn.size(), "\"K\": 0");
        service.SetReply(kInitPath, reply);
        service.SetFailure(kInitPath, Failure{.delayMs = 8'000});
    }
    int gameLoads = 0;
    Engine::SceneManager::SetChangeListener([&](int index, const std::string&) { gameLoads += index == 1; });
    Engine::RunClock::FollowFrames(true);
    LoadStartScene();
    using Mirt::SDK::Ads::Deduzar;
    ASSERT_TRUE(StepUntil([] {
        return MirtCenter::Instance() && MirtCenter::Instance()->startUp() == MirtCenter::EStartUp::_DONE;
    }));
    EXPECT_GE(Engine::Time::timeAsDouble, 5.0);
    EXPECT_LE(Engine::Time::timeAsDouble, 5.0 + 0.3) << "the gate, then the views' frames";
    EXPECT_FALSE(Deduzar::This()->isFirstInitAnswered());
    EXPECT_TRUE(Deduzar::This()->isStoredInUse());
    EXPECT_TRUE(Mirt::VuviZaz::This()->isKidsMode());
    ASSERT_TRUE(ReachGameScene());
    using Mirt::SDK::Ads::ScenarioGameTop;
    const auto* gameTop = ScenarioGameTop::This();
    ASSERT_NE(gameTop, nullptr);
    ASSERT_NE(gameTop->GetARules(), nullptr);
    EXPECT_TRUE(gameTop->GetARules()->empty()) << "the stored defaults hold no game top";

    // The init, then the mirror, end within their own time-outs, and the answer is taken in.
    ASSERT_TRUE(StepUntil([] { return Deduzar::This()->isFirstInitAnswered(); }, 40));
    Steps(20);
    EXPECT_EQ(ActiveBuildIndex(), 1);
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(ScenarioGameTop::This(), gameTop) << "made once";
    if (!stall.port) {
        EXPECT_FALSE(Mirt::VuviZaz::This()->isKidsMode()) << "the late answer's setting";
        EXPECT_EQ(ScenarioGameTop::This()->GetARules()->size(), 5u) << "the late answer's games";
    } else {
        EXPECT_TRUE(Mirt::VuviZaz::This()->isKidsMode());
        EXPECT_TRUE(ScenarioGameTop::This()->GetARules()->empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Network, SdkStartGateTest,
                         testing::Values(Stall{"NeverAnswers", StallingServer::Kind::NeverAnswers},
                                         Stall{"BreaksOffTls", StallingServer::Kind::BreaksOffTls},
                                         Stall{"DropsPackets", StallingServer::Kind::DropsPackets},
                                         Stall{"SlowService", std::nullopt}),
                         [](const testing::TestParamInfo<Stall>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SdkStartTest, WithTheServiceDownTheStoredDefaultsServeAndReportsGoOutOnceItIsBack) {
    service.Stop();
    LoadStartScene();
    ASSERT_TRUE(ReachGameScene());
    // The empty answer's report waits in the queue and is resent every 8.9 s of frame time.
    Steps(200);
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(StepUntil([&] { return service.RequestCount("/report") > 0; }, 30));
    EXPECT_EQ(Field(service.Requests("/report")[0], "Details"),
              "U_SDK: TDeduzar_Scenario: ParseScenario : _SELECT: ???");
    // The install event of the first start was lost with the service (it is not queued); the mark stays.
    EXPECT_TRUE(dbLocal::This()->firstStart());
}

// The session clock reports every period of active time: the stored default 13, or the service's
// period raised to the floor of 10.
struct Period {
    const char* name;
    const char* initReply;  // null: the default reply
    std::vector<std::string> reports;
};

class SdkSessionTest : public SdkStartTest, public testing::WithParamInterface<Period> {};

TEST_P(SdkSessionTest, ReportsSessionTime) {
    const Period& p = GetParam();
    if (p.initReply) service.SetReply(kInitPath, p.initReply);
    LoadStartScene();
    ASSERT_TRUE(ReachGameScene());
    ASSERT_TRUE(StepUntil([&] { return service.RequestCount("/api/session") >= p.reports.size(); }, 30));
    std::vector<std::string> got;
    for (const auto& r : service.Requests("/api/session"))
        got.push_back(Field(r, "TimerSec"));
    got.resize(p.reports.size());
    EXPECT_EQ(got, p.reports);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, SdkSessionTest,
    testing::Values(Period{"StoredDefault", "{\"E\":\"maintenance\",\"Q\":[]}", {"13", "26", "39"}},
                    Period{
                        "ServiceAsksForFive", "{\"G\":{\"SessionPeriod\":5},\"Q\":[]}", {"10", "20", "30"}}),
    [](const testing::TestParamInfo<Period>& info) { return std::string(info.param.name); });

}  // namespace
