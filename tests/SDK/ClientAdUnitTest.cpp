// The desktop plugin's ad units of the outside networks: without MIRT_PLUGIN_ADS every load fails as with
// no network, with "fill" they load and show, with "fill,click" every showing is clicked; all answers come
// from the plugin's thread, and none comes after the unit is destroyed or after Destroy().
#include "SDK/Platforms/ClientAdUnitType.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Log.h"

using namespace Mirt::SDK::Platforms;
using Engine::Str;
using Mirt::SDK::Ads::EAdNetworkType;
using Mirt::SDK::Ads::EAdUnitType;
using Mirt::SDK::Ads::EGravity;
using Answers = std::vector<std::string>;

namespace {

constexpr EAdUnitType::E kTypes[] = {EAdUnitType::E::_BANNER, EAdUnitType::E::_INTERSTITIAL,
                                     EAdUnitType::E::_REWARD};
constexpr EAdNetworkType::E kNetworks[] = {EAdNetworkType::E::_ADMOB,     EAdNetworkType::E::_FACEBOOK,
                                           EAdNetworkType::E::_UNITY_ADS, EAdNetworkType::E::_HUADS,
                                           EAdNetworkType::E::_APPLOVIN,  EAdNetworkType::E::_IRON_SOURCE};
// A broken unit that never answers fails the test instead of hanging it.
constexpr auto kDeadline = std::chrono::seconds(5);

// Records every answer, the thread it came on and the failure messages.
class Recorder : public IOnClientAdUnit {
public:
    void OnLoaded() override { Add("loaded"); }
    void OnFailedToLoad(int errorCode, std::string errorMessage) override {
        {
            std::lock_guard lock(mutex_);
            messages_.push_back(errorMessage);
        }
        Add(Str("failed ", errorCode));
    }
    void OnShowing() override { Add("showing"); }
    void OnClicked() override { Add("clicked"); }
    void OnClosed() override { Add("closed"); }
    void OnDestroy() override { Add("destroyed"); }
    void OnRewarded() override { Add("rewarded"); }

    // The answers so far once there are at least n, or when the deadline passes.
    Answers WaitFor(size_t n) {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, kDeadline, [&] { return answers_.size() >= n; });
        return answers_;
    }
    Answers answers() {
        std::lock_guard lock(mutex_);
        return answers_;
    }
    std::vector<std::string> messages() {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    bool AllFromAnotherThread() {
        std::lock_guard lock(mutex_);
        for (std::thread::id id : threads_)
            if (id == std::this_thread::get_id()) return false;
        return true;
    }

private:
    void Add(std::string what) {
        {
            std::lock_guard lock(mutex_);
            answers_.push_back(std::move(what));
            threads_.push_back(std::this_thread::get_id());
        }
        arrived_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable arrived_;
    Answers answers_;
    std::vector<std::thread::id> threads_;
    std::vector<std::string> messages_;
};

std::string CaseName(EAdUnitType::E type, EAdNetworkType::E network) {
    return EAdUnitType::GetValueName(type) + " of " + EAdNetworkType::GetValueName(network);
}

// What a loaded unit answers to one Show.
Answers Showing(EAdUnitType::E type, bool clicked) {
    Answers answers = {"showing"};
    if (clicked) answers.push_back("clicked");
    if (type == EAdUnitType::E::_REWARD) answers.push_back("rewarded");
    if (type != EAdUnitType::E::_BANNER) answers.push_back("closed");
    return answers;
}

Answers Joined(Answers a, const Answers& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ClientAdUnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv(ClientAdUnitType::kModeVariable);
        Engine::Debug::ForgetWarnings();
    }
    void TearDown() override { unsetenv(ClientAdUnitType::kModeVariable); }

    // Returns once every answer due from what the test did so far has been delivered: the plugin thread
    // answers in due order, and a load asked for now is due after everything asked for before.
    static void Settle() {
        Recorder marker;
        std::unique_ptr<IClientAdUnit> unit =
            CreatePluginAdUnit(EAdUnitType::E::_INTERSTITIAL, EAdNetworkType::E::_ADMOB, &marker);
        ASSERT_NE(unit, nullptr);
        unit->Load("marker", 0);
        ASSERT_EQ(marker.WaitFor(1).size(), 1u) << "the marker load was never answered";
    }

    // One unit of every type and network with its recorder.
    struct Unit {
        EAdUnitType::E type;
        EAdNetworkType::E network;
        std::unique_ptr<Recorder> recorder = std::make_unique<Recorder>();
        std::unique_ptr<IClientAdUnit> unit;
    };
    static std::vector<Unit> EveryUnit() {
        std::vector<Unit> units;
        for (EAdNetworkType::E network : kNetworks)
            for (EAdUnitType::E type : kTypes) {
                Unit u{type, network, std::make_unique<Recorder>(), nullptr};
                u.unit = CreatePluginAdUnit(type, network, u.recorder.get());
                EXPECT_NE(u.unit, nullptr) << CaseName(type, network);
                if (u.unit) units.push_back(std::move(u));
            }
        return units;
    }
};

TEST_F(ClientAdUnitTest, WithoutTheSettingEveryLoadFailsNotInitializedFromThePluginThread) {
    std::vector<Unit> units = EveryUnit();
    for (Unit& u : units)
        u.unit->Load("ca-app-pub-0000/" + CaseName(u.type, u.network), 1);
    for (Unit& u : units) {
        SCOPED_TRACE(CaseName(u.type, u.network));
        EXPECT_EQ(u.recorder->WaitFor(1), (Answers{"failed 6"}));
        EXPECT_TRUE(u.recorder->AllFromAnotherThread());
        const std::vector<std::string> messages = u.recorder->messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(EAdNetworkType::GetString(u.network)), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find("not initialized"), std::string::npos) << messages[0];
    }
    // A unit whose load failed has nothing to show.
    for (Unit& u : units) {
        u.unit->SetGravity(EGravity::TOP);
        u.unit->Show(5);
        u.unit->Hide();
    }
    Settle();
    for (Unit& u : units)
        EXPECT_EQ(u.recorder->answers(), (Answers{"failed 6"})) << CaseName(u.type, u.network);
}

