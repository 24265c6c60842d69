#pragma once
// Build-time constants of the SDK: request periods and the base URLs of the maker's services (scheme and
// host, no trailing slash; the requests add the paths).
#include <cstdint>
#include <string>

namespace Mirt::SDK::Ads {

class BuildConfig {
public:
    // Seconds a network ad unit stays locked after a load request.
    static constexpr int64_t _MIN_REQUEST_PERIOD_ADUTIN = 37;
    // Seconds before a scenario may be fetched from the scenario service again.
    static constexpr int64_t _TIMER_NEXT_LOAD_SCENARIO_DEDUZAR = 55;
    // Seconds before the stored default scenario may be used again.
    static constexpr int64_t _TIMER_NEXT_LOAD_SCENARIO_LOCAL = 34;
    // Milliseconds every request to the maker's services may take to connect, TCP and TLS handshakes
    // included: a phone either connects within a few seconds or is on a network that will not carry the
    // request at all (packets dropped, a handshake that never completes).
    static constexpr long _CONNECT_TIMEOUT_MS = 4'000;
    // Milliseconds of the SDK's clock after its creation by which the start-up answers the start scene,
    // whatever the network does: what has not come by then follows in the background (MirtCenter.h).
    static constexpr int64_t _START_GATE_MS = 5'000;

    static std::string _URL_DEDUZAR();
    static std::string _URL_SESSION();
    static std::string _URL_EVENT();
    static std::string _URL_CRASH_REPORT();
    // Contains "NN", which the transport replaces by "01" or "02".
    static std::string _URL_EVENTS();
    // The scenario service's static mirror.
    static std::string _URL_DEDUZAR_RESERVE();

    // Built-in base URLs of ad images, ad videos and click redirects (ending in "/"; the creative's paths
    // follow). The init reply's stored values replace them when non-empty.
    static std::string _URL_MEDIA_IMAGE();
    static std::string _URL_MEDIA_VIDEO();
    static std::string _URL_CLICK();

    // MIRT_SERVICES_URL (an https origin) points every service and the mirror at one host, as local runs
    // against the reference service need; MIRT_CA_FILE adds a CA to the trusted roots. Bad values are
    // refused with a warning and change nothing.
    static void ApplyEnvironment();
    // Every base URL and the mirror become `origin` ("https://host[:port]"), the media and click bases
    // origin + "/img/", "/video/" and "/click/"; anything else is refused with a warning.
    static void SetServicesOrigin(std::string origin);
    // "https://" + host + optional ":port", nothing else (no user, path, query or fragment).
    static bool IsHttpsOrigin(const std::string& text);
};

}  // namespace Mirt::SDK::Ads
