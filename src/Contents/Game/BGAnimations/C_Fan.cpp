#include "Contents/Game/BGAnimations/C_Fan.h"

#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Scene/Transform.h"

void C_Fan::Update() {
    // Kept within one turn, so the angle stays exact over a long run.
    transform()->SetLocalAngle(
        std::fmod(transform()->localAngle() + kSpeed * Engine::Time::deltaTime, 360.0f));
}
