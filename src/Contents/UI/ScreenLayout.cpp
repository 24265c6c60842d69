#include "Contents/UI/ScreenLayout.h"

#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"

float ScreenLayout::LeftEdgeX(const Engine::Camera& camera) {
    // Measured in screen pixels, so that on a 16:9 screen this is the screen's own left edge, to the bit.
    const float width = static_cast<float>(Engine::Screen::width());
    const float layoutWidth = static_cast<float>(Engine::Screen::height()) * kWidth / kHeight;
    return camera.ScreenToWorldPoint({0.5f * width - 0.5f * layoutWidth, 0, 0}).x;
}
