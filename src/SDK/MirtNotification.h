#pragma once
// The daily reminder: scheduled at every start through the platform's notification wrapper on the same
// object, so that it fires only after almost a day without a start.
#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "SDK/Platforms/INotification.h"

namespace Mirt {

class IMirtNotification {
public:
    virtual ~IMirtNotification() = default;
    // Replaces the pending reminder by this one.
    virtual void AddNotification(int timeInWait, std::string title, std::string desc) = 0;
};

class MirtNotification : public Engine::Behaviour, public IMirtNotification {
    COMPONENT_TYPE(MirtNotification)
public:
    static inline IMirtNotification* mi_this = nullptr;
    static IMirtNotification* This() { return mi_this; }

    SDK::Platforms::INotification* mi_notification = nullptr;
    static constexpr const char* CHANNEL_ID = "vuvizaz_channel";
    static constexpr const char* CHANNEL_NAME = "Vuvizaz Notification Center";
    static constexpr const char* CHANNEL_DESCRIPTION = "VuviZaz description of the channel";
    std::string m_notificationTitle;
    std::string m_notificationDescription;
    int m_timeInWait = 86340;  // 23 h 59 min

    void Bind(Engine::Fields& f) override;
    void OnDestroy() override;

    // The first call attaches the platform wrapper; every call resets the default reminder, and schedules
    // it when isAddDefault is true.
    void Init(bool isAddDefault);
    // Schedules the current reminder when the permission is granted, replacing the pending one.
    void AddNotification();
    void AddNotification(int timeInWait, std::string title, std::string desc) override;
};

}  // namespace Mirt
