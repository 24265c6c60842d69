#pragma once
// One pooled foam bubble: it pulses while on the head, pops when an instrument touches it (its collider
// is off meanwhile, so it pops once) and flies off when the dryer blows at it.
#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Routine.h"

class C_Buble : public Engine::Behaviour {
    COMPONENT_TYPE(C_Buble)
public:
    void f_Work();
    // Pops it; the shower and every trail instrument call this on contact.
    void f_Shower();
    // Turns it away from the dryer at `_pos` and sends it off.
    void f_Hairbray(Engine::Vector3 _pos);

    Engine::Routine IEWork();
    Engine::Routine IEWorkClear();
    Engine::Routine IEHairbray();

private:
    void Scale(float s);
    void SetColliderOn(bool on);
};
