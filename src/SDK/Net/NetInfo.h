#pragma once
// One request of the server link: its receiver, the value handed back with the reply, the URL, the form
// fields in order and the command.
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "SDK/Callbacks.h"
#include "SDK/Net/Commands.h"

namespace Mirt::SDK::Net {

// Form fields of a request body, in insertion order.
using PostParams = std::vector<std::pair<std::string, std::string>>;

class NetInfo {
public:
    // The URL is url + ("/api" when isApi) + the command's path + the account text.
    NetInfo(DL_OnReceive onReceive, std::any objectExtra, PostParams postParams, Commands::E eNetCommand,
            const std::string& url, bool isApi);
    // An event batch: command _EVENTS, no extra, the URL as given (no account text).
    NetInfo(DL_OnReceive onReceive, PostParams postParams, std::string urlRequestEvents);

    // Turns the request into the GET of the scenario service's static mirror; fields, receiver and extra
    // stay.
    NetInfo& SetReserve();

    const DL_OnReceive& onReceive() const { return mDL_onReceive; }
    const std::any& objectExtra() const { return m_objectExtra; }
    const std::string& urlRequest() const { return m_urlRequest; }
    // The URL for log lines: the mirror's without the account's path segment; empty for the others.
    const std::string& urlLog() const { return m_urlLog; }
    const PostParams& postParams() const { return ml_postParams; }
    Commands::E eNetCommand() const { return me_netCommand; }
    std::string netCommand() const { return Commands::GetValue(me_netCommand); }

private:
    DL_OnReceive mDL_onReceive;
    std::any m_objectExtra;
    std::string m_urlRequest;
    std::string m_urlLog;
    PostParams ml_postParams;
    Commands::E me_netCommand;
};

}  // namespace Mirt::SDK::Net
