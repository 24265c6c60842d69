#pragma once
// The commands of the server link. The numbers are internal: only the paths go on the wire.
#include <string>

namespace Mirt::SDK::Net {

struct Commands {
    enum class E : int {
        _DEDUZAR_INIT,
        _DEDUZAR_SCENARIO_GET,
        _DEDUZAR_RESERVE,
        _SESSION_TIME,
        _EVENT_INSTALL,
        _EVENT_RATE_APP,
        _EVENT_ON_LOADED,
        _EVENT_LOAD_FAILED,
        _EVENT_SHOWING,
        _EVENT_SHOW_ERROR,
        _EVENT_CLICK,
        _EVENT_REWARD,
        _CRASH_REPORT,
        _EVENTS,
    };
    // The command's path ("/init", "/ETShow", ...); "" for the mirror and for unknown values.
    static std::string GetValue(E command);
};

}  // namespace Mirt::SDK::Net
