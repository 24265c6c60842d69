#pragma once
// A scenario's world for the tests: the runtime (its routines carry the wall-clock retry), a routine host,
// the controlled clock, recorded services and fake ad-unit clients, and hand-made rules.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "AdFakes.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "SDK/Ads/Rules/Rules.h"
#include "SDK/Ads/Scenario/Scenario.h"
#include "SDK/Ads/Scenario/ScenarioServices.h"
#include "SDK/Ads/dbLocal.h"
#include "SDK/VuviZaz.h"

namespace AdTesting {

struct RoutineHost : Engine::Behaviour {
    COMPONENT_TYPE(RoutineHost)
};

// Records what a scenario asks for, with the second (from the fixture's start) at which it asked.
struct FakeServices : IScenarioServices {
    std::vector<std::string> calls;
    int* start = nullptr;
    // Answers a request (stored default: false, service: true), as the Deduzar's hand-over would.
    std::function<void(EAdUnitType::E type, bool isService)> answer;
    std::string At() const { return " @" + std::to_string(Clock::now - (start ? *start : 0)); }
    void UseStoredDefault(EAdUnitType::E type) override {
        calls.push_back("stored " + EAdUnitType::GetString(type) + At());
        if (answer) answer(type, false);
    }
    void AskService(EAdUnitType::E type) override {
        calls.push_back("service " + EAdUnitType::GetString(type) + At());
        if (answer) answer(type, true);
    }
    void CrashError(const std::string&, const std::string& method, const std::string& code,
                    const std::string& message) override {
        calls.push_back(code + " " + method + ": " + message);
    }
};

class ScenarioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::ResetForTest();
        dir = std::filesystem::temp_directory_path() / ("salon-scenario-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        Engine::RuntimeSettings settings;
        settings.dataDir = dir;
        ASSERT_TRUE(Engine::Runtime::Start(settings));
        Engine::GameObject* center = Engine::GameObject::Create("center");
        host = center->AddComponent<RoutineHost>();
        ads = center->AddComponent<Mirt::VuviZaz>();
        ads->m_bannerIsUse = ads->m_interstitialIsUse = ads->m_rewardIsUse = ads->m_gameTopIsUse = true;
        ads->Init();
        Mirt::SDK::Ads::dbLocal::Create();
        Clock::Install();
        start = Clock::now;
        services.start = &start;
    }
    void TearDown() override {
        Clock::Uninstall();
        Engine::Runtime::ResetForTest();
        std::filesystem::remove_all(dir);
    }

    ScenarioContext Context() { return {host, &services, {clients.Maker(), &events}}; }
    // Seconds since the fixture's start, then one frame, so a due retry runs.
    void At(int seconds) {
        Clock::now = start + seconds;
        Engine::Runtime::Step(0.02f);
    }
    static void HandOver(IScenario& s, RuleList rules) {
        s.SetScenario(std::move(rules));
        s.RunLoadNextAdUnit();
    }
    static std::shared_ptr<ARule> Other(EAdNetworkType::E n, int id, int limit, int count = 0, int price = 2,
                                        int show = 5) {
        Mirt::SDK::Net::TRules r;
        r.U = id, r.L = limit, r.V = count, r.P = price, r.S = show;
        auto rule = std::make_shared<RuleOther>();
        rule->Set(n, r);
        return rule;
    }
    static std::shared_ptr<ARule> Cross(int id, const std::string& adId, const std::string& icon = "i.png") {
        Mirt::SDK::Net::TBlock b;
        b.Y = adId, b.I = icon, b.S = "s.png", b.C = "click/" + adId;
        auto rule = std::make_shared<RuleCross>();
        rule->Set(EAdNetworkType::E::_CROSS_PROMOTION, id, 5, b);
        return rule;
    }
    static int HeadId(const Scenario& s) {
        const RuleList* rules = s.rules();
        return rules && !rules->empty() ? rules->front()->GetRuleId() : -1;
    }

    std::filesystem::path dir;
    RoutineHost* host = nullptr;
    Mirt::VuviZaz* ads = nullptr;
    int start = 0;
    FakeServices services;
    FakeClients clients;
    FakeEvents events;
};

}  // namespace AdTesting
