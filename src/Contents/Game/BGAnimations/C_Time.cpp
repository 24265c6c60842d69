#include "Contents/Game/BGAnimations/C_Time.h"

#include <ctime>

#include "Engine/Core/Log.h"
#include "Engine/Core/RunClock.h"
#include "Engine/Scene/Transform.h"

C_Time::LocalTime C_Time::SystemLocalTime() {
    const auto now = static_cast<std::time_t>(Engine::RunClock::UnixSeconds());
    std::tm local{};
    if (!localtime_r(&now, &local)) return {};
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

void C_Time::Update() {
    if (mt_arrowTime.size() < 3 || !mt_arrowTime[0] || !mt_arrowTime[1] || !mt_arrowTime[2])
        WarnOnce("hands", Engine::Str("C_Time on '", name(), "': mt_arrowTime needs the hour, minute and ",
                                      "second hands, has ", mt_arrowTime.size(), " entries; ",
                                      "the missing hands stay still"));
    if (!mDL_localTime) return;
    const LocalTime now = mDL_localTime();
    // The hour hand jumps once an hour and goes round twice a day.
    const float angles[] = {now.hour * -30.0f, now.minute * -6.0f, now.second * -6.0f};
    for (size_t i = 0; i < 3 && i < mt_arrowTime.size(); ++i)
        if (mt_arrowTime[i]) mt_arrowTime[i]->SetLocalAngle(angles[i]);
}
