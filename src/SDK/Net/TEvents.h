#pragma once
// Reply of the free-form event service: how many of the sent records it accepted.
#include <string>

namespace Mirt::SDK::Net {

class TEvents {
public:
    int Result = 0;

    // The reply's Result; 0, with a crash report, when the text cannot be read.
    static int Parse(const std::string& json);
    int Apply() const { return Result; }
};

}  // namespace Mirt::SDK::Net
