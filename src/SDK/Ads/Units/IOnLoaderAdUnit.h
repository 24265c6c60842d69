#pragma once
// What the ad views read of an own loader: the creative's texts and the downloaded images.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace Mirt::SDK::Ads {

class IOnLoaderAdUnit {
public:
    virtual ~IOnLoaderAdUnit() = default;
    virtual std::string GetTitle() const = 0;
    virtual std::string GetDescription() const = 0;
    virtual Engine::Texture2D* GetIcon() const = 0;
    virtual Engine::Texture2D* GetScreen() const = 0;
    // The image of an image-only banner; none for the other loaders.
    virtual Engine::Texture2D* GetScreenOnly() const = 0;
    // The video of a rewarded creative; none for the other loaders.
    virtual const std::vector<uint8_t>* GetVideoClip() const = 0;
};

}  // namespace Mirt::SDK::Ads
