// The rate-app event's reply.
#include "FuzzSupport.h"
#include "SDK/Net/Replies/TRate.h"

// Feeds the raw input bytes, as text, to TRate::Parse with a default-made second argument.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::SetUpOnce();
    Mirt::SDK::Net::TRate::Parse(Fuzz::Text(data, size), {});
    return 0;
}
