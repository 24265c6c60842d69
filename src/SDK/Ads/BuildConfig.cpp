#include "SDK/Ads/BuildConfig.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "Engine/Core/Log.h"
#include "Engine/Net/HttpClient.h"

namespace Mirt::SDK::Ads {

namespace {

struct Urls {
    std::string deduzar = "https://scenario.mirtsdk.net";
    std::string session = "https://session.mirtsdk.net";
    std::string event = "https://event.mirtsdk.net";
    std::string crashReport = "https://crash.mirtsdk.net";
    std::string events = "https://eventsNN.mirtsdk.net";
    std::string deduzarReserve = "https://static.mirtsdk.net";
    std::string mediaImage = "https://media.mirtsdk.net/img/";
    std::string mediaVideo = "https://media.mirtsdk.net/video/";
    std::string click = "https://click.mirtsdk.net/click/";
};

// Built on the first call, so it can also be used while other files' static objects are being
// constructed.
Urls& Current() {
    static Urls urls;
    return urls;
}

bool IsDnsLabel(std::string_view label) {
    // 63 characters per label, and 253 for the whole name below, are the DNS limits.
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (unsigned char c : label)
        if (!std::isalnum(c) && c != '-') return false;
    return true;
}

bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    size_t start = 0;
    while (true) {
        size_t dot = host.find('.', start);
        // The last label has no dot after it, so npos is passed on as the length and takes the
        // rest. An empty label fails, which refuses a..b and a trailing dot.
        if (!IsDnsLabel(host.substr(start, dot == std::string_view::npos ? dot : dot - start))) return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

bool IsBracketedIpv6(std::string_view host) {
    if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
    for (unsigned char c : host.substr(1, host.size() - 2))
        if (!std::isxdigit(c) && c != ':' && c != '.') return false;
    return true;
}

bool IsPort(std::string_view port) {
    // Five digits cap the value at 99999, so the sum below cannot overflow an int; 65536 still
    // fails the range test.
    if (port.empty() || port.size() > 5) return false;
    int value = 0;
    for (unsigned char c : port) {
        if (!std::isdigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

// The cast to unsigned char is needed because tolower is undefined for negative char values other
// than EOF.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string BuildConfig::_URL_DEDUZAR() {
    return Current().deduzar;
}
std::string BuildConfig::_URL_SESSION() {
    return Current().session;
}
std::string BuildConfig::_URL_EVENT() {
    return Current().event;
}
std::string BuildConfig::_URL_CRASH_REPORT() {
    return Current().crashReport;
}
std::string BuildConfig::_URL_EVENTS() {
    return Current().events;
}
std::string BuildConfig::_URL_DEDUZAR_RESERVE() {
    return Current().deduzarReserve;
}

std::string BuildConfig::_URL_MEDIA_IMAGE() {
    return Current().mediaImage;
}
std::string BuildConfig::_URL_MEDIA_VIDEO() {
    return Current().mediaVideo;
}
std::string BuildConfig::_URL_CLICK() {
    return Current().click;
}

bool BuildConfig::IsHttpsOrigin(const std::string& text) {
    constexpr std::string_view kScheme = "https://";
    if (text.size() <= kScheme.size() || Lower(std::string_view(text).substr(0, kScheme.size())) != kScheme)
        return false;
    std::string_view rest = std::string_view(text).substr(kScheme.size());
    std::string_view host = rest, port;
    // Brackets are handled first because an IPv6 address holds colons itself: in [::1]:443 the
    // port starts after the bracket, not at the first colon.
    if (!rest.empty() && rest.front() == '[') {
        size_t close = rest.find(']');
        if (close == std::string_view::npos) return false;
        host = rest.substr(0, close + 1);
        std::string_view after = rest.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return false;
            port = after.substr(1);
            if (!IsPort(port)) return false;
        }
        return IsBracketedIpv6(host);
    }
    // Whatever follows the first colon must be a port and the rest a host name, so a slash, an @
    // or a ? lands in one of the two and is refused: host:8443 passes, host:8443/x does not.
    size_t colon = rest.find(':');
    if (colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
        if (!IsPort(port)) return false;
    }
    return IsHostName(host);
}

void BuildConfig::SetServicesOrigin(std::string origin) {
    if (!IsHttpsOrigin(origin)) {
        // The text may carry credentials, so it is not repeated here.
        Engine::Debug::LogWarning(
            "BuildConfig: the services origin is not https://host[:port]; the service URLs stay as they "
            "were");
        return;
    }
    // The scheme's case is normalised; the host stays as given.
    origin.replace(0, 8, "https://");
    Urls& urls = Current();
    urls.deduzar = urls.session = urls.event = urls.crashReport = urls.events = urls.deduzarReserve = origin;
    urls.mediaImage = origin + "/img/";
    urls.mediaVideo = origin + "/video/";
    urls.click = origin + "/click/";
}

void BuildConfig::ApplyEnvironment() {
    if (const char* services = std::getenv("MIRT_SERVICES_URL"); services && *services) {
        // Checked here as well, so that the warning can name the variable.
        if (IsHttpsOrigin(services))
            SetServicesOrigin(services);
        else
            Engine::Debug::LogWarning(
                "BuildConfig: MIRT_SERVICES_URL is not an https origin (https://host[:port]); the built-in "
                "service URLs stay");
    }
    if (const char* caFile = std::getenv("MIRT_CA_FILE"); caFile && *caFile) {
        std::error_code ec;
        // The error_code overload keeps a failed lookup from throwing, and the regular-file test
        // rules out directories, which some platforms let a stream open.
        bool readable = std::filesystem::is_regular_file(caFile, ec) && std::ifstream(caFile).good();
        if (readable)
            Engine::HttpClient::SetCaFile(caFile);
        else
            Engine::Debug::LogWarning(
                "BuildConfig: MIRT_CA_FILE does not name a readable file; it is ignored");
    }
}

}  // namespace Mirt::SDK::Ads
