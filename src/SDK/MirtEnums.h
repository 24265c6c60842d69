#pragma once
// The SDK's own enumerations. The numbers cross the plugin boundary and the server link as decimal text.

namespace Mirt {

enum class EMirtResult : int { _INSTA = 0, _ALREADY_INSTALLED = 1, _ERROR = 99 };

enum class EStoreType : int { _GOOGLE_PLAY = 0, _HUAWEI = 1, _APPLE = 2, _AMAZON = 3 };

enum class EContentRating : int { _CHILDREN = 0, _TEEN = 1, _ADULT = 2 };

enum class EButtonResponse : int { _YES = 0, _NO = 1, _LAITER = 2, _ESC = 3 };

}  // namespace Mirt
