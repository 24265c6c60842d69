#include "Engine/Input/Input.h"

namespace Engine {
namespace {
struct State {
    // What the devices say now.
    bool rawPressed = false;
    bool rawTouch = false;
    Vector2 rawPosition;
    // An unseen press and release between two frames still counts as a press and, next frame, a release.
    bool pressLatched = false;
    Vector2 pressPosition;  // where the latched press began
    // What this frame sees.
    bool down = false, held = false, up = false;
    bool touching = false;
    Vector2 position, lastPosition;
    Vector2 delta;
    float deltaTime = 0;
    bool pressedLastFrame = false;
};
State g;
}  // namespace

void Input::FeedPointer(bool pressed, Vector2 screenPosition, bool isTouch) {
    if (pressed && !g.rawPressed && !g.pressLatched) {
        g.pressLatched = true;
        g.pressPosition = screenPosition;
    }
    g.rawPressed = pressed;
    g.rawTouch = isTouch;
    g.rawPosition = screenPosition;
}

void Input::Sample(float frameTime) {
    bool pressedNow = g.rawPressed || g.pressLatched;
    g.down = pressedNow && !g.pressedLastFrame;
    g.up = !pressedNow && g.pressedLastFrame;
    g.held = pressedNow && g.pressedLastFrame && !g.down;
    g.lastPosition = g.position;
    // A down frame always follows a latched press: it hits what lies under the start of a flick.
    g.position = g.down ? g.pressPosition : g.rawPosition;
    g.delta = g.down ? Vector2{} : g.position - g.lastPosition;
    g.deltaTime = frameTime;
    g.touching = g.rawTouch && pressedNow;
    // A latched press is shown for exactly one frame; the release follows on the next sample.
    g.pressedLastFrame = pressedNow;
    g.pressLatched = false;
}

void Input::Reset() {
    g = State{};
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && g.down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && (g.down || g.held);
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && g.up;
}
Vector3 Input::mousePosition() {
    return {g.position.x, g.position.y, 0};
}
int Input::touchCount() {
    return g.touching ? 1 : 0;
}
Touch Input::GetTouch(int index) {
    if (index != 0 || !g.touching) return {};
    return {g.position, g.delta, g.deltaTime};
}

}  // namespace Engine
