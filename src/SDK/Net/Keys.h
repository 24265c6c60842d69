/*
 * Keeps the field names in one place as compile-time constants, with no state of its own. NetBase
 * pairs them with values through AddPostParams, and it also searches for one of them to recognise
 * the start-up's first init. The quoted texts are what the servers see: a constant can be renamed
 * freely, but a changed text changes the request.
 */
#pragma once
// Form field names of the requests to the maker's servers.

namespace Mirt::SDK::Net {

struct Keys {
    static constexpr const char* _PACKAGE_NAME = "Bundle";
    static constexpr const char* _BUNDLE_CODE = "BundleVer";
    static constexpr const char* _CLIENT_ID = "GAID";
    static constexpr const char* _CLIENT_TYPE = "GaidType";
    static constexpr const char* _SCREEN_HEIGHT = "H";
    static constexpr const char* _SCREEN_WIDTH = "W";
    static constexpr const char* _SCREEN_ORIENTATION = "ScreenOrientation";
    static constexpr const char* _TEST = "Test";
    static constexpr const char* _SDK_VERSION_CODE = "SDKVerC";
    static constexpr const char* _DEVICE_LANGUAGE = "Lang";
    static constexpr const char* _MAKE = "Make";
    static constexpr const char* _MODEL = "Model";
    // Carries the store number as text; MirtSDK::GetInstallRefferer parses the same value with
    // std::stoi.
    static constexpr const char* _STORE_TYPE = "OSint";
    static constexpr const char* _OPERATING_SYSTEM_VERSION = "OSV";
    static constexpr const char* _YOB = "YOB";
    static constexpr const char* _GENDER = "Gender";
    static constexpr const char* _SESSION_TIME = "TimerSec";
    static constexpr const char* _QUEUE_RESET = "ResetQueue";
    static constexpr const char* _AD_NETWORK_ID = "AdNetworkId";
    static constexpr const char* _AD_TYPE_ID = "AdTypeId";
    // Its presence in a request also tells NetBase::OnDeduzarInit that the start scene is waiting
    // for the answer.
    static constexpr const char* _AD_TYPE_LIST = "AdTypeList";
    static constexpr const char* _ID_RULE = "RuleId";
    static constexpr const char* _MIRT_AD_ID = "MirtAdId";
    static constexpr const char* _ERROR_TYPE_INT = "ErrorType";
    static constexpr const char* _AD_PRICE_LEVEL = "AdPriceLevel";
    static constexpr const char* _IGNORE_REWARD = "RewardIgnore";
    static constexpr const char* _CRASH_REPORT = "Report";
    static constexpr const char* _CRASH_DETAILS = "Details";
    // Filled from NetBase::TimeStamp: engine time in microseconds, not a calendar date.
    static constexpr const char* _TIME = "T";
    static constexpr const char* _UID = "Uid";
    // For event batches, the waiting records joined into one bracketed array.
    static constexpr const char* _DATA = "D";
    static constexpr const char* _ERROR = "Error";
};

}  // namespace Mirt::SDK::Net
