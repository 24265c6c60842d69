#pragma once
// The build list of scenes (data: Resources "BuildSettings.json", {"scenes": ["Scenes/Start", ...]}; a
// scene's index is its position) and scene changes. A change asked with LoadScene replaces the active scene
// at the start of the next frame, before input, and keeps the objects marked DontDestroyOnLoad. A change that
// fails keeps the current scene; the host hears of every queued change's outcome through its listener.
#include <functional>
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

    // Hears each change asked with LoadScene once it was made or refused: the build index (-1 for a name
    // not in the build list) and the error, "" when the scene loaded. One listener; empty for none.
    using ChangeListener = std::function<void(int buildIndex, const std::string& error)>;
    static void SetChangeListener(ChangeListener listener);
};

}  // namespace Engine
