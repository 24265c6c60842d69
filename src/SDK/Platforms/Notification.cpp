#include "SDK/Platforms/Notification.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "SDK/Ads/ThreadTimer.h"
#include "SDK/Platforms/DesktopNotifier.h"
#include "SDK/Platforms/FileLock.h"
#include "SDK/Platforms/ReminderStore.h"

namespace Mirt::SDK::Platforms {
using Engine::Debug;
using Engine::PlayerPrefs;
using Engine::Str;

namespace {

// The reminders and the stored reminder id as they are on disk now, kept from other instances on the same
// data folder until the end of the scope. Without the lock (logged) the change is made all the same, as a
// lone instance would make it: a reminder that another instance then overwrites is the lesser harm than
// one never scheduled.
class LockedReminders {
public:
    LockedReminders()
        : store(ReminderStore::DefaultFile()), lock_(store.lockFile(), ReminderStore::kLockWait) {
        // Once per run: a folder that cannot take the lock file meets this at every change.
        if (!lock_.held())
            Debug::WarnOnce(Str("reminders-lock:", store.lockFile().string()),
                            Str("reminders: ", lock_.error(),
                                "; changing the reminders without the lock, so another instance may undo "
                                "the change"));
        store.Load();
        PlayerPrefs::Reload(Notification::kStoreKey);
    }

    ReminderStore store;

private:
    FileLock lock_;
};

}  // namespace

void Notification::Bind(Engine::Fields& f) {
    f("m_channelId", m_channelId);
}

INotification* Notification::Init() {
    std::vector<Reminder> due;
    {
        LockedReminders locked;
        due = locked.store.TakeDue(Ads::ThreadTimer::GetUnixTimeStampSeconds());
        if (due.empty()) return this;
        // Forgotten first: a reminder must not come back at every start if showing it goes wrong.
        locked.store.Save();
    }
    for (const Reminder& r : due)
        DesktopNotifier::Deliver(r.title, r.text);
    return this;
}

bool Notification::IsAuthorization() {
    const char* value = std::getenv(kPermissionVariable);
    const std::string_view text = value ? value : "";
    // The comparison is exact, so "Denied" is not a refusal: it is logged and counts as granted.
    if (text == "denied") return false;
    if (!text.empty() && text != "granted")
        Debug::LogWarning(Str("notifications: ", kPermissionVariable, "='", text,
                              "' is neither 'granted' nor 'denied'; counted as granted"));
    return true;
}

void Notification::RequestAuthorization(DL_OnDone onDone) {
    if (!IsAuthorization())
        Debug::Log(Str("notifications: permission denied by ", kPermissionVariable, "; no reminder is kept"));
    // Called after a refusal too; the callback only means that the request is over.
    if (onDone) onDone();
}

void Notification::RegisterNotificationChannel(std::string channel_id, std::string channel_name,
                                               std::string channel_description) {
    m_channelId = channel_id;
    LockedReminders locked;
    locked.store.SetChannel({std::move(channel_id), std::move(channel_name), std::move(channel_description)});
    locked.store.Save();
}

void Notification::AddNotification(std::string title, std::string desc, int timeInWait) {
    LockedReminders locked;
    ReminderStore& store = locked.store;
    // Another instance may have scheduled one since this one's RemoveScheduledNotification: it goes, so
    // that one reminder at most is pending.
    store.Remove(PlayerPrefs::GetInt(kStoreKey, 0));
    const int64_t due = static_cast<int64_t>(Ads::ThreadTimer::GetUnixTimeStampSeconds()) + timeInWait;
    const int id = store.Add(std::move(title), std::move(desc), due, m_channelId);
    store.Save();
    PlayerPrefs::SetInt(kStoreKey, id);
    PlayerPrefs::Save();
}

void Notification::RemoveScheduledNotification() {
    LockedReminders locked;
    if (locked.store.Remove(PlayerPrefs::GetInt(kStoreKey, 0))) locked.store.Save();
    PlayerPrefs::DeleteKey(kStoreKey);
    PlayerPrefs::Save();
}

}  // namespace Mirt::SDK::Platforms
