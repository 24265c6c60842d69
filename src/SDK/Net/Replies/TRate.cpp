/*
 * Fills a local record from the rate-app reply and then copies it into the static fields shared by
 * the whole program.
 */
#include "SDK/Net/Replies/TRate.h"

#include <exception>

#include "SDK/Net/NetRequest.h"
#include "SDK/Net/Replies/JsonRead.h"

namespace Mirt::SDK::Net {

void TRate::Parse(const std::string& json, const std::any&) {
    try {
        const JsonRead::Json j = JsonRead::ParseObject(json);
        TRate record;
        JsonRead::Int(j, "N", record.N);
        JsonRead::Int(j, "Q", record.Q);
        JsonRead::Int(j, "R", record.R);
        record.Apply();
    } catch (const std::exception& e) {
        NetRequest::CrashError("TRate", "Parse", "401", e.what());
    }
}

void TRate::Apply() const {
    _RATE_APP_TIME_SHOW_NEXT = N;
    _QID = Q;
    // Zero and below, including the -1 of an absent R, become 2; 4 stays 4.
    _MIN_COUNT_STAR_FOR_SHOW = R > 0 ? R : 2;
}

}  // namespace Mirt::SDK::Net
