#include "Contents/UI/ScreenLayout.h"

#include <algorithm>

#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"

float ScreenLayout::HalfHeightFor(int width, int height) {
    if (width <= 0 || height <= 0) return 1.0f;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Compared in the aspect itself, so that every screen from 4:3 on keeps exactly 1.
    if (aspect >= kMinWidth / 2) return 1.0f;
    return std::max(1.0f, kMinWidth / (2 * aspect));
}

float ScreenLayout::LeftEdgeX(const Engine::Camera& camera) {
    // Measured in screen pixels, so that on a 16:9 screen this is the screen's own left edge, to the bit. The
    // layout is 2 units high: on a taller view it takes that share of the screen's height.
    const float width = static_cast<float>(Engine::Screen::width());
    const float half = camera.orthographicSize > 0 ? camera.orthographicSize : 1.0f;
    const float layoutWidth = static_cast<float>(Engine::Screen::height()) * kWidth / kHeight / half;
    return camera.ScreenToWorldPoint({0.5f * width - 0.5f * layoutWidth, 0, 0}).x;
}
