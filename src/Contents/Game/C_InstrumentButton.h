#pragma once
// One instrument icon on the salon table. A tap picks its instrument: the icon lifts and bobs with its
// shadow breathing until it is put back, then it sinks to the table; a resting icon that has been used
// sparkles now and then. The tray controller keeps which icon is picked and switches the working objects.
// An icon never rises and sinks at once: a pick stops that icon's leftover return, and a new return
// replaces an older one.
#include <functional>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Routine.h"

class C_Variable;

class C_InstrumentButton : public Engine::Behaviour {
    COMPONENT_TYPE(C_InstrumentButton)
public:
    Engine::Transform* mt_transShadow = nullptr;  // its local scale shows the icon's height
    Engine::Transform* mt_tarns = nullptr;        // the icon; local y is the lift, 0 on the table
    Engine::Transform* mt_glare = nullptr;        // the sparkle over the icon
    bool _work = false;                           // picked, until its return has finished
    int m_idInstrumet = 0;                        // index into the controller's working objects

    void Bind(Engine::Fields& f) override;
    void OnMouseUp() override;

    // Back at rest on the table; the sparkle keeps its state.
    void f_Init();
    void f_DoneWork();
    void f_Wait(bool _wait);

    Engine::Routine IEWork();
    Engine::Routine IEDoneWork();
    // The sparkle cycle on `_glare`: a random wait, grow, spin, shrink, then `_restart` (the host's
    // f_Wait(true)), which starts the next cycle. The decor items run it on their own sparkle.
    static Engine::Routine IEWait(Engine::Transform* _glare, std::function<void()> _restart);

private:
    Engine::Transform* Icon();
    // The shared curves; null (one warning) when the scene lacks them.
    C_Variable* Curves();
    void Pose(float y, float shadow);

    Engine::RoutineHandle m_workRoutine;
    Engine::RoutineHandle m_doneRoutine;
    Engine::RoutineHandle m_waitRoutine;
};
