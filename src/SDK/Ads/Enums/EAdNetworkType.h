#pragma once
// Ad networks. 0..2 are the maker's own, 9 its game-top cross-promotion; 3..8 come through the plugin.
#include <string>

namespace Mirt::SDK::Ads {

struct EAdNetworkType {
    enum class E : int {
        _CROSS_PROMOTION = 0,
        _EXCHANGE = 1,
        _MIRT_ADVERTISING = 2,
        _ADMOB = 3,
        _FACEBOOK = 4,
        _UNITY_ADS = 5,
        _HUADS = 6,
        _APPLOVIN = 7,
        _IRON_SOURCE = 8,
        _GAME_OFFERS = 9,
        _ERROR = -99,
    };
    // 0..9 map to themselves, everything else to _ERROR.
    static E GetName(int index);
    static int GetIndex(E network);
    // "mirtcrosspromotion", "admob", ... "error".
    static std::string GetString(E network);
    // The value's name as written in the code ("_ADMOB"), for report texts.
    static std::string GetValueName(E network);
};

}  // namespace Mirt::SDK::Ads
