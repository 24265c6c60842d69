#include "SDK/Net/NetBase.h"

#include <cmath>
#include <exception>

#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Scene/Component.h"
#include "SDK/Ads/BuildConfig.h"
#include "SDK/Ads/DevInfo.h"
#include "SDK/Ads/dbLocal.h"
#include "SDK/MirtCenter.h"
#include "SDK/Net/Keys.h"
#include "SDK/Net/NetRequest.h"
#include "SDK/Net/TEvents.h"

namespace Mirt::SDK::Net {

using Engine::HttpClient;
using Engine::HttpRequest;
using Engine::HttpResponse;

namespace {

// A request in flight, awaited by a routine that checks done() once per frame. The client's callback only
// holds a weak reference, so a routine stopped meanwhile leaves nothing behind that could be resumed. Every
// request goes to the maker's hosts, so each gets their connect time-out.
class Exchange {
public:
    explicit Exchange(HttpRequest request) : slot_(std::make_shared<Slot>()) {
        request.connectTimeoutMs = Ads::BuildConfig::_CONNECT_TIMEOUT_MS;
        std::weak_ptr<Slot> weak = slot_;
        uint64_t id = HttpClient::Get().Send(std::move(request), [weak](const HttpResponse& response) {
            if (auto slot = weak.lock()) {
                slot->response = response;
                slot->done = true;
            }
        });
        if (id == 0) {
            slot_->response.error = "not started";
            slot_->done = true;
        }
    }
    bool done() const { return slot_->done; }
    const HttpResponse& response() const { return slot_->response; }

private:
    struct Slot {
        bool done = false;
        HttpResponse response;
    };
    std::shared_ptr<Slot> slot_;
};

std::string Text(const std::vector<uint8_t>& body) {
    return std::string(body.begin(), body.end());
}

bool AsksGzip(Commands::E command) {
    return command == Commands::E::_DEDUZAR_INIT || command == Commands::E::_DEDUZAR_SCENARIO_GET;
}

// Calls the receiver, if there is one, and stops its exceptions here so that they do not escape
// into the routine that is finishing the request.
void Deliver(const NetInfo& netInfo, const std::string& json, const std::any& extra) {
    if (!netInfo.onReceive()) return;
    try {
        netInfo.onReceive()(json, extra);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(
            Engine::Str("NetBase: the receiver of ", netInfo.netCommand(), " threw: ", e.what()));
    } catch (...) {
        Engine::Debug::LogError(Engine::Str("NetBase: the receiver of ", netInfo.netCommand(), " threw"));
    }
}

}  // namespace

// Percent-encodes byte by byte: a space (0x20) becomes "%20", and a two-byte UTF-8 character
// becomes two such groups.
std::string NetBase::UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and c >>
    // 4 would index outside kHex.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Builds the start of a query string, so it belongs after an address that has none yet. The id "a
// b" with the token "x/y" gives "?id=a%20b&token=x%2Fy".
std::string NetBase::MakeAuthToken(const std::string& id, const std::string& token) {
    return "?id=" + UrlEncode(id) + "&token=" + UrlEncode(token);
}

void NetBase::Init(Engine::Behaviour* host, std::string authToken) {
    if (!host) Engine::Debug::LogError("NetBase: no routine host; requests cannot be sent");
    // Stored even when null; StartOnHost checks it again and drops the request.
    m_routineHost = host;
    _AUTH_TOKEN = std::move(authToken);
}

const Ads::IDevInfo& NetBase::Dev() {
    if (const Ads::IDevInfo* dev = Ads::DevInfo::This()) return *dev;
    Engine::Debug::WarnOnce("NetBase|no device information",
                            "NetBase: no device information yet; requests carry the initial values");
    static const Ads::DevInfo initial;
    return initial;
}

PostParams NetBase::GetDefaultParams() const {
    const Ads::IDevInfo& dev = Dev();
    PostParams list;
    AddPostParams(list, Keys::_PACKAGE_NAME, dev.PACKAGE_NAME());
    AddPostParams(list, Keys::_CLIENT_ID, dev.CLIENT_ID());
    AddPostParams(list, Keys::_CLIENT_TYPE, dev.CLIENT_TYPE());
    AddPostParams(list, Keys::_STORE_TYPE, dev.STORE_TYPE());
    return list;
}

void NetBase::AddPostParams(PostParams& list, const std::string& key, const std::string& value) {
    // An empty text leaves the field out altogether, whereas the integer overload sends zero as
    // "0".
    if (!value.empty()) list.emplace_back(key, value);
}

void NetBase::AddPostParams(PostParams& list, const std::string& key, int value) {
    list.emplace_back(key, std::to_string(value));
}

// Adds the ad details to the common fields. An empty mirtAdId or bundle code leaves its field out,
// while the network, price and type numbers are sent even when they are 0.
PostParams NetBase::SendEventDefault(Ads::EAdNetworkType::E network, int adUnitPrice,
                                     const std::string& mirtAdId, Ads::EAdUnitType::E adUnitType) const {
    PostParams list = GetDefaultParams();
    AddPostParams(list, Keys::_AD_NETWORK_ID, Ads::EAdNetworkType::GetIndex(network));
    AddPostParams(list, Keys::_AD_PRICE_LEVEL, adUnitPrice);
    AddPostParams(list, Keys::_MIRT_AD_ID, mirtAdId);
    AddPostParams(list, Keys::_BUNDLE_CODE, Dev().BUNDLE_CODE());
    AddPostParams(list, Keys::_AD_TYPE_ID, Ads::EAdUnitType::GetIndex(adUnitType));
    AddPostParams(list, Keys::_TIME, TimeStamp());
    AddPostParams(list, Keys::_SDK_VERSION_CODE, MirtCenter::SDK_VERSION_FULL());
    return list;
}

// Turns engine seconds into whole microseconds as text: 12.5 gives "12500000". Above 16777216,
// about 16.8 seconds, a float can no longer hold every whole number, so the last digits are
// rounded.
std::string NetBase::TimeStamp() {
    // Float on purpose: the servers compare against the same float product.
    float micro = Engine::Time::time * 1000000.0f;
    if (!std::isfinite(micro) || micro < 0) return "0";
    return std::to_string(static_cast<int64_t>(micro));
}

// The one place where routines are started. An empty handle tells the caller that nothing runs,
// and a routine dropped this way calls no receiver.
Engine::RoutineHandle NetBase::StartOnHost(Engine::Routine routine, const char* what) {
    if (!m_routineHost) {
        Engine::Debug::LogError(Engine::Str("NetBase: no routine host; ", what, " is dropped"));
        return {};
    }
    Engine::RoutineHandle handle = m_routineHost->StartRoutine(std::move(routine));
    if (!handle) Engine::Debug::LogError(Engine::Str("NetBase: the routine host refused ", what));
    return handle;
}

void NetBase::Send(NetInfo netInfo) {
    // Shared between the queue and the running routine; SendFinish compares this pointer to
    // recognise the queue's head.
    auto info = std::make_shared<NetInfo>(std::move(netInfo));
    switch (info->eNetCommand()) {
        case Commands::E::_DEDUZAR_INIT:
        case Commands::E::_DEDUZAR_SCENARIO_GET:
        case Commands::E::_EVENT_INSTALL:
        case Commands::E::_EVENT_RATE_APP:
        case Commands::E::_EVENT_REWARD:
            StartOnHost(IESend(info, false), "a request");
            return;
        case Commands::E::_SESSION_TIME:
            // While this handle is set, a newly queued request does not start the queue;
            // SendFinish starts it after a successful report.
            m_routineSessions = StartOnHost(IESend(info, false), "the session report");
            return;
        default:
            break;
    }
    // Dropped without a report: a failing service must not grow the queue without bound.
    if (ml_netOthers.size() >= kOthersMax) return;
    ml_netOthers.push_back(info);
    // Starts with the front, which may be older than the request just added, for example when
    // others gathered during a session report.
    if (!m_routineOthers && !m_routineSessions)
        m_routineOthers = StartOnHost(IESend(ml_netOthers.front(), false), "the queue");
}

Engine::Routine NetBase::IESend(std::shared_ptr<NetInfo> netInfo, bool isDelay) {
    if (isDelay) co_await Engine::WaitSeconds{kResendDelay};
    HttpRequest request;
    request.url = netInfo->urlRequest();
    request.method = HttpRequest::Post;
    request.formFields = netInfo->postParams();
    if (AsksGzip(netInfo->eNetCommand()))
        request.acceptGzip = true;
    else
        request.headers.emplace_back("Accept-Encoding", "");
    Exchange exchange(std::move(request));
    while (!exchange.done())
        co_await Engine::NextFrame{};
    // The client has already unpacked gzip; a body it could not unpack is a failure. The init asks for gzip,
    // so an unpacked body is no init reply either (a captive portal's page, a proxy's answer): the mirror,
    // which holds a good one, is asked instead.
    const HttpResponse& response = exchange.response();
    if (response.ok && netInfo->eNetCommand() == Commands::E::_DEDUZAR_INIT && !response.gzipped) {
        Engine::Debug::LogWarning("NetBase: the init reply came without gzip; asking the mirror");
        SendFinish(netInfo, false, "");
    } else if (response.ok)
        SendFinish(netInfo, true, Text(response.body));
    else
        SendFinish(netInfo, false, "");
}

// The order of the checks matters: commands with their own handling return first, then the queue's
// head, and only what is left reaches its receiver. A request finished as the queue's head
// therefore never calls its receiver.
void NetBase::SendFinish(const std::shared_ptr<NetInfo>& netInfo, bool status, std::string json) {
    const Commands::E command = netInfo->eNetCommand();
    // An empty reply counts as a failure for the init, so both cases go to the mirror. SetReserve
    // has to come before IESendGet, which reads the address from the same object.
    if (command == Commands::E::_DEDUZAR_INIT && (!status || json.empty())) {
        netInfo->SetReserve();
        StartOnHost(IESendGet(netInfo), "the mirror request");
        return;
    }
    if (command == Commands::E::_SESSION_TIME) {
        // Cleared after a failure too; otherwise Send would go on holding back the queue. After a
        // failure the waiting requests start with the next one queued.
        m_routineSessions = {};
        if (status) IsNextOthers(false);
        return;
    }
    if (command == Commands::E::_EVENT_INSTALL) {
        // A failed install leaves the first-start mark set, so it can be sent again.
        if (!status) return;
        if (Ads::IdbLocal* store = Ads::dbLocal::This())
            store->firstStart(false);
        else
            Engine::Debug::LogWarning("NetBase: install sent but there is no local store to mark it in");
        return;
    }
    if (!ml_netOthers.empty() && ml_netOthers.front() == netInfo) {
        // The handle has to be cleared first, because IsNextOthers starts nothing while it is set.
        m_routineOthers = {};
        if (status) {
            ml_netOthers.pop_front();
            IsNextOthers(false);
        } else {
            // The failed request stays in front and is repeated after kResendDelay, so the order
            // is kept and those behind it wait.
            IsNextOthers(true);
        }
        return;
    }
    // The receiver of a batch needs the outcome and not only the text, so the status takes the
    // place of the extra object.
    if (command == Commands::E::_EVENTS) {
        Deliver(*netInfo, json, std::any(status));
        return;
    }
    Deliver(*netInfo, json, netInfo->objectExtra());
}

void NetBase::IsNextOthers(bool isDelay) {
    // The handle check keeps the queue to one request at a time: a request that was under way
    // before the session report may still be running when that report ends.
    if (!ml_netOthers.empty() && !m_routineOthers)
        m_routineOthers = StartOnHost(IESend(ml_netOthers.front(), isDelay), "the queue");
}

Engine::Routine NetBase::IESendGet(std::shared_ptr<NetInfo> netInfo) {
    HttpRequest request;
    request.url = netInfo->urlRequest();
    request.logUrl = netInfo->urlLog();
    request.method = HttpRequest::Get;
    request.acceptGzip = true;
    Exchange exchange(std::move(request));
    while (!exchange.done())
        co_await Engine::NextFrame{};
    const HttpResponse& response = exchange.response();
    if (!response.ok)
        SendFinish(netInfo, false, "");
    else if (response.body.empty())
        OnDeduzarInit(*netInfo);
    else
        SendFinish(netInfo, true, Text(response.body));
}

void NetBase::OnDeduzarInit(const NetInfo& netInfo) {
    // The start-up's first init must always be answered: the start scene waits for it. It is the one
    // that names the types in use; with no type in use that field is left out, so the request's own
    // type (every type, _SELECT) marks it too.
    bool isFirstInit = false;
    if (const auto* type = std::any_cast<Ads::EAdUnitType::E>(&netInfo.objectExtra()))
        isFirstInit = *type == Ads::EAdUnitType::E::_SELECT;
    for (const auto& field : netInfo.postParams())
        if (field.first.find(Keys::_AD_TYPE_LIST) != std::string::npos) isFirstInit = true;
    if (isFirstInit) Deliver(netInfo, "", netInfo.objectExtra());
}

void NetBase::SetEventsUID(Dl_OnEvents onEvents, std::string uId) {
    // The first call that starts the loop fixes the id and the address; later calls return without
    // calling onEvents.
    if (m_routineEvents) return;
    m_uID = uId.empty() ? "0" : std::move(uId);
    std::string base = Ads::BuildConfig::_URL_EVENTS();
    // Replaces the first "NN" in the address by a random two-digit number such as "01", which
    // picks one of the numbered servers. An address without "NN" is used as it is.
    if (size_t at = base.find("NN"); at != std::string::npos)
        base.replace(at, 2, "0" + std::to_string(Engine::Random::Range(1, 3)));
    m_urlRequestEvents = base + "/api" + Commands::GetValue(Commands::E::_EVENTS);
    m_routineEvents = StartOnHost(IEEvents(), "the event loop");
    // Without a running loop the caller must not believe events are going out; a later call may retry.
    if (!m_routineEvents) return;
    if (onEvents) onEvents(true);
}

// Runs for as long as the host keeps the routine. The countdown returns to the full period after
// each attempt, so a batch skipped or failed now gets its next chance one period later.
Engine::Routine NetBase::IEEvents() {
    co_await Engine::NextFrame{};
    float countdown = kEventsPeriod;
    while (true) {
        countdown -= Engine::Time::deltaTime;
        if (countdown <= 0) {
            SendEventsBatch();
            countdown = kEventsPeriod;
        }
        co_await Engine::NextFrame{};
    }
}

void NetBase::SendEventsBatch() {
    // One batch at a time: the records stay in ml_events until the reply, so a second batch would
    // send them twice.
    if (ml_events.empty() || m_isSendAndWait) return;
    PostParams fields = GetDefaultParams();
    AddPostParams(fields, Keys::_BUNDLE_CODE, Dev().BUNDLE_CODE());
    AddPostParams(fields, Keys::_UID, m_uID);
    // The records are joined as they are, so each has to be valid JSON already: two records a and
    // b become "[a,b]".
    std::string data = "[";
    for (size_t i = 0; i < ml_events.size(); ++i) {
        if (i) data += ',';
        data += ml_events[i];
    }
    data += ']';
    AddPostParams(fields, Keys::_DATA, data);
    // Raised before the start, so that a reply handled during StartOnHost can lower it; raising it
    // afterwards would block all later batches.
    m_isSendAndWait = true;
    auto batch = std::make_shared<NetInfo>(
        [this](std::string reply, std::any status) { OnReceiveSendEvents(reply, status); }, std::move(fields),
        m_urlRequestEvents);
    if (!StartOnHost(IESend(batch, false), "an event batch")) m_isSendAndWait = false;
}

// Removes only what the server accepted, counted from the front. If 5 records were sent, 2 were
// added meanwhile and the reply accepts 5, the 2 new ones remain for the next batch. After a
// failure nothing is removed.
void NetBase::OnReceiveSendEvents(const std::string& reply, const std::any& status) {
    const bool* ok = std::any_cast<bool>(&status);
    if (ok && *ok) {
        int n = TEvents::Parse(reply);
        // A count outside the list would make the erase run past its end, so it is reported and
        // the records are kept.
        if (n < 0 || static_cast<size_t>(n) > ml_events.size())
            NetRequest::CrashError("NetBase", "OnReceiveSendEvents", "402",
                                   Engine::Str("the reply accepts ", n, " records of ", ml_events.size()));
        else
            ml_events.erase(ml_events.begin(), ml_events.begin() + n);
    }
    m_isSendAndWait = false;
}

// The callback gets null when the download or the decoding fails. It is not called at all when the
// routine cannot be started, which holds for sprites and videos too.
void NetBase::LoadTexture(std::string url, Dl_OnLoadTexture onLoadTexture) {
    StartOnHost(IELoadTexture(std::move(url), std::move(onLoadTexture)), "a texture download");
}

void NetBase::LoadSprite(std::string url, float pixelsPerUnit, Engine::Vector2 pivot,
                         Dl_OnLoadSprite onLoadSprite) {
    // Zero, negative and non-finite scales are replaced by 100 before the download starts, so the
    // routine works with a positive finite number.
    if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0) {
        Engine::Debug::LogWarning(Engine::Str("NetBase: sprite of ", Engine::RedactUrl(url),
                                              ": pixels per unit ", pixelsPerUnit, " -> 100"));
        pixelsPerUnit = 100;
    }
    StartOnHost(IELoadSprite(std::move(url), pixelsPerUnit, pivot, std::move(onLoadSprite)),
                "a sprite download");
}

