#pragma once
// Assets by resource path: relative to the Resources folder, '/'-separated, without extension
// ("Saund/UI/ButtonClick"). Loaded once and kept for the whole run; what a texture decodes from its file
// may be let go and read again (Texture2D.h, Graphics::Unload), the object itself stays.
//
// Extensions by type: text .txt .json .xml .csv .html .md .bytes; textures and sprites .png .jpg .jpeg;
// templates .prefab; scenes .scene. LoadAll<T>(folder) answers every asset of that type in the folder and its
// subfolders, in path order. Paths with "..", a leading '/' or a backslash are refused. The Resources folder
// is found next to the executable, or given by --resources or SALON_RESOURCES. Assets made at run time
// (Texture2D::Create, FromEncoded, Sprite::Create) have an empty path and live for the rest of the run.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Assets/Asset.h"

namespace Engine {

class GameObject;

class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& root();
    // Looks for a Resources folder next to the executable, then in the SALON_RESOURCES setting.
    static std::optional<std::filesystem::path> Locate(const std::filesystem::path& executable);

    // The file of a resource path with one of the given extensions (".png", ...), or nothing. Paths that
    // try to leave the Resources folder are refused.
    static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                         const std::vector<std::string_view>& extensions);
    // Resource paths of the files in a folder and its subfolders that have one of the extensions, in name
    // order.
    static std::vector<std::string> ListFolder(std::string_view folder,
                                               const std::vector<std::string_view>& extensions);
    static std::optional<std::string> ReadText(std::string_view path,
                                               const std::vector<std::string_view>& extensions);

    // Null when missing, with one log line. T supplies `static T* LoadAsset(const std::string&)`.
    template <class T>
    static T* Load(const std::string& path) {
        return T::LoadAsset(path);
    }
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> out;
        for (const std::string& p : ListFolder(folder, T::kExtensions))
            if (T* a = T::LoadAsset(p)) out.push_back(a);
        return out;
    }
    // Templates ("Mirt/mirtCenter") are object trees kept outside every scene.
    static GameObject* LoadTemplate(const std::string& path);

    // Keeps an asset for the rest of the run and answers it (the cache owns every asset).
    static Asset* Keep(const std::string& type, const std::string& path, std::unique_ptr<Asset> asset);
    static Asset* Cached(const std::string& type, const std::string& path);
    // Forgets every cached asset and template (tests).
    static void Clear();
    static void LogMissing(std::string_view kind, std::string_view path);
};

template <>
inline GameObject* Resources::Load<GameObject>(const std::string& path) {
    return LoadTemplate(path);
}

}  // namespace Engine
