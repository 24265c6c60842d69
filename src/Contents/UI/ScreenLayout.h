#pragma once
// Where the salon and the menu background go on a screen of any shape. Both are laid out for a 16:9 screen
// with their local x 0 on its left edge; they are placed so that the middle of that layout falls on the
// middle of the screen. A wider screen then shows more of their sides and a narrower one crops both sides
// evenly, while a 16:9 screen shows them exactly as laid out. The game buttons keep to the real screen
// edges instead (C_BorderAuto).
//
// The camera shows 2 units of height on every landscape screen from 4:3 on. A screen narrower than 4:3
// (a phone or a tablet held upright) would crop the mirror, the character and the tray, so there the camera
// shows kMinWidth across instead and as much more height as the screen has: the room, the counter and the
// town carry on above and below the 2 units the landscape screens show.
namespace Engine {
class Camera;
}

namespace ScreenLayout {

// The aspect the salon and the menu background are laid out for.
inline constexpr float kWidth = 16.0f;
inline constexpr float kHeight = 9.0f;
// The least world width the camera shows: that of a 4:3 screen.
inline constexpr float kMinWidth = 8.0f / 3.0f;

// The camera's half-height for a screen of this size: 1, or more on a screen narrower than 4:3.
float HalfHeightFor(int width, int height);

// The world x of the layout's left edge: that of the screen itself on a 16:9 screen.
float LeftEdgeX(const Engine::Camera& camera);

}  // namespace ScreenLayout
