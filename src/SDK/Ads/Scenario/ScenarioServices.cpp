#include "SDK/Ads/Scenario/ScenarioServices.h"

#include <any>

#include "Engine/Core/Log.h"
#include "SDK/Ads/Deduzar.h"
#include "SDK/Net/NetRequest.h"

namespace Mirt::SDK::Ads {
namespace {

class NetScenarioServices : public IScenarioServices {
public:
    void UseStoredDefault(EAdUnitType::E type) override {
        if (Deduzar* d = Deduzar::This()) d->ParseScenarioNew(type, "", true, false);
    }
    void AskService(EAdUnitType::E type) override {
        Deduzar* d = Deduzar::This();
        Net::NetRequest* net = Net::NetRequest::This();
        if (!d || !net) {
            Engine::Debug::WarnOnce("ScenarioServices|no service",
                                    "scenario: no request layer; no new list is asked");
            return;
        }
        if (d->isInitDone())
            net->DeduzarScenarioGet(
                [type](std::string json, std::any) {
                    if (Deduzar* deduzar = Deduzar::This())
                        deduzar->ParseScenarioNew(type, json, false, false);
                },
                type, true);
        else
            net->DeduzarInit(
                [type](std::string json, std::any) {
                    if (Deduzar* deduzar = Deduzar::This()) deduzar->OnInit(json, type);
                },
                type, "", true);
    }
    void CrashError(const std::string& className, const std::string& methodName, const std::string& code,
                    const std::string& message) override {
        Net::NetRequest::CrashError(className, methodName, code, message);
    }
};

}  // namespace

IScenarioServices* IScenarioServices::Net() {
    static NetScenarioServices services;
    return &services;
}

}  // namespace Mirt::SDK::Ads
