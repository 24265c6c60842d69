#pragma once
// The web build's frame loop: the browser's animation frames call one step of the runner's frame function
// each, so nothing blocks the page. RunBrowserLoop never returns to its caller: the caller's frame (and
// everything on it that the step uses) stays as it is under the loop, which is how Emscripten keeps a
// loop's state alive (BrowserLoop.cpp says how). When the step answers false (the game quit), the loop stops
// and the page is told. While it runs, the page can take a state dump between frames (Module.salonDump).
#include <functional>

namespace App {

[[noreturn]] void RunBrowserLoop(std::function<bool()> step);

}  // namespace App
