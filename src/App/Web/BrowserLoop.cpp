#include "App/Web/BrowserLoop.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "App/Runner.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"

// For the page and its tests (Module.salonDump(file), which the loop sets up): the state dump at any moment
// between two frames, where a script's dumps come only at its own frames. 1 when written.
extern "C" EMSCRIPTEN_KEEPALIVE int salon_dump(const char* file) {
    return App::WriteDump(file) ? 1 : 0;
}

namespace App {
namespace {
std::function<bool()>& Step() {
    static std::function<bool()> step;
    return step;
}

void OneFrame() {
    static bool first = true;
    const bool going = Step()();
    if (first) {
        first = false;
        // For the page and its tests: the time from the page's start to its first frame drawn.
        EM_ASM({ Module.salonFirstFrame = performance.now(); });
    }
    if (going) return;
    emscripten_cancel_main_loop();
    const std::string& error = Engine::Application::quitError();
    Engine::Debug::Log(error.empty() ? std::string("the game has ended")
                                     : Engine::Str("the game has ended: ", error));
    // The page shows its start screen again (the game cannot be restarted in the same page).
    EM_ASM({
        if (Module.salonEnded) Module.salonEnded();
    });
}
}  // namespace

void RunBrowserLoop(std::function<bool()> step) {
    Step() = std::move(step);
    EM_ASM({
        Module.salonDump = function(file) {
            return Module.ccall("salon_dump", "number", ["string"], [file]);
        };
    });
    // The caller's frame must outlive this call, but emscripten_set_main_loop leaves by throwing, and each
    // C++ call with cleanups on the way out restores the stack pointer as the throw passes, down to main's:
    // the caller's frame would then be free stack that the next call overwrites. So the stack pointer is
    // set back to here once the throw is over, before any other code of the game runs (a microtask runs
    // before the browser's next event, timer or animation frame).
    EM_ASM({
        var sp = stackSave();
        Promise.resolve().then(function() { stackRestore(sp); });
    });
    // 0 frames a second: the browser's requestAnimationFrame paces the loop.
    emscripten_set_main_loop(OneFrame, 0, 1);
    std::abort();  // not reached: the call above does not return
}

}  // namespace App
