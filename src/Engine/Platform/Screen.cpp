#include "Engine/Platform/Screen.h"

#include <atomic>
#include <cstdint>

#include "Engine/Core/Log.h"

namespace Engine {
namespace {
// Width and height packed into one word: the plugin's thread polls the shape while the window layer
// resizes, and a reader must never see the new width with the old height.
constexpr uint64_t Pack(int w, int h) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(w)) << 32) | static_cast<uint32_t>(h);
}
int Width(uint64_t size) {
    return static_cast<int>(static_cast<uint32_t>(size >> 32));
}
int Height(uint64_t size) {
    return static_cast<int>(static_cast<uint32_t>(size));
}

std::atomic<uint64_t> g_size{Pack(1280, 720)};
}  // namespace

int Screen::width() {
    return Width(g_size.load(std::memory_order_relaxed));
}
int Screen::height() {
    return Height(g_size.load(std::memory_order_relaxed));
}

void Screen::SetSize(int w, int h) {
    if (w < 1 || h < 1) {
        const uint64_t kept = g_size.load(std::memory_order_relaxed);
        Debug::LogWarning(
            Str("screen size ", w, "x", h, " refused; keeping ", Width(kept), "x", Height(kept)));
        return;
    }
    g_size.store(Pack(w, h), std::memory_order_relaxed);
}

int Screen::orientation() {
    const uint64_t size = g_size.load(std::memory_order_relaxed);
    return Width(size) >= Height(size) ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

}  // namespace Engine
