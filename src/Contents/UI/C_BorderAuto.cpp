#include "Contents/UI/C_BorderAuto.h"

#include <algorithm>

#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Transform.h"

void C_BorderAuto::f_Start() {
    if (me_position != _LEFT && me_position != _RIGHT) return;
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    const float screenX = me_position == _LEFT ? 0.0f : static_cast<float>(Engine::Screen::width());
    const Engine::Vector3 edge = camera->ScreenToWorldPoint({screenX, 0, 0});
    Engine::Vector3 p = transform()->position();
    p.x = edge.x;
    // From the camera's half-height, so that a landscape screen gets 0 to the bit.
    const float half = camera->orthographicSize > 0 ? camera->orthographicSize : 1.0f;
    const float taller = std::max(0.0f, half - 1);
    if (m_keepTop)
        p.y = camera->transform()->position().y + taller;
    else if (m_tallDrop > 0)
        p.y = camera->transform()->position().y - std::min(taller, m_tallDrop);
    transform()->SetPosition(p);
}
