/*
 * Loads a text resource whole into memory once per path: later calls get the cached object, while
 * a failed read is logged, returns null and keeps nothing.
 */
#include "Engine/Assets/TextAsset.h"

#include "Engine/Assets/Resources.h"

namespace Engine {

TextAsset* TextAsset::LoadAsset(const std::string& path) {
    if (Asset* a = Resources::Cached("TextAsset", path)) return static_cast<TextAsset*>(a);
    auto text = Resources::ReadText(path, kExtensions);
    if (!text) {
        Resources::LogMissing("text", path);
        return nullptr;
    }
    auto asset = std::make_unique<TextAsset>();
    asset->text_ = std::move(*text);
    return static_cast<TextAsset*>(Resources::Keep("TextAsset", path, std::move(asset)));
}

}  // namespace Engine