TEST_F(ClientAdUnitTest, FillLoadsAndShowsEveryUnitAndClickAddsAClick) {
    for (const char* mode : {"fill", "fill,click"}) {
        SCOPED_TRACE(mode);
        const bool clicked = std::string(mode) == "fill,click";
        setenv(ClientAdUnitType::kModeVariable, mode, 1);
        std::vector<Unit> units = EveryUnit();
        for (Unit& u : units)
            u.unit->Load("unit-id", 2);
        for (Unit& u : units)
            ASSERT_EQ(u.recorder->WaitFor(1), (Answers{"loaded"})) << CaseName(u.type, u.network);
        for (Unit& u : units)
            u.unit->Show(3);
        for (Unit& u : units) {
            SCOPED_TRACE(CaseName(u.type, u.network));
            const Answers expected = Joined({"loaded"}, Showing(u.type, clicked));
            EXPECT_EQ(u.recorder->WaitFor(expected.size()), expected);
            EXPECT_TRUE(u.recorder->AllFromAnotherThread());
        }
        // Nothing more follows; a closed interstitial or reward is used up, a banner already shows.
        for (Unit& u : units)
            u.unit->Show(3);
        Settle();
        for (Unit& u : units)
            EXPECT_EQ(u.recorder->answers(), Joined({"loaded"}, Showing(u.type, clicked)))
                << CaseName(u.type, u.network);
    }
}

TEST_F(ClientAdUnitTest, AFullScreenAdShowsAgainOnlyAfterANewLoad) {
    setenv(ClientAdUnitType::kModeVariable, "fill", 1);
    for (EAdUnitType::E type : {EAdUnitType::E::_INTERSTITIAL, EAdUnitType::E::_REWARD}) {
        SCOPED_TRACE(EAdUnitType::GetValueName(type));
        Recorder recorder;
        std::unique_ptr<IClientAdUnit> unit =
            CreatePluginAdUnit(type, EAdNetworkType::E::_UNITY_ADS, &recorder);
        ASSERT_NE(unit, nullptr);
        unit->Load("a", 0);
        ASSERT_EQ(recorder.WaitFor(1).size(), 1u);
        unit->Show(0);
        const Answers once = Joined({"loaded"}, Showing(type, false));
        ASSERT_EQ(recorder.WaitFor(once.size()), once);
        unit->Load("b", 0);
        ASSERT_EQ(recorder.WaitFor(once.size() + 1).size(), once.size() + 1);
        unit->Show(0);
        const Answers twice = Joined(Joined(once, {"loaded"}), Showing(type, false));
        EXPECT_EQ(recorder.WaitFor(twice.size()), twice);
    }
}

TEST_F(ClientAdUnitTest, ABannerAnswersShowingOnceUntilItIsHiddenAndKeepsItsGravity) {
    setenv(ClientAdUnitType::kModeVariable, "fill", 1);
    Recorder recorder;
    ClientAdUnitType banner(EAdUnitType::E::_BANNER, EAdNetworkType::E::_APPLOVIN, &recorder, EGravity::TOP);
    EXPECT_EQ(banner.gravity(), EGravity::TOP);
    banner.Load("banner", 1);
    ASSERT_EQ(recorder.WaitFor(1), (Answers{"loaded"}));
    banner.Show(0);
    banner.Show(0);
    Settle();
    EXPECT_EQ(recorder.answers(), (Answers{"loaded", "showing"}));
    banner.Hide();
    banner.Show(0);
    EXPECT_EQ(recorder.WaitFor(3), (Answers{"loaded", "showing", "showing"}));

    banner.SetGravity(EGravity::BOTTOM_LEFT);
    EXPECT_EQ(banner.gravity(), EGravity::BOTTOM_LEFT);
    banner.SetGravity(static_cast<EGravity>(17));
    EXPECT_EQ(banner.gravity(), EGravity::BOTTOM_LEFT);
    Settle();
    EXPECT_EQ(recorder.answers(), (Answers{"loaded", "showing", "showing"}));
}

