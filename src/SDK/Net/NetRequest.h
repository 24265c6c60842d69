#pragma once
// The SDK's request layer: one operation per kind of message to the maker's servers, built on the
// transport's lanes. Also the SDK's one error channel, the crash reports. Event records are written as
// JSON strings, so quotes and backslashes in a name stay inside it.
#include <string>

#include "Engine/Core/Math.h"
#include "SDK/Ads/Enums/EAdNetworkType.h"
#include "SDK/Ads/Enums/EAdUnitType.h"
#include "SDK/Callbacks.h"
#include "SDK/Net/NetBase.h"

namespace Engine {
// Only a pointer to the host is passed along here, so the full type is not needed.
class Behaviour;
}

namespace Mirt::SDK::Net {

// Callers can work against this interface without depending on the transport. Texts are taken by
// value so that the implementation can move or alter its own copy.
class INetRequest {
public:
    virtual ~INetRequest() = default;
    // The extra handed back to onReceive is the EAdUnitType::E given here.
    virtual void DeduzarInit(DL_OnReceive onReceive, Ads::EAdUnitType::E eAdUnitType,
                             std::string eAdUnitTypeList, bool isQueueReset) = 0;
    // The extra handed back is again the ad unit type. The fields match those of DeduzarInit apart
    // from the list of types.
    virtual void DeduzarScenarioGet(DL_OnReceive onReceive, Ads::EAdUnitType::E eAdUnitType,
                                    bool isQueueReset) = 0;
    virtual void OnInstallRefferer(std::string installRefferer) = 0;
    // Has no callback; the report takes the transport's session lane and not the queue of ad
    // events.
    virtual void SendSessionTime(int sessionTime) = 0;
    virtual void SendEventLoaded(Ads::EAdNetworkType::E network, Ads::EAdUnitType::E type, int adUnitPrice,
                                 std::string mirtAdId) = 0;
    virtual void SendEventLoadFailed(Ads::EAdNetworkType::E network, Ads::EAdUnitType::E type,
                                     int adUnitPrice, std::string mirtAdId, int errorCode) = 0;
    // adUnitPrice and ruleId are neighbouring ints, so the compiler does not notice when they are
    // swapped. The same applies to SendEventClick and SendEventRewarded.
    virtual void SendEventShowing(Ads::EAdNetworkType::E network, Ads::EAdUnitType::E type, int adUnitPrice,
                                  int ruleId, std::string mirtAdId) = 0;
    // The order differs from the other ad events: here the type follows the ad id instead of the
    // network.
    virtual void SendEventShowingError(Ads::EAdNetworkType::E network, int adUnitPrice, std::string mirtAdId,
                                       Ads::EAdUnitType::E type, std::string messageError) = 0;
    virtual void SendEventClick(Ads::EAdNetworkType::E network, Ads::EAdUnitType::E type, int adUnitPrice,
                                int ruleId, std::string mirtAdId) = 0;
    // Takes no ad unit type, because the implementation reports _REWARD itself.
    virtual void SendEventRewarded(DL_OnReceive onReceive, Ads::EAdNetworkType::E network, int adUnitPrice,
                                   int ruleId, std::string mirtAdId, bool isIgnore) = 0;
    // rateResult is sent in the place where ad events carry their price.
    virtual void SendRateAppResult(DL_OnReceive onReceive, int rateResult) = 0;
    // CrashSend composes both texts and ends here; a direct call sends the texts without logging
    // them first.
    virtual void SendCrashReport(std::string crashDetails, std::string error) = 0;
    // Only adds a record to the batch; the loop started by SetEventsUID is what sends it.
    virtual void AddEvents(std::string name, std::string subName, std::string extra, float value) = 0;
    virtual void SetEventsUID(Dl_OnEvents onEvents, std::string uId) = 0;
    virtual void LoadTexture(std::string url, Dl_OnLoadTexture onLoadTexture) = 0;
    virtual void LoadVideo(std::string urlVideo, Dl_OnLoadVideo onLoadVideo) = 0;
};

// Kept apart from INetRequest, so code holding only that interface cannot load sprites. The two
// overloads differ just in the pivot.
class INetRequestLoadSprite {
public:
    virtual ~INetRequestLoadSprite() = default;
    virtual void LoadSprite(std::string url, float pixelsPerUnit, Engine::Vector2 pivot,
                            Dl_OnLoadSprite onLoadSprite) = 0;
    // Pivot at the centre.
    virtual void LoadSprite(std::string url, float pixelsPerUnit, Dl_OnLoadSprite onLoadSprite) = 0;
};

// NetBase supplies the sending, the queue and the event list, and the interfaces supply the
// virtual operations. Several names exist on both sides; the NetBase versions are not virtual, so
// each needs an override here or the class would stay abstract.
class NetRequest : public NetBase, public INetRequest, public INetRequestLoadSprite {
public:
    // authToken is the account text, "?id=...&token=..." (NetBase::MakeAuthToken).
    static void Create(Engine::Behaviour* host, std::string authToken);
    // Null until Create has run. Afterwards the pointer stays valid for the whole run and must not
    // be deleted by the caller.
    static NetRequest* This() { return mc_this; }

