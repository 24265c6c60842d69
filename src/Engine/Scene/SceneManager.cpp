/*
 * Keeps the ordered list of scene paths and turns an index or name from it into the active scene.
 * A load by name is resolved to an index at once, and the index waits in the frame loop until the
 * next frame starts. LoadSceneNow then reads the file, has the serializer build its roots and only
 * after that replaces the scene in World. The list is shared static state and has to be filled
 * before a load can succeed.
 */
#include "Engine/Scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include "Engine/Assets/Resources.h"
#include "Engine/Core/Log.h"
#include "Engine/Loop/FrameLoop.h"
#include "Engine/Scene/SceneSerializer.h"
#include "Engine/Scene/World.h"

namespace Engine {
namespace {
std::vector<std::string> g_buildList;

// "Scenes/Start" gives "Start"; a path without a slash is its own name.
std::string SceneName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

bool SceneManager::LoadBuildList() {
    auto text = Resources::ReadText("BuildSettings", {".json"});
    if (!text) {
        Debug::LogError("BuildSettings.json is missing from the Resources folder");
        return false;
    }
    // With exceptions off, bad JSON gives a discarded value, which fails the is_object test below.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        Debug::LogError("BuildSettings.json: /scenes: expected a list of scene paths");
        return false;
    }
    // Filled aside so that a bad entry leaves the current list unchanged.
    std::vector<std::string> list;
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
        if (!j["scenes"][i].is_string()) {
            Debug::LogError(Str("BuildSettings.json: /scenes/", i, ": expected a scene path"));
            return false;
        }
        list.push_back(j["scenes"][i].get<std::string>());
    }
    g_buildList = std::move(list);
    return true;
}

void SceneManager::SetBuildList(std::vector<std::string> scenePaths) {
    g_buildList = std::move(scenePaths);
}
const std::vector<std::string>& SceneManager::buildList() {
    return g_buildList;
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(g_buildList.size());
}

void SceneManager::LoadScene(int buildIndex) {
    // The index is range-checked when the callback runs, against the list as it is then.
    FrameLoop::Get().AtNextFrameStart([buildIndex] { LoadSceneNow(buildIndex); });
}

void SceneManager::LoadScene(const std::string& nameOrPath) {
    for (size_t i = 0; i < g_buildList.size(); ++i) {
        // A full path or its last part matches; the first entry wins when two folders hold scenes
        // of one name.
        if (g_buildList[i] == nameOrPath || SceneName(g_buildList[i]) == nameOrPath) {
            LoadScene(static_cast<int>(i));
            return;
        }
    }
    Debug::LogError(Str("LoadScene: \"", nameOrPath, "\" is not in the build list"));
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(g_buildList.size())) {
        Debug::LogError(Str("LoadScene: build index ", buildIndex, " is outside the build list (",
                            g_buildList.size(), " scenes)"));
        return false;
    }
    const std::string& path = g_buildList[buildIndex];
    auto text = Resources::ReadText(path, {".scene"});
    if (!text) {
        Debug::LogError(Str("LoadScene: scene file \"", path, ".scene\" not found"));
        return false;
    }
    // Built completely before the old scene goes, so a bad file leaves the game where it was. Its
    // "/" references may only name survivors: the active scene is about to be freed.
    World& world = World::Get();
    LoadResult result =
        SceneSerializer::LoadScene(*text, path + ".scene", std::vector<Scene*>{world.dontDestroyScene()});
    if (!result.ok()) {
        Debug::LogError(Str("LoadScene: ", result.error));
        return false;
    }
    // The roots belong to no scene yet, so the new scene has to exist before they are handed over.
    Scene* scene = world.ReplaceActiveScene(SceneName(path), buildIndex);
    world.AddRoots(scene, std::move(result.roots));
    return true;
}

Scene* SceneManager::GetActiveScene() {
    return World::Get().activeScene();
}

}  // namespace Engine
