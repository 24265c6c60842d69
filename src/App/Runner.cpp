#include "App/Runner.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "App/Components.h"
#include "App/FrameTimes.h"
#include "App/Script.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/RunClock.h"
#include "Engine/Input/Input.h"
#include "Engine/Loop/Lockstep.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Platform/SystemLanguage.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/SceneSerializer.h"
#ifdef __EMSCRIPTEN__
#include "App/Web/BrowserLoop.h"
#endif

namespace App {
using namespace Engine;
namespace fs = std::filesystem;

namespace {
// SIGINT and SIGTERM end the run the way a closed window does, in both window and headless runs (SDL's own
// handlers would only post an event that a headless run never reads).
volatile std::sig_atomic_t g_stopSignal = 0;
// Only sets a flag, since little else is allowed inside a signal handler; stepFrame reads it
// before the next frame.
void OnStopSignal(int) {
    g_stopSignal = 1;
}

LogLevel ToLevel(const std::string& s) {
    if (s == "debug") return LogLevel::Debug;
    if (s == "warning") return LogLevel::Warning;
    if (s == "error") return LogLevel::Error;
    return LogLevel::Info;
}

// The desktop window: events in; the render pass draws and shows each frame through Graphics.
class Window {
public:
    bool Open(int width, int height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Debug::LogError(Str("cannot start the video system: ", SDL_GetError()));
            return false;
        }
        window_ = SDL_CreateWindow("Salon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Debug::LogError(Str("cannot open a window: ", SDL_GetError()));
            return false;
        }
        if (Application::screenKeptAwake()) SDL_DisableScreenSaver();
        return Graphics::InitWindow(window_);
    }
    ~Window() {
        Graphics::Shutdown();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Answers false when the window was closed.
    bool PumpEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    return false;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        Screen::SetSize(e.window.data1, e.window.data2);
                        Graphics::Resize(e.window.data1, e.window.data2);
                    }
                    // A minimised window is the desktop's form of an app sent to the background.
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::NotifyPause(true);
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED) Application::NotifyPause(false);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                        Input::FeedPointer(e.type == SDL_MOUSEBUTTONDOWN, Flip(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID)
                        Input::FeedPointer((e.motion.state & SDL_BUTTON_LMASK) != 0,
                                           Flip(e.motion.x, e.motion.y));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP:
                    if (e.tfinger.fingerId == firstFinger_ || firstFinger_ < 0) {
                        firstFinger_ = e.type == SDL_FINGERUP ? -1 : e.tfinger.fingerId;
                        Input::FeedPointer(
                            e.type != SDL_FINGERUP,
                            Vector2{e.tfinger.x * Screen::width(), (1 - e.tfinger.y) * Screen::height()},
                            true);
                    }
                    break;
            }
        }
        return true;
    }
    // Applies the settings the game may change while running: screen sleep and the frame-rate cap.
    void ApplySettings(std::chrono::steady_clock::time_point frameStart) {
        bool keepAwake = Application::screenKeptAwake();
        if (keepAwake == static_cast<bool>(SDL_IsScreenSaverEnabled()))
            keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
#ifndef __EMSCRIPTEN__  // the browser's animation frames pace the page
        if (Application::targetFrameRate > 0)
            std::this_thread::sleep_until(
                frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(1.0 / Application::targetFrameRate)));
#else
        (void)frameStart;
#endif
    }

private:
    // Window rows count from the top; the pointer's from the bottom.
    Vector2 Flip(int x, int y) const {
        // In a 720-high window row 0 becomes 719 and row 719 becomes 0.
        return {static_cast<float>(x), static_cast<float>(Screen::height() - 1 - y)};
    }
    SDL_Window* window_ = nullptr;
    SDL_FingerID firstFinger_ = -1;
};
}  // namespace

bool WriteDump(const std::string& file) {
    std::error_code ec;
    fs::path path(file);
    // A folder that cannot be made is not reported here; the stream then fails to open and the
    // check below catches it.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << SceneSerializer::Dump().dump(1) << "\n";
    if (!out) {
        Debug::LogError(Str("cannot write the dump to ", file));
        return false;
    }
    Debug::Log(Str("dump written to ", file));
    return true;
}