    // Crash reports. Without a NetRequest they only go to the log.
    static void CrashError(std::string className, std::string methodName, std::string code,
                           std::string messageCodeError);
    static void CrashWarn(std::string className, std::string methodName, std::string code,
                          std::string messageCodeError);
    static void CrashSend(std::string className, std::string methodName, std::string statusCodeError,
                          std::string code, std::string messageCodeError);

    // The record AddEvents queues: {"U0":name,"U1":subName,"U2":extra,"U3":value text,"T":unix ms}.
    static std::string EventRecord(const std::string& name, const std::string& subName,
                                   const std::string& extra, float value, int64_t unixMilliseconds);
    // The float's shortest decimal form with a point, whatever the C locale ("1.5", "2", "100000", "1e+20").
    static std::string ValueText(float value);

    // The fields of the init and scenario requests.
    PostParams GetPostInitOrGs(Ads::EAdUnitType::E eAdUnitType, bool isQueueReset) const;

    void DeduzarInit(DL_OnReceive onReceive, Ads::EAdUnitType::E eAdUnitType, std::string eAdUnitTypeList,
                     bool isQueueReset) override;
    void DeduzarScenarioGet(DL_OnReceive onReceive, Ads::EAdUnitType::E eAdUnitType,
                            bool isQueueReset) override;
    void OnInstallRefferer(std::string installRefferer) override;
    void SendSessionTime(int sessionTime) override;
    void SendEventLoaded(Ads::EAdNetworkType::E network, Ads::EAdUnitType::E type, int adUnitPrice,
                         std::string mirtAdId) override;
    void SendEventLoadFailed(Ads::EAdNetworkType::E network, Ads::EAdUnitType::E type, int adUnitPrice,
                             std::string mirtAdId, int errorCode) override;
    void SendEventShowing(Ads::EAdNetworkType::E network, Ads::EAdUnitType::E type, int adUnitPrice,
                          int ruleId, std::string mirtAdId) override;
    void SendEventShowingError(Ads::EAdNetworkType::E network, int adUnitPrice, std::string mirtAdId,
                               Ads::EAdUnitType::E type, std::string messageError) override;
    void SendEventClick(Ads::EAdNetworkType::E network, Ads::EAdUnitType::E type, int adUnitPrice, int ruleId,
                        std::string mirtAdId) override;
    void SendEventRewarded(DL_OnReceive onReceive, Ads::EAdNetworkType::E network, int adUnitPrice,
                           int ruleId, std::string mirtAdId, bool isIgnore) override;
    void SendRateAppResult(DL_OnReceive onReceive, int rateResult) override;
    void SendCrashReport(std::string crashDetails, std::string error) override;
    void AddEvents(std::string name, std::string subName, std::string extra, float value) override;
    void SetEventsUID(Dl_OnEvents onEvents, std::string uId) override;
    void LoadTexture(std::string url, Dl_OnLoadTexture onLoadTexture) override;
    void LoadVideo(std::string urlVideo, Dl_OnLoadVideo onLoadVideo) override;
    void LoadSprite(std::string url, float pixelsPerUnit, Engine::Vector2 pivot,
                    Dl_OnLoadSprite onLoadSprite) override;
    void LoadSprite(std::string url, float pixelsPerUnit, Dl_OnLoadSprite onLoadSprite) override;

private:
    // Private so that Create stays the only way to make an object, which keeps This() unambiguous.
    NetRequest() = default;
    // Only the reward and rate-app events pass a receiver; for the others the default empty one
    // means that nobody is told about the reply.
    void SendEvent(Commands::E command, PostParams fields, DL_OnReceive onReceive = {});
    // Set once in Create and not reset. Being inline, it needs no separate definition in a source
    // file.
    static inline NetRequest* mc_this = nullptr;
};

}  // namespace Mirt::SDK::Net
