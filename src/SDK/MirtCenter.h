#pragma once
// The SDK's central facade and its start-up sequence. Lives on the central object "Mirt/mirtCenter",
// which survives scene loads for the whole run.
//
// That prefab carries MirtCenter, VuviZaz and the dispatcher UMTD, so the dispatcher exists before the
// plugin's first answer; its editor values (account, store, switches, events id, reminder) are data there.
// Init applies MIRT_SERVICES_URL / MIRT_CA_FILE first. At the answer to the start scene the log says "Mirt
// SDK started N ms after its creation". A facade call that needs a screen before the views exist logs a
// warning and answers at once (gate _ESC, quit prompt _LAITER, rate prompt _ESC; ShowSetting calls onFinish
// only), so no caller waits forever.
//
// The start-up's gate. The start scene waits for the start-up, and a child must not wait on the network: a
// service that accepts and never answers would otherwise hold the start screen for the init's time-out and
// then the mirror's. So BuildConfig::_START_GATE_MS after its creation, on the SDK's clock (ThreadTimer, that
// is Engine::RunClock: real time in a paced run, the frame time in a run that must repeat exactly, and what a
// test sets), a start-up that has not answered goes on with what is stored: the Deduzar takes the stored
// settings and default scenarios (kids mode stays as the central object ships it, on), and the views, the
// scenarios and the answer to the start scene follow as they would after an answer. The requests go on in
// the background within their own time-outs, and their answers are applied on the main thread when they
// come (Deduzar.h). The views, the scenarios and the answer to the start scene are made once: a later call of
// the Deduzar's hook only hands the rules over.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Routine.h"
#include "SDK/Callbacks.h"

namespace Mirt {

class IMirtCenter {
public:
    virtual ~IMirtCenter() = default;
    // Hosts every stepped routine of the SDK (the transport, the timers).
    virtual Engine::Behaviour* routineHost() const = 0;
    virtual bool GetMusic() = 0;
    virtual bool GetSound() = 0;
    virtual int GetLanguage() = 0;
    virtual void ShowSetting(DL_OnBeforeShowing onBeforeShowing, DL_OnDone onFinish) = 0;
    virtual void ShowParentControl(DL_OnButtonResponce onButtonResponce) = 0;
    virtual void GetData(DL_OnGetData onGetData) = 0;
    virtual void ChangeOrientation(int screenOrientation) = 0;
    virtual void AddEvents(std::string name, std::string subName, std::string extra, float value) = 0;
    virtual void AppQuit() = 0;
};

// The calls that leave the game or ask the player something. This() returns only IMirtCenter, so
// these are reached through Instance() or a conversion from it.
class IMirtCenterExtra {
public:
    virtual ~IMirtCenterExtra() = default;
    virtual std::string urlYourSite() const = 0;
    virtual void RateApp(DL_OnButtonResponce onButtonResponce) = 0;
    virtual void RateAppGotoMarket() = 0;
    virtual void OpenSite() = 0;
    virtual void MoreGames() = 0;
    virtual void SharedLink(std::string title, std::string link) = 0;
    virtual void SharedImage(std::string titleOrUrl, std::string imageName, std::string imageType) = 0;
    virtual void CheckPermissionCamera(DL_OnButtonResponce onButtonResponce) = 0;
    virtual void AppQuitTry(DL_OnButtonResponce onButtonResponce) = 0;
};

class MirtCenter : public Engine::Behaviour, public IMirtCenter, public IMirtCenterExtra {
    COMPONENT_TYPE(MirtCenter)
public:
    // NetBase::SendEventDefault sends this text with the ad events, so a change here is visible to
    // the servers.
    static constexpr const char* M_SDK_VERSION_FULL = "6.1.4.3";
    static std::string SDK_VERSION_FULL() { return M_SDK_VERSION_FULL; }
    // Non-null is the signal that the SDK exists: MirtPreloader::IsMirt then skips Create and goes
    // on at once. As a static inline member it is one variable shared by every source file that
    // includes this header.
    static inline IMirtCenter* mi_this = nullptr;
    static IMirtCenter* This() { return mi_this; }
    static MirtCenter* Instance() { return mc_instance; }

    bool m_isEventsActive = false;
    std::string m_eventsUID;
    std::string m_developerName;
    std::string m_urlYourSite;
    bool m_isNotification = false;
    bool m_isAddNotificationDefault = false;
    std::string mk_music = "mk_musicMirtSetting";
    std::string mk_sound = "mk_soundMirtSetting";
    // Called with an EMirtResult; MirtPreloader::CreateMirt passes a callback that ignores the
    // value.
    DL_OnResult mDL_onResult;
    // Null until it is assigned, and routineHost() returns it unchecked. It is a plain pointer
    // that owns nothing, so the host has to outlive the routines started on it. NetBase drops
    // requests when it was given a null host.
    Engine::Behaviour* m_routineHost = nullptr;

    void Bind(Engine::Fields& f) override;

    static void Create(DL_OnResult onResult);
    void Init(DL_OnResult onResult);
    void OnDeduzarInitFirst(DL_OnDone onDone);
    // The platform's pause hook: true when the app is paused, false when it resumes.
    void OnApplicationPause(bool isPause);

    void SetMusic(bool status);
    void SetSound(bool status);

    // IMirtCenter
    Engine::Behaviour* routineHost() const override { return m_routineHost; }
    bool GetMusic() override;
    bool GetSound() override;
    int GetLanguage() override;
    void ShowSetting(DL_OnBeforeShowing onBeforeShowing, DL_OnDone onFinish) override;
    void ShowParentControl(DL_OnButtonResponce onButtonResponce) override;
    void GetData(DL_OnGetData onGetData) override;
    void ChangeOrientation(int screenOrientation) override;
    void AddEvents(std::string name, std::string subName, std::string extra, float value) override;
    void AppQuit() override;

    // IMirtCenterExtra
    std::string urlYourSite() const override { return m_urlYourSite; }
    void RateApp(DL_OnButtonResponce onButtonResponce) override;
    void RateAppGotoMarket() override;
    void OpenSite() override;
    void MoreGames() override;
    void SharedLink(std::string title, std::string link) override;
    void SharedImage(std::string titleOrUrl, std::string imageName, std::string imageType) override;
    void CheckPermissionCamera(DL_OnButtonResponce onButtonResponce) override;
    void AppQuitTry(DL_OnButtonResponce onButtonResponce) override;

    // The gate's moment (see above): goes on with what is stored unless the start-up has answered.
    void OnStartGate();
    // Until _DONE the start scene waits.
    enum class EStartUp { _WAITING, _MAKING_VIEWS, _DONE };
    EStartUp startUp() const { return me_startUp; }

private:
    // The scenario of every ad-unit type whose switch is on, registered for the Deduzar's hand-over.
    void CreateScenarios();
    void FinishStartUp();
    Engine::Routine IEStartGate();
    int64_t m_initTimeMs = 0;  // the SDK's clock at creation, for the gate and the start-up log line
    EStartUp me_startUp = EStartUp::_WAITING;
    // The Deduzar's continuations that wait for the views.
    std::vector<DL_OnDone> ml_afterStartUp;
    static inline MirtCenter* mc_instance = nullptr;
};

}  // namespace Mirt
