#pragma once
// Ad-unit types. The numbers travel in requests, replies and stored keys.
#include <string>

namespace Mirt::SDK::Ads {

struct EAdUnitType {
    enum class E : int {
        _SELECT = -2,  // every type in use, in the first init
        _BANNER = 0,
        _INTERSTITIAL = 1,
        _REWARD = 2,
        _GAME_TOP = 3,
        _GAME_LIST = 4,
        _ERROR = -99,
    };
    // -2 and 0..4 map to themselves, every other number (-1 included) to _ERROR.
    static E GetName(int index);
    static int GetIndex(E type);
    // "SELECT", "Banner", "Interstitial", "Reward", "gametop", "gamelist", else "Error".
    static std::string GetString(E type);
    // The value's name as written in the code ("_BANNER"), for report texts.
    static std::string GetValueName(E type);
};

}  // namespace Mirt::SDK::Ads
