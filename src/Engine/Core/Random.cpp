#include "Engine/Core/Random.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <random>

#include "Engine/Core/Log.h"

namespace Engine {
namespace {

// Float draws pick one of kSteps + 1 evenly spaced points, so 0 and kSteps land exactly on the bounds.
// 2^24 matches a float's significand, the finest spacing that still maps evenly onto [0, 1].
constexpr uint32_t kSteps = 1u << 24;

uint64_t FreshSeed() {
    try {
        std::random_device device;
        return (static_cast<uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception& e) {
        Debug::LogWarning(Str("Random: no random device (", e.what(), "); seeding from the clock"));
        return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

std::mt19937_64& Generator() {
    static std::mt19937_64 generator(FreshSeed());
    return generator;
}

// A draw in [0, n), n > 0, from the generator's 64-bit words, by rejection so that every value is as likely.
// Ours rather than std::uniform_int_distribution, whose mapping each standard library chooses for itself:
// the engine's words are the same everywhere, so one seed plays the same game on the desktop and in the
// browser (whose C++ library is another).
uint64_t Below(uint64_t n) {
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    const uint64_t limit = kMax - kMax % n;
    for (;;) {
        const uint64_t word = Generator()();
        if (word < limit) return word % n;
    }
}

}  // namespace

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(Below(span)));
}

float Random::Range(float a, float b) {
    if (!std::isfinite(a) || !std::isfinite(b)) {
        const float fallback = std::isfinite(a) ? a : (std::isfinite(b) ? b : 0.f);
        Debug::LogWarning(
            Str("Random::Range: bounds ", a, " and ", b, " must be finite; answering ", fallback));
        return fallback;
    }
    const auto step = static_cast<uint32_t>(Below(uint64_t{kSteps} + 1));
    // lerp is exact at both ends and monotonic, and does not overflow across (-max, max); a > b just runs
    // the same points backwards.
    return std::lerp(a, b, static_cast<float>(step) / static_cast<float>(kSteps));
}

float Random::value() {
    return Range(0.f, 1.f);
}

void Random::InitState(uint64_t seed) {
    Generator().seed(seed);
}

}  // namespace Engine
