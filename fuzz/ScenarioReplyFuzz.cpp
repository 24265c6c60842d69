// A scenario reply and a stored default scenario, turned into rule lists; each list built is then handed to
// the scenario of its type and run for a few waterfall steps with clients that load, fail or show as the
// input's bytes decide.
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <random>

#include "FuzzSupport.h"
#include "SDK/Ads/Enums/AdEnums.h"
#include "SDK/Ads/Scenario/ScenarioBanner.h"
#include "SDK/Ads/Scenario/ScenarioGameTop.h"
#include "SDK/Ads/Scenario/ScenarioInterstitial.h"
#include "SDK/Ads/Scenario/ScenarioReward.h"
#include "SDK/Ads/ThreadTimer.h"
#include "SDK/Ads/Units/ExampleAdUnit.h"
#include "SDK/Net/Replies/TDeduzar_Scenario.h"

namespace {
using namespace Mirt::SDK::Ads;
using Mirt::SDK::Platforms::IClientAdUnit;
using Mirt::SDK::Platforms::IOnClientAdUnit;

// Seconds that the steps move forward, so locks and waits run out.
int g_now = 1'700'000'000;
int Now() {
    return g_now;
}

// The unit that asked last, so a step can answer it.
IOnClientAdUnit* g_asking = nullptr;

struct Client : IClientAdUnit {
    IOnClientAdUnit* receiver;
    explicit Client(IOnClientAdUnit* r) : receiver(r) {}
    ~Client() override {
        if (g_asking == receiver) g_asking = nullptr;
    }
    void SetGravity(EGravity) override {}
    void Load(std::string, int) override { g_asking = receiver; }
    void Load(EAdNetworkType::E, const RuleCrossData*, int) override { g_asking = receiver; }
    void Show(int) override {}
    void Hide() override {}
    void Destroy() override {}
};

struct Services : IScenarioServices {
    void UseStoredDefault(EAdUnitType::E) override {}
    void AskService(EAdUnitType::E) override {}
    void CrashError(const std::string&, const std::string&, const std::string&, const std::string&) override {
    }
};

std::unique_ptr<Scenario> MakeScenario(int type, const ScenarioContext& context) {
    switch (type) {
        case 0:
            return std::make_unique<ScenarioBanner>(context);
        case 1:
            return std::make_unique<ScenarioInterstitial>(context);
        case 2:
            return std::make_unique<ScenarioReward>(context);
        case 3:
            return std::make_unique<ScenarioGameTop>(context);
        default:
            return nullptr;
    }
}

void Check(bool ok) {
    if (!ok) std::abort();
}

void RunWaterfall(const Mirt::SDK::Net::TQueueAdUnit& queue, RuleList rules, std::minstd_rand& random) {
    static Services services;
    ScenarioContext context;
    context.services = &services;
    context.units.makeClient = [](EAdUnitType::E, EAdNetworkType::E, IOnClientAdUnit* receiver, EGravity) {
        return std::make_unique<Client>(receiver);
    };
    std::unique_ptr<Scenario> scenario = MakeScenario(queue.A, context);
    if (!scenario) return;
    g_asking = nullptr;
    scenario->SetScenario(std::move(rules));
    scenario->RunLoadNextAdUnit();
    static constexpr int kCodes[] = {EAdUnitLoadFailed::_ERROR_CODE_NETWORK_ERROR,
                                     EAdUnitLoadFailed::_ERROR_CODE_NO_FILL,
                                     EAdUnitLoadFailed::_ERROR_NOT_INITIALIZED,
                                     EAdUnitLoadFailed::_REFUSED,
                                     112,
                                     1010};
    for (int step = 0; step < 24; ++step) {
        const unsigned choice = random() % 6;
        IOnClientAdUnit* unit = g_asking;
        if (choice == 0 && unit) {
            unit->OnLoaded();
        } else if (choice == 1 && unit) {
            g_asking = nullptr;
            unit->OnFailedToLoad(kCodes[random() % std::size(kCodes)], "fuzz");
        } else if (choice == 2 && unit) {
            unit->OnShowing();
            unit->OnClosed();
        } else if (choice == 3) {
            g_now += static_cast<int>(random() % 60);
        } else {
            scenario->RunLoadNextAdUnit();
        }
        Check(scenario->maxRunDepth() <= 2);
        if (const RuleList* list = scenario->rules()) {
            for (const auto& rule : *list)
                Check(rule != nullptr && rule->GetAdUnitPrice() >= 0 && rule->GetAdUnitPrice() <= 2);
            // The game top keeps its list as it came; every other scenario keeps a showable head.
            if (!list->empty() && queue.A != 3) {
                Check(list->front()->IsHaveSomethingToShow());
                Check(scenario->adUnits().count(list->front()->GetAdNetworkType()) > 0);
            }
        }
        for (const auto& [network, adUnit] : scenario->adUnits()) {
            const auto* example = dynamic_cast<const ExampleAdUnit*>(adUnit.get());
            Check(!example || (example->adUnitPrice() >= 0 && example->adUnitPrice() <= 2));
        }
    }
    g_asking = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::SetUpOnce();
    static bool clock = (ThreadTimer::SetSecondsClock(&Now), true);
    (void)clock;
    using Mirt::SDK::Net::TDeduzar_Scenario;
    std::string text = Fuzz::Text(data, size);
    std::minstd_rand random(static_cast<unsigned>(std::hash<std::string>{}(text)));
    for (const auto& queue : TDeduzar_Scenario::ParseScenario(EAdUnitType::E::_BANNER, text, false))
        RunWaterfall(queue, TDeduzar_Scenario::CreateRulesInScenario(queue), random);
    try {
        auto queue = TDeduzar_Scenario::ReadQueue(text);
        RunWaterfall(queue, TDeduzar_Scenario::CreateRulesInScenario(queue), random);
    } catch (const std::exception&) {
        // Refusing a text is the reader's answer; only crashes and hangs are faults here.
    }
    return 0;
}
