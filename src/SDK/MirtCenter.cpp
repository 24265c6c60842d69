#include "SDK/MirtCenter.h"

#include "Engine/Assets/Resources.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Scene/SceneSerializer.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "SDK/Ads/BuildConfig.h"
#include "SDK/Ads/Deduzar.h"
#include "SDK/Ads/DevInfo.h"
#include "SDK/Ads/Scenario/ScenarioBanner.h"
#include "SDK/Ads/Scenario/ScenarioGameTop.h"
#include "SDK/Ads/Scenario/ScenarioInterstitial.h"
#include "SDK/Ads/Scenario/ScenarioReward.h"
#include "SDK/Ads/ThreadTimer.h"
#include "SDK/Ads/dbLocal.h"
#include "SDK/MirtNotification.h"
#include "SDK/MirtSDK.h"
#include "SDK/Net/NetRequest.h"
#include "SDK/Platforms/Platform.h"
#include "SDK/Views/Locales.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/Screens/Settings/ViewSettings.h"
#include "SDK/Views/Screens/ViewAppQuitTry.h"
#include "SDK/Views/Screens/ViewParentControl.h"
#include "SDK/Views/Screens/ViewRateApp.h"
#include "SDK/Views/ViewsFullScreens.h"
#include "SDK/VuviZaz.h"

namespace Mirt {
using Engine::Debug;
using Engine::PlayerPrefs;
using Engine::Str;
using SDK::Ads::Deduzar;
using SDK::Ads::ThreadTimer;
using SDK::Net::NetRequest;
using SDK::Platforms::Platform;

// Each string is the key under which the engine binds the field, so key and field have to stay
// paired.
void MirtCenter::Bind(Engine::Fields& f) {
    f("m_isEventsActive", m_isEventsActive);
    f("m_eventsUID", m_eventsUID);
    f("m_developerName", m_developerName);
    f("m_urlYourSite", m_urlYourSite);
    f("m_isNotification", m_isNotification);
    f("m_isAddNotificationDefault", m_isAddNotificationDefault);
}

void MirtCenter::Create(DL_OnResult onResult) {
    // Init sets mi_this at its beginning, so a second call made while the start is still running
    // also gets _ALREADY_INSTALLED.
    if (mi_this) {
        if (onResult) onResult(EMirtResult::_ALREADY_INSTALLED);
        return;
    }
    Engine::GameObject* prefab = Engine::Resources::LoadTemplate("Mirt/mirtCenter");
    if (!prefab) {
        Debug::LogError("ERROR.. 001");
        return;
    }
    Engine::GameObject* center = Engine::Instantiate(prefab, {0, 0, 0}, Engine::Quaternion::identity());
    MirtCenter* component = center ? center->GetComponent<MirtCenter>() : nullptr;
    if (!component) {
        Debug::LogError("ERROR.. 001");
        Debug::LogError("the central object \"Mirt/mirtCenter\" carries no MirtCenter");
        return;
    }
    component->Init(std::move(onResult));
}

void MirtCenter::Init(DL_OnResult onResult) {
    Engine::DontDestroyOnLoad(gameObject());
    Engine::Application::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);

    m_initTimeMs = SDK::Ads::ThreadTimer::GetUnixTimeStampMiliSeconds();
    mc_instance = this;
    mi_this = this;
    mDL_onResult = std::move(onResult);
    m_routineHost = this;

    SDK::Ads::BuildConfig::ApplyEnvironment();
    SDK::Ads::dbLocal::Create();
    Deduzar::Create([this](DL_OnDone onDone) { OnDeduzarInitFirst(std::move(onDone)); });

    VuviZaz* ads = GetComponent<VuviZaz>();
    if (ads) {
        VuviZaz::mi_this = ads;
        VuviZaz::mi_thisGet = ads;
    } else {
        Debug::LogError("the central object carries no VuviZaz; advertising settings are missing");
    }

