#pragma once
// Shows a reminder through the desktop's notification service (notify-send), or logs it where there is
// none.
#include <functional>
#include <string>

namespace Mirt::SDK::Platforms {

struct DesktopNotifier {
    using Show = std::function<void(const std::string& title, const std::string& text)>;

    // Main thread. Never fails: without a notification service the reminder is logged at info level.
    static void Deliver(const std::string& title, const std::string& text);
    // Replaces the desktop service (tests, automation); an empty function puts it back.
    static void Override(Show show);
};

}  // namespace Mirt::SDK::Platforms
