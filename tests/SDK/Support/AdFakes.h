#pragma once
// Stand-ins for what the ad units and scenarios talk to: a controlled clock, the event server, the texture
// downloads, the clients (own loaders or the plugin's units) and the owning scenario. Each records what it
// was asked, as text, so a test compares whole sequences.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Assets/Texture2D.h"
#include "SDK/Ads/Rules/RuleCrossData.h"
#include "SDK/Ads/ThreadTimer.h"
#include "SDK/Ads/Units/AdUnitScenario.h"
#include "SDK/Ads/Units/AdUnitServices.h"

namespace AdTesting {
using namespace Mirt::SDK::Ads;
using Mirt::SDK::Platforms::IClientAdUnit;
using Mirt::SDK::Platforms::IOnClientAdUnit;

// Unix seconds as the test sets them.
struct Clock {
    static inline int now = 1'700'000'000;
    static int Now() { return now; }
    static void Install() {
        now = 1'700'000'000;
        ThreadTimer::SetSecondsClock(&Now);
    }
    static void Uninstall() { ThreadTimer::SetSecondsClock(nullptr); }
};

inline std::string NetworkText(EAdNetworkType::E n) {
    return std::to_string(static_cast<int>(n));
}

struct FakeEvents : IAdUnitEvents {
    std::vector<std::string> sent;
    void SendEventLoaded(EAdNetworkType::E n, EAdUnitType::E t, int p, const std::string& ad) override {
        sent.push_back("loaded " + NetworkText(n) + " " + EAdUnitType::GetString(t) + " " +
                       std::to_string(p) + " " + ad);
    }
    void SendEventLoadFailed(EAdNetworkType::E n, EAdUnitType::E t, int p, const std::string& ad,
                             int code) override {
        sent.push_back("failed " + NetworkText(n) + " " + EAdUnitType::GetString(t) + " " +
                       std::to_string(p) + " " + ad + " " + std::to_string(code));
    }
    void SendEventShowing(EAdNetworkType::E n, EAdUnitType::E t, int p, int rule,
                          const std::string& ad) override {
        sent.push_back("showing " + NetworkText(n) + " " + EAdUnitType::GetString(t) + " " +
                       std::to_string(p) + " " + std::to_string(rule) + " " + ad);
    }
    void SendEventClick(EAdNetworkType::E n, EAdUnitType::E t, int p, int rule,
                        const std::string& ad) override {
        sent.push_back("click " + NetworkText(n) + " " + EAdUnitType::GetString(t) + " " + std::to_string(p) +
                       " " + std::to_string(rule) + " " + ad);
    }
    void SendEventRewarded(EAdNetworkType::E n, int p, int rule, const std::string& ad,
                           bool ignore) override {
        sent.push_back("rewarded " + NetworkText(n) + " " + std::to_string(p) + " " + std::to_string(rule) +
                       " " + ad + (ignore ? " ignore" : ""));
    }
};

// Downloads wait until the test answers them.
struct FakeTextures : ITextureSource {
    std::vector<std::pair<std::string, Mirt::Dl_OnLoadTexture>> pending;
    std::vector<std::string> asked;
    void LoadTexture(const std::string& url, Mirt::Dl_OnLoadTexture onLoad) override {
        asked.push_back(url);
        pending.emplace_back(url, std::move(onLoad));
    }
    // Answers the oldest download: an image, or a failure.
    bool Answer(bool ok) {
        if (pending.empty()) return false;
        auto [url, onLoad] = std::move(pending.front());
        pending.erase(pending.begin());
        if (onLoad) onLoad(ok ? Engine::Texture2D::Create(2, 2, std::vector<uint8_t>(16, 255)) : nullptr);
        return true;
    }
};

// A client that records what the unit asks; the test answers through `receiver`.
struct FakeClient : IClientAdUnit {
    std::vector<std::string>* log;
    IOnClientAdUnit* receiver;
    FakeClient(std::vector<std::string>* l, IOnClientAdUnit* r) : log(l), receiver(r) {}
    void SetGravity(EGravity g) override { log->push_back("gravity " + std::to_string(static_cast<int>(g))); }
    void Load(std::string id, int price) override {
        log->push_back("load " + id + " " + std::to_string(price));
    }
    void Load(EAdNetworkType::E n, const RuleCrossData* d, int rule) override {
        log->push_back("load " + NetworkText(n) + " " + (d ? d->mirtAdId() : "-") + " " +
                       std::to_string(rule));
    }
    void Show(int time) override { log->push_back("show " + std::to_string(time)); }
    void Hide() override { log->push_back("hide"); }
    void Destroy() override { log->push_back("destroy"); }
};

// Makes FakeClients and remembers the last one of each network.
struct FakeClients {
    std::vector<std::string> log;
    std::map<EAdNetworkType::E, FakeClient*> last;
    ClientAdUnitMaker Maker() {
        return [this](EAdUnitType::E, EAdNetworkType::E n, IOnClientAdUnit* r, EGravity) {
            auto client = std::make_unique<FakeClient>(&log, r);
            last[n] = client.get();
            return client;
        };
    }
};

struct FakeScenario : IRewardUnitScenario, IGameTopUnitScenario {
    std::vector<std::string> calls;
    bool ignore = false;
    void OnShowing(bool failed) override { calls.push_back(failed ? "failed" : "shown"); }
    void RunLoadNextAdUnit() override { calls.push_back("next"); }
    void OnLoaded() override { calls.push_back("loaded"); }
    bool isShowIgnorem() const override { return ignore; }
    void OnRewardFinished(bool finished) override { calls.push_back(finished ? "reward yes" : "reward no"); }
};

inline RuleCrossData Creative(std::string adId, std::string icon, std::string screen,
                              std::string click = "c") {
    RuleCrossData d;
    d.SetDataFromBlock(std::move(adId), std::move(click), std::move(screen), std::move(icon), "", "Title",
                       "Desc");
    return d;
}

}  // namespace AdTesting
