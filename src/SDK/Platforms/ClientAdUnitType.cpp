#include "SDK/Platforms/ClientAdUnitType.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "Engine/Core/Log.h"
#include "SDK/Platforms/PluginThread.h"

namespace Mirt::SDK::Platforms {
using Ads::EAdNetworkType;
using Ads::EAdUnitType;
using Ads::EGravity;
using Engine::Debug;
using Engine::Str;

namespace {
constexpr std::chrono::milliseconds kAtOnce{0};
// A value quoted in a report is cut to this and its control characters are masked.
constexpr size_t kMaxQuotedValue = 40;

std::string Quoted(std::string_view value) {
    std::string text(value.substr(0, kMaxQuotedValue));
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return Str("'", text, value.size() > kMaxQuotedValue ? "...'" : "'");
}

// Stands in for a missing receiver, so that every answer has somewhere to go.
class NoReceiver : public IOnClientAdUnit {
public:
    void OnLoaded() override {}
    void OnFailedToLoad(int, std::string) override {}
    void OnShowing() override {}
    void OnClicked() override {}
    void OnClosed() override {}
    void OnDestroy() override {}
    void OnRewarded() override {}
};

IOnClientAdUnit* OrNoReceiver(IOnClientAdUnit* receiver) {
    static NoReceiver none;
    if (receiver) return receiver;
    Debug::LogWarning("plugin ad unit: no receiver; its answers go nowhere");
    return &none;
}

bool IsPluginNetwork(EAdNetworkType::E network) {
    const int index = static_cast<int>(network);
    return index >= static_cast<int>(EAdNetworkType::E::_ADMOB) &&
           index <= static_cast<int>(EAdNetworkType::E::_IRON_SOURCE);
}

bool IsPluginType(EAdUnitType::E type) {
    return type == EAdUnitType::E::_BANNER || type == EAdUnitType::E::_INTERSTITIAL ||
           type == EAdUnitType::E::_REWARD;
}

bool IsGravity(EGravity gravity) {
    const int index = static_cast<int>(gravity);
    return index >= static_cast<int>(EGravity::TOP) && index <= static_cast<int>(EGravity::BOTTOM_RIGHT);
}
}  // namespace

std::unique_ptr<IClientAdUnit> CreatePluginAdUnit(EAdUnitType::E type, EAdNetworkType::E network,
                                                  IOnClientAdUnit* receiver, EGravity gravity) {
    if (!IsPluginType(type)) {
        Debug::LogWarning(Str("plugin ad unit: the plugin has no ", EAdUnitType::GetValueName(type),
                              " unit (type ", static_cast<int>(type),
                              "; only banner, interstitial and reward); no unit"));
        return nullptr;
    }
    if (!IsPluginNetwork(network)) {
        Debug::LogWarning(Str("plugin ad unit: network ", static_cast<int>(network), " (",
                              EAdNetworkType::GetValueName(network),
                              ") is not one of the plugin's networks (3 to 8); no unit"));
        return nullptr;
    }
    return std::make_unique<ClientAdUnitType>(type, network, receiver, gravity);
}

ClientAdUnitType::Mode ClientAdUnitType::ReadMode() {
    const char* value = std::getenv(kModeVariable);
    if (value == nullptr || *value == '\0') return Mode::NoNetwork;
    const std::string_view mode = value;
    if (mode == "fill") return Mode::Fill;
    if (mode == "fill,click") return Mode::FillAndClick;
    Debug::WarnOnce(
        Str("plugin ad unit: ", kModeVariable),
        Str("plugin ad unit: ", kModeVariable, "=", Quoted(mode),
            " is not 'fill' or 'fill,click'; the outside networks stay unavailable, as when it is unset"));
    return Mode::NoNetwork;
}

ClientAdUnitType::ClientAdUnitType(EAdUnitType::E type, EAdNetworkType::E network, IOnClientAdUnit* receiver,
                                   EGravity gravity)
    : type_(type),
      network_(network),
      receiver_(OrNoReceiver(receiver)),
      thread_(PluginThread::Acquire()),
      gravity_(IsGravity(gravity) ? gravity : EGravity::BOTTOM) {
    if (!IsGravity(gravity))
        Debug::LogWarning(Str(Name(), ": gravity ", static_cast<int>(gravity), " is not a gravity; BOTTOM"));
}

ClientAdUnitType::~ClientAdUnitType() {
    thread_->Cancel(this);
}

std::string ClientAdUnitType::Name() const {
    return Str("plugin ", EAdUnitType::GetString(type_), " of ", EAdNetworkType::GetValueName(network_));
}

bool ClientAdUnitType::IsCurrent(Of of, std::uint64_t expected) {
    std::lock_guard lock(mutex_);
    return (of == Of::Load ? loadSerial_ : showSerial_) == expected;
}

void ClientAdUnitType::Answer(std::chrono::milliseconds delay, Of of, std::uint64_t expected,
                              void (*callback)(IOnClientAdUnit&)) {
    thread_->Post(this, delay, [this, of, expected, callback] {
        if (IsCurrent(of, expected)) callback(*receiver_);
    });
}

void ClientAdUnitType::SetGravity(EGravity gravity) {
    if (IsFullScreen()) return;
    if (!IsGravity(gravity)) {
        Debug::LogWarning(Str(Name(), ": gravity ", static_cast<int>(gravity), " is not a gravity; kept"));
        return;
    }
    std::lock_guard lock(mutex_);
    gravity_ = gravity;
}

EGravity ClientAdUnitType::gravity() {
    std::lock_guard lock(mutex_);
    return gravity_;
}

void ClientAdUnitType::Load(std::string adUnitId, int adUnitPrice) {
    const Mode mode = ReadMode();
    std::uint64_t serial = 0;
    {
        std::lock_guard lock(mutex_);
        serial = ++loadSerial_;
        loadMode_ = mode;
        phase_ = Phase::Loading;
    }
    thread_->Post(this, kAnswerDelay, [this, serial] { AnswerLoad(serial); });
}

void ClientAdUnitType::Load(EAdNetworkType::E, const Ads::RuleCrossData*, int) {}

void ClientAdUnitType::AnswerLoad(std::uint64_t expected) {
    bool filled = false;
    {
        std::lock_guard lock(mutex_);
        if (expected != loadSerial_ || phase_ != Phase::Loading) return;
        filled = loadMode_ != Mode::NoNetwork;
        phase_ = filled ? Phase::Ready : Phase::Idle;
    }
    if (filled) {
        receiver_->OnLoaded();
        return;
    }
    receiver_->OnFailedToLoad(
        Ads::EAdUnitLoadFailed::_ERROR_NOT_INITIALIZED,
        Str(Name(), ": the network is not initialized: this platform has no ",
            EAdNetworkType::GetString(network_), " (", kModeVariable, "=fill fills its ads)"));
}

void ClientAdUnitType::Show(int) {
    std::uint64_t serial = 0;
    bool click = false;
    {
        std::lock_guard lock(mutex_);
        if (phase_ != Phase::Ready) return;
        phase_ = Phase::Shown;
        serial = ++showSerial_;
        click = loadMode_ == Mode::FillAndClick;
    }
    Answer(kAtOnce, Of::Showing, serial, [](IOnClientAdUnit& r) { r.OnShowing(); });
    if (click) Answer(kAnswerDelay, Of::Showing, serial, [](IOnClientAdUnit& r) { r.OnClicked(); });
    if (!IsFullScreen()) return;
    if (type_ == EAdUnitType::E::_REWARD)
        Answer(kAnswerDelay, Of::Showing, serial, [](IOnClientAdUnit& r) { r.OnRewarded(); });
    thread_->Post(this, kAnswerDelay, [this, serial] { CloseShowing(serial); });
}

void ClientAdUnitType::CloseShowing(std::uint64_t expected) {
    {
        std::lock_guard lock(mutex_);
        if (expected != showSerial_) return;
        // A load begun while the ad was up is not undone by its closing.
        if (phase_ == Phase::Shown) phase_ = Phase::Idle;
    }
    receiver_->OnClosed();
}

void ClientAdUnitType::Hide() {
    // A full-screen ad closes itself.
    if (IsFullScreen()) return;
    std::lock_guard lock(mutex_);
    if (phase_ != Phase::Shown) return;
    phase_ = Phase::Ready;
    ++showSerial_;  // a showing or click not yet answered is not answered now
}

void ClientAdUnitType::Destroy() {
    thread_->Drop(this);
    std::lock_guard lock(mutex_);
    ++loadSerial_;
    ++showSerial_;
    phase_ = Phase::Idle;
}

}  // namespace Mirt::SDK::Platforms
