// The ad mediation's cost: a frame of the runtime holding the four scenarios idle (units loaded, or lists
// used up and waiting for the next one), and one full waterfall pass over a 200-rule list in which every
// outside network fails or is refused at once and the last rule, an own creative, loads.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "SDK/Ads/Enums/AdEnums.h"
#include "SDK/Ads/Rules/Rules.h"
#include "SDK/Ads/Scenario/ScenarioBanner.h"
#include "SDK/Ads/Scenario/ScenarioGameTop.h"
#include "SDK/Ads/Scenario/ScenarioInterstitial.h"
#include "SDK/Ads/Scenario/ScenarioReward.h"
#include "SDK/Ads/ThreadTimer.h"
#include "SDK/Ads/dbLocal.h"
#include "SDK/VuviZaz.h"

namespace {
using namespace Mirt::SDK::Ads;
using Mirt::SDK::Platforms::IClientAdUnit;
using Mirt::SDK::Platforms::IOnClientAdUnit;

int g_now = 1'700'000'000;
int Now() {
    return g_now;
}

struct Host : Engine::Behaviour {
    COMPONENT_TYPE(Host)
};

// Answers every load at once: own networks load, outside networks have no fill.
struct InstantClient : IClientAdUnit {
    IOnClientAdUnit* receiver;
    explicit InstantClient(IOnClientAdUnit* r) : receiver(r) {}
    void SetGravity(EGravity) override {}
    static inline long loads = 0;
    void Load(std::string, int) override {
        ++loads;
        receiver->OnFailedToLoad(EAdUnitLoadFailed::_ERROR_CODE_NO_FILL, "no fill");
    }
    void Load(EAdNetworkType::E, const RuleCrossData*, int) override {
        ++loads;
        receiver->OnLoaded();
    }
    void Show(int) override {}
    void Hide() override {}
    void Destroy() override {}
};

struct QuietServices : IScenarioServices {
    void UseStoredDefault(EAdUnitType::E) override {}
    void AskService(EAdUnitType::E) override {}
    void CrashError(const std::string&, const std::string&, const std::string&, const std::string&) override {
    }
};

struct QuietEvents : IAdUnitEvents {
    void SendEventLoaded(EAdNetworkType::E, EAdUnitType::E, int, const std::string&) override {}
    void SendEventLoadFailed(EAdNetworkType::E, EAdUnitType::E, int, const std::string&, int) override {}
    void SendEventShowing(EAdNetworkType::E, EAdUnitType::E, int, int, const std::string&) override {}
    void SendEventClick(EAdNetworkType::E, EAdUnitType::E, int, int, const std::string&) override {}
    void SendEventRewarded(EAdNetworkType::E, int, int, const std::string&, bool) override {}
};

std::shared_ptr<ARule> Other(EAdNetworkType::E network, int id, int price) {
    Mirt::SDK::Net::TRules r;
    r.U = id, r.L = -1, r.P = price, r.S = 5;
    auto rule = std::make_shared<RuleOther>();
    rule->Set(network, r);
    return rule;
}

std::shared_ptr<ARule> Cross(int id) {
    Mirt::SDK::Net::TBlock b;
    b.Y = "CP-" + std::to_string(id), b.I = "i.png", b.S = "s.png", b.C = "click";
    auto rule = std::make_shared<RuleCross>();
    rule->Set(EAdNetworkType::E::_CROSS_PROMOTION, id, 5, b);
    return rule;
}

std::shared_ptr<ARule> GameTop(int id) {
    Mirt::SDK::Net::TRules r;
    r.U = id, r.L = -1, r.I = "g.png", r.T = "Game", r.C = "click", r.Y = "GT";
    return std::make_shared<RuleGameTop>(r);
}

// 199 outside-network rules over the six networks and three price levels, then one own creative.
RuleList LongList() {
    static constexpr EAdNetworkType::E kOutside[] = {
        EAdNetworkType::E::_ADMOB, EAdNetworkType::E::_FACEBOOK, EAdNetworkType::E::_UNITY_ADS,
        EAdNetworkType::E::_HUADS, EAdNetworkType::E::_APPLOVIN, EAdNetworkType::E::_IRON_SOURCE};
    RuleList rules;
    for (int i = 0; i < 199; ++i)
        rules.push_back(Other(kOutside[i % 6], 1000 + i, i % 3));
    rules.push_back(Cross(2000));
    return rules;
}

// The runtime, the central object with every type and network switched on, and the scenarios' world.
class World {
public:
    World() {
        Engine::RuntimeSettings settings;
        settings.dataDir =
            std::filesystem::temp_directory_path() / ("salon-adbench-" + std::to_string(::getpid()));
        settings.drawing = Engine::RuntimeSettings::Drawing::None;
        Engine::Runtime::Start(settings);
        ThreadTimer::SetSecondsClock(&Now);
        Engine::GameObject* center = Engine::GameObject::Create("center");
        host = center->AddComponent<Host>();
        auto* ads = center->AddComponent<Mirt::VuviZaz>();
        ads->m_bannerIsUse = ads->m_interstitialIsUse = ads->m_rewardIsUse = ads->m_gameTopIsUse = true;
        ads->m_isCrossPromotion = ads->m_isGameOffers = ads->m_isAdmob = ads->m_isFacebook = true;
        ads->m_isUnityAds = ads->m_isHuAds = ads->m_isAppLovin = ads->m_isIronSource = true;
        ads->Init();
        dbLocal::Create();
    }
    ~World() {
        ThreadTimer::SetSecondsClock(nullptr);
        Engine::Runtime::Stop();
        std::error_code ec;
        std::filesystem::remove_all(
            std::filesystem::temp_directory_path() / ("salon-adbench-" + std::to_string(::getpid())), ec);
    }
    ScenarioContext Context() {
        ScenarioContext context;
        context.routineHost = host;
        context.services = &services;
        context.units.events = &events;
        context.units.makeClient = [](EAdUnitType::E, EAdNetworkType::E, IOnClientAdUnit* r, EGravity) {
            return std::make_unique<InstantClient>(r);
        };
        return context;
    }

private:
    Host* host = nullptr;
    QuietServices services;
    QuietEvents events;
};

// withOwn: each list ends in an own creative that loads, so the scenarios idle with a ready unit; without,
// every list is used up and its scenario waits for the next one on the wall clock.
void Idle(benchmark::State& state, bool withOwn) {
    World world;
    std::vector<std::unique_ptr<Scenario>> scenarios;
    scenarios.push_back(std::make_unique<ScenarioBanner>(world.Context()));
    scenarios.push_back(std::make_unique<ScenarioInterstitial>(world.Context()));
    scenarios.push_back(std::make_unique<ScenarioReward>(world.Context()));
    scenarios.push_back(std::make_unique<ScenarioGameTop>(world.Context()));
    for (size_t i = 0; i < scenarios.size(); ++i) {
        RuleList rules = {Other(EAdNetworkType::E::_ADMOB, 10 + static_cast<int>(i), 2)};
        if (i == 3)
            rules = {GameTop(40)};
        else if (withOwn)
            rules.push_back(Cross(20 + static_cast<int>(i)));
        scenarios[i]->SetScenario(std::move(rules));
        scenarios[i]->RunLoadNextAdUnit();
    }
    for (int i = 0; i < 10; ++i)
        Engine::Runtime::Step(1.0f / 60);
    for (auto _ : state)
        Engine::Runtime::Step(1.0f / 60);
    scenarios.clear();
}

void BM_FrameWithoutScenarios(benchmark::State& state) {
    World world;
    for (auto _ : state)
        Engine::Runtime::Step(1.0f / 60);
}
BENCHMARK(BM_FrameWithoutScenarios);

void BM_FourScenariosIdleLoaded(benchmark::State& state) {
    Idle(state, true);
}
BENCHMARK(BM_FourScenariosIdleLoaded);

void BM_FourScenariosIdleWaiting(benchmark::State& state) {
    Idle(state, false);
}
BENCHMARK(BM_FourScenariosIdleWaiting);

// One hand-over of the 200-rule list and the pass it starts, to the own creative at its end. The clock moves
// past the 37 s lock between passes, so every pass meets the same locks.
void BM_WaterfallPass200(benchmark::State& state) {
    World world;
    ScenarioBanner banner(world.Context());
    InstantClient::loads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RuleList rules = LongList();
        g_now += 60;
        state.ResumeTiming();
        banner.SetScenario(std::move(rules));
        banner.RunLoadNextAdUnit();
        benchmark::DoNotOptimize(banner.rules());
    }
    // The clients' loads per pass: one per network and price level until its lock, then refusals.
    state.counters["client_loads"] =
        static_cast<double>(InstantClient::loads) / static_cast<double>(state.iterations());
    const auto* own = banner.adUnits().at(EAdNetworkType::E::_CROSS_PROMOTION).get();
    if (own->eAdUnitStatus() != EAdUnitStatus::_READY)
        state.SkipWithError("the pass did not reach the own rule");
}
BENCHMARK(BM_WaterfallPass200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
