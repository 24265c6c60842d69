#pragma once
// The platform's local-notification service as the reminder uses it.
#include <string>

#include "SDK/Callbacks.h"

namespace Mirt::SDK::Platforms {

class INotification {
public:
    virtual ~INotification() = default;
    virtual bool IsAuthorization() = 0;
    // Asks for the permission when it is missing, without waiting for the answer; then calls onDone.
    virtual void RequestAuthorization(DL_OnDone onDone) = 0;
    virtual void RegisterNotificationChannel(std::string channel_id, std::string channel_name,
                                             std::string channel_description) = 0;
    virtual void AddNotification(std::string title, std::string desc, int timeInWait) = 0;
    virtual void RemoveScheduledNotification() = 0;
};

}  // namespace Mirt::SDK::Platforms
