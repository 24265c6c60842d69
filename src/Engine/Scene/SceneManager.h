#pragma once
// The build list of scenes (data: Resources "BuildSettings.json", {"scenes": ["Scenes/Start", ...]}; a
// scene's index is its position) and scene changes. A change asked with LoadScene replaces the active scene
// at the start of the next frame, before input, and keeps the objects marked DontDestroyOnLoad.
#include <string>
#include <vector>

namespace Engine {

class Scene;

class SceneManager {
public:
    // Reads the build list from the Resources folder; false with a log line when it is missing or bad.
    static bool LoadBuildList();
    static void SetBuildList(std::vector<std::string> scenePaths);
    static const std::vector<std::string>& buildList();
    static int sceneCountInBuildSettings();

    // Queues the change for the start of the next frame, as scene changes in a running game are.
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& nameOrPath);
    // Changes the scene now (start-up, tests). False, with the current scene kept, when the file is
    // missing or malformed.
    static bool LoadSceneNow(int buildIndex);
    static Scene* GetActiveScene();
};

}  // namespace Engine
