/*
 * Keeps one pending reminder by asking for permission, then clearing the old one and adding the
 * new one. Init has to come before AddNotification, because it attaches the wrapper that does the
 * scheduling.
 */
#include "SDK/MirtNotification.h"

#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Scene/GameObject.h"
#include "SDK/Platforms/Notification.h"

namespace Mirt {

void MirtNotification::Bind(Engine::Fields& f) {
    f("m_notificationTitle", m_notificationTitle);
    f("m_notificationDescription", m_notificationDescription);
    f("m_timeInWait", m_timeInWait);
}

void MirtNotification::OnDestroy() {
    // The check keeps a later component from clearing the pointer that belongs to the first one.
    if (mi_this == this) mi_this = nullptr;
}

void MirtNotification::Init(bool isAddDefault) {
    if (!mi_this) {
        mi_this = this;
        mi_notification = gameObject()->AddComponent<SDK::Platforms::Notification>()->Init();
    }
    m_timeInWait = 86340;
    m_notificationTitle = "Hello!";
    m_notificationDescription = "It's time to play";
    if (isAddDefault) AddNotification();
}

void MirtNotification::AddNotification() {
    if (!mi_notification) {
        // Only the first MirtNotification gets the wrapper; a later one has nothing to schedule with.
        Engine::Debug::LogWarning(
            "MirtNotification: AddNotification on a component without the platform wrapper; nothing "
            "scheduled");
        return;
    }
    // The texts and the delay are read when the answer arrives, not when the question is asked, so
    // values set in between are the ones scheduled.
    mi_notification->RequestAuthorization([this] {
        if (!mi_notification->IsAuthorization()) return;
        mi_notification->RegisterNotificationChannel(CHANNEL_ID, CHANNEL_NAME, CHANNEL_DESCRIPTION);
        mi_notification->RemoveScheduledNotification();
        mi_notification->AddNotification(m_notificationTitle, m_notificationDescription, m_timeInWait);
    });
}

void MirtNotification::AddNotification(int timeInWait, std::string title, std::string desc) {
    m_timeInWait = timeInWait;
    m_notificationTitle = std::move(title);
    m_notificationDescription = std::move(desc);
    AddNotification();
}

}  // namespace Mirt
