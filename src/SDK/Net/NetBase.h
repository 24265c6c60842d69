#pragma once
// The transport of the server link, run as stepped routines on the SDK's routine host. Three lanes:
// immediate requests (answered once, never retried), the session report (holds the queue back while it
// runs) and the "others" queue of ad events and crash reports (one at a time, in order, retried until each
// succeeds). Besides them the batching loop of free-form events and the media downloads.
//
// Every request has the HTTP client's bounded time-outs, with the connect time-out of the maker's services
// (BuildConfig::_CONNECT_TIMEOUT_MS); a time-out is a failure like any other. The
// account id and token go URL-encoded into the query and are never logged (URLs are logged without their
// query). The start-up's first init is answered even when its mirror replies with nothing and no type is in
// use (no "AdTypeList" field): its extra, _SELECT, marks it. On quit the app keeps polling for at most
// 1.5 s so that the final session report can leave.
#include <any>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Scene/Routine.h"
#include "SDK/Ads/Enums/EAdNetworkType.h"
#include "SDK/Ads/Enums/EAdUnitType.h"
#include "SDK/Callbacks.h"
#include "SDK/Net/NetInfo.h"

namespace Engine {
class Behaviour;
}

namespace Mirt::SDK::Ads {
class IDevInfo;
}

namespace Mirt::SDK::Net {

class NetBase {
public:
    // The queue never holds more than this many requests; later ones are dropped.
    static constexpr size_t kOthersMax = 233;
    // Frame-time seconds before a failed queued request is sent again.
    static constexpr float kResendDelay = 8.9f;
    // Frame-time seconds between two event batches.
    static constexpr float kEventsPeriod = 5.5f;

    // "?id=...&token=..." appended to the request URLs; "" until Init.
    static inline std::string _AUTH_TOKEN;
    // The account text with both values URL-encoded, so neither can add to or cut the query.
    static std::string MakeAuthToken(const std::string& id, const std::string& token);
    // Percent-encodes every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~).
    static std::string UrlEncode(std::string_view text);

    virtual ~NetBase() = default;

    void Init(Engine::Behaviour* host, std::string authToken);

    // "Bundle", "GAID", "GaidType", "OSint" from the device information.
    PostParams GetDefaultParams() const;
    // An empty value is never added.
    static void AddPostParams(PostParams& list, const std::string& key, const std::string& value);
    static void AddPostParams(PostParams& list, const std::string& key, int value);
    // The fields of an ad event: the defaults, then network, price, ad id, build code, type, time, version.
    PostParams SendEventDefault(Ads::EAdNetworkType::E network, int adUnitPrice, const std::string& mirtAdId,
                                Ads::EAdUnitType::E adUnitType) const;
    // Frame time in microseconds, computed in float as the servers expect.
    static std::string TimeStamp();

    void Send(NetInfo netInfo);
    // Starts the event loop once; a second call does nothing (and does not call onEvents).
    void SetEventsUID(Dl_OnEvents onEvents, std::string uId);

    void LoadTexture(std::string url, Dl_OnLoadTexture onLoadTexture);
    // A sprite of the whole downloaded image; pivot is relative (0..1).
    void LoadSprite(std::string url, float pixelsPerUnit, Engine::Vector2 pivot,
                    Dl_OnLoadSprite onLoadSprite);
    void LoadVideo(std::string urlVideo, Dl_OnLoadVideo onLoadVideo);

    // Read-only views for the state dump and tests.
    size_t othersCount() const { return ml_netOthers.size(); }
    const std::vector<std::string>& events() const { return ml_events; }
    const std::string& uID() const { return m_uID; }
    const std::string& urlRequestEvents() const { return m_urlRequestEvents; }
    bool isSendAndWait() const { return m_isSendAndWait; }
    bool isSessionSending() const { return static_cast<bool>(m_routineSessions); }
    bool isEventsRunning() const { return static_cast<bool>(m_routineEvents); }

protected:
    // The device information, or a record of initial values while it does not exist yet.
    static const Ads::IDevInfo& Dev();

    Engine::Behaviour* m_routineHost = nullptr;
    Engine::RoutineHandle m_routineSessions;
    std::deque<std::shared_ptr<NetInfo>> ml_netOthers;
    Engine::RoutineHandle m_routineOthers;
    std::string m_uID = "0";
    std::string m_urlRequestEvents;
    std::vector<std::string> ml_events;
    Engine::RoutineHandle m_routineEvents;
    bool m_isSendAndWait = false;

private:
    Engine::Routine IESend(std::shared_ptr<NetInfo> netInfo, bool isDelay);
    void SendFinish(const std::shared_ptr<NetInfo>& netInfo, bool status, std::string json);
    Engine::Routine IESendGet(std::shared_ptr<NetInfo> netInfo);
    void OnDeduzarInit(const NetInfo& netInfo);
    void IsNextOthers(bool isDelay);
    Engine::Routine IEEvents();
    void SendEventsBatch();
    void OnReceiveSendEvents(const std::string& reply, const std::any& status);
    Engine::Routine IELoadTexture(std::string url, Dl_OnLoadTexture onLoadTexture);
    Engine::Routine IELoadSprite(std::string url, float pixelsPerUnit, Engine::Vector2 pivot,
                                 Dl_OnLoadSprite onLoadSprite);
    Engine::Routine IELoadVideo(std::string urlVideo, Dl_OnLoadVideo onLoadVideo);
    // An empty handle (with an error line) when there is no host or it cannot run routines.
    Engine::RoutineHandle StartOnHost(Engine::Routine routine, const char* what);
};

}  // namespace Mirt::SDK::Net
