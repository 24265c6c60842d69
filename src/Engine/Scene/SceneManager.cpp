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
SceneManager::ChangeListener g_changeListener;

std::string SceneName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The change itself: "" when it was made, else the error, which is also logged.
std::string Change(int buildIndex) {
    auto fail = [](std::string error) {
        Debug::LogError(error);
        return error;
    };
    if (buildIndex < 0 || buildIndex >= static_cast<int>(g_buildList.size()))
        return fail(Str("LoadScene: build index ", buildIndex, " is outside the build list (",
                        g_buildList.size(), " scenes)"));
    const std::string& path = g_buildList[buildIndex];
    auto text = Resources::ReadText(path, {".scene"});
    if (!text) return fail(Str("LoadScene: scene file \"", path, ".scene\" not found"));
    // Built completely before the old scene goes, so a bad file leaves the game where it was. Its
    // "/" references may only name survivors: the active scene is about to be freed.
    World& world = World::Get();
    LoadResult result =
        SceneSerializer::LoadScene(*text, path + ".scene", std::vector<Scene*>{world.dontDestroyScene()});
    if (!result.ok()) return fail(Str("LoadScene: ", result.error));
    Scene* scene = world.ReplaceActiveScene(SceneName(path), buildIndex);
    world.AddRoots(scene, std::move(result.roots));
    return "";
}

void Heard(int buildIndex, const std::string& error) {
    if (g_changeListener) g_changeListener(buildIndex, error);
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

void SceneManager::SetChangeListener(ChangeListener listener) {
    g_changeListener = std::move(listener);
}

void SceneManager::LoadScene(int buildIndex) {
    FrameLoop::Get().AtNextFrameStart([buildIndex] { Heard(buildIndex, Change(buildIndex)); });
}

void SceneManager::LoadScene(const std::string& nameOrPath) {
    for (size_t i = 0; i < g_buildList.size(); ++i) {
        if (g_buildList[i] == nameOrPath || SceneName(g_buildList[i]) == nameOrPath) {
            LoadScene(static_cast<int>(i));
            return;
        }
    }
    const std::string error = Str("LoadScene: \"", nameOrPath, "\" is not in the build list");
    Debug::LogError(error);
    Heard(-1, error);
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    return Change(buildIndex).empty();
}

Scene* SceneManager::GetActiveScene() {
    return World::Get().activeScene();
}

}  // namespace Engine
