/*
 * Turns notification calls into changes of the reminder file. Each call that touches reminders
 * loads a fresh store and saves it again after a change, so the file carries the state from one
 * call to the next. The id of the last added reminder goes to PlayerPrefs, where
 * RemoveScheduledNotification finds it. Init delivers what has fallen due; AddNotification does
 * not check the permission, so a caller that must respect it asks IsAuthorization first.
 */
#include "SDK/Platforms/Notification.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "SDK/Ads/ThreadTimer.h"
#include "SDK/Platforms/DesktopNotifier.h"
#include "SDK/Platforms/ReminderStore.h"

namespace Mirt::SDK::Platforms {
using Engine::Debug;
using Engine::PlayerPrefs;
using Engine::Str;

void Notification::Bind(Engine::Fields& f) {
    f("m_channelId", m_channelId);
}

INotification* Notification::Init() {
    ReminderStore store(ReminderStore::DefaultFile());
    store.Load();
    const std::vector<Reminder> due = store.TakeDue(Ads::ThreadTimer::GetUnixTimeStampSeconds());
    if (due.empty()) return this;
    // Forgotten first: a reminder must not come back at every start if showing it goes wrong.
    store.Save();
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
    // Copied before the parameter is moved into the store below; AddNotification attaches this
    // channel to new reminders.
    m_channelId = channel_id;
    ReminderStore store(ReminderStore::DefaultFile());
    store.Load();
    store.SetChannel({std::move(channel_id), std::move(channel_name), std::move(channel_description)});
    store.Save();
}

void Notification::AddNotification(std::string title, std::string desc, int timeInWait) {
    ReminderStore store(ReminderStore::DefaultFile());
    store.Load();
    // Widened before the addition: 1700000000 + 500000000 is above INT_MAX.
    const int64_t due = static_cast<int64_t>(Ads::ThreadTimer::GetUnixTimeStampSeconds()) + timeInWait;
    const int id = store.Add(std::move(title), std::move(desc), due, m_channelId);
    store.Save();
    // Replaces the id of an earlier reminder, which stays in the store but is no longer the one
    // that can be removed.
    PlayerPrefs::SetInt(kStoreKey, id);
    PlayerPrefs::Save();
}

void Notification::RemoveScheduledNotification() {
    // Without a stored id this is 0. Ids start at 1, so nothing matches and the file is not
    // rewritten.
    const int id = PlayerPrefs::GetInt(kStoreKey, 0);
    ReminderStore store(ReminderStore::DefaultFile());
    store.Load();
    if (store.Remove(id)) store.Save();
    PlayerPrefs::DeleteKey(kStoreKey);
    PlayerPrefs::Save();
}

}  // namespace Mirt::SDK::Platforms
