/*
 * Translates a command into the path appended to a server address; NetBase::SetEventsUID, for
 * example, puts "/events" after the base and "/api".
 */
#include "SDK/Net/Commands.h"

namespace Mirt::SDK::Net {

std::string Commands::GetValue(E command) {
    // Without a default case, compilers that check switches over enums can warn when a new command
    // has no path. A number outside the enumeration ends at the last return.
    switch (command) {
        case E::_DEDUZAR_INIT:
            return "/init";
        case E::_DEDUZAR_SCENARIO_GET:
            return "/gs";
        case E::_DEDUZAR_RESERVE:
            return "";
        case E::_SESSION_TIME:
            return "/session";
        case E::_EVENT_INSTALL:
            return "/install";
        case E::_EVENT_RATE_APP:
            return "/ETRateApp";
        case E::_EVENT_ON_LOADED:
            return "/ETAdLoaded";
        case E::_EVENT_LOAD_FAILED:
            return "/ETLoadFailed";
        case E::_EVENT_SHOWING:
            return "/ETShow";
        case E::_EVENT_SHOW_ERROR:
            return "/ETShowError";
        case E::_EVENT_CLICK:
            return "/ETClick";
        case E::_EVENT_REWARD:
            return "/ETReward";
        case E::_CRASH_REPORT:
            return "/report";
        case E::_EVENTS:
            return "/events";
    }
    return "";
}

}  // namespace Mirt::SDK::Net