    if (m_isNotification) {
        MirtNotification* notification = GetComponent<MirtNotification>();
        if (!notification) notification = gameObject()->AddComponent<MirtNotification>();
        notification->Init(m_isAddNotificationDefault);
    }

    ThreadTimer::Create();
    NetRequest::Create(m_routineHost, SDK::Net::NetBase::MakeAuthToken(ads ? ads->vuviZazAccountId() : "",
                                                                       ads ? ads->vuviZazToken() : ""));
    SDK::Ads::DevInfo::Create(ads ? ads->GetPackageName() : Engine::Application::identifier(),
                              ads ? ads->eStoreType() : EStoreType::_GOOGLE_PLAY);
    Engine::Application::AddPauseListener([](bool isPause) {
        if (MirtCenter* center = Instance()) center->OnApplicationPause(isPause);
    });

    MirtSDK::Create();
    if (MirtSDK* sdk = MirtSDK::Instance()) sdk->GetClientID();
    if (me_startUp == EStartUp::_WAITING && !StartRoutine(IEStartGate()))
        Debug::LogError("MirtCenter: the start-up's gate cannot run; the start waits for the network");
}

Engine::Routine MirtCenter::IEStartGate() {
    while (me_startUp == EStartUp::_WAITING &&
           ThreadTimer::GetUnixTimeStampMiliSeconds() - m_initTimeMs < SDK::Ads::BuildConfig::_START_GATE_MS)
        co_await Engine::NextFrame{};
    OnStartGate();
}

void MirtCenter::OnStartGate() {
    if (me_startUp != EStartUp::_WAITING) return;
    Debug::LogWarning(Str("Mirt SDK: the start-up has not completed ", SDK::Ads::BuildConfig::_START_GATE_MS,
                          " ms after its creation; going on with the stored settings, the service's answer "
                          "follows when it comes"));
    if (Deduzar* deduzar = Deduzar::This()) deduzar->GoOnWithStored();
    // Still waiting (for the plugin's networks, say): the views and the answer go on without the rules,
    // which the Deduzar hands over when it is ready.
    if (me_startUp == EStartUp::_WAITING) OnDeduzarInitFirst(nullptr);
}

void MirtCenter::OnDeduzarInitFirst(DL_OnDone onDone) {
    if (me_startUp == EStartUp::_DONE) {
        if (onDone) onDone();
        return;
    }
    if (onDone) ml_afterStartUp.push_back(std::move(onDone));
    if (me_startUp == EStartUp::_MAKING_VIEWS) return;
    me_startUp = EStartUp::_MAKING_VIEWS;
    SDK::UI::MirtViews::Create([this] { FinishStartUp(); });
}

void MirtCenter::FinishStartUp() {
    CreateScenarios();
    if (SDK::Ads::IThreadTimer* timer = ThreadTimer::This()) timer->Init();
    if (!m_eventsUID.empty())
        if (NetRequest* net = NetRequest::This())
            net->SetEventsUID([this](bool isActive) { m_isEventsActive = isActive; }, m_eventsUID);
    Debug::Log(Str("Mirt SDK started ", SDK::Ads::ThreadTimer::GetUnixTimeStampMiliSeconds() - m_initTimeMs,
                   " ms after its creation"));
    me_startUp = EStartUp::_DONE;
    if (mDL_onResult) {
        DL_OnResult onResult = std::move(mDL_onResult);
        mDL_onResult = nullptr;
        onResult(EMirtResult::_INSTA);
    }
    Engine::Application::SetTargetFrameRate(60);
    std::vector<DL_OnDone> after = std::move(ml_afterStartUp);
    ml_afterStartUp.clear();
    for (DL_OnDone& onDone : after)
        if (onDone) onDone();
}

