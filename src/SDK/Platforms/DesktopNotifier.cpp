#include "SDK/Platforms/DesktopNotifier.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#include "Engine/Core/Log.h"

extern char** environ;

namespace Mirt::SDK::Platforms {
using Engine::Debug;
using Engine::Str;

namespace {

DesktopNotifier::Show& OverrideSlot() {
    static DesktopNotifier::Show show;
    return show;
}

// The texts go to notify-send as their own arguments after "--", never through a shell, so nothing in
// them is read as an option or a command. Answers false when notify-send cannot be started.
bool SpawnNotifySend(const std::string& title, const std::string& text) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The helper must not inherit our store, sockets or audio device.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    char program[] = "notify-send";
    char endOfOptions[] = "--";
    std::string titleArgument = title;
    std::string textArgument = text;
    char* argv[] = {program, endOfOptions, titleArgument.data(), textArgument.data(), nullptr};
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, program, &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        if (result != ENOENT)
            Debug::LogWarning(
                Str("reminder: cannot start notify-send: ", std::generic_category().message(result)));
        return false;
    }
    // notify-send waits for the session bus; the frame loop must not.
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error& e) {
        Debug::LogWarning(Str("reminder: no thread to reap notify-send (", e.what(), "); it stays a zombie"));
    }
    return true;
}

}  // namespace

void DesktopNotifier::Deliver(const std::string& title, const std::string& text) {
    try {
        if (const Show& show = OverrideSlot()) {
            show(title, text);
            return;
        }
        if (SpawnNotifySend(title, text)) return;
    } catch (const std::exception& e) {
        Debug::LogWarning(Str("reminder: the notification service failed (", e.what(), ")"));
    }
    Debug::Log(Str("reminder: ", title, ": ", text));
}

void DesktopNotifier::Override(Show show) {
    OverrideSlot() = std::move(show);
}

}  // namespace Mirt::SDK::Platforms