TEST_F(ClientAdUnitTest, CallsThatCannotBeServedAnswerNothing) {
    setenv(ClientAdUnitType::kModeVariable, "fill,click", 1);
    std::vector<Unit> units = EveryUnit();
    // Never loaded.
    for (Unit& u : units) {
        u.unit->SetGravity(EGravity::TOP_RIGHT);
        u.unit->Show(1);
        u.unit->Hide();
    }
    // The own loaders' form of Load is not the plugin's.
    for (Unit& u : units)
        u.unit->Load(u.network, nullptr, 12);
    Settle();
    for (Unit& u : units)
        EXPECT_EQ(u.recorder->answers(), Answers{}) << CaseName(u.type, u.network);
    // Shown while the load is still under way, and loaded twice: only the second load answers.
    for (Unit& u : units) {
        u.unit->Load("first", 0);
        u.unit->Show(1);
        u.unit->Load("second", 1);
    }
    Settle();
    for (Unit& u : units)
        EXPECT_EQ(u.recorder->answers(), (Answers{"loaded"})) << CaseName(u.type, u.network);
}

TEST_F(ClientAdUnitTest, OtherTypesAndNetworksGiveNoUnitWithALogLine) {
    Recorder recorder;
    struct Case {
        int type;
        int network;
    };
    const Case cases[] = {
        {static_cast<int>(EAdUnitType::E::_GAME_TOP), 3},
        {static_cast<int>(EAdUnitType::E::_GAME_LIST), 4},
        {static_cast<int>(EAdUnitType::E::_SELECT), 5},
        {static_cast<int>(EAdUnitType::E::_ERROR), 6},
        {-1, 7},
        {9, 8},
        {0, 0},
        {1, 1},
        {2, 2},
        {0, 9},
        {1, static_cast<int>(EAdNetworkType::E::_ERROR)},
        {2, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Str("type ", c.type, ", network ", c.network));
        ::testing::internal::CaptureStderr();
        std::unique_ptr<IClientAdUnit> unit = CreatePluginAdUnit(
            static_cast<EAdUnitType::E>(c.type), static_cast<EAdNetworkType::E>(c.network), &recorder);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(unit, nullptr);
        EXPECT_NE(log.find("no unit"), std::string::npos) << log;
    }
}

TEST_F(ClientAdUnitTest, ADestroyedUnitNeverAnswersItsPendingWork) {
    // Keeps the plugin thread running, so that letting go of a unit does not stop it and its queue.
    Recorder bystander;
    std::unique_ptr<IClientAdUnit> keeper =
        CreatePluginAdUnit(EAdUnitType::E::_BANNER, EAdNetworkType::E::_ADMOB, &bystander);
    for (const char* mode : {"", "fill,click"}) {
        SCOPED_TRACE(Str("mode '", mode, "'"));
        setenv(ClientAdUnitType::kModeVariable, mode, 1);
        // The receivers go right after their units, so a late answer is a use after free.
        for (EAdUnitType::E type : kTypes) {
            auto pending = std::make_unique<Recorder>();
            std::unique_ptr<IClientAdUnit> unit =
                CreatePluginAdUnit(type, EAdNetworkType::E::_HUADS, pending.get());
            ASSERT_NE(unit, nullptr);
            unit->Load("pending", 0);
            unit.reset();
            pending.reset();
        }
        if (std::string(mode).empty()) continue;
        // Destroyed while its showing is under way (closing, rewarding or clicking still to come).
        for (EAdUnitType::E type : kTypes) {
            auto showing = std::make_unique<Recorder>();
            std::unique_ptr<IClientAdUnit> unit =
                CreatePluginAdUnit(type, EAdNetworkType::E::_FACEBOOK, showing.get());
            ASSERT_NE(unit, nullptr);
            unit->Load("showing", 0);
            ASSERT_EQ(showing->WaitFor(1), (Answers{"loaded"}));
            unit->Show(0);
            unit.reset();
            showing.reset();
        }
        Settle();
    }
}