void MirtCenter::CreateScenarios() {
    using namespace SDK::Ads;
    IVuviZazGet* settings = VuviZaz::thisGet();
    Deduzar* deduzar = Deduzar::This();
    if (!settings || !deduzar) return;
    // In this order; each registers for the Deduzar's hand-over of its type.
    if (settings->bannerIsUse()) {
        ScenarioBanner::Create(ScenarioContext::Default());
        deduzar->SetScenarioOf(EAdUnitType::E::_BANNER, ScenarioBanner::This());
    }
    if (settings->interstitialIsUse()) {
        ScenarioInterstitial::Create(ScenarioContext::Default());
        deduzar->SetScenarioOf(EAdUnitType::E::_INTERSTITIAL, ScenarioInterstitial::This());
    }
    if (settings->rewardIsUse()) {
        ScenarioReward::Create(ScenarioContext::Default());
        deduzar->SetScenarioOf(EAdUnitType::E::_REWARD, ScenarioReward::This());
    }
    if (settings->gameTopIsUse()) {
        ScenarioGameTop::Create(ScenarioContext::Default());
        deduzar->SetScenarioOf(EAdUnitType::E::_GAME_TOP, ScenarioGameTop::This());
    }
}

void MirtCenter::OnApplicationPause(bool isPause) {
    // While paused, ThreadTimer::Tick returns at once, so time in the background does not count
    // towards the session.
    if (SDK::Ads::IThreadTimer* timer = ThreadTimer::This()) timer->OnAppPause(isPause);
}

void MirtCenter::SetMusic(bool status) {
    // SetMusic(false) stores 1, which ReadSwitch reads back as off. Setter and reader have to keep
    // the same inversion.
    PlayerPrefs::SetInt(mk_music, status ? 0 : 1);
}

void MirtCenter::SetSound(bool status) {
    PlayerPrefs::SetInt(mk_sound, status ? 0 : 1);
}

namespace {
// Stored with inverted sense: 0 is on. A missing key counts as on and is written on first read.
bool ReadSwitch(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 0);
    return PlayerPrefs::GetInt(key, 0) == 0;
}
}  // namespace

bool MirtCenter::GetMusic() {
    return ReadSwitch(mk_music);
}

bool MirtCenter::GetSound() {
    return ReadSwitch(mk_sound);
}

int MirtCenter::GetLanguage() {
    // The device's language only until the views have made the locale store.
    if (SDK::UI::ILocales* locales = SDK::UI::Locales::This()) return locales->GetLanguage();
    // Both branches return a plain int, so the caller cannot tell which source answered; a
    // language chosen in the locale store wins as soon as that store exists.
    return static_cast<int>(Engine::Application::systemLanguage());
}

void MirtCenter::ShowSetting(DL_OnBeforeShowing onBeforeShowing, DL_OnDone onFinish) {
    SDK::UI::IViewSettings* settings = SDK::UI::ViewSettings::This();
    if (!settings) {
        // Without views there is no adult check: the settings stay closed and the caller goes on.
        Debug::LogWarning("MirtCenter: ShowSetting before the views exist; the settings stay closed");
        if (onFinish) onFinish();
        return;
    }
    settings->Show(std::move(onBeforeShowing), std::move(onFinish));
}

void MirtCenter::ShowParentControl(DL_OnButtonResponce onButtonResponce) {
    SDK::UI::IViewParentControl* gate = SDK::UI::ViewParentControl::This();
    if (!gate) {
        // Without views there is no adult check; a denial keeps the caller from waiting for good.
        Debug::LogWarning("MirtCenter: ShowParentControl before the views exist; answering _ESC");
        if (onButtonResponce) onButtonResponce(EButtonResponse::_ESC);
        return;
    }
    // Activated here and Deactivated after the answer form a pair. The host is looked up again at
    // the end because the answer comes later, and the caller's callback runs while the host is
    // still active.
    if (SDK::UI::IViewsFullScreens* host = SDK::UI::ViewsFullScreens::This()) host->Activated(false);
    gate->Show([onButtonResponce = std::move(onButtonResponce)](EButtonResponse response) {
        if (onButtonResponce) onButtonResponce(response);
        if (SDK::UI::IViewsFullScreens* host = SDK::UI::ViewsFullScreens::This()) host->Deactivated();
    });
}

