/*
 * Converts ad-unit types and ad networks between numbers, enum values and two kinds of text. The
 * GetName functions are the gate: a number outside the known set becomes _ERROR, and the other
 * functions send their argument through them first, so a stray number cast to the enum ends as
 * _ERROR too.
 */
#include "SDK/Ads/Enums/EAdNetworkType.h"
#include "SDK/Ads/Enums/EAdUnitType.h"

namespace Mirt::SDK::Ads {

EAdUnitType::E EAdUnitType::GetName(int index) {
    switch (index) {
        // The accepted numbers are not one unbroken range: -1 falls to the default.
        case -2:
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
            return static_cast<E>(index);
        default:
            return E::_ERROR;
    }
}

int EAdUnitType::GetIndex(E type) {
    return static_cast<int>(GetName(static_cast<int>(type)));
}

// The casing differs from entry to entry, so these texts cannot be derived from the enumerator
// names.
std::string EAdUnitType::GetString(E type) {
    switch (GetName(static_cast<int>(type))) {
        case E::_SELECT:
            return "SELECT";
        case E::_BANNER:
            return "Banner";
        case E::_INTERSTITIAL:
            return "Interstitial";
        case E::_REWARD:
            return "Reward";
        case E::_GAME_TOP:
            return "gametop";
        case E::_GAME_LIST:
            return "gamelist";
        default:
            return "Error";
    }
}

std::string EAdUnitType::GetValueName(E type) {
    switch (GetName(static_cast<int>(type))) {
        case E::_SELECT:
            return "_SELECT";
        case E::_BANNER:
            return "_BANNER";
        case E::_INTERSTITIAL:
            return "_INTERSTITIAL";
        case E::_REWARD:
            return "_REWARD";
        case E::_GAME_TOP:
            return "_GAME_TOP";
        case E::_GAME_LIST:
            return "_GAME_LIST";
        default:
            return "_ERROR";
    }
}

EAdNetworkType::E EAdNetworkType::GetName(int index) {
    return index >= 0 && index <= 9 ? static_cast<E>(index) : E::_ERROR;
}

int EAdNetworkType::GetIndex(E network) {
    return static_cast<int>(GetName(static_cast<int>(network)));
}

namespace {
struct NetworkNames {
    const char* text;
    const char* valueName;
};
// Indexed by network number: row 3 is admob. The ten rows must match the 0 to 9 that GetName
// accepts, in the same order.
constexpr NetworkNames kNetworks[] = {
    {"mirtcrosspromotion", "_CROSS_PROMOTION"},
    {"mirtexchange", "_EXCHANGE"},
    {"mirtadvertising", "_MIRT_ADVERTISING"},
    {"admob", "_ADMOB"},
    {"facebook", "_FACEBOOK"},
    {"unityads", "_UNITY_ADS"},
    {"huads", "_HUADS"},
    {"applovin", "_APPLOVIN"},
    {"ironsource", "_IRON_SOURCE"},
    {"gameoffers", "_GAME_OFFERS"},
};
}  // namespace

std::string EAdNetworkType::GetString(E network) {
    int i = GetIndex(network);
    // Relies on _ERROR being negative, since 0 is a real row.
    return i < 0 ? "error" : kNetworks[i].text;
}

std::string EAdNetworkType::GetValueName(E network) {
    int i = GetIndex(network);
    return i < 0 ? "_ERROR" : kNetworks[i].valueName;
}

}  // namespace Mirt::SDK::Ads
