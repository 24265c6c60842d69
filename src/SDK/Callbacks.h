#pragma once
// The SDK's callback types. Any of them may be empty; an empty callback is skipped by whoever calls it.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "SDK/MirtEnums.h"

namespace Engine {
class Texture2D;
class Sprite;
}  // namespace Engine

namespace Mirt {

namespace SDK::Ads {
enum class EAdUnitStatus : int;
}

using DL_OnDone = std::function<void()>;
// Receives a continuation to run later.
using DL_OnDoneOnDone = std::function<void(DL_OnDone onDone)>;
using DL_OnResult = std::function<void(EMirtResult)>;
using DL_OnButtonResponce = std::function<void(EButtonResponse)>;
// True just before an SDK surface covers the game, false when it is gone.
using DL_OnBeforeShowing = std::function<void(bool isBeforeShowing)>;
using DL_OnInterstitialClosed = std::function<void(SDK::Ads::EAdUnitStatus status)>;
// key and value are the caller's, handed back.
using DL_OnRewardFinished = std::function<void(bool isFinish, std::string key, std::string value)>;
using DL_OnGetData = std::function<void(
    std::string clientId, int clientType, std::string storeType, std::string operatingSystemVersion,
    std::string packageName, std::string bundleCode, std::string deviceLanguage, EStoreType eStoreType)>;
// Reply of a server request; extra is the value given with the request.
using DL_OnReceive = std::function<void(std::string json, std::any extra)>;
using Dl_OnEvents = std::function<void(bool isActive)>;
// Downloads: null on failure.
using Dl_OnLoadTexture = std::function<void(Engine::Texture2D* texture)>;
using Dl_OnLoadSprite = std::function<void(Engine::Sprite* sprite)>;
using Dl_OnLoadVideo = std::function<void(const std::vector<uint8_t>* videoData)>;

}  // namespace Mirt
