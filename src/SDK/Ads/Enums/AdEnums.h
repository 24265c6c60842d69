#pragma once
// The smaller enumerations of the ad subsystem.

namespace Mirt::SDK::Ads {

// Indexes a network's three ad-unit ids and an ad unit's three lock slots.
enum class EAdUnitPrice : int { _LOW = 0, _MEDIUM = 1, _HIGH = 2, _ERROR = -99 };

enum class EAdUnitStatus : int {
    _NULL = 0,      // no ad unit, or destroyed
    _NOT_USED = 1,  // the ad-unit type is not used
    _LOADING = 2,
    _FAILED = 3,
    _WAIT_PERIOD = 4,  // too early after the previous showing
    _READY = 6,
    _SHOWED = 7,
    _CLOSED = 8,
    _KIDS_MODE = 9,  // nothing is shown in kids mode
};

enum class EGravity : int {
    TOP = 0,
    BOTTOM = 1,
    TOP_LEFT = 2,
    TOP_RIGHT = 3,
    BOTTOM_LEFT = 4,
    BOTTOM_RIGHT = 5
};

// Load-failure codes as the plugin's networks report them. 233 and up are ours and never reported as events:
// locked locally, a rule of an own network without the creative its loader needs, a network for which this
// platform has no ad unit. -9999 is an ad unit refusing a load (locked, or busy loading or loaded).
struct EAdUnitLoadFailed {
    static constexpr int _ERROR_CODE_INTERNAL_ERROR = 0;
    static constexpr int _ERROR_CODE_INVALID_REQUEST = 1;
    static constexpr int _ERROR_CODE_NETWORK_ERROR = 2;
    static constexpr int _ERROR_CODE_NO_FILL = 3;
    static constexpr int _ERROR_AD_WAS_RELOADED_TOO_FREQUENTLY = 4;
    static constexpr int _ERROR_SERVER = 5;
    static constexpr int _ERROR_NOT_INITIALIZED = 6;
    static constexpr int _ERROR_INITIALIZE_FAILED = 7;
    static constexpr int _ERROR_INVALID_ARGUMENT = 8;
    static constexpr int _ERROR_VIDEO_PLAYER_ERROR = 9;
    static constexpr int _ERROR_INIT_SANITY_CHECK_FAIL = 10;
    static constexpr int _ERROR_AD_BLOCKER_DETECTED = 11;
    static constexpr int _ERROR_DEVICE_ID_ERROR = 12;
    static constexpr int _ERROR_SHOW_ERROR = 13;
    static constexpr int _ERROR_IS_LOCK_LOCAL = 233;
    static constexpr int _ERROR_NO_CREATIVE_LOCAL = 234;
    static constexpr int _ERROR_NO_CLIENT_LOCAL = 235;
    static constexpr int _REFUSED = -9999;
    // Codes that stay on the device.
    static constexpr bool IsLocal(int code) {
        return code == _REFUSED || (code >= _ERROR_IS_LOCK_LOCAL && code <= _ERROR_NO_CLIENT_LOCAL);
    }
    static constexpr int _ERROR = -99;
};

}  // namespace Mirt::SDK::Ads
