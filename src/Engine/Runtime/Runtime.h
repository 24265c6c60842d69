#pragma once
// The one place that starts, steps and stops the runtime. Start registers every engine component with the
// ComponentRegistry, opens the services the frame uses (resources, the saved store, drawing, sound) and
// installs the standard frame hooks: input sampling with the HTTP poll (replies that arrived since the last
// frame are handed out with the frame's input; in lockstep, Loop/Lockstep.h, once every hand-off under way
// has arrived), trigger contacts after each fixed step, pointer callbacks on
// colliders, and the render pass. Step runs exactly one frame and returns, so any host loop can drive it: the
// desktop loop with its window and pacing (App/Runner), a test, a benchmark, a browser's animation frames.
// The game and the SDK register their own components on top (RegisterContentsComponents,
// Mirt::RegisterSdkComponents). No other file installs frame hooks or registers engine components.
#include <filesystem>
#include <optional>

#include "Engine/Audio/AudioDevice.h"

namespace Engine {

struct RuntimeSettings {
    // Drawing: none (the frame's render step draws nothing), into memory with the software renderer
    // (headless runs, screenshots without a display), or into a window the host has already given to
    // Graphics::InitWindow.
    enum class Drawing { None, Headless, Window };

    // The Resources folder to load from; empty keeps the one set before.
    std::filesystem::path resources;
    // The saved data of this run (the store, the SDK's files); empty keeps the store in memory.
    std::filesystem::path dataDir;
    // The screen in pixels (a window reports its own size as it changes).
    int width = 1280;
    int height = 720;
    Drawing drawing = Drawing::None;
    // The sound output to open; none leaves it closed until a clip first needs it.
    std::optional<AudioMode> audio;
};

class Runtime {
public:
    Runtime() = delete;

    // Answers false, with a log line, when drawing or the store could not start (the store then keeps its
    // values in memory); the runtime is started even then, so the caller decides whether to go on. A sound
    // output that cannot open falls back to the next mode down.
    static bool Start(const RuntimeSettings& settings);
    // One frame that lasted `seconds` (clamped to the catch-up limit); answers the fixed steps it ran.
    static int Step(double seconds);
    // Switches the frame's render step on and off (frames that need no picture cost less).
    static void SetDrawing(bool on);
    static bool drawing();
    // Ends the scenes, drops pending requests, saves and closes the store, frees drawing and sound.
    static void Stop();
    // Stop, then every piece of the runtime's global state as a fresh process has it: input, the press
    // target, the clock, cached resources, the application's flags and listeners, the extra CA file, the log
    // level, the warnings already given, the lockstep and the run clock's following of the frames. Components
    // stay registered, the Resources root and the random generator stay as set (fixtures set both), and the
    // screen keeps its size until the next Start sets it (a platform thread that outlives the scenes watches
    // the screen's shape and must not see it change once they are gone).
    static void ResetForTest();

    // Makes every engine component class known to scene files; Start does it, and a second call is harmless.
    static void RegisterEngineComponents();
};

}  // namespace Engine
