/*
 * Keeps one record of device and app facts and answers queries about it. Create makes the record
 * once with package name and store type; OnCreate later fills in the client id, client type,
 * platform version and bundle code. Make, model, language and screen values are not stored but
 * asked from the engine at each call. The client id is also written to dbLocal, so that a later
 * empty answer can fall back on it; the store therefore has to exist before OnCreate runs.
 */
#include "SDK/Ads/DevInfo.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Screen.h"
#include "SDK/Ads/dbLocal.h"
#include "SDK/Net/NetRequest.h"

namespace Mirt::SDK::Ads {

using Engine::SystemLanguage;

void DevInfo::Create(std::string packageName, EStoreType eStoreType) {
    // Later calls change nothing: the first package name and store type win.
    if (mc_this) return;
    mc_this = new DevInfo();  // kept for the whole run
    mc_this->m_packageName = std::move(packageName);
    mc_this->m_storeType = std::to_string(static_cast<int>(eStoreType));
    // Both pointers name the same object; This gives it out through the read-only interface.
    mi_this = mc_this;
}

void DevInfo::OnCreate(int clientType, std::string clientId, std::string operating_system_version,
                       std::string bundle_code) {
    IdbLocal* store = dbLocal::This();
    if (!store)
        Engine::Debug::LogWarning("DevInfo: the local store does not exist; the device id is not kept");
    std::string stored = store ? store->clientID() : "";
    // A given id wins and replaces the stored one; an empty one falls back to the stored id. With
    // neither, the error is reported and m_clientId stays as it was, while the fields further down
    // are set in every case.
    if (!clientId.empty()) {
        if (store) store->clientID(clientId);
        m_clientId = clientId;
    } else if (stored.empty()) {
        Net::NetRequest::CrashError("DevInfo", "OnCreate", "401", "_clientId.Length = 0");
    } else {
        m_clientId = stored;
    }
    m_clientType = clientType;
    m_operating_system_version = std::move(operating_system_version);
    m_bundle_code = std::move(bundle_code);
}

std::string DevInfo::MAKE() const {
    return Engine::Application::deviceName();
}
std::string DevInfo::MODEL() const {
    return Engine::Application::deviceModel();
}
std::string DevInfo::DEVICE_LANGUAGE() const {
    return LanguageCode(Engine::Application::systemLanguage());
}
int DevInfo::SCREEN_ORIENTATION() const {
    return Engine::Screen::orientation();
}
int DevInfo::SCREEN_HEIGHT() const {
    return Engine::Screen::height();
}
int DevInfo::SCREEN_WIDTH() const {
    return Engine::Screen::width();
}

// Some results are country codes and not the ISO 639 codes of their languages (CZ, EE, GR, JP,
// UA), so a standard language lookup cannot replace this table.
std::string DevInfo::LanguageCode(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Afrikaans:
            return "AF";
        case SystemLanguage::Arabic:
            return "AR";
        case SystemLanguage::Belarusian:
            return "BE";
        case SystemLanguage::Bulgarian:
            return "BG";
        case SystemLanguage::Czech:
            return "CZ";
        case SystemLanguage::Danish:
            return "DK";
        case SystemLanguage::Dutch:
            return "NL";
        case SystemLanguage::Estonian:
            return "EE";
        case SystemLanguage::Finnish:
            return "FI";
        case SystemLanguage::French:
            return "FR";
        case SystemLanguage::German:
            return "DE";
        case SystemLanguage::Greek:
            return "GR";
        case SystemLanguage::Hebrew:
            return "HE";
        case SystemLanguage::Hungarian:
            return "HU";
        case SystemLanguage::Indonesian:
            return "ID";
        case SystemLanguage::Italian:
            return "IT";
        case SystemLanguage::Japanese:
            return "JP";
        case SystemLanguage::Korean:
            return "KO";
        case SystemLanguage::Latvian:
            return "LV";
        case SystemLanguage::Norwegian:
            return "NO";
        case SystemLanguage::Polish:
            return "PL";
        case SystemLanguage::Portuguese:
            return "PT";
        case SystemLanguage::Romanian:
            return "RO";
        case SystemLanguage::Russian:
            return "RU";
        // The combined language is reported with the code of Croatian.
        case SystemLanguage::SerboCroatian:
            return "HR";
        case SystemLanguage::Slovak:
            return "SK";
        case SystemLanguage::Slovenian:
            return "SL";
        case SystemLanguage::Spanish:
            return "ES";
        case SystemLanguage::Swedish:
            return "SV";
        case SystemLanguage::Thai:
            return "TH";
        case SystemLanguage::Turkish:
            return "TR";
        case SystemLanguage::Ukrainian:
            return "UA";
        case SystemLanguage::Vietnamese:
            return "VI";
        // Both scripts share one code, so the receiver cannot tell them apart by it.
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return "ZH";
        // A default also keeps -Wswitch quiet, so a language added to the enum gets EN without a
        // compiler hint.
        default:
            // Basque, Catalan, Chinese, Faroese, Icelandic, Lithuanian, Hindi, Unknown and anything newer.
            return "EN";
    }
}

}  // namespace Mirt::SDK::Ads
