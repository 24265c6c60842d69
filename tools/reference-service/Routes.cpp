/*
 * Maps a method and path to a Route that tells the service what to send and which checks apply. It
 * reads no files and keeps no state; a request that matches nothing gets the Route in its default
 * form. Names taken from the path are checked here, before the service uses them to open files.
 */
#include "Routes.h"

#include <array>
#include <string_view>

namespace RefService {

namespace {

// The views point at string literals, which live as long as the program.
struct Command {
    std::string_view path;
    std::string_view reply;
    bool gzip;
};

// POST paths of the SDK that carry the account in their query.
constexpr std::array<Command, 12> kCommands{{
    {"/api/init", "init", true},
    {"/api/gs", "gs", true},
    {"/api/session", "ok", false},
    {"/api/install", "ok", false},
    {"/api/ETRateApp", "rate", false},
    {"/api/ETAdLoaded", "ok", false},
    {"/api/ETLoadFailed", "ok", false},
    {"/api/ETShow", "ok", false},
    {"/api/ETShowError", "ok", false},
    {"/api/ETClick", "ok", false},
    {"/api/ETReward", "reward", false},
    {"/report", "ok", false},
}};

constexpr std::string_view kMirror = "/stat/init/";
constexpr std::string_view kImages = "/img/";

// For one part of a path, so slashes are refused as well. The cast keeps bytes from 0x80 up, as in
// UTF-8 names, from counting as negative and thus as control characters.
bool IsPlainSegment(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

bool IsSafeRelativeName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    // Refuses ".." anywhere, so "a..b.png" fails too, while a subfolder as in "icons/a.png" is
    // allowed.
    if (name.find('\\') != std::string::npos || name.find("..") != std::string::npos) return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

Route RouteOf(const std::string& method, const std::string& path, const std::string& expectedAccountId) {
    Route route;
    const std::string_view p(path);
    if (method == "POST") {
        if (p == "/api/events") {
            route.kind = Route::Events;
            return route;
        }
        for (const Command& c : kCommands) {
            // The whole path must match; a trailing slash already makes it a different path.
            if (p != c.path) continue;
            route.kind = Route::Reply;
            route.reply = c.reply;
            route.needsAccount = true;
            route.gzipWhenAsked = c.gzip;
            return route;
        }
        return route;
    }
    // HEAD is routed like GET, and other methods have no routes.
    if (method != "GET" && method != "HEAD") return route;

    if (p.starts_with(kImages)) {
        std::string name(p.substr(kImages.size()));
        // A bad name is Refused, which Handle answers with 400 before failures or overrides are
        // looked at.
        route.kind = IsSafeRelativeName(name) ? Route::Image : Route::Refused;
        route.file = std::move(name);
        return route;
    }
    if (p.starts_with(kMirror)) {
        // "/stat/init/<storeType>/<accountId>"
        std::string_view rest = p.substr(kMirror.size());
        // "/stat/init/0/ACC" leaves "0/ACC", split at 1 into store "0" and account "ACC". With
        // "0/ACC/x" the account would be "ACC/x", which IsPlainSegment turns down because of its
        // slash.
        size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return route;
        std::string_view store = rest.substr(0, slash), account = rest.substr(slash + 1);
        if (!IsPlainSegment(store) || !IsPlainSegment(account)) return route;
        // Another account gets the default route, so unlike the command paths it is not answered
        // with 403.
        if (!expectedAccountId.empty() && account != expectedAccountId) return route;
        route.kind = Route::Reply;
        route.reply = "mirror";
        route.gzipWhenAsked = true;
    }
    return route;
}

}  // namespace RefService