void NetBase::LoadVideo(std::string urlVideo, Dl_OnLoadVideo onLoadVideo) {
    StartOnHost(IELoadVideo(std::move(urlVideo), std::move(onLoadVideo)), "a video download");
}

namespace {
HttpRequest PlainGet(const std::string& url) {
    HttpRequest request;
    request.url = url;
    request.method = HttpRequest::Get;
    return request;
}
}  // namespace

// The address and the callback are taken by value so that they live in the routine across its
// waits.
Engine::Routine NetBase::IELoadTexture(std::string url, Dl_OnLoadTexture onLoadTexture) {
    Exchange exchange(PlainGet(url));
    while (!exchange.done())
        co_await Engine::NextFrame{};
    Engine::Texture2D* texture =
        exchange.response().ok
            ? Engine::Texture2D::FromEncoded(exchange.response().body, Engine::RedactUrl(url))
            : nullptr;
    co_await Engine::NextFrame{};
    if (onLoadTexture) onLoadTexture(texture);
}

Engine::Routine NetBase::IELoadSprite(std::string url, float pixelsPerUnit, Engine::Vector2 pivot,
                                      Dl_OnLoadSprite onLoadSprite) {
    Exchange exchange(PlainGet(url));
    while (!exchange.done())
        co_await Engine::NextFrame{};
    Engine::Sprite* sprite = nullptr;
    if (exchange.response().ok) {
        if (Engine::Texture2D* texture =
                Engine::Texture2D::FromEncoded(exchange.response().body, Engine::RedactUrl(url))) {
            // Covers the full texture, so the pivot refers to the whole image.
            Engine::Rect whole{0, 0, static_cast<float>(texture->width()),
                               static_cast<float>(texture->height())};
            sprite = Engine::Sprite::Create(texture, whole, pivot, pixelsPerUnit);
        }
    }
    // Called in every outcome; the sprite is null when the download or the decoding failed.
    if (onLoadSprite) onLoadSprite(sprite);
}

Engine::Routine NetBase::IELoadVideo(std::string urlVideo, Dl_OnLoadVideo onLoadVideo) {
    Exchange exchange(PlainGet(urlVideo));
    while (!exchange.done())
        co_await Engine::NextFrame{};
    // The bytes belong to the exchange inside this routine and go away with it, so a receiver that
    // needs them after the callback has to copy them. Null means that the download failed.
    if (onLoadVideo) onLoadVideo(exchange.response().ok ? &exchange.response().body : nullptr);
}

}  // namespace Mirt::SDK::Net
