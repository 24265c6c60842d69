/*
 * Moves its object to the world x of a screen edge, found by converting pixel column 0 or the
 * screen width through the main camera; without a camera it stays put.
 */
#include "Contents/UI/C_BorderAuto.h"

#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Transform.h"

void C_BorderAuto::f_Start() {
    if (me_position != _LEFT && me_position != _RIGHT) return;
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    const float screenX = me_position == _LEFT ? 0.0f : static_cast<float>(Engine::Screen::width());
    const float x = camera->ScreenToWorldPoint({screenX, 0, 0}).x;
    const Engine::Vector3 p = transform()->position();
    transform()->SetPosition({x, p.y, p.z});
}
