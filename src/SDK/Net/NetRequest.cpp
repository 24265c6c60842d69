#include "SDK/Net/NetRequest.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Engine/Core/CharConv.h"
#include "Engine/Core/Log.h"
#include "SDK/Ads/BuildConfig.h"
#include "SDK/Ads/DevInfo.h"
#include "SDK/Ads/ThreadTimer.h"
#include "SDK/MirtCenter.h"
#include "SDK/Net/Keys.h"
#include "SDK/Net/Replies/TRate.h"
#include "SDK/VuviZaz.h"

namespace Mirt::SDK::Net {

using Ads::BuildConfig;
using Ads::EAdNetworkType;
using Ads::EAdUnitType;

namespace {
// This text is the field name sent to the server, so changing it changes the protocol.
constexpr const char* kInstallReferrerField = "UtmRaw";

// A JSON string; bytes that are not UTF-8 become U+FFFD instead of failing the whole record.
std::string JsonString(const std::string& text) {
    // The result includes the quotes. Indent -1 keeps it on one line and false leaves non-ASCII
    // characters unescaped. The default error handler would throw on invalid UTF-8.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// While the settings do not exist yet, the answer is false and requests go out as live ones.
bool IsTesting() {
    const IVuviZazGet* settings = VuviZaz::thisGet();
    return settings && settings->isTesting();
}

EContentRating ContentRating() {
    const IVuviZaz* ads = VuviZaz::This();
    // Without the facade the rating that sends the least about the user.
    return ads ? ads->eContentRating() : EContentRating::_CHILDREN;
}
}  // namespace

void NetRequest::Create(Engine::Behaviour* host, std::string authToken) {
    // A repeated call is ignored together with its host and token; the first ones stay in use.
    if (mc_this) return;
    mc_this = new NetRequest();  // kept for the whole run
    mc_this->Init(host, std::move(authToken));
}

void NetRequest::CrashError(std::string className, std::string methodName, std::string code,
                            std::string messageCodeError) {
    CrashSend(std::move(className), std::move(methodName), "???", std::move(code),
              std::move(messageCodeError));
}

void NetRequest::CrashWarn(std::string className, std::string methodName, std::string code,
                           std::string messageCodeError) {
    CrashSend(std::move(className), std::move(methodName), "!!!", std::move(code),
              std::move(messageCodeError));
}

void NetRequest::CrashSend(std::string className, std::string methodName, std::string statusCodeError,
                           std::string code, std::string messageCodeError) {
    std::string details = "U_SDK: " + className + ": " + methodName + ": " + statusCodeError;
    std::string error = code.empty() ? messageCodeError : code + ": " + messageCodeError;
    // Logged ahead of the two checks below, so a report that is not sent still leaves a trace.
    Engine::Debug::LogWarning("crash report: " + details + " | " + error);
    if (!mc_this) return;
    // A failing crash service must not fill the queue with reports about itself.
    if (mc_this->othersCount() >= kOthersMax) return;
    mc_this->SendCrashReport(std::move(details), std::move(error));
}

// NaN and the infinities are spelled out first, because to_chars would write them as "nan" and
// "inf".
std::string NetRequest::ValueText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Plain decimals across the range events use ("100000", "0.0001"); exponents only for extremes.
    const float magnitude = std::fabs(value);
    // Without a format to_chars picks the shorter notation, so 100000 would become "1e+05"; the
    // fixed format gives "100000". The limits keep plain texts short: 0.000015 stays "0.000015",
    // while 1e20 falls outside and becomes "1e+20". Zero lies below the lower limit and is
    // therefore admitted separately.
    const bool plain = magnitude == 0 || (magnitude >= 1e-5f && magnitude < 1e15f);
    auto [end, ec] = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                           : std::to_chars(buffer, buffer + sizeof buffer, value);
    // Falling back to a number text keeps the event record well formed.
    if (ec != std::errc()) return "0";
    // to_chars writes no terminating zero, so the string must be cut at end.
    return std::string(buffer, end);
}

std::string NetRequest::EventRecord(const std::string& name, const std::string& subName,
                                    const std::string& extra, float value, int64_t unixMilliseconds) {
    // U3 is a quoted text, not a JSON number, so "NaN" and "Infinity" cannot break the record; T
    // is a bare integer. EventRecord("a", "b", "", 1.5f, 1000) gives
    // {"U0":"a","U1":"b","U2":"","U3":"1.5","T":1000}.
    return "{\"U0\":" + JsonString(name) + ",\"U1\":" + JsonString(subName) + ",\"U2\":" + JsonString(extra) +
           ",\"U3\":" + JsonString(ValueText(value)) + ",\"T\":" + std::to_string(unixMilliseconds) + "}";
}

// Shared by DeduzarInit and DeduzarScenarioGet, so a field added here goes out with both. Text
// fields whose device value is empty are missing from the list, since AddPostParams skips them.
PostParams NetRequest::GetPostInitOrGs(EAdUnitType::E eAdUnitType, bool isQueueReset) const {
    const Ads::IDevInfo& dev = Dev();
    PostParams fields = GetDefaultParams();
    AddPostParams(fields, Keys::_TEST, IsTesting() ? "1" : "0");
    AddPostParams(fields, Keys::_SDK_VERSION_CODE, MirtCenter::SDK_VERSION_FULL());
    AddPostParams(fields, Keys::_BUNDLE_CODE, dev.BUNDLE_CODE());
    AddPostParams(fields, Keys::_SCREEN_HEIGHT, dev.SCREEN_HEIGHT());
    AddPostParams(fields, Keys::_SCREEN_WIDTH, dev.SCREEN_WIDTH());
    AddPostParams(fields, Keys::_SCREEN_ORIENTATION, dev.SCREEN_ORIENTATION());
    AddPostParams(fields, Keys::_DEVICE_LANGUAGE, dev.DEVICE_LANGUAGE());
    AddPostParams(fields, Keys::_OPERATING_SYSTEM_VERSION, dev.OPERATING_SYSTEM_VERSION());
    AddPostParams(fields, Keys::_MAKE, dev.MAKE());
    AddPostParams(fields, Keys::_MODEL, dev.MODEL());
    AddPostParams(fields, Keys::_AD_TYPE_ID, EAdUnitType::GetIndex(eAdUnitType));
    AddPostParams(fields, Keys::_QUEUE_RESET, isQueueReset ? "1" : "0");
    // Year of birth and gender must stay behind this check. ContentRating() also answers _CHILDREN
    // when there is no facade, so neither value is sent before the real rating can be read.
    if (ContentRating() != EContentRating::_CHILDREN) {
        AddPostParams(fields, Keys::_YOB, dev.YOB());
        AddPostParams(fields, Keys::_GENDER, dev.GENDER());
    }
    return fields;
}

void NetRequest::DeduzarInit(DL_OnReceive onReceive, EAdUnitType::E eAdUnitType, std::string eAdUnitTypeList,
                             bool isQueueReset) {
    PostParams fields = GetPostInitOrGs(eAdUnitType, isQueueReset);
    // The type list is the one field the scenario request does not have; an empty list is left
    // out.
    AddPostParams(fields, Keys::_AD_TYPE_LIST, eAdUnitTypeList);
    // The extra holds exactly an EAdUnitType::E, and a receiver must any_cast to that same type;
    // casting to int would fail.
    Send(NetInfo(std::move(onReceive), std::any(eAdUnitType), std::move(fields), Commands::E::_DEDUZAR_INIT,
                 BuildConfig::_URL_DEDUZAR(), true));
}

void NetRequest::DeduzarScenarioGet(DL_OnReceive onReceive, EAdUnitType::E eAdUnitType, bool isQueueReset) {
    Send(NetInfo(std::move(onReceive), std::any(eAdUnitType), GetPostInitOrGs(eAdUnitType, isQueueReset),
                 Commands::E::_DEDUZAR_SCENARIO_GET, BuildConfig::_URL_DEDUZAR(), true));
}

// Common exit for events: they carry no extra, and the last argument puts "/api" between the event
// URL and the command's path.
void NetRequest::SendEvent(Commands::E command, PostParams fields, DL_OnReceive onReceive) {
    Send(NetInfo(std::move(onReceive), std::any(), std::move(fields), command, BuildConfig::_URL_EVENT(),
                 true));
}

// An empty referrer does not stop the event; it is sent without that field.
void NetRequest::OnInstallRefferer(std::string installRefferer) {
    PostParams fields = GetDefaultParams();
    AddPostParams(fields, Keys::_SDK_VERSION_CODE, MirtCenter::SDK_VERSION_FULL());
    AddPostParams(fields, kInstallReferrerField, installRefferer);
    SendEvent(Commands::E::_EVENT_INSTALL, std::move(fields));
}

// Uses the session URL instead of the event URL, which is why it does not go through SendEvent.
// The receiver is empty, so the caller learns nothing about the outcome.
void NetRequest::SendSessionTime(int sessionTime) {
    const Ads::IDevInfo& dev = Dev();
    PostParams fields = GetDefaultParams();
    AddPostParams(fields, Keys::_OPERATING_SYSTEM_VERSION, dev.OPERATING_SYSTEM_VERSION());
    AddPostParams(fields, Keys::_BUNDLE_CODE, dev.BUNDLE_CODE());
    AddPostParams(fields, Keys::_SESSION_TIME, sessionTime);
    AddPostParams(fields, Keys::_SDK_VERSION_CODE, MirtCenter::SDK_VERSION_FULL());
    Send(NetInfo({}, std::any(), std::move(fields), Commands::E::_SESSION_TIME, BuildConfig::_URL_SESSION(),
                 true));
}

void NetRequest::SendEventLoaded(EAdNetworkType::E network, EAdUnitType::E type, int adUnitPrice,
                                 std::string mirtAdId) {
    SendEvent(Commands::E::_EVENT_ON_LOADED, SendEventDefault(network, adUnitPrice, mirtAdId, type));
}

void NetRequest::SendEventLoadFailed(EAdNetworkType::E network, EAdUnitType::E type, int adUnitPrice,
                                     std::string mirtAdId, int errorCode) {
    PostParams fields = SendEventDefault(network, adUnitPrice, mirtAdId, type);
    AddPostParams(fields, Keys::_ERROR_TYPE_INT, errorCode);
    SendEvent(Commands::E::_EVENT_LOAD_FAILED, std::move(fields));
}

void NetRequest::SendEventShowing(EAdNetworkType::E network, EAdUnitType::E type, int adUnitPrice, int ruleId,
                                  std::string mirtAdId) {
    PostParams fields = SendEventDefault(network, adUnitPrice, mirtAdId, type);
    AddPostParams(fields, Keys::_ID_RULE, ruleId);
    SendEvent(Commands::E::_EVENT_SHOWING, std::move(fields));
}

void NetRequest::SendEventShowingError(EAdNetworkType::E network, int adUnitPrice, std::string mirtAdId,
                                       EAdUnitType::E type, std::string messageError) {
    PostParams fields = SendEventDefault(network, adUnitPrice, mirtAdId, type);
    // An empty message is skipped, so the event then arrives without an error field.
    AddPostParams(fields, Keys::_ERROR, messageError);
    SendEvent(Commands::E::_EVENT_SHOW_ERROR, std::move(fields));
}

void NetRequest::SendEventClick(EAdNetworkType::E network, EAdUnitType::E type, int adUnitPrice, int ruleId,
                                std::string mirtAdId) {
    PostParams fields = SendEventDefault(network, adUnitPrice, mirtAdId, type);
    AddPostParams(fields, Keys::_ID_RULE, ruleId);
    SendEvent(Commands::E::_EVENT_CLICK, std::move(fields));
}

void NetRequest::SendEventRewarded(DL_OnReceive onReceive, EAdNetworkType::E network, int adUnitPrice,
                                   int ruleId, std::string mirtAdId, bool isIgnore) {
    // The caller gives no ad unit type because a reward event is reported as _REWARD in each case.
    PostParams fields = SendEventDefault(network, adUnitPrice, mirtAdId, EAdUnitType::E::_REWARD);
    AddPostParams(fields, Keys::_ID_RULE, ruleId);
    // isIgnore only travels as a field; the event is sent either way.
    AddPostParams(fields, Keys::_IGNORE_REWARD, isIgnore ? "1" : "0");
    SendEvent(Commands::E::_EVENT_REWARD, std::move(fields), std::move(onReceive));
}

void NetRequest::SendRateAppResult(DL_OnReceive onReceive, int rateResult) {
    // The rating borrows the layout of an ad event. rateResult takes the place of the price, so a
    // result of 5 is passed on as adUnitPrice 5, and the network and type are fixed values. The
    // rule id TRate::_QID is added like that of a shown ad.
    PostParams fields =
        SendEventDefault(EAdNetworkType::E::_CROSS_PROMOTION, rateResult, "", EAdUnitType::E::_BANNER);
    AddPostParams(fields, Keys::_ID_RULE, TRate::_QID);
    SendEvent(Commands::E::_EVENT_RATE_APP, std::move(fields), std::move(onReceive));
}

void NetRequest::SendCrashReport(std::string crashDetails, std::string error) {
    const Ads::IDevInfo& dev = Dev();
    // '&' separates fields in a form body, so it is replaced in the error text: "a=1&b=2" is
    // reported as "a=1$b=2". The parameter is a copy, so the caller's text does not change.
    for (char& c : error)
        if (c == '&') c = '$';
    PostParams fields = GetDefaultParams();
    AddPostParams(fields, Keys::_SDK_VERSION_CODE, MirtCenter::SDK_VERSION_FULL());
    AddPostParams(fields, Keys::_OPERATING_SYSTEM_VERSION, dev.OPERATING_SYSTEM_VERSION());
    AddPostParams(fields, Keys::_MAKE, dev.MAKE());
    AddPostParams(fields, Keys::_MODEL, dev.MODEL());
    AddPostParams(fields, Keys::_BUNDLE_CODE, dev.BUNDLE_CODE());
    AddPostParams(fields, Keys::_CRASH_DETAILS, crashDetails);
    AddPostParams(fields, Keys::_CRASH_REPORT, error);
    AddPostParams(fields, Keys::_TIME, TimeStamp());
    // Unlike the event and session requests, this URL gets no "/api" part.
    Send(NetInfo({}, std::any(), std::move(fields), Commands::E::_CRASH_REPORT,
                 BuildConfig::_URL_CRASH_REPORT(), false));
}

// Nothing is sent here. The time is taken when the event is added, so waiting for the next batch
// does not shift it.
void NetRequest::AddEvents(std::string name, std::string subName, std::string extra, float value) {
    ml_events.push_back(
        EventRecord(name, subName, extra, value, Ads::ThreadTimer::GetUnixTimeStampMiliSeconds()));
}

// NetBase is not derived from INetRequest, so its method of the same name cannot fulfil the
// interface; this override forwards to it. The NetBase:: prefix is essential, since an unqualified
// call would pick this method again and recurse without end. The same holds for the load methods
// below.
void NetRequest::SetEventsUID(Dl_OnEvents onEvents, std::string uId) {
    NetBase::SetEventsUID(std::move(onEvents), std::move(uId));
}

void NetRequest::LoadTexture(std::string url, Dl_OnLoadTexture onLoadTexture) {
    NetBase::LoadTexture(std::move(url), std::move(onLoadTexture));
}

void NetRequest::LoadVideo(std::string urlVideo, Dl_OnLoadVideo onLoadVideo) {
    NetBase::LoadVideo(std::move(urlVideo), std::move(onLoadVideo));
}

void NetRequest::LoadSprite(std::string url, float pixelsPerUnit, Engine::Vector2 pivot,
                            Dl_OnLoadSprite onLoadSprite) {
    NetBase::LoadSprite(std::move(url), pixelsPerUnit, pivot, std::move(onLoadSprite));
}

void NetRequest::LoadSprite(std::string url, float pixelsPerUnit, Dl_OnLoadSprite onLoadSprite) {
    // The pivot is relative to the image size, so 0.5 on both axes is its centre.
    NetBase::LoadSprite(std::move(url), pixelsPerUnit, Engine::Vector2(0.5f, 0.5f), std::move(onLoadSprite));
}

}  // namespace Mirt::SDK::Net
