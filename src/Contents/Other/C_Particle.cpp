#include "Contents/Other/C_Particle.h"

#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Transform.h"

void C_Particle::OnDestroy() {
    if (mc_this == this) mc_this = nullptr;
}

void C_Particle::f_Init() {
    if (!mc_this) mc_this = this;
    // The scene may name another object as the sparkle; by default it is this one.
    if (!mt_trans) mt_trans = transform();
    MoveTo(kRestX, kRestY);
}

void C_Particle::MoveTo(float x, float y) {
    // Only x and y follow the touch; the sparkle keeps its own z and so its depth in the scene.
    Engine::Vector3 p = mt_trans->position();
    mt_trans->SetPosition({x, y, p.z});
}

void C_Particle::Update() {
    if (!mt_trans) return;  // not started yet
    using Engine::Input;
    if (Input::GetMouseButton(0)) {
        Engine::Camera* camera = Engine::Camera::main();
        if (!camera) {
            WarnOnce("camera", "C_Particle: no main camera; the sparkle cannot follow the finger");
            return;
        }
        Engine::Vector3 world = camera->ScreenToWorldPoint(Input::mousePosition());
        MoveTo(world.x, world.y);
    } else if (Input::GetMouseButtonUp(0)) {
        MoveTo(kRestX, kRestY);
    }
}
