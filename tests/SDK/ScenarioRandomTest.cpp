// Random rule lists and random ad-unit outcomes for thousands of steps (SALON_RANDOM_SEED,
// SALON_RANDOM_STEPS), checking after every step that no scenario holds a rule at its head that cannot be
// shown, that every unit's price level (its lock slot) is 0, 1 or 2, and that the waterfall never nests.
#include <cstdlib>
#include <random>

#include "SDK/Ads/Scenario/ScenarioBanner.h"
#include "SDK/Ads/Scenario/ScenarioInterstitial.h"
#include "SDK/Ads/Scenario/ScenarioReward.h"
#include "SDK/Ads/Units/ExampleAdUnit.h"
#include "Support/ScenarioFixture.h"

namespace {
using namespace AdTesting;
using N = EAdNetworkType::E;
using S = EAdUnitStatus;

// A client whose loads wait until the test answers them.
struct WaitingClient : IClientAdUnit {
    IOnClientAdUnit* receiver;
    bool loading = false;
    explicit WaitingClient(IOnClientAdUnit* r) : receiver(r) {}
    void SetGravity(EGravity) override {}
    void Load(std::string, int) override { loading = true; }
    void Load(EAdNetworkType::E, const RuleCrossData*, int) override { loading = true; }
    void Show(int) override {}
    void Hide() override {}
    void Destroy() override { loading = false; }
};

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

class ScenarioRandomTest : public ScenarioFixture {
protected:
    ScenarioContext RandomContext() {
        ScenarioContext context = Context();
        context.units.makeClient = [this](EAdUnitType::E, EAdNetworkType::E, IOnClientAdUnit* r, EGravity) {
            auto client = std::make_unique<WaitingClient>(r);
            waiting.push_back(client.get());
            return client;
        };
        return context;
    }
    RuleList RandomList() {
        static const N networks[] = {N::_CROSS_PROMOTION, N::_EXCHANGE,  N::_MIRT_ADVERTISING, N::_ADMOB,
                                     N::_FACEBOOK,        N::_UNITY_ADS, N::_IRON_SOURCE};
        RuleList rules;
        const int count = Pick(0, 12);
        for (int i = 0; i < count; ++i) {
            const N network = networks[Pick(0, 6)];
            if (network == N::_CROSS_PROMOTION && Pick(0, 1)) {
                rules.push_back(Cross(i, "ad" + std::to_string(i), Pick(0, 3) ? "i.png" : ""));
                continue;
            }
            // Prices outside 0..2 do not come out of the rule building; hand-made lists try the units anyway.
            rules.push_back(Other(network, i, Pick(-1, 3), Pick(0, 3), Pick(0, 9) ? Pick(0, 2) : Pick(3, 5)));
        }
        return rules;
    }
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    void Check(const Scenario& s, int step) {
        const RuleList* rules = s.rules();
        if (rules && !rules->empty()) {
            const ARule* head = rules->front().get();
            ASSERT_NE(head, nullptr) << "step " << step;
            EXPECT_TRUE(head->IsHaveSomethingToShow()) << "step " << step << " head " << head->GetRuleId();
            EXPECT_TRUE(s.adUnits().count(head->GetAdNetworkType())) << "step " << step;
        }
        for (const auto& [network, unit] : s.adUnits()) {
            const int price = static_cast<const ExampleAdUnit&>(*unit).adUnitPrice();
            EXPECT_TRUE(price >= 0 && price <= 2) << "step " << step << " price " << price;
        }
        EXPECT_LE(s.maxRunDepth(), 2) << "step " << step;
    }

    std::mt19937 random;
    std::vector<WaitingClient*> waiting;
};

TEST_F(ScenarioRandomTest, NoScenarioEverHoldsAnUnshowableHeadOrAnOutOfRangeLockSlot) {
    const int seed = EnvInt("SALON_RANDOM_SEED", 16);
    const int steps = EnvInt("SALON_RANDOM_STEPS", 5000);
    random.seed(seed);
    ScenarioBanner banner(RandomContext());
    ScenarioInterstitial interstitial(RandomContext());
    ScenarioReward reward(RandomContext());
    Scenario* scenarios[] = {&banner, &interstitial, &reward};
    // The stored default and the service hand over a random list now and then, inside the call.
    services.answer = [&](EAdUnitType::E type, bool) {
        if (Pick(0, 2) == 0) return;
        for (Scenario* s : scenarios)
            if (s->adUnitType() == type) HandOver(*s, RandomList());
    };
    const int codes[] = {2, 3, 6, 100, 111, 112, EAdUnitLoadFailed::_REFUSED};
    int seconds = 0;
    for (int step = 0; step < steps; ++step) {
        Scenario& s = *scenarios[Pick(0, 2)];
        switch (Pick(0, 5)) {
            case 0:
                HandOver(s, RandomList());
                break;
            case 1:
            case 2: {
                // A waiting load ends: loaded or failed.
                std::vector<WaitingClient*> busy;
                for (WaitingClient* c : waiting)
                    if (c->loading) busy.push_back(c);
                if (busy.empty()) break;
                WaitingClient* c = busy[Pick(0, static_cast<int>(busy.size()) - 1)];
                c->loading = false;
                if (Pick(0, 1))
                    c->receiver->OnLoaded();
                else
                    c->receiver->OnFailedToLoad(codes[Pick(0, 6)], "random");
                break;
            }
            case 3:
                // The ready ad was shown.
                if (s.adUnitLoader().eAdUnitStatus() == S::_READY) s.OnShowing(false);
                break;
            case 4:
                s.RunLoadNextAdUnit();
                break;
            default:
                seconds += Pick(0, 20);
                At(seconds);
                break;
        }
        for (Scenario* each : scenarios)
            Check(*each, step);
        if (HasFailure()) {
            ADD_FAILURE() << "seed " << seed << ", failed at step " << step;
            return;
        }
    }
}

}  // namespace
