// The reply to a rewarded showing.
#include "FuzzSupport.h"
#include "SDK/Net/Replies/TDeduzar_Init.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::SetUpOnce();
    Mirt::SDK::Net::TDeduzar_Reward::Parse(Fuzz::Text(data, size));
    return 0;
}
