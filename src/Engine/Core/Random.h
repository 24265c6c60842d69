#pragma once
// One seedable generator for the whole program (`--seed`), so that tests and headless runs repeat exactly,
// and a seed draws the same numbers in every build (the desktop's and the web's C++ libraries alike).
#include <cstdint>

namespace Engine {

struct Random {
    // [a, b): the upper bound is never drawn; answers a when b <= a.
    static int Range(int a, int b);
    // [a, b]: both bounds can be drawn.
    static float Range(float a, float b);
    // [0, 1] inclusive.
    static float value();
    static void InitState(uint64_t seed);
};

}  // namespace Engine
