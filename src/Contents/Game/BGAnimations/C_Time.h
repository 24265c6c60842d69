#pragma once
// The wall clock: its three hands show the device's local time, as the run clock tells it (a run that must
// repeat exactly tells its own, Engine/Core/RunClock.h).
#include <functional>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

class C_Time : public Engine::Behaviour {
    COMPONENT_TYPE(C_Time)
public:
    struct LocalTime {
        int hour = 0;  // 0-23
        int minute = 0;
        int second = 0;
    };
    // The device's local time now.
    static LocalTime SystemLocalTime();

    std::vector<Engine::Transform*> mt_arrowTime;  // 0 hours, 1 minutes, 2 seconds
    // Where the time comes from; tests set their own.
    std::function<LocalTime()> mDL_localTime = &C_Time::SystemLocalTime;

    void Bind(Engine::Fields& f) override { f("mt_arrowTime", mt_arrowTime); }
    void Update() override;
};
