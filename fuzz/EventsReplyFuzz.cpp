// The free-form event service's answer to a batch.
#include "FuzzSupport.h"
#include "SDK/Net/TEvents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::SetUpOnce();
    Mirt::SDK::Net::TEvents::Parse(Fuzz::Text(data, size));
    return 0;
}
