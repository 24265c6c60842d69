#pragma once
// The local-notification wrapper of the desktop, standing in for the phone's notification service.
// Reminders are kept in the data folder (ReminderStore); one that has fallen due while the app was not
// running is shown at the next start. Each call changes the reminders file and the stored id under the
// reminders' lock, reading both as they are on disk (another instance may share the folder).
// AddNotification also cancels the reminder still named by the stored id, so that one at most is pending
// even when two instances replace the reminder at once.
#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "SDK/Platforms/INotification.h"

namespace Mirt::SDK::Platforms {

class Notification : public Engine::Behaviour, public INotification {
    COMPONENT_TYPE(Notification)
public:
    // The platform id of the pending reminder.
    static constexpr const char* kStoreKey = "vuvizaz_notification";
    // "denied" withholds the permission; unset, empty or "granted" gives it.
    static constexpr const char* kPermissionVariable = "MIRT_NOTIFICATION_PERMISSION";

    std::string m_channelId;

    void Bind(Engine::Fields& f) override;

    // Shows (and forgets) every reminder whose time has come, then answers this as the wrapper.
    INotification* Init();

    bool IsAuthorization() override;
    // Nothing to ask on the desktop: the permission comes from the environment.
    void RequestAuthorization(DL_OnDone onDone) override;
    void RegisterNotificationChannel(std::string channel_id, std::string channel_name,
                                     std::string channel_description) override;
    void AddNotification(std::string title, std::string desc, int timeInWait) override;
    void RemoveScheduledNotification() override;
};

}  // namespace Mirt::SDK::Platforms
