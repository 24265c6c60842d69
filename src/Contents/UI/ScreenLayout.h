#pragma once
// Where the salon and the menu background go on a screen of any shape. Both are laid out for a 16:9 screen
// with their local x 0 on its left edge; they are placed so that the middle of that layout falls on the
// middle of the screen. A wider screen then shows more of their sides and a narrower one crops both sides
// evenly, while a 16:9 screen shows them exactly as laid out. The game buttons keep to the real screen
// edges instead (C_BorderAuto).
namespace Engine {
class Camera;
}

namespace ScreenLayout {

// The aspect the salon and the menu background are laid out for.
inline constexpr float kWidth = 16.0f;
inline constexpr float kHeight = 9.0f;

// The world x of the layout's left edge: that of the screen itself on a 16:9 screen.
float LeftEdgeX(const Engine::Camera& camera);

}  // namespace ScreenLayout
