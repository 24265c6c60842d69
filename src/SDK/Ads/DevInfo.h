#pragma once
// What the server link reports about the device and the app: package name, store type, the plugin's
// device identity, platform version, device make and model, language and screen.
#include <string>

#include "Engine/Platform/SystemLanguage.h"
#include "SDK/MirtEnums.h"

namespace Mirt::SDK::Ads {

class DevInfoBase {
public:
    std::string m_packageName;
    std::string m_storeType = "0";  // the EStoreType number as decimal text
    std::string m_gender = "O";
    int m_yob = 0;
    int m_clientType = 0;
    std::string m_clientId;
    std::string m_operating_system_version = "-987";  // until the plugin has answered
    std::string m_bundle_code;
};

class IDevInfo {
public:
    virtual ~IDevInfo() = default;
    virtual std::string PACKAGE_NAME() const = 0;
    virtual std::string STORE_TYPE() const = 0;
    virtual std::string GENDER() const = 0;
    virtual int YOB() const = 0;
    virtual int CLIENT_TYPE() const = 0;
    virtual std::string CLIENT_ID() const = 0;
    virtual std::string OPERATING_SYSTEM_VERSION() const = 0;
    virtual std::string MAKE() const = 0;
    virtual std::string MODEL() const = 0;
    virtual std::string BUNDLE_CODE() const = 0;
    virtual std::string DEVICE_LANGUAGE() const = 0;
    // Read live: the screen can turn and resize.
    virtual int SCREEN_ORIENTATION() const = 0;
    virtual int SCREEN_HEIGHT() const = 0;
    virtual int SCREEN_WIDTH() const = 0;
};

// The plugin's identity answer is written through this.
class IDevInfoW {
public:
    virtual ~IDevInfoW() = default;
    virtual void OnCreate(int clientType, std::string clientId, std::string operating_system_version,
                          std::string bundle_code) = 0;
};

class DevInfo : public DevInfoBase, public IDevInfo, public IDevInfoW {
public:
    static void Create(std::string packageName, EStoreType eStoreType);
    static IDevInfo* This() { return mi_this; }
    static DevInfo* Instance() { return mc_this; }

    // The two-letter code the servers expect for a system language; "EN" for anything without one.
    static std::string LanguageCode(Engine::SystemLanguage language);

    // A free-standing record with the initial values (the transport's fallback before Create).
    DevInfo() = default;

    void OnCreate(int clientType, std::string clientId, std::string operating_system_version,
                  std::string bundle_code) override;

    std::string PACKAGE_NAME() const override { return m_packageName; }
    std::string STORE_TYPE() const override { return m_storeType; }
    std::string GENDER() const override { return m_gender; }
    int YOB() const override { return m_yob; }
    int CLIENT_TYPE() const override { return m_clientType; }
    std::string CLIENT_ID() const override { return m_clientId; }
    std::string OPERATING_SYSTEM_VERSION() const override { return m_operating_system_version; }
    std::string MAKE() const override;
    std::string MODEL() const override;
    std::string BUNDLE_CODE() const override { return m_bundle_code; }
    std::string DEVICE_LANGUAGE() const override;
    int SCREEN_ORIENTATION() const override;
    int SCREEN_HEIGHT() const override;
    int SCREEN_WIDTH() const override;

private:
    static inline IDevInfo* mi_this = nullptr;
    static inline DevInfo* mc_this = nullptr;
};

}  // namespace Mirt::SDK::Ads
