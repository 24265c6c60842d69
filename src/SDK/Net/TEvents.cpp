/*
 * Turns the event service's reply into a plain count for the caller; a readable reply without
 * Result also gives 0, but without a report.
 */
#include "SDK/Net/TEvents.h"

#include <exception>

#include "SDK/Net/NetRequest.h"
#include "SDK/Net/Replies/JsonRead.h"

namespace Mirt::SDK::Net {

int TEvents::Parse(const std::string& json) {
    try {
        TEvents record;
        JsonRead::Int(JsonRead::ParseObject(json), "Result", record.Result);
        return record.Apply();
    } catch (const std::exception& e) {
        NetRequest::CrashError("TEvents", "Parse", "401", e.what());
        return 0;
    }
}

}  // namespace Mirt::SDK::Net
