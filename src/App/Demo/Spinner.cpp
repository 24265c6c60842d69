/*
 * Turns the object by speed times frame time: 90 over 0.5 s adds 45 degrees.
 */
#include "App/Demo/Spinner.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/Transform.h"

namespace App {

void Spinner::Update() {
    Engine::Transform* t = transform();
    t->SetLocalAngle(t->localAngle() + m_degreesPerSecond * Engine::Time::deltaTime);
}

}  // namespace App