void MirtCenter::GetData(DL_OnGetData onGetData) {
    SDK::Ads::IDevInfo* dev = SDK::Ads::DevInfo::This();
    // The callback is not called when the device info does not exist yet; otherwise it runs before
    // GetData returns.
    if (!onGetData || !dev) return;
    onGetData(dev->CLIENT_ID(), dev->CLIENT_TYPE(), dev->STORE_TYPE(), dev->OPERATING_SYSTEM_VERSION(),
              dev->PACKAGE_NAME(), dev->BUNDLE_CODE(), dev->DEVICE_LANGUAGE(),
              VuviZaz::This() ? VuviZaz::This()->eStoreType() : EStoreType::_GOOGLE_PLAY);
}

void MirtCenter::ChangeOrientation(int screenOrientation) {
    if (IMirtSDK* sdk = MirtSDK::This()) sdk->ChangeOrientation(screenOrientation);
}

void MirtCenter::AddEvents(std::string name, std::string subName, std::string extra, float value) {
    // Events raised while the flag is off are dropped, not kept for later.
    if (!m_isEventsActive) return;
    if (NetRequest* net = NetRequest::This()) net->AddEvents(name, subName, extra, value);
}

void MirtCenter::AppQuit() {
    if (IMirtSDK* sdk = MirtSDK::This()) sdk->AppQuit();
}

// When the view is missing, the answer arrives inside this call, so callers must be ready for it
// before RateApp returns.
void MirtCenter::RateApp(DL_OnButtonResponce onButtonResponce) {
    SDK::UI::IViewRateApp* prompt = SDK::UI::ViewRateApp::This();
    if (!prompt) {
        // Without views the question cannot be asked; the caller hears it was dismissed.
        Debug::LogWarning("MirtCenter: RateApp before the views exist; answering _ESC");
        if (onButtonResponce) onButtonResponce(EButtonResponse::_ESC);
        return;
    }
    prompt->Show(std::move(onButtonResponce));
}

void MirtCenter::RateAppGotoMarket() {
    Engine::Application::OpenURL(Platform::GetPathRateApp());
}

void MirtCenter::OpenSite() {
    Debug::LogError("Click: OpenSite");
    // The site address bound on the central object goes through Platform, which supplies the final
    // link.
    Engine::Application::OpenURL(Platform::GetUrlSite(m_urlYourSite));
}

void MirtCenter::MoreGames() {
    Engine::Application::OpenURL(Platform::GetUrlMoreGames(m_developerName));
}

void MirtCenter::SharedLink(std::string title, std::string link) {
    if (IMirtSDK* sdk = MirtSDK::This()) sdk->SharedLink(title, link);
}

void MirtCenter::SharedImage(std::string titleOrUrl, std::string imageName, std::string imageType) {
    if (IMirtSDK* sdk = MirtSDK::This()) sdk->SharedImage(titleOrUrl, imageName, imageType);
}

void MirtCenter::CheckPermissionCamera(DL_OnButtonResponce onButtonResponce) {
    if (IMirtSDK* sdk = MirtSDK::This()) sdk->CheckPermissionCamera(std::move(onButtonResponce));
}

void MirtCenter::AppQuitTry(DL_OnButtonResponce onButtonResponce) {
    SDK::UI::IViewAppQuitTry* prompt = SDK::UI::ViewAppQuitTry::This();
    if (!prompt) {
        // Without views nobody confirmed: staying is the answer that loses nothing.
        Debug::LogWarning("MirtCenter: AppQuitTry before the views exist; answering _LAITER");
        if (onButtonResponce) onButtonResponce(EButtonResponse::_LAITER);
        return;
    }
    // The callback moves into the view, so nothing here may use it after this line.
    prompt->Show(std::move(onButtonResponce));
}

}  // namespace Mirt