int Run(const Options& options, const char* executablePath) {
    Debug::SetLevel(ToLevel(options.logLevel));
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    g_stopSignal = 0;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    if (options.seed) Random::InitState(*options.seed);
    if (!options.language.empty()) {
        auto lang = ParseLanguageSetting(options.language);
        if (!lang) {
            Debug::LogError(Str("--language: unknown language '", options.language, "'"));
            return 2;
        }
        Application::SetSystemLanguageOverride(*lang);
    }

    std::optional<fs::path> resources;
    if (!options.resourcesDir.empty()) {
        if (fs::is_directory(options.resourcesDir)) resources = fs::path(options.resourcesDir);
    } else {
        resources = Resources::Locate(fs::absolute(executablePath));
    }
    if (!resources) {
        Debug::LogError(options.resourcesDir.empty()
                            ? "no Resources folder next to the executable and SALON_RESOURCES is not set"
                            : Str("--resources: '", options.resourcesDir, "' is not a folder"));
        return 2;
    }
    fs::path dataDir = options.dataDir.empty() ? Application::DefaultDataDir() : fs::path(options.dataDir);
    RuntimeSettings settings;
    settings.resources = *resources;
    settings.dataDir = dataDir;
    settings.width = options.width;
    settings.height = options.height;
    settings.drawing =
        options.headless ? RuntimeSettings::Drawing::Headless : RuntimeSettings::Drawing::Window;
    // Headless runs never need a sound card: a paced one mixes on a silent driver, one that must repeat
    // exactly keeps the books of playback by the frame time.
    const bool lockstep = options.headless && !options.realtime;
    settings.audio = !options.headless ? AudioMode::Device
                     : lockstep        ? AudioMode::Bookkeeping
                                       : AudioMode::SilentDriver;

    Script script;
    if (!options.scriptFile.empty()) {
        script = LoadScript(options.scriptFile);
        if (!script.error.empty()) {
            Debug::LogError(script.error);
            return 2;
        }
    }

    int exitCode = 0;
    {
        // Declared first so that it closes last: the runtime stops before the window it draws into.
        std::unique_ptr<Window> window;
        Runtime::Start(settings);  // a store that cannot open keeps working in memory
        RegisterComponents();
        RunClock::FollowFrames(lockstep);
        Lockstep::Enable(lockstep);
        struct LockstepStop {
            ~LockstepStop() {
                Lockstep::Enable(false);
                RunClock::FollowFrames(false);
            }
        } lockstepStop;
        struct RuntimeStop {
            ~RuntimeStop() { Runtime::Stop(); }
        } runtimeStop;
        if (!options.headless) {
            window = std::make_unique<Window>();
            if (!window->Open(options.width, options.height)) {
                Debug::LogError("no window could be opened; run with --headless");
                return 1;
            }
        } else if (!Graphics::ready()) {
            return 1;
        }
        // The start scene shows nothing of its own and hands over: when the scene it hands over to cannot
        // load, the run would stay on a blank screen, so it ends with an error instead. Later changes that
        // fail keep the scene that is showing.
        SceneManager::SetChangeListener([first = true](int, const std::string& error) mutable {
            if (!first) return;
            first = false;
            if (!error.empty())
                Application::QuitWithError(Str("the app cannot show its first screen: ", error));
        });
        struct ListenerStop {
            ~ListenerStop() { SceneManager::SetChangeListener({}); }
        } listenerStop;
        if (!SceneManager::LoadBuildList() || !SceneManager::LoadSceneNow(options.scene)) return 1;

        long framesRun = 0;
        bool closed = false;
        FrameTimes frameTimes;
        const bool recordFrames = !options.frameTimesFile.empty();
        // What every way of ending a run does (the page's loop ends in its last animation frame).
        auto finish = [&] {
            if (!recordFrames) return;
            SDL_RendererInfo info{};
            const bool named = Graphics::renderer() && SDL_GetRendererInfo(Graphics::renderer(), &info) == 0;
            if (!frameTimes.Write(options.frameTimesFile, named ? info.name : "unknown", Graphics::width(),
                                  Graphics::height()))
                exitCode = 1;
        };
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        auto paceFrom = last;
        auto stepFrame = [&]() -> bool {
            if (closed || Application::quitRequested()) return false;
            if (g_stopSignal) {
                Debug::Log("stop signal: ending the run");
                return false;
            }
            if (options.frames && framesRun >= *options.frames) return false;
            double dt = options.fixedDt;
            if (window) {
                if (!window->PumpEvents()) {
                    closed = true;
                    return false;
                }
                auto now = Clock::now();
                if (!options.fixedDtGiven) dt = std::chrono::duration<double>(now - last).count();
                last = now;
            }
            const auto stepStart = Clock::now();
            Runtime::Step(dt);
            if (recordFrames) frameTimes.Add(Clock::now() - stepStart);
            ++framesRun;
            if (window) window->ApplySettings(last);
            if (options.realtime && !window) {
                paceFrom +=
                    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
                std::this_thread::sleep_until(paceFrom);
            }
            return !Application::quitRequested();
        };

        // A dump the script asked for and could not write fails the run, as the final one does.
        auto dump = [&](const std::string& file) {
            bool ok = WriteDump(file);
            if (!ok) exitCode = 1;
            return ok;
        };
        auto screenshot = [&](const std::string& file) {
            bool ok = Graphics::SavePNG(file);
            if (!ok) exitCode = 1;
            return ok;
        };
        ScriptPlayer::Host host{stepFrame, dump, options.width, options.height, screenshot};
#ifdef __EMSCRIPTEN__
        // The browser plays the script one animation frame at a time, then the game's frames go on.
        if (window) {
            auto cursor = std::make_shared<ScriptCursor>(script, host);
            RunBrowserLoop([cursor, &stepFrame, &finish] {
                const bool going = cursor->done() ? stepFrame() : cursor->StepFrame();
                if (!going) finish();
                return going;
            });
        }
#endif
        bool going = ScriptPlayer::Play(script, host);
        if (going) {
            if (window || options.frames) {
                while (stepFrame()) {
                }
            } else if (options.scriptFile.empty()) {  // a script with nothing to do still counts as one
                Debug::Log("headless run without --frames or a script: running 300 frames");
                for (int i = 0; i < 300 && stepFrame(); ++i) {
                }
            }
        }
        Debug::Log(Str("ran ", framesRun, " frames"));
        finish();
        if (!Application::quitError().empty()) exitCode = 1;
        if (!options.screenshotFile.empty()) screenshot(options.screenshotFile);
        if (!options.dumpFile.empty() && !WriteDump(options.dumpFile)) exitCode = 1;
        // Reports started on the way out (the final session time) get a moment to leave.
        auto flushUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        while (HttpClient::Get().pending() > 0 && std::chrono::steady_clock::now() < flushUntil) {
            HttpClient::Get().Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return exitCode;
}

}  // namespace App
