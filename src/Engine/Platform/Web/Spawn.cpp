// The web build's SpawnDetached: a page cannot start programs, so every start fails with ENOSYS, which the
// callers log as a helper that could not start (the URL opener of the web opens a tab instead; see
// BrowserTab.h).
#include <cerrno>

#include "Engine/Platform/Spawn.h"

namespace Engine {

int SpawnDetached(std::vector<std::string>) {
    return ENOSYS;
}

}  // namespace Engine
