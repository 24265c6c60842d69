// Compressed reply bodies, unpacked under the client's size cap.
#include <span>

#include "Engine/Net/Gzip.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::SetUpOnce();
    Engine::Gunzip(std::span<const uint8_t>(data, size), 1u << 20);
    return 0;
}