TEST_F(ClientAdUnitTest, DestroyDropsWhatIsPendingAndALaterLoadStartsAfresh) {
    setenv(ClientAdUnitType::kModeVariable, "fill,click", 1);
    std::vector<Unit> units = EveryUnit();
    for (Unit& u : units) {
        u.unit->Load("dropped", 0);
        u.unit->Destroy();
    }
    Settle();
    for (Unit& u : units)
        EXPECT_EQ(u.recorder->answers(), Answers{}) << CaseName(u.type, u.network);

    for (Unit& u : units)
        u.unit->Load("again", 0);
    for (Unit& u : units)
        ASSERT_EQ(u.recorder->WaitFor(1), (Answers{"loaded"})) << CaseName(u.type, u.network);
    // Destroyed while shown: the showing may already have been answered, nothing after it is.
    for (Unit& u : units) {
        u.unit->Show(0);
        u.unit->Destroy();
    }
    Settle();
    std::vector<Answers> afterDestroy;
    for (Unit& u : units) {
        afterDestroy.push_back(u.recorder->answers());
        EXPECT_TRUE(afterDestroy.back() == (Answers{"loaded"}) ||
                    afterDestroy.back() == (Answers{"loaded", "showing"}))
            << CaseName(u.type, u.network) << ": " << testing::PrintToString(afterDestroy.back());
        // A destroyed unit has nothing to show until it loads again.
        u.unit->Show(0);
    }
    Settle();
    for (size_t i = 0; i < units.size(); ++i)
        EXPECT_EQ(units[i].recorder->answers(), afterDestroy[i]) << CaseName(units[i].type, units[i].network);
}

// The receiver holds the plugin thread in its answer while the unit is destroyed from another thread: the
// destruction must wait for the answer to return before the receiver may go.
TEST_F(ClientAdUnitTest, DestructionWaitsForAnAnswerBeingDelivered) {
    class Holding : public Recorder {
    public:
        void OnFailedToLoad(int errorCode, std::string errorMessage) override {
            {
                std::unique_lock lock(mutex);
                entered = true;
                changed.notify_all();
                changed.wait_for(lock, kDeadline, [&] { return released; });
            }
            // Touches the receiver after the hold, as a real handler would.
            Recorder::OnFailedToLoad(errorCode, std::move(errorMessage));
        }
        std::mutex mutex;
        std::condition_variable changed;
        bool entered = false, released = false;
    };
    // Keeps the plugin thread running, so that letting go of the unit does not join it.
    Recorder bystander;
    std::unique_ptr<IClientAdUnit> keeper =
        CreatePluginAdUnit(EAdUnitType::E::_BANNER, EAdNetworkType::E::_ADMOB, &bystander);
    auto receiver = std::make_unique<Holding>();
    std::unique_ptr<IClientAdUnit> unit =
        CreatePluginAdUnit(EAdUnitType::E::_REWARD, EAdNetworkType::E::_IRON_SOURCE, receiver.get());
    ASSERT_NE(unit, nullptr);
    unit->Load("held", 0);
    {
        std::unique_lock lock(receiver->mutex);
        ASSERT_TRUE(receiver->changed.wait_for(lock, kDeadline, [&] { return receiver->entered; }));
    }
    bool answeredBeforeDestructionEnded = false;
    std::thread destroyer([&] {
        unit.reset();
        answeredBeforeDestructionEnded = receiver->answers().size() == 1;
    });
    // Gives the destroyer time to reach the wait; a unit that does not wait is caught either way when the
    // receiver goes below while the answer still runs (a use after free).
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    {
        std::lock_guard lock(receiver->mutex);
        receiver->released = true;
    }
    receiver->changed.notify_all();
    destroyer.join();
    EXPECT_TRUE(answeredBeforeDestructionEnded);
    receiver.reset();
}

TEST_F(ClientAdUnitTest, AnUnknownSettingIsReportedOnceAndLoadsFail) {
    for (const char* value :
         {"full", "click", "FILL", "fill, click", "click,fill", "fill,click,x", "fill\x01"}) {
        SCOPED_TRACE(Str("value '", value, "'"));
        Engine::Debug::ForgetWarnings();
        setenv(ClientAdUnitType::kModeVariable, value, 1);
        ::testing::internal::CaptureStderr();
        std::vector<Unit> units = EveryUnit();
        for (Unit& u : units)
            u.unit->Load("x", 0);
        for (Unit& u : units)
            EXPECT_EQ(u.recorder->WaitFor(1), (Answers{"failed 6"})) << CaseName(u.type, u.network);
        const std::string log = ::testing::internal::GetCapturedStderr();
        size_t reports = 0;
        for (size_t at = log.find(ClientAdUnitType::kModeVariable); at != std::string::npos;
             at = log.find(ClientAdUnitType::kModeVariable, at + 1))
            ++reports;
        EXPECT_EQ(reports, 1u) << log;
        EXPECT_EQ(log.find('\x01'), std::string::npos) << "control characters reach the log";
    }
}

}  // namespace
