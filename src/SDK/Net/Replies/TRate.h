#pragma once
// Reply of the rate-app event: when to ask again, the rule id to send next time and the fewest stars that
// count as a good rating.
#include <any>
#include <string>

namespace Mirt::SDK::Net {

class TRate {
public:
    int N = -1;
    int Q = -1;
    int R = -1;

    // -1 until a reply is applied.
    static inline int _RATE_APP_TIME_SHOW_NEXT = -1;
    // Sent as the rule id of the next rate-app event.
    static inline int _QID = -1;
    static inline int _MIN_COUNT_STAR_FOR_SHOW = -1;

    // Reads and applies the reply (the receiver of the rate-app event; the extra is ignored). An unreadable
    // text is reported and changes nothing.
    static void Parse(const std::string& json, const std::any& extra);
    void Apply() const;
};

}  // namespace Mirt::SDK::Net
