#include "Engine/Platform/Screen.h"

#include "Engine/Core/Log.h"

namespace Engine {
namespace {
int g_width = 1280;
int g_height = 720;
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}

void Screen::SetSize(int w, int h) {
    if (w < 1 || h < 1) {
        Debug::LogWarning(Str("screen size ", w, "x", h, " refused; keeping ", g_width, "x", g_height));
        return;
    }
    g_width = w;
    g_height = h;
}

int Screen::orientation() {
    return g_width >= g_height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

}  // namespace Engine
