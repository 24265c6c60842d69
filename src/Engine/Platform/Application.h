#pragma once
// Facts about the device and the running program, and requests to the operating system, in Unity's shape.
// Only the .cpp knows which operating system it runs on. OpenURL takes http(s) URLs with a host, mailto
// and market URLs only, and starts xdg-open with an argument list (no shell). targetFrameRate and
// sleepTimeout are settings that the window run applies. On the desktop a minimised window is the app
// going to the background (NotifyPause).
#include <filesystem>
#include <functional>
#include <string>

#include "Engine/Platform/SystemLanguage.h"

namespace Engine {

// Unity's SleepTimeout values for Application::sleepTimeout; positive values are seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Application {
public:
    Application() = delete;

    // Detected from the environment on first use; an override (tests, --language) takes precedence.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguageOverride(SystemLanguage language);
    static void ClearSystemLanguageOverride();

    // Reverse-domain application id; an empty id is refused.
    static std::string identifier();
    static void SetIdentifier(const std::string& id);

    static std::string deviceName();
    static std::string deviceModel();
    static std::string operatingSystem();
    static bool isIPhone();
    static const char* platformName();

    // Opens http, https, mailto and market URLs with the desktop's opener; anything else is refused
    // with a warning. With SALON_URL_LOG naming a file, the URL is appended there instead.
    static void OpenURL(const std::string& url);

    static void Quit();
    static bool quitRequested();
    static void ResetQuit();
    // For a run that cannot go on (the app cannot show its first screen): writes `reason` as an error line
    // and asks to quit; the host then exits with a non-zero code. The first reason is kept. Main thread.
    static void QuitWithError(const std::string& reason);
    static const std::string& quitError();  // "" unless QuitWithError was called

    // Read by the window layer. -1 runs at the platform's default rate.
    static inline int targetFrameRate = -1;
    static inline int sleepTimeout = SleepTimeout::SystemSetting;
    // Values other than -1 or a positive rate log a warning and reset to -1.
    static void SetTargetFrameRate(int framesPerSecond);
    // Values other than the SleepTimeout constants or positive seconds log a warning and reset to
    // SystemSetting.
    static void SetSleepTimeout(int timeout);
    static bool screenKeptAwake();

    // Where persistent data lives: $XDG_DATA_HOME/salon, else $HOME/.local/share/salon, else ./salon-data.
    static std::filesystem::path DefaultDataDir();
    // Pause hooks: the window layer reports the app going to the background (true) and back (false).
    static void AddPauseListener(std::function<void(bool isPause)> listener);
    static void NotifyPause(bool isPause);
    static bool isPaused();
    // The data directory of this run (the store, the device id, reminders): DefaultDataDir() unless set.
    static std::filesystem::path persistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& dir);

    // Everything above as a fresh process has it: no quit asked (nor an error), no language override, the
    // default id, rates and data path, not paused and no pause listeners (tests, between runs in one
    // process).
    static void ResetState();
};

}  // namespace Engine
