#include "SDK/Platforms/DesktopNotifier.h"

#include <cerrno>
#include <exception>
#include <system_error>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Spawn.h"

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
    int result = Engine::SpawnDetached({"notify-send", "--", title, text});
    if (result != 0 && result != ENOENT)
        Debug::LogWarning(
            Str("reminder: cannot start notify-send: ", std::generic_category().message(result)));
    return result == 0;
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
