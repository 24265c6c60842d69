#pragma once
// Starting a helper program of the desktop (URL opener, notifier) without waiting for it.
#include <string>
#include <vector>

namespace Engine {

// Starts argv[0] (looked up on PATH) with exactly these arguments: no shell, stdio on /dev/null, none of
// our descriptors, default signal handling. A thread reaps it, so the caller never waits. Answers 0, or the
// errno of the failed start.
int SpawnDetached(std::vector<std::string> argv);

}  // namespace Engine
