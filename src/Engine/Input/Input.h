#pragma once
// The primary pointer (mouse button 0 or the first touch) as sampled at the start of each frame.
// Positions are screen pixels with the origin at the bottom left. Press, held and release are
// exclusive within one frame.
//
// A frame is in exactly one of the pointer phases down, held, up (or none); as in that engine, GetMouseButton
// is true in the down frame and the held frames. A press and release that both arrive between two frames
// still give a down frame and then an up frame. The down frame reports where the press began, even when
// moves (a quick flick) arrived after it before that frame; they apply from the next frame. Touch count, the
// first touch's position change and its time since the last change are available (0 touches with a mouse).
#include "Engine/Core/Math.h"

namespace Engine {

struct Touch {
    Vector2 position;
    Vector2 deltaPosition;  // change since the last frame
    float deltaTime = 0;    // time since the last change
};

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);

    // Fed by the window's events or the automation script, between frames.
    static void FeedPointer(bool pressed, Vector2 screenPosition, bool isTouch = false);
    // Called by the frame loop in its input step.
    static void Sample(float frameTime);
    static void Reset();
};

}  // namespace Engine
