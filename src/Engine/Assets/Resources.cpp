/*
 * Finds and reads files under one root folder and owns what is loaded from them. Two maps hold the
 * results: assets by type and path, templates by path alone. Text loading passes through FindFile,
 * which checks the path before touching the disk. The root and both maps are shared by all callers
 * without a lock, so use them from one thread. Pointers handed out are borrowed and end with
 * Clear.
 */
#include "Engine/Assets/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "Engine/Core/Log.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneSerializer.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {
// Being relative, this default is resolved against the working directory until SetRoot replaces
// it.
fs::path g_root = "Resources";
// The type is part of the key because one path can name several assets, such as a sprite and the
// texture under it. A function-local static is built on first use, so it is ready even during
// start-up of other statics.
std::map<std::pair<std::string, std::string>, std::unique_ptr<Asset>>& Cache() {
    static std::map<std::pair<std::string, std::string>, std::unique_ptr<Asset>> cache;
    return cache;
}
std::map<std::string, std::unique_ptr<GameObject>>& Templates() {
    static std::map<std::string, std::unique_ptr<GameObject>> templates;
    return templates;
}

// Resource paths come from data files: only plain relative names are accepted.
bool SafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    // Compares whole parts between slashes: "a/../b" is refused at its second part, while "a..b"
    // passes.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}
}  // namespace

void Resources::SetRoot(const fs::path& root) {
    g_root = root;
}
const fs::path& Resources::root() {
    return g_root;
}

// Only reports the folder; the caller passes it to SetRoot. The error_code overloads make a failed
// check count as "no folder" instead of throwing.
std::optional<fs::path> Resources::Locate(const fs::path& executable) {
    std::error_code ec;
    fs::path beside = executable.parent_path() / "Resources";
    if (fs::is_directory(beside, ec)) return beside;
    if (const char* env = std::getenv("SALON_RESOURCES"); env && *env && fs::is_directory(env, ec))
        return fs::path(env);
    return std::nullopt;
}

void Resources::LogMissing(std::string_view kind, std::string_view path) {
    Debug::LogWarning(Str("resource not found: ", kind, " \"", path, "\""));
}

std::optional<fs::path> Resources::FindFile(std::string_view path,
                                            const std::vector<std::string_view>& extensions) {
    if (!SafeResourcePath(path)) {
        Debug::LogWarning(Str("refused resource path \"", path, "\""));
        return std::nullopt;
    }
    std::error_code ec;
    // The order of the extensions is their priority: the first existing file wins. The extension
    // is appended, not swapped in, so "v1.2" with ".png" looks for "v1.2.png".
    for (std::string_view ext : extensions) {
        fs::path p = g_root / (std::string(path) + std::string(ext));
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::vector<std::string> Resources::ListFolder(std::string_view folder,
                                               const std::vector<std::string_view>& extensions) {
    std::vector<std::string> out;
    std::string f(folder);
    // "UI/" becomes "UI". A name that ends up empty stands for the root, which is why the path
    // check below skips it.
    while (!f.empty() && f.back() == '/')
        f.pop_back();
    if (!f.empty() && !SafeResourcePath(f)) {
        Debug::LogWarning(Str("refused resource folder \"", folder, "\""));
        return out;
    }
    std::error_code ec;
    fs::path dir = f.empty() ? g_root : g_root / f;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
        // Relative to the root and not to the listed folder, so each result can go straight to a
        // LoadAsset: listing "UI" gives "UI/Icons/a" for "UI/Icons/a.png".
        fs::path rel = fs::relative(it->path(), g_root, ec);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    // Files that differ only in extension share one resource path and are listed once. unique
    // drops only neighbours, so the sort must come first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::optional<std::string> Resources::ReadText(std::string_view path,
                                               const std::vector<std::string_view>& extensions) {
    auto file = FindFile(path, extensions);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Debug::LogWarning(Str("cannot read ", file->string()));
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

GameObject* Resources::LoadTemplate(const std::string& path) {
    auto& templates = Templates();
    if (auto it = templates.find(path); it != templates.end()) return it->second.get();
    auto text = ReadText(path, {".prefab"});
    if (!text) {
        LogMissing("template", path);
        return nullptr;
    }
    LoadResult result = SceneSerializer::LoadTemplate(*text, path + ".prefab");
    if (!result.ok()) {
        Debug::LogError(result.error);
        return nullptr;
    }
    // Taken before the move, which empties the unique_ptr in the result; the object itself stays
    // where it is.
    GameObject* t = result.roots.front().get();
    templates[path] = std::move(result.roots.front());
    return t;
}

Asset* Resources::Keep(const std::string& type, const std::string& path, std::unique_ptr<Asset> asset) {
    asset->SetPath(path);
    // The asset must not be null. Keeping a second one under the same key destroys the first and
    // leaves its pointers dangling, so loaders ask Cached before they load.
    auto& slot = Cache()[{type, path}];
    slot = std::move(asset);
    return slot.get();
}

Asset* Resources::Cached(const std::string& type, const std::string& path) {
    auto& cache = Cache();
    auto it = cache.find({type, path});
    return it == cache.end() ? nullptr : it->second.get();
}

void Resources::Clear() {
    // Templates go first, so their objects are destroyed while the assets they may refer to still
    // exist.
    Templates().clear();
    Cache().clear();
}

}  // namespace Engine
